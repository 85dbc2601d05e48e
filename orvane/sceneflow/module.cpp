#include "orvane/sceneflow/module.h"

#include "orvane/sceneflow/scene_loading.h"

namespace Orvane::LoadingScreen {

void ListClasses(engine::ModuleBuilder& m) {
    using namespace Api;
    m.add<ISceneLoader>();
    m.add<ILoadingScreen>();
    m.add<NullSceneLoader>().implements<ISceneLoader>().constructor<>();
    m.add<SceneLoader>().implements<ISceneLoader>().constructor<>();
    // The loading screen component goes here, ahead of NullLoadingScreen, without a constructor:
    // it is a scene component and reaches the handler only by registering itself.
    m.add<NullLoadingScreen>().implements<ILoadingScreen>().constructor<>();
}

}  // namespace Orvane::LoadingScreen
