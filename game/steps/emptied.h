#pragma once
// How a container looks once its contents have gone into the pan or bowl: the step puts it back
// in its place (standBackPoured), and there it stands emptied, so a child sees it is done with:
// its picture swapped for the empty one, its contents (a pile on a plate) hidden, or both.
#include "engine/core/assets.h"
#include "engine/core/component.h"

class Emptied : public engine::Component {
    COOKLING_COMPONENT(Emptied, engine::Component)
    static void reflect(engine::Reflector<Emptied>& r);

    engine::SpritePtr sprite;    // the empty picture; none: the picture stays
    engine::ObjectRef contents;  // hidden once emptied; none: nothing to hide

    void Show();
};

namespace steps {
// A poured item back in its place, emptied when it carries an Emptied look.
void standBackPoured(const engine::ObjectRef& item);
}  // namespace steps
