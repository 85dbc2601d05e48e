/*
 * Tells the shared factory base which identifier stands for the null implementation of each
 * service, one factory for scene loaders and one for loading screens. The identifier is worked out
 * once, at construction, and handed out as a copy. Both use the global class registry unless the
 * caller passes another, for example one holding a different set of classes.
 */
#pragma once
// The factories of the scene loaders and loading screens.
#include "orvane/framework/factory.h"
#include "orvane/sceneflow/scene_loading.h"

class SceneLoaderFactory : public Orvane::Common::Impl::DefaultFactoryBase<Orvane::LoadingScreen::Api::ISceneLoader> {
public:
    explicit SceneLoaderFactory(const engine::ClassRegistry& registry = engine::ClassRegistry::global())
        : DefaultFactoryBase(registry),
          _nullSceneLoader(Orvane::Common::Impl::NullIdentifierOf<Orvane::LoadingScreen::Api::NullSceneLoader>()) {}
    std::string GetNullIdentifier() const override { return _nullSceneLoader; }

private:
    std::string _nullSceneLoader;
};

class LoadingScreenFactory
    : public Orvane::Common::Impl::DefaultFactoryBase<Orvane::LoadingScreen::Api::ILoadingScreen> {
public:
    explicit LoadingScreenFactory(const engine::ClassRegistry& registry = engine::ClassRegistry::global())
        : DefaultFactoryBase(registry),
          _nullLoadingScreen(Orvane::Common::Impl::NullIdentifierOf<Orvane::LoadingScreen::Api::NullLoadingScreen>()) {}
    std::string GetNullIdentifier() const override { return _nullLoadingScreen; }

private:
    std::string _nullLoadingScreen;
};
