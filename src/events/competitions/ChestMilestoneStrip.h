#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/events/competitions/BalloonSellerChestShuffleStepData.h"
#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerMilestoneRewardElementUIBehaviour.h"
#include "src/services/Tween.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class CompetitionChestMilestoneData;
class CompetitionData;
class ItemCountElementUIBehaviour;

// The chest panel of a competition window: the prizes of the current chest
// milestone fly into a row of chests, the chests are shuffled, the player
// picks one and the server's prize flies from it to the HUD. Both windows
// that carry it hold one, made from the template piece of the same name,
// and tell it through `IOwner` what differs between them.
//
// The strip sits on an object that stays shown while its window is, so its
// routines (which run on it) outlive the chest panel's closing and end with
// the window. Its parts are found by name below it.
class ChestMilestoneStrip : public engine::Component,
                            public BalloonSellerMilestoneRewardElementUIBehaviour::IMilestoneUI {
public:
    // Names of the template's parts.
    static constexpr const char* kPanelName = "MilestoneChestsPanel";
    static constexpr const char* kTitleName = "ChestPanelTitle";
    static constexpr const char* kStateName = "ChestPanelState";
    static constexpr const char* kCloseBkgButtonName = "CloseChestPanelBkgButton";
    static constexpr const char* kCloseButtonName = "CloseChestPanelButton";
    static constexpr const char* kShuffleButtonName = "ShuffleChestsButton";
    static constexpr const char* kRewardsContentName = "ChestPanelRewardsContent";
    static constexpr const char* kChestsContentName = "ChestPanelChestsContent";
    static constexpr const char* kRewardPanelName = "AnimatedMilestoneRewardPanel";
    static constexpr const char* kRewardPanelBackgroundName = "AnimatedMilestoneRewardPanelBackground";
    static constexpr const char* kFlyingChestName = "AnimatedMilestoneChest";
    static constexpr const char* kFlyingRewardName = "AnimatedMilestoneReward";
    static constexpr const char* kFlyingRewardStartName = "AnimatedMilestoneRewardStart";
    static constexpr const char* kFlyingRewardParticlesName = "AnimatedMilestoneRewardParticles";
    // The window's own button that opens the panel, looked up below the
    // window's root when the owner does not hand it over.
    static constexpr const char* kOpenMilestoneButtonName = "OpenMilestoneButton";

    // What the carrying window supplies; both event windows implement it.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        // The competition shown; none leaves the strip idle.
        virtual std::shared_ptr<CompetitionData> GetChestStripData() const = 0;
        // The window's current chest milestone, or none.
        virtual std::shared_ptr<CompetitionChestMilestoneData> GetCurrentChestMilestone() const = 0;
        // The window's content rectangle, whose world position is the
        // centre of the reward sequence; none uses the strip's own.
        virtual engine::RectTransform* GetChestStripWindowContainer() const = 0;
        // After the prizes were redrawn: the HUD's event icon follows.
        virtual void OnChestElementsUpdated() {}
        // Before the panel opens.
        virtual void OnChestsPanelShow() {}
        // After the panel closed; byClick: by the player's tap on a close
        // button (the window may then ask for more, a task refresh).
        virtual void OnChestsPanelClosed(bool /*byClick*/) {}
        // The reward sequence's end, the overlay gone: the window's follow-up.
        virtual void OnMilestoneRewardEnd(const CompetitionChestMilestoneData& milestone) = 0;
    };

    // The strip at or below `root`, hidden ones included; null when none.
    static ChestMilestoneStrip* FindIn(engine::GameObject& root);

    // Set-up, once, from the window's own: finds the parts, binds the chests
    // and the prizes, writes the texts and binds the buttons. The owner is
    // the window body holding the strip (a component above it); the open
    // button is looked up by name below `windowRoot`; `mainWindowPanel` is
    // everything of the window but the strip, hidden while the panel shows.
    void Initialize(IOwner& owner, engine::GameObject& windowRoot, engine::GameObject* mainWindowPanel);

    void ShowChestsPanel();
    void CloseChestsPanelClick();
    void CloseChestsPanel();
    void ShuffleChestsButtonClick();
    void SelectedChestClick(int index);

    std::optional<MainManager::Item> GetMilestoneRewardItem(int index) override;
    void UpdateMilestoneChestElements();
    void UpdateMilestoneButtonAnimation();
    // The prizes' particles follow particleMultiplier.
    void UpdateUIElementParticleScale();
    void ResetMilestonePanelShowCoroutine();
    void ResetChestShuffleCoroutine();
    void OnGetMilestonReward(const engine::JSONNode& answer);

    void MilestoneRewardParticleIteration(float k);
    void MilestoneRewardStepChestFlyToCenter(float duration);
    void MilestoneRewardStepBonusFlyToCenter(float duration);
    void MilestoneRewardStepBonusFlyToInterface(float duration);
    void MilestoneRewardStepBackgroundOff(float duration);

    // Where the strip stands, for the window and for tests.
    bool isPanelShown() const;
    bool isRewarding() const { return m_Rewarding; }

    engine::Ref<engine::GameObject> mainWindowPanel;
    engine::Ref<engine::Button> openMilestoneButton;
    engine::Ref<engine::RectTransform> openMilestoneButtonRT;
    engine::Ref<engine::Animation> openMilestoneButtonAnimation;
    engine::Ref<engine::GameObject> milestoneChestsPanel;
    engine::Ref<engine::Text> chestPanelTitleText;
    engine::Ref<engine::Text> chestPanelStateText;
    engine::Ref<engine::Button> closeChestPanelBkgButton;
    engine::Ref<engine::Button> closeChestPanelButton;
    engine::Ref<engine::Button> shuffleChestsButton;
    engine::Ref<engine::GameObject> chestPanelRewardsContent;
    engine::Ref<engine::GameObject> chestPanelChestsContent;
    std::vector<engine::Ref<BalloonSellerMilestoneRewardElementUIBehaviour>> milestoneRewardsElements;
    std::vector<engine::Ref<BalloonSellerMilestoneChestElementUIBehaviour>> milestoneChestsElements;
    engine::Ref<engine::GameObject> animatedMilestoneRewardPanel;
    engine::Ref<engine::Image> animatedMilestoneRewardPanelBackground;
    engine::Ref<BalloonSellerMilestoneChestElementUIBehaviour> animatedMilestoneChest;
    engine::Ref<engine::RectTransform> animatedMilestoneChestRT;
    engine::Ref<engine::RectTransform> animatedMilestoneChestStartPosition;
    engine::Vector3 animatedMilestoneChestEndPosition{};
    engine::Ref<ItemCountElementUIBehaviour> animatedMilestoneRewardElement;
    engine::Ref<engine::RectTransform> animatedMilestoneRewardRT;
    engine::Ref<engine::RectTransform> animatedMilestoneRewardStartPosition;
    engine::Vector3 animatedMilestoneRewardEndPosition{};
    engine::Ref<engine::Transform> animatedMilestoneRewardParticles;
    std::vector<BalloonSellerChestShuffleStepData> chestShuffleParams;
    std::vector<engine::Vector3> chestStartPositionList;
    float animationChestsOpenOnShowDelay = 0.1f;
    Tween::Easing bonusFlyAnimationEasying;
    Tween::Easing bonusAlphaEasyingOn;
    Tween::Easing bonusPanelAlphaEasyingOn;
    Tween::Easing bonusPanelAlphaEasyingOff;
    float milestoneAnimationDurationChestFly = 1.0f;
    float milestoneAnimationDurationBonusFlyToCenter = 0.75f;
    float milestoneAnimationDurationBonusPause = 1.0f;
    float milestoneAnimationDurationBonusFlyToInterface = 0.75f;
    float giftImageAnimationParticleScale = 130.0f;
    // Set by the window when it shows.
    float particleMultiplier = 1.0f;

    bool isWaitMilestoneRewardResponse = false;
    bool isChestsShuffled = false;
    bool isWaitChestShuffleCoroutine = false;
    int chestSelectedIndex = 0;
    engine::RoutineHandle milestonePanelShowCoroutine;
    engine::RoutineHandle chestShuffleCoroutine;
    std::optional<MainManager::Item> collectedMilestoneItem;

protected:
    // The window went (closed, or the request layer's error window took
    // over): the routines stopped with it, the reward sequence among them.
    void OnDisable() override;

private:
    void FindParts(engine::GameObject& windowRoot);
    void LoadPictures();
    std::shared_ptr<CompetitionChestMilestoneData> CurrentMilestone() const;
    bool IsReached(const CompetitionChestMilestoneData* milestone) const;
    bool CanBeOpened(const CompetitionChestMilestoneData* milestone) const;
    // Both closings but the owner's part.
    void ClosePanel();
    // The window container's world position plus the offset.
    engine::Vector3 CentreOffset(engine::Vector3 offset) const;
    // From the start rectangle (its place, turn and height) to the centre
    // plus the offset, growing to full size.
    void FlyToCentre(const engine::Ref<engine::RectTransform>& flying, const engine::Ref<engine::RectTransform>& start,
                     engine::Vector3 offset, float duration);
    BalloonSellerMilestoneChestElementUIBehaviour* FirstChest() const;
    BalloonSellerMilestoneRewardElementUIBehaviour* FirstReward() const;

    engine::Routine AnimateShowChests();
    engine::Routine AnimateShuffleChests();
    engine::Routine AnimateGetMilestoneReward(std::shared_ptr<CompetitionData> data,
                                              std::shared_ptr<CompetitionChestMilestoneData> milestone);

    IOwner* owner() const { return m_OwnerAlive ? m_Owner : nullptr; }

    IOwner* m_Owner = nullptr;
    // The owner as a scene object, so a gone owner reads as none.
    engine::Ref<engine::Component> m_OwnerAlive;
    bool m_Rewarding = false;
    bool m_PicturesAsked = false;
    // The competition of the prize on its way, for its answer.
    std::weak_ptr<CompetitionData> m_RewardData;
    std::vector<engine::Subscription> m_Clicks;
};
