#pragma once
// The scene loading service. Every framework scene request goes to the loading screen handler,
// which forwards it to the current loading screen; loading screens load through a scene loader.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "orvane/ads/ad_interfaces.h"
#include "orvane/analytics/analytics_service.h"

namespace Orvane::LoadingScreen::Api {

enum class LoadMode : std::int32_t { Single = 0, Additive = 1 };

class ISceneLoader {
public:
    static constexpr std::string_view FullName = "Orvane.LoadingScreen.Api.ISceneLoader";
    virtual ~ISceneLoader() = default;
    virtual std::string LoadedLevelName() = 0;
    virtual int LoadedLevelIndex() = 0;
    virtual int LevelCount() = 0;
    virtual void LoadScene(const std::string& name, LoadMode loadMode) = 0;
    virtual void LoadScene(int index, LoadMode loadMode) = 0;
    virtual std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode loadMode) = 0;
    virtual std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int index, LoadMode loadMode) = 0;
};

// Loads through the current world's scene manager. Loads take effect after the current frame.
class SceneLoader : public ISceneLoader {
public:
    static constexpr std::string_view FullName = "Orvane.LoadingScreen.Api.SceneLoader";
    std::string LoadedLevelName() override;
    int LoadedLevelIndex() override;
    int LevelCount() override;  // scenes loaded now, not scenes in the build
    void LoadScene(const std::string& name, LoadMode loadMode) override;
    void LoadScene(int index, LoadMode loadMode) override;
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode loadMode) override;
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int index, LoadMode loadMode) override;
};

class NullSceneLoader : public ISceneLoader {
public:
    static constexpr std::string_view FullName = "Orvane.LoadingScreen.Api.NullSceneLoader";
    std::string LoadedLevelName() override { return "NullSceneLoader"; }
    int LoadedLevelIndex() override { return 0; }
    int LevelCount() override { return 0; }
    void LoadScene(const std::string&, LoadMode) override {}
    void LoadScene(int, LoadMode) override {}
    // A fresh handle that belongs to no load.
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string&, LoadMode) override;
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int, LoadMode) override;
};

class ILoadingScreen {
public:
    static constexpr std::string_view FullName = "Orvane.LoadingScreen.Api.ILoadingScreen";
    virtual ~ILoadingScreen() = default;
    virtual float Progress() = 0;
    virtual void Init(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                      std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) = 0;
    virtual void LoadSceneWithoutLoadingScreen(const std::string& name) = 0;
    virtual void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) = 0;
    virtual void ShowFakeLoadingScreen(float duration, bool showAd) = 0;
    virtual void ShowLoadingScreen() = 0;
    virtual void HideLoadingScreen() = 0;
};

// Loads at once: requests an interstitial (without waiting for it), logs the screen, loads the
// scene as a single scene. Shows nothing.
class NullLoadingScreen : public ILoadingScreen {
public:
    static constexpr std::string_view FullName = "Orvane.LoadingScreen.Api.NullLoadingScreen";
    float Progress() override { return 0; }
    void Init(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
              std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) override;
    // NullReferenceError before Init.
    void LoadSceneWithoutLoadingScreen(const std::string& name) override;
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool) override { LoadSceneWithoutLoadingScreen(name); }
    void ShowFakeLoadingScreen(float, bool) override {}
    void ShowLoadingScreen() override {}
    void HideLoadingScreen() override {}

    const std::shared_ptr<ISceneLoader>& SceneLoader() const { return _sceneLoader; }
    const std::shared_ptr<Ads::Api::IAdHandler>& AdHandler() const { return _adHandler; }
    const std::shared_ptr<Analytics::Api::IAnalyticsHandler>& AnalyticsHandler() const { return _analyticsHandler; }

private:
    std::shared_ptr<ISceneLoader> _sceneLoader;
    std::shared_ptr<Ads::Api::IAdHandler> _adHandler;
    std::shared_ptr<Analytics::Api::IAnalyticsHandler> _analyticsHandler;
};

class ILoadingScreenHandler {
public:
    virtual ~ILoadingScreenHandler() = default;
    virtual std::shared_ptr<ILoadingScreen> LoadingScreen() const = 0;
    virtual float Progress() const = 0;
    virtual void SetLoadingScreenInstance(std::shared_ptr<ILoadingScreen> instance) = 0;
    virtual void LoadSceneWithoutLoadingScreen(const std::string& name) = 0;
    virtual void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) = 0;
    virtual void ShowFakeLoadingScreen(float duration, bool showAd) = 0;
    virtual void ShowLoadingScreen() = 0;
    virtual void HideLoadingScreen() = 0;
};

// Forwards every request to the loading screen registered last, after handing it the scene
// loader, ad handler and analytics handler. Progress is always 0 (nothing reads it).
class LoadingScreenHandler : public ILoadingScreenHandler {
public:
    LoadingScreenHandler(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                         std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler);

    std::shared_ptr<ILoadingScreen> LoadingScreen() const override { return _loadingScreen; }
    float Progress() const override { return 0; }
    // ArgumentNullError "instance" for a null instance. The previous screen is dropped untold.
    void SetLoadingScreenInstance(std::shared_ptr<ILoadingScreen> instance) override;
    // These need a registered screen (NullReferenceError otherwise).
    void LoadSceneWithoutLoadingScreen(const std::string& name) override {
        screen().LoadSceneWithoutLoadingScreen(name);
    }
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) override {
        screen().LoadSceneAndShowLoadingScreen(name, showAd);
    }
    void ShowFakeLoadingScreen(float duration, bool showAd) override {
        screen().ShowFakeLoadingScreen(duration, showAd);
    }
    void ShowLoadingScreen() override { screen().ShowLoadingScreen(); }
    void HideLoadingScreen() override { screen().HideLoadingScreen(); }

private:
    ILoadingScreen& screen() const;

    std::shared_ptr<ILoadingScreen> _loadingScreen;
    const std::shared_ptr<ISceneLoader> _sceneLoader;
    const std::shared_ptr<Ads::Api::IAdHandler> _adHandler;
    const std::shared_ptr<Analytics::Api::IAnalyticsHandler> _analyticsHandler;
};

// Registers a loading screen that is a scene component: the engine owns the component, so the
// handler holds this checked reference to it instead (a destroyed component makes every request
// fail with the engine's missing-object error rather than touch freed memory).
template <class C>
class ComponentLoadingScreen : public ILoadingScreen {
public:
    explicit ComponentLoadingScreen(C& component) : _component(&component) {}
    float Progress() override { return _component->Progress(); }
    void Init(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
              std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) override {
        _component->Init(std::move(sceneLoader), std::move(adHandler), std::move(analyticsHandler));
    }
    void LoadSceneWithoutLoadingScreen(const std::string& name) override {
        _component->LoadSceneWithoutLoadingScreen(name);
    }
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) override {
        _component->LoadSceneAndShowLoadingScreen(name, showAd);
    }
    void ShowFakeLoadingScreen(float duration, bool showAd) override {
        _component->ShowFakeLoadingScreen(duration, showAd);
    }
    void ShowLoadingScreen() override { _component->ShowLoadingScreen(); }
    void HideLoadingScreen() override { _component->HideLoadingScreen(); }
    const engine::Ref<C>& Component() const { return _component; }

private:
    engine::Ref<C> _component;
};

}  // namespace Orvane::LoadingScreen::Api
