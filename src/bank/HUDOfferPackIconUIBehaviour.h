#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"

namespace engine {
class Animation;
class GameObject;
class Image;
}  // namespace engine

// The HUD's offer pack icon, on the farm HUD and the adventure HUD: the
// current timed pack's sprite, its remaining time and a periodic attention
// clip; pressing it opens the pack window. Its parts are found under its own
// object: "Time" with "Text" for the time, "AttentionLight" for the light,
// and the Animation on the icon that plays the clip.
class HUDOfferPackIconUIBehaviour : public BaseEventIconUIBehaviour {
public:
    static constexpr const char* NOTICE_ANIMATION = "hud_ui_offer_icon";
    // The clip's inner path and extension in the main bundles.
    static constexpr const char* kClipFolder = "Animations/";
    static constexpr const char* kClipExtension = ".anim";

    // Plays the attention clip.
    engine::Ref<engine::Animation> attentionAnimation;
    // Hidden whenever a pack is set.
    engine::Ref<engine::Image> attentionLight;
    // The pack shown, or null.
    std::shared_ptr<OfferWithTimerManager::PackData> offerPackData;

    // When any offer pack icon last started its attention clip, shared by
    // both HUDs' icons and kept across scenes (a cold start clears it).
    static double lastStartAnimate() { return state.lastStartAnimate; }
    static void ResetStaticParams() { state = State{}; }

    // The icon's object with its parts under `parent` (the adventure HUD
    // builds its own; the farm HUD's comes with its layout), not yet
    // initialised.
    static HUDOfferPackIconUIBehaviour* Build(engine::GameObject& parent);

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
    static State state;
    engine::Subscription m_Click;
};
