#pragma once
// The loading screen: a scene component that shows a full-screen canvas (background and progress
// bar) over a black overlay while a scene loads asynchronously, or while a simulated load runs,
// may ask for an interstitial at the end (a natural break for ads), then hides everything. One
// copy lives for the whole run (later copies remove themselves); before its first frame it
// registers with the loading screen handler, which then forwards every framework scene request
// to it. Its work runs as routines on this component, so it goes on across the scene change it
// causes.
//
// Progress is a fraction from 0 to 1, for real and simulated loads alike. A load that fails is
// logged, the screen goes away and the current scene stays playable. A visible-load request while
// one runs is dropped, with a log line.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "orvane/sceneflow/scene_loading.h"

namespace Orvane::LoadingScreen::Impl {

class LoadingScreen : public engine::Component, public Api::ILoadingScreen {
    COOKLING_COMPONENT(LoadingScreen, engine::Component)
    static constexpr std::string_view FullName = "Orvane.LoadingScreen.Impl.LoadingScreen";
    static constexpr float _waitTime = 0.5f;   // after the load (or the ad request), before hiding
    static constexpr float _adTimeOut = 0.5f;  // how long the ad step waits after its request
    static void reflect(engine::Reflector<LoadingScreen>& r);
    static LoadingScreen* Instance() { return _instance.get(); }

    engine::ObjectRef _canvas;
    engine::ObjectRef _blackOverlay;
    engine::ObjectRef _background;
    engine::Ref<engine::Image> _progressBar;  // optional: filled with the progress

    float Progress() override { return _currentProgress; }
    bool IsLoading() const { return _isLoading; }
    void Init(std::shared_ptr<Api::ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
              std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) override;
    void LoadSceneWithoutLoadingScreen(const std::string& name) override;
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) override;
    void ShowFakeLoadingScreen(float duration, bool showAd) override;
    void ShowLoadingScreen() override;
    void HideLoadingScreen() override;

    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Routine Loading(std::string name, bool showAd);
    engine::Routine FakeLoading(float duration, bool showAd);
    engine::Routine Finish(bool showAd);
    engine::Routine LoadScene(std::string name);
    engine::Routine FakeWait(float duration);
    engine::Routine Wait(float waitTime);
    engine::Routine ShowAd();
    static void setActive(const engine::ObjectRef& o, bool on);

    static engine::Ref<LoadingScreen> _instance;
    bool _duplicate = false;
    float _currentProgress = 0;
    bool _isLoading = false;
    bool _loadFailed = false;
    std::shared_ptr<Api::ISceneLoader> _sceneLoader;
    std::shared_ptr<Ads::Api::IAdHandler> _adHandler;  // kept; the ad step asks the mediation component
    std::shared_ptr<Analytics::Api::IAnalyticsHandler> _analyticsHandler;
};

}  // namespace Orvane::LoadingScreen::Impl
