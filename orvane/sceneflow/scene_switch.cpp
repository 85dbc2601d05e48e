/*
 * Lets scene objects trigger scene changes through methods published by name. SwitchScene fetches
 * the loading screen handler on first use and passes requests to it; AutomaticSceneSwitch waits,
 * finds a SwitchScene and calls its LoadLevel. SwitchSceneOld bypasses the handler and calls the
 * engine's scene manager directly.
 */
#include "orvane/sceneflow/scene_switch.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace Orvane::HouseAds::Api {

COOKLING_DEFINE_COMPONENT(SwitchScene)
COOKLING_DEFINE_COMPONENT(AutomaticSceneSwitch)

void SwitchScene::reflect(engine::Reflector<SwitchScene>& r) {
    r.method("LoadLevel", &SwitchScene::LoadLevel)
        .method("LoadLevelWithLoadingScreen", &SwitchScene::LoadLevelWithLoadingScreen)
        .method("LoadLevelWithLoadingScreenAndAd", &SwitchScene::LoadLevelWithLoadingScreenAndAd);
}

void SwitchScene::Check() {
    // Fetched once and kept. A screen registered later is still used, because the handler picks
    // its current screen at each request.
    if (!_loadingScreenHandler) _loadingScreenHandler = OrvaneManager::LoadingScreenHandler();
}

void SwitchScene::LoadLevel(std::string levelName) {
    Check();
    _loadingScreenHandler->LoadSceneWithoutLoadingScreen(levelName);
}

void SwitchScene::LoadLevelWithLoadingScreen(std::string levelName) {
    Check();
    _loadingScreenHandler->LoadSceneAndShowLoadingScreen(levelName, false);
}

void SwitchScene::LoadLevelWithLoadingScreenAndAd(std::string levelName) {
    Check();
    _loadingScreenHandler->LoadSceneAndShowLoadingScreen(levelName, true);
}

void AutomaticSceneSwitch::reflect(engine::Reflector<AutomaticSceneSwitch>& r) {
    r.field("_waitTime", &AutomaticSceneSwitch::_waitTime)
        .field("_levelToLoad", &AutomaticSceneSwitch::_levelToLoad)
        .field("_switchScene", &AutomaticSceneSwitch::_switchScene);
}

void AutomaticSceneSwitch::FindSwitch() {
    // An assigned reference wins; otherwise the result may still be empty, which Run handles.
    if (!_switchScene) _switchScene = getComponent<SwitchScene>();
}

engine::Routine AutomaticSceneSwitch::Run() {
    co_await engine::Seconds{_waitTime};
    // Searched after the wait, so a SwitchScene added to this object in the meantime is found.
    // With the default fields, "Home" is requested one second after start.
    FindSwitch();
    if (SwitchScene* s = _switchScene.get()) {
        s->LoadLevel(_levelToLoad);
    } else {
        engine::log::warning(describe() + ": no SwitchScene to switch to " + _levelToLoad + " with; the scene stays");
    }
}

}  // namespace Orvane::HouseAds::Api

COOKLING_DEFINE_COMPONENT(SwitchSceneOld)

void SwitchSceneOld::reflect(engine::Reflector<SwitchSceneOld>& r) {
    // Publishes the same three names as SwitchScene, but here all of them end in the same plain
    // load.
    r.method("LoadLevel", &SwitchSceneOld::LoadLevel)
        .method("LoadLevelWithLoadingScreen", &SwitchSceneOld::LoadLevelWithLoadingScreen)
        .method("LoadLevelWithLoadingScreenAndAd", &SwitchSceneOld::LoadLevelWithLoadingScreenAndAd);
}

void SwitchSceneOld::LoadLevel(std::string levelName) { engine::World::current().scenes().loadScene(levelName); }
