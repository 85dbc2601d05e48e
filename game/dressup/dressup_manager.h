#pragma once
// The dress-up room (see DressupScreen): writes the chosen part number to the debug log when a
// part is chosen, and "CurPartID--------------------------:" with it before every drop test.
#include "game/dressup/dressup_screen.h"

class DressupManager : public DressupScreen {
    COOKLING_COMPONENT(DressupManager, DressupScreen)
    static void reflect(engine::Reflector<DressupManager>& r);

    static engine::Ref<DressupManager> instance;  // the latest screen; nothing reads it

    void start() override;

protected:
    void onPartChosen() override;
    void beforeDropTest() override;
};
