#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CancellationSource.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/math/Vector.h"
#include "src/bank/AdManager.h"
#include "src/bank/RewardedVideoListener.h"
#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelMath.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/Tween.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class CanvasParticleSystem;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CountUIBehaviour;
class FortuneWheelDragUIBehaviour;
class ItemCountElementUIBehaviour;
class OfferPackAnimatedItemUIBehaviour;

// The fortune wheel window's body, the template "FortuneWheelWindowPrefab"
// of the bundle "fortune_wheel". It stores no state of its own: every
// refresh derives the state from the cycle and the three spin stamps of the
// player's record (FortuneWheelMath::DeriveState), so a spin paid for, or
// spun and not collected, is found again after the window or the game was
// closed.
//
// Its operations live in four units: the state, the buttons, the slots and
// the countdown (FortuneWheelWindowPrefab.cpp); the drag's spin and the idle
// turn (FortuneWheelWindowPrefabSpin.cpp); the rewarded video
// (FortuneWheelWindowPrefabVideo.cpp); the collect animations
// (FortuneWheelWindowPrefabCollect.cpp). Routines and tweens run on the body
// and reach it through engine::Ref, so they end with the window.
//
// A body built from the template finds its parts by name: every reference
// field below is the child object of the same name ("titleText",
// "showVideoButton", "wheelRectTransform", "animatedBonusElement", ...); the
// lists are numbered children ("wheelElements" are the slots "Slot0",
// "Slot1"... under the wheel, "animatedBonusElements" are "BonusElement0",
// "BonusElement1"..., the particle lists "<field>0", "<field>1"...). The
// numbers, places and easings of the fields come from the template block
// kTemplateBlock.
class FortuneWheelWindowPrefab : public BaseWindowPrefabUIBehaviour,
                                 public FortuneWheelElementUIBehaviour::IWheelUI,
                                 public RewardedVideoListener::IOwner {
public:
    using WindowState = FortuneWheelMath::WindowState;
    using Stack = OutmapFortuneWheelBehaviour::Stack;
    using Data = OutmapFortuneWheelBehaviour::Data;
    using SpinPtr = OutmapFortuneWheelBehaviour::SpinPtr;
    using Info = OutmapFortuneWheelBehaviour::Info;

    static constexpr const char* ANIMATION_WHEEL_LIGHTS = "wheelLightAnimation";
    static constexpr const char* ANIMATION_WHEEL_LIGHTS_FAST = "wheelLightAnimationFast";
    static constexpr const char* kTemplateBlock = "fortuneWheelWindow";

    ~FortuneWheelWindowPrefab() override;

    // --- the state, the buttons, the slots, the countdown ---------------------------
    void Initialize(const InitData& data) override;
    void OnStartShow() override;
    void Hide();
    // The window system hides the window by other roads too (a window over
    // it, a scene change): the tick is left however it goes.
    void OnStartHide() override { Hide(); }
    bool CanHide() const { return windowState != WindowState::OnSpin; }
    void UpdateUIElements(bool fromPerSecondUpdate);
    void PerSecondUpdate();
    void UpdateProgress();
    void UpdateWheelElements();
    // The first slot whose stack has the prize's name and count, or -1.
    int PrizeSlotIndex(const MainManager::Item& prize);
    void UpdateWheelElementParticleScale();
    Stack GetItem(int index) override;
    bool IsWaitToCollect(const Stack& item) override;
    static engine::Routine ShowSpinByHandAnimation(engine::Ref<FortuneWheelWindowPrefab> body);
    void AnimateShowButton() {}
    void SetWheelLightAnimationFrameRate(bool /*fast*/) {}
    // The per-frame hook: the rewarded-video flags.
    void Update() override;
    // The window's routines stop here: what they leave half done is ended.
    void OnDisable() override;
    const Info& info() const { return OutmapFortuneWheelBehaviour::info(); }
    Data& data() const { return OutmapFortuneWheelBehaviour::data(); }

    // --- the spin (FortuneWheelWindowPrefabSpin.cpp) ---------------------------------
    void OnStartSpinWheel(float rotationSpeed);
    void StartRotateWheel();
    static engine::Routine AnimateSpinWheel(engine::Ref<FortuneWheelWindowPrefab> body);
    void StepSpiningWheelStart();
    void StepSpiningWheel();
    void SpiningWheelStop(float angle);
    void StepSpiningWheelEnd();
    void DefaultSpiningWheel();

    // --- the rewarded video (FortuneWheelWindowPrefabVideo.cpp) ----------------------
    void TryShowVideo();
    // A watched video (with the thanks), or one that never came when the
    // settings grant that.
    void GrantVideoReward(bool watched) override;
    // Nothing granted for a video that never came: the window closes.
    void OnVideoGivenUp() override;
    std::string VideoPlacement() const override { return "fortune_wheel"; }
    void WatchAdSuccess();
    static engine::Routine ShowThanksForAdWatching(engine::Ref<FortuneWheelWindowPrefab> body);
    // The thanks panel's routine stops with the window: the panel goes too.
    void HideThanksOnDisable();

    // --- the collect animations (FortuneWheelWindowPrefabCollect.cpp) ----------------
    void CollectRewardButtonClick();
    void CollectBonusButtonClick();
    void OnCollectReward(const engine::JSONNode& answer);
    void OnCollectBonus(const engine::JSONNode& answer);
    static engine::Routine AnimateGetReward(engine::Ref<FortuneWheelWindowPrefab> body);
    static engine::Routine AnimateGetBonus(engine::Ref<FortuneWheelWindowPrefab> body);
    void RewardStepBonusFlyToCenter(float time);
    void RewardStepBonusFlyToInterface(float time);
    void RewardStepBackgroundOff(float time);
    void ParticleIteration(float k);
    void MilestoneRewardStepEnd();
    void OpenCollectOverlay();
    // Reports a collect the window was switched off in the middle of.
    void ReportCollectOnDisable();

private:
    // The flying bonus stacks "BonusElement0".. of a body built from data,
    // found once when the list is empty.
    void BindBonusElements();
    // A stack's flight from `from` to the HUD (and the adventure HUD).
    void FlyStackToHud(const MainManager::Item& stack, engine::Ref<engine::RectTransform> from, float time,
                       bool alsoAdventure);
    // The collects' reports to the cycle, each made once after its press.
    void ReportCollectReward();
    void ReportCollectBonus();
    SpinPtr m_CollectSpin;
    bool m_RewardReportDue = false;
    bool m_BonusReportDue = false;

public:

    // --- fields ----------------------------------------------------------------------
    WindowState windowState = WindowState::WaitStartVideo;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> panelSpinProgress;
    engine::Ref<engine::Text> totalSpinText;
    engine::Ref<CountUIBehaviour> spinCountUI;
    engine::Ref<engine::Text> timerDescText;
    engine::Ref<engine::Text> timerTimeText;
    engine::Ref<engine::Text> bonusDescText;
    engine::Ref<engine::Text> nextVideoText;
    engine::Ref<engine::Button> showVideoButton;
    engine::Ref<engine::Button> collectRewardButton;
    engine::Ref<engine::Button> collectBonusButton;
    engine::Ref<engine::RectTransform> collectBonusImageRT;
    engine::Ref<engine::Animation> collectRewardButtonAnimation;
    engine::Ref<engine::Animation> collectBonusButtonAnimation;
    engine::Ref<engine::Button> bonusGiftButton;
    engine::Ref<engine::RectTransform> videoLoadingPanel;
    engine::Ref<engine::GameObject> videoLoadingPanelGO;
    engine::Ref<engine::Text> videoloadingText;
    engine::Ref<engine::RectTransform> videoCompletedPanel;
    engine::Ref<engine::GameObject> videoCompletedPanelGO;
    engine::Ref<engine::Text> videoCompletedText;
    engine::Ref<engine::GameObject> panelWheel;
    engine::Ref<engine::RectTransform> wheelRectTransform;
    engine::Ref<FortuneWheelDragUIBehaviour> wheelDragUI;
    std::vector<engine::Ref<FortuneWheelElementUIBehaviour>> wheelElements;
    engine::Ref<engine::GameObject> spinWheelHand;
    engine::Ref<engine::GameObject> animatedBonusPanel;
    engine::Ref<engine::Image> animatedBonusPanelBackground;
    engine::Ref<ItemCountElementUIBehaviour> animatedBonusElement;
    engine::Ref<engine::RectTransform> animatedBonusElementRT;
    engine::Ref<engine::RectTransform> animatedBonusElementStartPosition;
    engine::Vector3 animatedBonusElementEndPosition{};
    engine::Ref<engine::CanvasParticleSystem> animatedBonusParticles;
    std::vector<engine::Ref<engine::CanvasParticleSystem>> animatedBonusParticleList;
    Tween::Easing bonusFlyAnimationEasying;
    Tween::Easing bonusAlphaEasyingOn;
    Tween::Easing bonusAlphaEasyingOff;
    Tween::Easing bonusPanelAlphaEasyingOn;
    Tween::Easing bonusPanelAlphaEasyingOff;
    Tween::Easing wheelRotateEasyingStart;
    Tween::Easing wheelRotateEasying;
    Tween::Easing wheelRotateEasyingFinish;
    // The wheel's turns, set from the fields here at every step; the turn
    // under way and the stop's wait are its own, seen through the names below.
    CompetitionWheelRotation wheelRotation;
    const engine::RoutineHandle& wheelRotateCoroutine = wheelRotation.turnInProgress();
    std::vector<engine::Ref<OfferPackAnimatedItemUIBehaviour>> animatedBonusElements;
    engine::Ref<engine::Image> animatedGiftBonusElementImage;
    engine::Ref<engine::RectTransform> animatedGiftBonusElement;
    engine::Ref<engine::RectTransform> animatedGiftBonusElementStartPosition;
    engine::Vector3 animatedGiftBonusElementEndPosition{};
    engine::Ref<engine::CanvasParticleSystem> animatedGiftBonusParticles;
    std::vector<engine::Ref<engine::CanvasParticleSystem>> animatedGiftBonusParticleList;
    float bonusAnimationDurationStep1 = 0.75f;
    float bonusAnimationDurationStep2 = 1.0f;
    float bonusAnimationDurationStep3 = 0.75f;
    float bonusAnimationDurationStep4 = 1.0f;
    float bonusAnimationDurationStep7 = 1.0f;
    float bonusAnimationDurationStep5 = 0.75f;
    float bonusAnimationDurationStep6 = 1.0f;
    float giftImageAnimationParticleScale = 130.0f;
    float rewardImageAnimationParticleScale = 130.0f;
    float wheelAnimationDurationStepStart = 0.75f;
    float wheelAnimationDurationStep = 0.75f;
    float wheelAnimationDurationStepFinish = 0.75f;
    float wheelAnimationDuration = 120.0f;
    float videoCompletePanelYMin = 150.0f;
    float videoCompletePanelYMax = -150.0f;
    float wheelRotationSpeed = 3.0f;
    float wheelRotationRoundAngle = 360.0f;
    float particleMultiplier = 1.0f;
    // Cancels the time-out of an earlier video request.
    static inline std::shared_ptr<engine::CancellationSource> cancellationTokenSource;
    bool isWaitSpinWheelCoroutine = false;
    bool isWaitGetRewardCoroutine = false;
    bool isWaitCollectRewardResponse = false;
    const bool& isWaitWheelAnimationFinish = wheelRotation.isWaitWheelAnimationFinish();
    bool isWaitGetBonusCoroutine = false;
    bool isWaitCollectBonusResponse = false;
    int wheelIndexOffset = 0;
    Stack collectedWheelItem;
    double lastClickCollectRewardTime = 0.0;
    double lastClickCollectBonusTime = 0.0;
    // The video's side: the tap, the wait and the ad service's news.
    RewardedVideoListener video{*this, *this, cancellationTokenSource, videoLoadingPanelGO};

    // The pictures the template's parts show, each [part name, picture name]
    // of the bundle's icons, loaded when the body initialises.
    std::vector<std::pair<std::string, std::string>> pictures;
    // The slot the prize in hand stands on in WaitCollectReward, else -1.
    int prizeSlot = -1;

private:
    void BindParts();
    // The state's inputs from the cycle, the player's record and the flags.
    FortuneWheelMath::StateInputs StateInputs() const;
    // Joins the one-second tick once.
    void SubscribePerSecond();
    // The clips of the bundle: the buttons' call, the slots' highlight and
    // the lights; the animations asked for before they came start then.
    engine::Task<void> LoadClips();
    void ApplyAnimations();
    // The wheel's rotation, set from the template's and the spin's fields.
    CompetitionWheelRotation& WheelTurns();

    engine::Subscription m_PerSecond;
    std::vector<engine::Subscription> m_Clicks;
    engine::RoutineHandle m_HandRoutine;
    engine::Ref<engine::Animation> m_Lights;
    bool m_PartsBound = false;
    bool m_ClipsLoading = false;
};
