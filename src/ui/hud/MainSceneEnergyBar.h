#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

// The farm HUD's bar of adventure energy beside the adventure button: the
// energy the player holds, less what is still on its way to the counter.
// When the energy is full and an open adventure waits, it plays the adventure
// button's notice clip a few times, one full sequence per farm scene.
class MainSceneEnergyBar : public engine::Component {
public:
    static constexpr const char* ADVENTURE_BUTTON_NOTICE_ANIMATION = "hud_ui_quests_button_sleep_user_adventure";

    // The farm scene's bar, inactive objects included; null outside the farm.
    static MainSceneEnergyBar* Singleton();
    static void ResetStaticParams() { state = State{}; }

    engine::Ref<engine::Slider> energySlider;
    engine::Ref<engine::Image> energyBar;
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::GameObject> energyPanel;
    engine::Ref<engine::Animation> animController;
    float amount = 0.0f;
    float maxAmount = 0.0f;
    bool triggeredAnim = false;

    void SyncData();
    static int GetEnergyInIcons();
    void TryAnimate();
    engine::Routine AnimButton(float pause, int times);
    bool isNoticeRunning() const { return m_Notice.IsValid(); }
    // How often SyncData ran; the wallet asks for a redraw on every change.
    int syncCount = 0;

    // The bar in our flat look, with the panel hidden until the HUD shows it.
    static MainSceneEnergyBar* Create(engine::GameObject& parent);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::RoutineHandle m_Notice;

    struct State {
        engine::Ref<MainSceneEnergyBar> m_Singleton;
    };
    static State state;
};
inline MainSceneEnergyBar::State MainSceneEnergyBar::state;
