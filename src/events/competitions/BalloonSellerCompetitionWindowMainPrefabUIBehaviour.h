#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionWheelDisc.h"
#include "src/events/competitions/EventWindowMainBodyUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine
class CompetitionLeaderboardScrollRectUIBehaviour;
class MariusCompetitionData;
class CountUIBehaviour;
class ItemCountElementUIBehaviour;

// The balloon seller's older competition screen, made from the template
// "MariusCompetitionWindowMainPrefab" of the bundle "event_marius" by the
// window's shell: the rules and the leaderboard tabs, the time left, the
// points towards the current milestone and the milestone's prize wheel,
// whose spin claims the prize from the server and lands on it.
class BalloonSellerCompetitionWindowMainPrefabUIBehaviour : public EventWindowMainBodyUIBehaviour,
                                                            public CompetitionWheelDisc {
public:
    static constexpr const char* ANIMATION_WHEEL_LIGHTS = "wheelLightAnimation";
    static constexpr const char* ANIMATION_WHEEL_LIGHTS_FAST = "wheelLightAnimationFast";
    // The lights' clips come from the event's bundle under this name.
    static constexpr const char* kLightClipsName = "wheel_lights";
    static constexpr const char* kCharacter = "balloon_seller";
    static constexpr const char* kBundle = "event_marius";
    // The spin keeps turning fast at least this long, answer or not.
    static constexpr double kMinimumSpinSeconds = 1.0;

    BalloonSellerCompetitionWindowMainPrefabUIBehaviour();

    // Called once by the shell after it made the body.
    void Initialize(std::function<void()> showHintPanelAction, std::function<void()> hideWindowAction,
                    std::function<void()> showCompleteWindowAction);
    // Takes the seller's record for this show.
    void OnStartShow();
    // Completes once the screen's closing steps have run.
    engine::Task<void> Hide();
    void UpdateUIElements();
    const MainManager::Item* GetItem(int index) override;

    void TabDescriptionClick() { SelectTab(true); }
    void TabLeaderboardClick() { SelectTab(false); }
    void ShowOrderBoardButtonClick();
    void ShowWheelPanel();
    void CloseWheelPanel();
    void StartRotateWheel();

    void UpdateWindowAfterCheckMilestones();
    void UpdateProgress();
    void UpdateWheelElements();
    void SelectTab(bool isFirstTabActive);
    void PerSecondUpdate();
    void SetWheelLightAnimationFrameRate(bool fast);
    void OnGetMilestonReward(const engine::JSONNode& jsonNode);
    void ParticleIteration(float k);

    void MilestoneRewardStepBonusFlyToCenter(float flyDelay);
    void MilestoneRewardStepBonusFlyToInterface(float flyDelay);
    void MilestoneRewardStepBackgroundOff(float flyDelay);
    void AnimateShowButton();
    void MilestoneRewardStepEnd();
    void MilestoneRewardStepPrepareStart() {}

    const std::shared_ptr<CompetitionData>& data() const { return m_Data; }
    CompetitionWheelRotation& wheelRotation() { return rotation(); }
    bool isPerSecondJoined() const { return JoinedPerSecond(); }

    std::shared_ptr<CompetitionData> m_Data;
    // The window's area, handed over by the shell.
    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<engine::Button> closeWindowButton;
    engine::Ref<CountUIBehaviour> pointsCountUI;
    engine::Ref<engine::Text> timerDescText;
    engine::Ref<engine::Text> timerTimeText;
    engine::Ref<engine::Button> openWheelButton;
    engine::Ref<engine::RectTransform> openWheelButtonRT;
    engine::Ref<engine::Animation> openWheelButtonAnimation;
    engine::Ref<engine::GameObject> bottomPanel;
    engine::Ref<engine::Button> completeEventButton;
    engine::Ref<engine::Button> tabDescription;
    engine::Ref<engine::GameObject> panelDescription;
    engine::Ref<engine::SkeletonGraphic> characterSkeletonGraphic;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> showButton;
    engine::Ref<engine::Animation> showButtonAnimation;
    engine::Ref<engine::Button> tabLeaderboard;
    engine::Ref<engine::GameObject> panelLeaderboard;
    engine::Ref<CompetitionLeaderboardScrollRectUIBehaviour> leaderboardScrollRect;
    engine::Ref<engine::GameObject> panelLeaderboardBlock;
    engine::Ref<engine::Text> leaderboardBlockText;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> panelWheel;
    engine::Ref<engine::Button> closeWheelPanelBkgButton;
    engine::Ref<engine::Button> closeWheelPanelButton;
    engine::Ref<engine::Button> rotateWheelButton;
    engine::Ref<engine::Text> wheelPanelTitleText;
    engine::Ref<engine::Animation> lightAnimation;
    engine::Ref<engine::GameObject> animatedBonusPanel;
    engine::Ref<engine::Image> animatedBonusPanelBackground;
    engine::Ref<ItemCountElementUIBehaviour> animatedBonusElement;
    engine::Ref<engine::RectTransform> animatedBonusElementRT;
    engine::Ref<engine::RectTransform> animatedBonusElementStartPosition;
    engine::Vector3 animatedBonusElementEndPosition{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::RectTransform> animatedBonusParticles;
    engine::AnimationCurve bonusFlyAnimationEasying = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve bonusAlphaEasyingOn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve bonusPanelAlphaEasyingOn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve bonusPanelAlphaEasyingOff = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float bonusAnimationDurationStep1 = 0.75f;
    float bonusAnimationDurationStep2 = 1.0f;
    float bonusAnimationDurationStep3 = 0.75f;
    float bonusAnimationDurationStep4 = 1.0f;
    float giftImageAnimationParticleScale = 130.0f;
    bool isWaitMilestoneRewardCoroutine = false;
    bool isWaitMilestoneRewardResponse = false;
    int milestoneIndexOffset = 0;
    std::optional<MainManager::Item> collectedMilestoneItem;
    std::string lastSkeletonNameId;
    // The template's pictures: an object's name and the picture its image
    // loads from the event's bundle.
    std::vector<std::pair<std::string, std::string>> pictures;
    bool needStartCoroutine = false;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    // A spin turns the disc its own way: the idle turn waits for its end.
    bool IdleTurnAllowed() const override { return !isWaitMilestoneRewardCoroutine; }

private:
    // Finds the parts the template names where no reference was set.
    void BindParts();
    engine::Routine AnimateGetWheelBonus();
    engine::Routine AfterShow();
    engine::Task<void> InitCharacter();
    engine::Task<void> LoadLightClips();
    void SetTabState(engine::Button* tab, bool selected);
    void ResetWheelButton();
    bool IsSpinAllowed() const;
    // Asks for the wheel race and shows it once it comes.
    void ReadWheelRace();
    // Routines run by the body, stopped when it goes.
    void Run(engine::Routine routine);
    // A claim the server answered goes to the holdings once, whether the
    // spin that sent it lands, was cut short by a hide or gave up waiting.
    void OnClaimAnswered(std::uint64_t serial, const engine::JSONNode& answer);
    bool PayClaim(std::uint64_t serial);
    void EndCutSpin();

    // The window's own turns: an idle turn of two minutes, a stop at least one
    // whole turn on; the template's "wheelWindow" block may change them.
    static CompetitionWheelRotation::Settings WindowTurns();
    // The seller's wheel race as this window last read it.
    std::shared_ptr<MariusCompetitionData> m_WheelRace;
    engine::RoutineHandle m_Spin;
    // Milestone claims sent, each until its prize reaches the holdings (or
    // its answer names none the wheel shows); `m_SpinClaim` is the running
    // spin's own, 0 for none.
    struct Claim {
        std::uint64_t serial = 0;
        std::shared_ptr<CompetitionData> data;
        std::shared_ptr<CompetitionMilestoneData> milestone;
        bool answered = false;
    };
    std::vector<Claim> m_Claims;
    std::uint64_t m_LastClaim = 0;
    std::uint64_t m_SpinClaim = 0;
    bool m_LightClipsLoading = false;
    bool m_LightsFast = false;
};
