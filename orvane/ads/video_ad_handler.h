#pragma once
// Small scene components over the advertising parts: the game's entry point for rewarded videos,
// the ad handler's event logger, a test component with a reward status text, and two that
// preload an ad when their scene starts.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "orvane/ads/ad_interfaces.h"

namespace Orvane::Ads {

// Shows a rewarded video through the mediation component and runs the caller's callbacks: the
// completion callback when the reward is earned, the failure callback when no video can be shown.
// Its notice handlers are attached once, however many videos are shown.
class VideoAdHandler : public engine::Component {
    COOKLING_COMPONENT(VideoAdHandler, engine::Component)
    static engine::Ref<VideoAdHandler> Instance;
    static inline Api::Callback callBack, failedCallback, startCallback;

    static bool IsRewardedVideoAvailable();
    // Without a loaded video: asks for one; `cb` does not run.
    void ShowRewardVideo(Api::Callback cb);
    // Without a loaded video: asks for one and runs `onFail`.
    void ShowRewardVideo(Api::Callback onComplete, Api::Callback onFail, Api::Callback onStart);

    void OnVideoCompleted();
    void OnVideoClosed();
    void OnStartCallback(const std::string& value);
    void OnVideoFailed(const std::string& name);

    void awake() override;
    void onDestroyed() override;

private:
    void attach();
    void detach();
    int _rewarded = 0, _closed = 0;
};

// Writes every event of the framework's ad handler to the log, once per event however many
// debuggers the scenes bring.
class AdHandlerDebugger : public engine::Component {
    COOKLING_COMPONENT(AdHandlerDebugger, engine::Component)
    void start() override;
};

class TestCode_RequestVideoReward : public engine::Component {
    COOKLING_COMPONENT(TestCode_RequestVideoReward, engine::Component)
    static engine::Ref<TestCode_RequestVideoReward> Instance;
    static void reflect(engine::Reflector<TestCode_RequestVideoReward>& r);
    engine::Ref<engine::Text> RewardVideoText;
    void GiveReward();
    void GiveNoReward();
    void awake() override { Instance = this; }
    void start() override;
};

class PreloadInterstitialAd : public engine::Component {
    COOKLING_COMPONENT(PreloadInterstitialAd, engine::Component)
    void start() override;
};

class PreloadRewardedVideoAd : public engine::Component {
    COOKLING_COMPONENT(PreloadRewardedVideoAd, engine::Component)
    void start() override;
};

}  // namespace Orvane::Ads
