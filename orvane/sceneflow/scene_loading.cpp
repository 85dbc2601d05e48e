/*
 * Connects framework scene requests to the engine. The handler keeps one loader, ad handler and
 * analytics handler, passes them to whichever screen is registered through Init, and then forwards
 * requests to that screen. SceneLoader translates calls for the engine's scene manager, while the
 * null classes stand in where there is no real loader or no visible screen.
 */
#include "orvane/sceneflow/scene_loading.h"

#include "engine/core/world.h"
#include "orvane/framework/errors.h"

namespace Orvane::LoadingScreen::Api {

namespace {
// Looked up on every call rather than stored, so the loader follows a change of the current world.
engine::SceneManager& scenes() { return engine::World::current().scenes(); }
engine::LoadMode engineMode(LoadMode m) {
    // Any value other than Additive becomes Single.
    return m == LoadMode::Additive ? engine::LoadMode::Additive : engine::LoadMode::Single;
}
}  // namespace

std::string SceneLoader::LoadedLevelName() { return scenes().activeSceneName(); }
int SceneLoader::LoadedLevelIndex() { return scenes().activeSceneIndex(); }
int SceneLoader::LevelCount() { return scenes().sceneCount(); }
void SceneLoader::LoadScene(const std::string& name, LoadMode mode) { scenes().loadScene(name, engineMode(mode)); }
void SceneLoader::LoadScene(int index, LoadMode mode) { scenes().loadScene(index, engineMode(mode)); }

std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name, LoadMode mode) {
    return scenes().loadSceneAsync(name, engineMode(mode));
}

std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(int index, LoadMode mode) {
    return scenes().loadSceneAsync(index, engineMode(mode));
}

std::shared_ptr<engine::AsyncOperation> NullSceneLoader::LoadSceneAsync(const std::string&, LoadMode) {
    return std::make_shared<engine::AsyncOperation>();
}

std::shared_ptr<engine::AsyncOperation> NullSceneLoader::LoadSceneAsync(int, LoadMode) {
    return std::make_shared<engine::AsyncOperation>();
}

void NullLoadingScreen::Init(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                             std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) {
    // Null services are accepted here and only reported by the first load request.
    _sceneLoader = std::move(sceneLoader);
    _adHandler = std::move(adHandler);
    _analyticsHandler = std::move(analyticsHandler);
}

void NullLoadingScreen::LoadSceneWithoutLoadingScreen(const std::string& name) {
    // All three are checked before anything runs, so a missing service can't leave an ad requested
    // but no scene loaded.
    if (!_sceneLoader || !_adHandler || !_analyticsHandler)
        throw Common::NullReferenceError("NullLoadingScreen used before Init");
    // Both callbacks are empty, so the ad's outcome has no effect on the load that follows.
    _adHandler->ShowInterstitialAd([] {}, [] {});
    _analyticsHandler->LogScreen(name);
    _sceneLoader->LoadScene(name, LoadMode::Single);
}

LoadingScreenHandler::LoadingScreenHandler(std::shared_ptr<ISceneLoader> sceneLoader,
                                           std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                                           std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler)
    : _sceneLoader(std::move(sceneLoader)),
      _adHandler(std::move(adHandler)),
      _analyticsHandler(std::move(analyticsHandler)) {}

void LoadingScreenHandler::SetLoadingScreenInstance(std::shared_ptr<ILoadingScreen> instance) {
    // Checked before the assignment, so a rejected null leaves the previous screen registered.
    if (!instance) throw Common::ArgumentNullError("instance");
    _loadingScreen = std::move(instance);
    // Passes copies of the shared pointers, so the handler can supply the same services to the
    // next screen registered.
    _loadingScreen->Init(_sceneLoader, _adHandler, _analyticsHandler);
}

ILoadingScreen& LoadingScreenHandler::screen() const {
    if (!_loadingScreen) throw Common::NullReferenceError("no loading screen registered");
    return *_loadingScreen;
}

}  // namespace Orvane::LoadingScreen::Api
