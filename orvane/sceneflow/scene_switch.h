#pragma once
// Scene components that change the scene without code of their own: SwitchScene goes through the
// framework's loading screen handler (directly, with the loading screen, or with the loading
// screen and an ad break); AutomaticSceneSwitch switches through a SwitchScene a set time after
// its scene starts; SwitchSceneOld loads the scene at once through the engine.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "orvane/sceneflow/scene_loading.h"

namespace Orvane::HouseAds::Api {

class SwitchScene : public engine::Component {
    COOKLING_COMPONENT(SwitchScene, engine::Component)
    static void reflect(engine::Reflector<SwitchScene>& r);

    void Check();
    void LoadLevel(std::string levelName);
    void LoadLevelWithLoadingScreen(std::string levelName);
    void LoadLevelWithLoadingScreenAndAd(std::string levelName);

private:
    std::shared_ptr<LoadingScreen::Api::ILoadingScreenHandler> _loadingScreenHandler;
};

class AutomaticSceneSwitch : public engine::Component {
    COOKLING_COMPONENT(AutomaticSceneSwitch, engine::Component)
    static void reflect(engine::Reflector<AutomaticSceneSwitch>& r);

    float _waitTime = 1;
    std::string _levelToLoad = "Home";
    engine::Ref<SwitchScene> _switchScene;  // none: the SwitchScene on this object

    void FindSwitch();
    void Reset() { FindSwitch(); }
    void start() override { StartCoroutine(Run()); }

private:
    engine::Routine Run();
};

}  // namespace Orvane::HouseAds::Api

class SwitchSceneOld : public engine::Component {
    COOKLING_COMPONENT(SwitchSceneOld, engine::Component)
    static void reflect(engine::Reflector<SwitchSceneOld>& r);

    void LoadLevel(std::string levelName);
    void LoadLevelWithLoadingScreen(std::string levelName) { LoadLevel(std::move(levelName)); }
    void LoadLevelWithLoadingScreenAndAd(std::string levelName) { LoadLevel(std::move(levelName)); }
};
