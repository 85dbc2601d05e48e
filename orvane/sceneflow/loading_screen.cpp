/*
 * Runs real and simulated scene loads as coroutines that share _currentProgress, which update
 * copies to the bar. The component registers itself in start, and the handler answers by calling
 * Init; that has to happen before a scene load, because LoadScene uses the loader and analytics
 * handler it delivers. Loading and FakeLoading raise the screen, await their work and both end in
 * Finish, which clears _isLoading.
 */
#include "orvane/sceneflow/loading_screen.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "orvane/ads/ad_breaks.h"
#include "orvane/ads/mediation_handler.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace Orvane::LoadingScreen::Impl {

COOKLING_DEFINE_COMPONENT(LoadingScreen)

engine::Ref<LoadingScreen> LoadingScreen::_instance;

namespace {
float frameTime() { return engine::time().deltaTime; }
}  // namespace

void LoadingScreen::reflect(engine::Reflector<LoadingScreen>& r) {
    r.field("_canvas", &LoadingScreen::_canvas)
        .field("_blackOverlay", &LoadingScreen::_blackOverlay)
        .field("_background", &LoadingScreen::_background)
        .field("_progressBar", &LoadingScreen::_progressBar)
        .method("ShowLoadingScreen", &LoadingScreen::ShowLoadingScreen)
        .method("HideLoadingScreen", &LoadingScreen::HideLoadingScreen);
}

void LoadingScreen::awake() {
    if (LoadingScreen* live = _instance.get(); live && live != this) {
        // Makes start return early, so a surplus copy can't replace the live screen in the
        // handler.
        _duplicate = true;
        world().destroy(objectRef());
        return;
    }
    _instance = this;
    world().dontDestroyOnLoad(objectRef());
}

void LoadingScreen::start() {
    if (_duplicate) return;
    OrvaneManager::LoadingScreenHandler()->SetLoadingScreenInstance(
        std::make_shared<Api::ComponentLoadingScreen<LoadingScreen>>(*this));
}

void LoadingScreen::update() {
    if (_progressBar) _progressBar->setFillAmount(_currentProgress);
}

void LoadingScreen::Init(std::shared_ptr<Api::ISceneLoader> sceneLoader,
                         std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                         std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) {
    _sceneLoader = std::move(sceneLoader);
    _adHandler = std::move(adHandler);
    _analyticsHandler = std::move(analyticsHandler);
}

// Runs the load step alone, with no canvas, ad or _isLoading check, though _currentProgress still
// moves.
void LoadingScreen::LoadSceneWithoutLoadingScreen(const std::string& name) { StartCoroutine(LoadScene(name)); }

void LoadingScreen::LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) {
    // Finish clears the flag as its last step, so requests made during the ad step or closing wait
    // are dropped too.
    if (_isLoading) {
        engine::log::info("LoadingScreen - a load is showing already; the request for " + name + " is dropped");
        return;
    }
    StartCoroutine(Loading(name, showAd));
}

void LoadingScreen::ShowFakeLoadingScreen(float duration, bool showAd) {
    if (_isLoading) {
        engine::log::info("LoadingScreen - a load is showing already; the simulated load is dropped");
        return;
    }
    StartCoroutine(FakeLoading(duration, showAd));
}

void LoadingScreen::setActive(const engine::ObjectRef& o, bool on) {
    // An empty reference is skipped, so a scene may leave any of these objects unassigned.
    if (engine::Object* p = o.get()) p->setActive(on);
}

void LoadingScreen::ShowLoadingScreen() {
    setActive(_canvas, true);
    setActive(_background, true);
}

void LoadingScreen::HideLoadingScreen() { setActive(_canvas, false); }

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine LoadingScreen::Loading(std::string name, bool showAd) {
    _isLoading = true;
    ShowLoadingScreen();
    setActive(_blackOverlay, true);
    _currentProgress = 0;
    co_await Wait(1);
    co_await LoadScene(name);
    co_await Finish(showAd && !_loadFailed);
}

engine::Routine LoadingScreen::FakeLoading(float duration, bool showAd) {
    _isLoading = true;
    ShowLoadingScreen();
    setActive(_blackOverlay, true);
    _currentProgress = 0;
    co_await FakeWait(duration);
    co_await Finish(showAd);
}

engine::Routine LoadingScreen::Finish(bool showAd) {
    // The background goes first while the black overlay stays up through the ad step and the wait,
    // about 0.5 s without an ad and 1 s with one.
    setActive(_background, false);
    if (showAd) co_await ShowAd();
    co_await Wait(_waitTime);
    setActive(_blackOverlay, false);
    HideLoadingScreen();
    _isLoading = false;
}

engine::Routine LoadingScreen::LoadScene(std::string name) {
    // Cleared for each load, or an earlier failure would suppress the ad after a later success.
    _loadFailed = false;
    _analyticsHandler->LogScreen(name);
    auto op = _sceneLoader->LoadSceneAsync(name, Api::LoadMode::Single);
    while (!op->isDone()) {
        _currentProgress = op->progress();
        co_await engine::NextFrame{};
    }
    if (op->failed()) {
        // The current scene stays; the screen goes away so the child can go on playing.
        engine::log::error("LoadingScreen - could not load " + name + ": " + op->error());
        _loadFailed = true;
        co_return;
    }
    _currentProgress = 1;
}

engine::Routine LoadingScreen::FakeWait(float duration) {
    // Short, zero and negative durations become one second, which also keeps the division below
    // valid.
    if (duration < 1) duration = 1;
    float counter = 0;
    while (true) {
        counter += frameTime();
        _currentProgress = std::min(1.0f, counter / duration);
        // Decided before the yield, so the full bar gets a frame before the loop ends. With
        // duration 2 and frames of 0.5 s, progress goes 0.25, 0.5, 0.75, 1, 1, and the fifth pass
        // (2.5 > 2) is the last.
        bool done = counter > duration;
        co_await engine::NextFrame{};
        if (done) break;
    }
    _currentProgress = 1;
}

engine::Routine LoadingScreen::Wait(float waitTime) {
    float counter = 0;
    // Zero or less returns without yielding. With frames of 0.25 s, a wait of 0.5 takes two
    // frames.
    while (counter < waitTime) {
        counter += frameTime();
        co_await engine::NextFrame{};
    }
}

engine::Routine LoadingScreen::ShowAd() {
    float counter = 0;
    if (auto* m = Ads::Pemb_MediationHandler::Instance.get()) {
        // Lives until the end of this block, so it spans the interstitial request but not the wait
        // below.
        auto atBreak = Ads::AdBreaks::Shared().OpenBreak();
        m->ShowInterstitial();
    }
    while (counter < _adTimeOut) {
        counter += frameTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace Orvane::LoadingScreen::Impl
