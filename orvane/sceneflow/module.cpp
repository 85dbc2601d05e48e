#include "orvane/sceneflow/module.h"

#include "orvane/sceneflow/loading_screen.h"
#include "orvane/sceneflow/scene_loading.h"
#include "orvane/sceneflow/scene_switch.h"

namespace Orvane::LoadingScreen {

void ListClasses(engine::ModuleBuilder& m) {
    using namespace Api;
    m.add<ISceneLoader>();
    m.add<ILoadingScreen>();
    m.add<NullSceneLoader>().implements<ISceneLoader>().constructor<>();
    m.add<SceneLoader>().implements<ISceneLoader>().constructor<>();
    // The loading screen component comes ahead of NullLoadingScreen, without a constructor: it
    // is a scene component and reaches the handler only by registering itself.
    m.add<Impl::LoadingScreen>().implements<ILoadingScreen>();
    m.add<NullLoadingScreen>().implements<ILoadingScreen>().constructor<>();
}

void AddComponentClasses() {
    engine::ClassDB::add<Impl::LoadingScreen>();
    engine::ClassDB::add<HouseAds::Api::SwitchScene>();
    engine::ClassDB::add<HouseAds::Api::AutomaticSceneSwitch>();
    engine::ClassDB::add<SwitchSceneOld>();
}

}  // namespace Orvane::LoadingScreen
