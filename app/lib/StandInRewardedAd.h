#pragma once

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/RewardedAd.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The rewarded-ad service the run command installs in place of an ad
// network: every load has an ad at once, and showing it plays a short
// full-screen "video" drawn by the client over the farm (our own texts and
// icon, a bar running down), then it pays a small revenue, grants the
// reward and closes. On a scene without the farm's interface it refuses to
// show, as a real service does without a screen.
class StandInRewardedAd : public engine::RewardedAd {
public:
    static constexpr double kPlaySeconds = 5.0;
    // What one view earns, in millionths of a dollar.
    static constexpr long long kPaidMicros = 1500;

    void Initialize(Started done) override;
    void Load(engine::RewardedAdListener& listener) override;
    void Show() override;
    bool IsLoaded() const override { return loaded_; }

    // The player of one view; it reports to the listener as the view goes.
    class Player : public engine::Component {
    public:
        engine::RewardedAdListener* listener = nullptr;
        double playSeconds = kPlaySeconds;
        // The parts of the view it moves each frame.
        engine::Ref<engine::RectTransform> picture;
        engine::Ref<engine::Image> fill;
        engine::Ref<engine::Text> countdown;

    protected:
        void Update() override;
        // Gone before the view ended (the farm's interface went with its
        // scene): the listener hears a closed view without a reward, or a
        // failed show when it had not opened, so no wait for it hangs.
        void OnDestroy() override;

    private:
        double elapsed_ = 0;
        bool opened_ = false;
        bool done_ = false;
        int writtenSeconds_ = -1;
    };

private:
    engine::RewardedAdListener* listener_ = nullptr;
    std::atomic<bool> loaded_{false};
};
