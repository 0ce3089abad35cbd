#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"

namespace engine {
class Animation;
class Image;
}  // namespace engine

// The HUD's offer pack icon, on the farm HUD and the adventure HUD: the
// current timed pack's sprite, its remaining time and a periodic attention
// clip; pressing it opens the pack window.
class HUDOfferPackIconUIBehaviour : public BaseEventIconUIBehaviour {
public:
    static constexpr const char* NOTICE_ANIMATION = "hud_ui_offer_icon";

    // Plays the attention clip.
    engine::Ref<engine::Animation> attentionAnimation;
    // Hidden whenever a pack is set.
    engine::Ref<engine::Image> attentionLight;
    // The pack shown, or null.
    std::shared_ptr<OfferWithTimerManager::PackData> offerPackData;

    // When any offer pack icon last started its attention clip, shared by
    // both HUDs' icons and kept across scenes.
    static double lastStartAnimate() { return state.lastStartAnimate; }
    static void ResetStaticParams() { state = State{}; }

    // The event icon's set-up, then the button opens the pack window.
    void Initialize() override;
    void Set(const std::string& iconName, const std::shared_ptr<OfferWithTimerManager::PackData>& pack);
    void PerSecondUpdate();
    void IconClick();
    void TryAnimate();

private:
    struct State {
        double lastStartAnimate = 0;
    };
    static inline State state;
};
