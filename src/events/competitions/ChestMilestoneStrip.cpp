/*
 * Runs the chest panel of an event window: it shows a milestone's prizes flying out of chests,
 * shuffles the chests and pays out the prize once the player picks one. Points, milestone and
 * window area are asked of the owning window through its interface, so the strip holds no event
 * record beyond a weak one for the pending answer. Control passes through three routines in order,
 * the show, the shuffle and the reward, each started by a click and fenced by flags that say
 * whether the chests are shuffled and whether a shuffle or reward is running. The prize is
 * credited locally as the reward routine begins, and that routine then waits for the server before
 * sending it to the HUD. Initialize has to run first, since it fills the element lists and start
 * positions that the routines index.
 */
#include "src/events/competitions/ChestMilestoneStrip.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/EventPrizeFlight.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TweenQuadraticBezier.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace {

using competitions::LabelOf;
using competitions::Show;

// These three texts are set in Initialize without looking at the event's type, so either event
// shows the same wording; only the pictures differ by event.
constexpr const char* kTitleKey = "BALLOON_SELLER_WINDOW_MILESTONE_TITLE";
constexpr const char* kStateKey = "BALLOON_SELLER_WINDOW_MILESTONE_CHEST_SELECT_TEXT";
constexpr const char* kShuffleKey = "BALLOON_SELLER_WINDOW_BUTTON_SHUFFLE_CHESTS";
constexpr const char* kAttentionClip = "milestone_button_attention";
constexpr const char* kChestPictures = "Chests";
// Each event's pictures carry its character's name: both bundles may be loaded.
constexpr const char* kChestClosedPicture = "_chest_closed";
constexpr const char* kChestOpenedPicture = "_chest_opened";
// The prizes' sparkles: the pictures their particles are drawn with.
constexpr const char* kSparklePicture = "_sparkle";
constexpr const char* kSparklePictures = "Particles";
// The overlay's background at its darkest.
constexpr float kBackgroundAlpha = 0.5f;

// The rectangle's height on screen.
float WorldHeight(const engine::RectTransform& rt) { return rt.rect().height * rt.lossyScale().y; }

// A gentle pulse of the open button while a chest waits for the player.
std::shared_ptr<const engine::AnimationClip> ChestAttentionClip() {
    auto clip = std::make_shared<engine::AnimationClip>(kAttentionClip);
    clip->length = 1.0f;
    clip->isLooping = true;
    // The keys run 1.0 at 0 s, 1.12 at 0.5 s and 1.0 at 1 s. The first and last values are equal
    // and the last time matches the clip's length, so the loop has no jump.
    std::string keys;
    for (const auto& [time, value] : {std::pair{0.0f, 1.0f}, {0.5f, 1.12f}, {1.0f, 1.0f}}) {
        keys += (keys.empty() ? "" : ",") + std::string("{\"time\":") + std::to_string(time) +
                ",\"value\":" + std::to_string(value) + "}";
    }
    // Both axes get the same keys, which keeps the button's proportions while it swells.
    clip->SetJson("{\"loop\":true,\"curves\":[{\"path\":\"\",\"property\":\"localScale.x\",\"keys\":[" + keys +
                  "]},{\"path\":\"\",\"property\":\"localScale.y\",\"keys\":[" + keys + "]}]}");
    return clip;
}

}  // namespace

// Prefers a strip on the root object itself and searches the children only when there is none. The
// result may be null.
ChestMilestoneStrip* ChestMilestoneStrip::FindIn(engine::GameObject& root) {
    if (ChestMilestoneStrip* own = root.GetComponent<ChestMilestoneStrip>()) {
        return own;
    }
    return root.GetComponentInChildren<ChestMilestoneStrip>(true);
}

// --- set-up ---------------------------------------------------------------------------

void ChestMilestoneStrip::FindParts(engine::GameObject& windowRoot) {
    engine::GameObject& root = gameObject();
    const auto object = [&root](const char* name) { return EventWindowParts::FindObject(root, name); };
    // Fills a part only while it is still empty, so a reference set beforehand wins over the
    // search by name and a repeated Initialize keeps what was found.
    const auto find = [&root]<typename T>(engine::Ref<T>& part, const char* name) {
        if (!part) {
            part = EventWindowParts::Find<T>(root, name);
        }
    };
    if (!milestoneChestsPanel) milestoneChestsPanel = object(kPanelName);
    find(chestPanelTitleText, kTitleName);
    find(chestPanelStateText, kStateName);
    find(closeChestPanelBkgButton, kCloseBkgButtonName);
    find(closeChestPanelButton, kCloseButtonName);
    find(shuffleChestsButton, kShuffleButtonName);
    if (!chestPanelRewardsContent) chestPanelRewardsContent = object(kRewardsContentName);
    if (!chestPanelChestsContent) chestPanelChestsContent = object(kChestsContentName);
    if (!animatedMilestoneRewardPanel) animatedMilestoneRewardPanel = object(kRewardPanelName);
    find(animatedMilestoneRewardPanelBackground, kRewardPanelBackgroundName);
    find(animatedMilestoneChest, kFlyingChestName);
    // Taken from the chest found just above, so this has to follow that search; the prize's
    // rectangle further down depends on its widget in the same way.
    if (!animatedMilestoneChestRT && animatedMilestoneChest) {
        animatedMilestoneChestRT = animatedMilestoneChest->gameObject().GetComponent<engine::RectTransform>();
    }
    if (!animatedMilestoneRewardElement) {
        if (engine::GameObject* prize = object(kFlyingRewardName)) {
            ItemCountElementUIBehaviour* widget = prize->GetComponent<ItemCountElementUIBehaviour>();
            // A prize object without the widget gets one here, wired to its "Icon" and "Count"
            // children, so the later SetItem call has something to draw on.
            if (widget == nullptr) {
                widget = prize->AddComponent<ItemCountElementUIBehaviour>();
                widget->itemImage = EventWindowParts::Find<engine::Image>(*prize, "Icon");
                widget->countText = EventWindowParts::Find<engine::Text>(*prize, "Count");
            }
            animatedMilestoneRewardElement = widget;
        }
    }
    if (!animatedMilestoneRewardRT && animatedMilestoneRewardElement) {
        animatedMilestoneRewardRT = animatedMilestoneRewardElement->gameObject().GetComponent<engine::RectTransform>();
    }
    find(animatedMilestoneRewardStartPosition, kFlyingRewardStartName);
    if (!animatedMilestoneRewardParticles) {
        if (engine::GameObject* particles = object(kFlyingRewardParticlesName)) {
            animatedMilestoneRewardParticles = engine::Transform::Of(*particles);
        }
    }
    // Searched from the window's root, unlike the other parts, because the button that opens the
    // panel need not lie under the strip's own object.
    if (!openMilestoneButton) {
        openMilestoneButton = EventWindowParts::Find<engine::Button>(windowRoot, kOpenMilestoneButtonName);
    }
    if (engine::Button* open = openMilestoneButton.Get()) {
        if (!openMilestoneButtonRT) openMilestoneButtonRT = open->gameObject().GetComponent<engine::RectTransform>();
        if (!openMilestoneButtonAnimation) {
            openMilestoneButtonAnimation = open->gameObject().GetComponent<engine::Animation>();
        }
    }
    // The built-in pulse is added only to an animation that has no clip. A clip from the template
    // is kept, and a second Initialize does not add the pulse twice.
    if (engine::Animation* attention = openMilestoneButtonAnimation.Get(); attention && attention->clipCount() == 0) {
        attention->AddClip(kAttentionClip, ChestAttentionClip(), engine::Animation::WrapMode::Loop);
    }
}

void ChestMilestoneStrip::Initialize(IOwner& owner, engine::GameObject& windowRoot, engine::GameObject* panel) {
    m_Owner = &owner;
    // The cast gives null when the owner is not a component; otherwise this reference follows the
    // owner's object beside the plain pointer.
    m_OwnerAlive = dynamic_cast<engine::Component*>(&owner);
    if (panel != nullptr) {
        mainWindowPanel = panel;
    }
    FindParts(windowRoot);
    // The callbacks below capture this reference instead of the plain pointer and test it before
    // use, as a click may be delivered after the strip has gone.
    const engine::Ref<ChestMilestoneStrip> self(this);

    // Both lists are rebuilt together and stay parallel: entry i of the start positions belongs to
    // chest i. Clearing them first keeps a repeated call from doubling the chests.
    milestoneChestsElements.clear();
    chestStartPositionList.clear();
    if (engine::GameObject* chests = chestPanelChestsContent.Get()) {
        int i = 0;
        for (auto* chest : chests->GetComponentsInChildren<BalloonSellerMilestoneChestElementUIBehaviour>(true)) {
            // The number handed over is the chest's place in milestoneChestsElements. The chest
            // passes it back on a click, and SelectedChestClick uses it as an index into that
            // list.
            chest->Initialize(
                [self](int index) {
                    if (ChestMilestoneStrip* strip = self.Get()) {
                        strip->SelectedChestClick(index);
                    }
                },
                i++);
            milestoneChestsElements.emplace_back(chest);
            chestStartPositionList.push_back(chest->startPosition);
        }
    }
    milestoneRewardsElements.clear();
    if (engine::GameObject* rewards = chestPanelRewardsContent.Get()) {
        int i = 0;
        for (auto* reward : rewards->GetComponentsInChildren<BalloonSellerMilestoneRewardElementUIBehaviour>(true)) {
            reward->Initialize(this, i++);
            milestoneRewardsElements.emplace_back(reward);
        }
    }

    BuiltInLook::SetText(chestPanelTitleText.Get(), LocalizationManager::GetText(kTitleKey));
    BuiltInLook::SetText(chestPanelStateText.Get(), LocalizationManager::GetText(kStateKey));
    BuiltInLook::SetText(LabelOf(shuffleChestsButton.Get()), LocalizationManager::GetText(kShuffleKey));

    // Earlier subscriptions are let go before the buttons are bound again, so they do not pile up
    // across calls.
    m_Clicks.clear();
    // A button the template lacks is skipped, and the rest of the panel still works without it.
    const auto bind = [&](const engine::Ref<engine::Button>& button, void (ChestMilestoneStrip::*action)()) {
        if (engine::Button* target = button.Get()) {
            m_Clicks.push_back(target->onClick().Subscribe([self, action] {
                if (ChestMilestoneStrip* strip = self.Get()) {
                    (strip->*action)();
                }
            }));
        }
    };
    bind(openMilestoneButton, &ChestMilestoneStrip::ShowChestsPanel);
    bind(closeChestPanelBkgButton, &ChestMilestoneStrip::CloseChestsPanelClick);
    bind(closeChestPanelButton, &ChestMilestoneStrip::CloseChestsPanelClick);
    bind(shuffleChestsButton, &ChestMilestoneStrip::ShuffleChestsButtonClick);
}

// The event's own chest pictures, from its bundle; asked for once.
void ChestMilestoneStrip::LoadPictures() {
    // Without a record the method returns before the flag is set, so a later opening of the panel
    // asks again.
    const std::shared_ptr<CompetitionData> data = owner() != nullptr ? owner()->GetChestStripData() : nullptr;
    if (m_PicturesAsked || !data) {
        return;
    }
    m_PicturesAsked = true;
    // Archi takes the postman's pictures and every other type the balloon seller's. For Archi the
    // closed chest is "postman_chest_closed" from the bundle "event_archie".
    const bool postman = data->type == CompetitionData::CompetitionType::Archi;
    const std::string bundle = postman ? "event_archie" : "event_marius";
    // From here to the end of the method this string hides the member function owner(), which is
    // why the record was fetched above.
    const std::string owner = postman ? "postman" : "balloon_seller";
    std::vector<BalloonSellerMilestoneChestElementUIBehaviour*> chests;
    for (const auto& chest : milestoneChestsElements) {
        chests.push_back(chest.Get());
    }
    // The flying chest needs the same pictures as the chests in the row, or the picked chest would
    // change its look as it takes off. It may be null, which the loop passes over.
    chests.push_back(animatedMilestoneChest.Get());
    for (BalloonSellerMilestoneChestElementUIBehaviour* chest : chests) {
        if (chest == nullptr) {
            continue;
        }
        // The flying chest waits hidden, never woken yet.
        chest->FindParts();
        (void)MainManagerSprites::LoadSpriteBaseAsync(owner + kChestClosedPicture, kChestPictures, chest->chestClosed,
                                                      bundle, false);
        (void)MainManagerSprites::LoadSpriteBaseAsync(owner + kChestOpenedPicture, kChestPictures, chest->chestOpened,
                                                      bundle, false);
    }
    std::vector<engine::Transform*> sparkles;
    for (const auto& reward : milestoneRewardsElements) {
        if (reward) {
            sparkles.push_back(reward->animatedBonusParticles.Get());
        }
    }
    sparkles.push_back(animatedMilestoneRewardParticles.Get());
    for (engine::Transform* at : sparkles) {
        engine::CanvasParticleSystem* system =
            at != nullptr ? at->gameObject().GetComponent<engine::CanvasParticleSystem>() : nullptr;
        if (system == nullptr) {
            continue;
        }
        // The picture can arrive after the particle system has been destroyed, hence the
        // reference. A load that yields nothing leaves the system's present picture alone.
        const engine::Ref<engine::CanvasParticleSystem> ref(system);
        (void)MainManagerSprites::LoadSpriteBaseAsync(
            owner + kSparklePicture, kSparklePictures,
            [ref](MainManagerSprites::SpritePtr sprite) {
                if (engine::CanvasParticleSystem* loaded = ref.Get(); loaded != nullptr && sprite) {
                    loaded->SetSprite(std::move(sprite));
                }
            },
            bundle, false);
    }
}

// --- the milestone ----------------------------------------------------------------------

std::shared_ptr<CompetitionChestMilestoneData> ChestMilestoneStrip::CurrentMilestone() const {
    // Asked of the window on each call and never cached, so the answer may change between two
    // steps of a routine. The reward routine therefore keeps the milestone it was started with.
    IOwner* window = owner();
    return window != nullptr ? window->GetCurrentChestMilestone() : nullptr;
}

// The threshold itself counts as reached: with totalMaxPoints at 100, 100 points pass and 99 do
// not. A missing owner, record or milestone reads as not reached.
bool ChestMilestoneStrip::IsReached(const CompetitionChestMilestoneData* milestone) const {
    IOwner* window = owner();
    const std::shared_ptr<CompetitionData> data = window != nullptr ? window->GetChestStripData() : nullptr;
    return data && milestone != nullptr && data->GetPointsCountFromProfile() >= milestone->totalMaxPoints;
}

// Only a milestone reached and not opened yet gives a prize: the last one
// stays current once all are opened, and a profile read while the panel is
// open may have marked the current one opened.
bool ChestMilestoneStrip::CanBeOpened(const CompetitionChestMilestoneData* milestone) const {
    return milestone != nullptr && !milestone->isMilestoneRewardCollected && IsReached(milestone);
}

// Chooses the prize for the reward element at a given place. Before the shuffle the places follow
// rewardList; after it the chosen chest's place holds rewardItem and the others are filled from
// shuffledRewardList. A place beyond the list gives no item.
std::optional<MainManager::Item> ChestMilestoneStrip::GetMilestoneRewardItem(int index) {
    IOwner* window = owner();
    if (window == nullptr || !window->GetChestStripData()) {
        return std::nullopt;
    }
    const std::shared_ptr<CompetitionChestMilestoneData> milestone = window->GetCurrentChestMilestone();
    if (!milestone || index < 0) {
        return std::nullopt;
    }
    if (!isChestsShuffled) {
        return static_cast<std::size_t>(index) < milestone->rewardList.size()
                   ? std::optional<MainManager::Item>(milestone->rewardList[static_cast<std::size_t>(index)])
                   : std::nullopt;
    }
    if (index == chestSelectedIndex) {
        return milestone->rewardItem;
    }
    // The won prize heads the shuffled list: the places before the chosen
    // one skip it, so no prize shows twice.
    const std::size_t at = static_cast<std::size_t>(index < chestSelectedIndex ? index + 1 : index);
    // With chest 2 chosen, places 0 and 1 read entries 1 and 2, place 2 was answered above with
    // the won prize, and place 3 reads entry 3. Entry 0, the won prize, is never read here.
    return at < milestone->shuffledRewardList.size()
               ? std::optional<MainManager::Item>(milestone->shuffledRewardList[at])
               : std::nullopt;
}

// Redraws the prizes from the present milestone and shuffle state. The window is told last, when
// the prizes and the shuffle button are already up to date.
void ChestMilestoneStrip::UpdateMilestoneChestElements() {
    for (const auto& reward : milestoneRewardsElements) {
        if (reward) {
            reward->UpdateElement();
        }
    }
    const std::shared_ptr<CompetitionChestMilestoneData> milestone = CurrentMilestone();
    if (engine::Button* shuffle = shuffleChestsButton.Get()) {
        shuffle->SetInteractable(CanBeOpened(milestone.get()));
    }
    if (IOwner* window = owner()) {
        window->OnChestElementsUpdated();
    }
}

void ChestMilestoneStrip::UpdateMilestoneButtonAnimation() {
    engine::Animation* attention = openMilestoneButtonAnimation.Get();
    if (CanBeOpened(CurrentMilestone().get())) {
        // An animation that is already playing is left alone, so frequent calls do not throw the
        // pulse back to its start.
        if (attention != nullptr && !attention->isPlaying()) {
            attention->Play();
        }
        return;
    }
    if (attention != nullptr) {
        attention->Stop();
    }
    // Stopping can catch the pulse halfway, with the button up to 1.12 times its size, so the
    // scale is put back by hand.
    if (engine::RectTransform* rt = openMilestoneButtonRT.Get()) {
        rt->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// Passes the multiplier on to the row's prizes. The flying prize's sparkles apply it themselves in
// MilestoneRewardParticleIteration.
void ChestMilestoneStrip::UpdateUIElementParticleScale() {
    for (const auto& reward : milestoneRewardsElements) {
        if (reward) {
            reward->UpdateParticleScale(particleMultiplier);
        }
    }
}

// --- opening and closing ------------------------------------------------------------------

bool ChestMilestoneStrip::isPanelShown() const {
    const engine::GameObject* panel = milestoneChestsPanel.Get();
    return panel != nullptr && panel->activeSelf();
}

void ChestMilestoneStrip::ShowChestsPanel() {
    // The prize of a pick on its way: the panel closes with it.
    if (m_Rewarding) {
        return;
    }
    if (IOwner* window = owner()) {
        window->OnChestsPanelShow();
    }
    // A show or shuffle left from an earlier opening is stopped first; otherwise it would go on
    // moving the same chests beneath the new animation.
    ResetMilestonePanelShowCoroutine();
    ResetChestShuffleCoroutine();
    LoadPictures();
    // Has to precede AnimateShowChests, whose redraw reads this flag to pick the list of prizes.
    // It also makes SelectedChestClick refuse picks until the next shuffle.
    isChestsShuffled = false;
    Show(mainWindowPanel, false);
    Show(milestoneChestsPanel, true);
    // Hidden until AnimateShowChests ends, so a shuffle cannot start while the prizes are still
    // flying out.
    Show(shuffleChestsButton, false);
    if (engine::Button* shuffle = shuffleChestsButton.Get()) {
        shuffle->SetInteractable(CanBeOpened(CurrentMilestone().get()));
    }
    Show(animatedMilestoneRewardPanel, false);
    milestonePanelShowCoroutine = StartRoutine(AnimateShowChests());
}

engine::Routine ChestMilestoneStrip::AnimateShowChests() {
    Show(chestPanelStateText, false);
    UpdateMilestoneChestElements();
    Show(chestPanelRewardsContent, true);
    for (std::size_t i = 0; i < milestoneChestsElements.size(); ++i) {
        if (BalloonSellerMilestoneChestElementUIBehaviour* chest = milestoneChestsElements[i].Get()) {
            // Puts back whatever an earlier shuffle or pick left on the chest before opening it.
            // Clicks stay off until the shuffle has finished.
            chest->ResetAnimation();
            chest->SetClose();
            chest->SetClickable(false);
            // Each chest opens one delay after the one before it, and the prize with the same
            // number leaves with the same delay.
            chest->AnimateOpen(animationChestsOpenOnShowDelay * static_cast<float>(i));
        }
    }
    for (std::size_t i = 0; i < milestoneRewardsElements.size(); ++i) {
        if (BalloonSellerMilestoneRewardElementUIBehaviour* reward = milestoneRewardsElements[i].Get()) {
            reward->ResetAnimation(true);
            reward->AnimateFlyFromChest(animationChestsOpenOnShowDelay * static_cast<float>(i));
        }
    }
    // The first chest and the first prize stand for the rest; their durations are taken as valid
    // for the whole row.
    const float chestShow = FirstChest() != nullptr ? FirstChest()->animationDurationShow : 0.0f;
    const float rewardFly = FirstReward() != nullptr ? FirstReward()->animationDurationFlyFromChest : 0.0f;
    // Covers the longer of the two animations plus the stagger. With 0.5 s for a chest, 0.8 s for
    // a prize, a delay of 0.1 s and three prizes the wait is 1.1 s; the last prize starts at 0.2 s
    // and lands at 1.0 s.
    co_await engine::WaitForSeconds(std::max(chestShow, rewardFly) +
                                    animationChestsOpenOnShowDelay *
                                        static_cast<float>(milestoneRewardsElements.size()));
    Show(shuffleChestsButton, true);
    milestonePanelShowCoroutine = {};
}

// Differs from CloseChestsPanel only in the flag it passes, by which the window can tell the
// player's own closing from one made by code.
void ChestMilestoneStrip::CloseChestsPanelClick() {
    ClosePanel();
    if (IOwner* window = owner()) {
        window->OnChestsPanelClosed(true);
    }
}

void ChestMilestoneStrip::CloseChestsPanel() {
    ClosePanel();
    if (IOwner* window = owner()) {
        window->OnChestsPanelClosed(false);
    }
}

void ChestMilestoneStrip::ClosePanel() {
    Show(mainWindowPanel, true);
    Show(milestoneChestsPanel, false);
    // While a prize is being paid out its flight still plays on this panel, so it stays up and the
    // reward routine hides it at its end.
    if (!m_Rewarding) {
        Show(animatedMilestoneRewardPanel, false);
    }
    // These stop the show and the shuffle. The reward routine is not among them: its handle is not
    // kept, so closing the panel does not cut it short.
    ResetMilestonePanelShowCoroutine();
    ResetChestShuffleCoroutine();
}

// The prize was credited and the milestone marked when the sequence began,
// and the answer still reaches the record: what is left is the look, put
// away when the window shows again (its show closes the panel).
void ChestMilestoneStrip::OnDisable() {
    // A routine cut off by the disable never reaches the lines that clear these. A leftover
    // m_Rewarding would make the open button, the shuffle and the chest clicks return at once.
    m_Rewarding = false;
    isWaitChestShuffleCoroutine = false;
    milestonePanelShowCoroutine = {};
    chestShuffleCoroutine = {};
}

void ChestMilestoneStrip::ResetMilestonePanelShowCoroutine() {
    StopRoutine(milestonePanelShowCoroutine);
    milestonePanelShowCoroutine = {};
}

// The waiting flag goes with the handle. A shuffle stopped midway does not clear it itself, and
// the next click on the shuffle button would be ignored.
void ChestMilestoneStrip::ResetChestShuffleCoroutine() {
    StopRoutine(chestShuffleCoroutine);
    chestShuffleCoroutine = {};
    isWaitChestShuffleCoroutine = false;
}

// --- the shuffle ------------------------------------------------------------------------------

void ChestMilestoneStrip::ShuffleChestsButtonClick() {
    // The milestone is checked again although the button is disabled for one that cannot be
    // opened, because its state may have changed since the button was last updated.
    if (isWaitChestShuffleCoroutine || m_Rewarding || !CanBeOpened(CurrentMilestone().get())) {
        return;
    }
    isWaitChestShuffleCoroutine = true;
    chestShuffleCoroutine = StartRoutine(AnimateShuffleChests());
    // Refused when the strip is not shown: nothing runs, so nothing waits.
    if (!chestShuffleCoroutine.IsValid()) {
        isWaitChestShuffleCoroutine = false;
    }
}

// Sends the prizes back into the chests, closes them, plays the configured moves, returns each
// chest to its own place and only then lets the player pick.
engine::Routine ChestMilestoneStrip::AnimateShuffleChests() {
    for (const auto& reward : milestoneRewardsElements) {
        if (reward) {
            reward->AnimateFlyToChest();
        }
    }
    // From here GetMilestoneRewardItem reads the shuffled list. The elements are redrawn only
    // after their content is hidden below, so the player does not see the prizes change.
    isChestsShuffled = true;
    Show(shuffleChestsButton, false);
    co_await engine::WaitForSeconds(FirstReward() != nullptr ? FirstReward()->animationDurationFlyToChest : 0.0f);

    Show(chestPanelRewardsContent, false);
    for (const auto& reward : milestoneRewardsElements) {
        if (reward) {
            reward->UpdateElement();
        }
    }
    for (const auto& chest : milestoneChestsElements) {
        if (chest) {
            chest->AnimateClose();
        }
    }
    co_await engine::WaitForSeconds(FirstChest() != nullptr ? FirstChest()->animationDurationShow : 0.0f);

    const float stepWait = FirstChest() != nullptr ? FirstChest()->animationDurationShuffle : 0.0f;
    // A copy, because the loop is suspended between steps and a change to chestShuffleParams in
    // the meantime would invalidate the iteration.
    const std::vector<BalloonSellerChestShuffleStepData> steps = chestShuffleParams;
    for (const BalloonSellerChestShuffleStepData& step : steps) {
        for (std::size_t i = 0; i < milestoneChestsElements.size() && i < step.chestPositionIndexList.size(); ++i) {
            // Entry i names the starting place that chest i moves to, counted from the original
            // layout and not from the previous step. The list 2, 0, 1 sends chest 0 to place 2,
            // chest 1 to place 0 and chest 2 to place 1.
            const int place = step.chestPositionIndexList[i];
            BalloonSellerMilestoneChestElementUIBehaviour* chest = milestoneChestsElements[i].Get();
            // A place outside the known positions leaves that chest where it is for this step
            // while the others move.
            if (chest == nullptr || place < 0 || static_cast<std::size_t>(place) >= chestStartPositionList.size()) {
                continue;
            }
            // A list shorter than the number of chests is allowed; the chests it does not mention
            // get false.
            const bool over = i < step.chestAnimationOverList.size() && step.chestAnimationOverList[i];
            chest->AnimateShuffle(chestStartPositionList[static_cast<std::size_t>(place)], over);
        }
        // All chests of a step move at once, so one wait serves the whole step. Three steps and
        // the return below make four such waits.
        co_await engine::WaitForSeconds(stepWait);
    }

    // Whatever the steps did, each chest ends at the place it started from, so its index matches
    // its place again when the player picks.
    for (std::size_t i = 0; i < milestoneChestsElements.size() && i < chestStartPositionList.size(); ++i) {
        if (BalloonSellerMilestoneChestElementUIBehaviour* chest = milestoneChestsElements[i].Get()) {
            chest->AnimateShuffle(chestStartPositionList[i], i % 2 == 0);
        }
    }
    co_await engine::WaitForSeconds(stepWait);

    for (const auto& chest : milestoneChestsElements) {
        if (chest) {
            chest->SetClickable(true);
        }
    }
    co_await engine::NextFrame();

    Show(chestPanelStateText, true);
    chestShuffleCoroutine = {};
    isWaitChestShuffleCoroutine = false;
}

// --- the pick and the prize -------------------------------------------------------------------

void ChestMilestoneStrip::SelectedChestClick(int index) {
    IOwner* window = owner();
    const std::shared_ptr<CompetitionData> data = window != nullptr ? window->GetChestStripData() : nullptr;
    // A pick counts only after a shuffle and while no prize is being paid, so a second click on
    // another chest does nothing.
    if (!data || !isChestsShuffled || m_Rewarding || index < 0 ||
        static_cast<std::size_t>(index) >= milestoneChestsElements.size()) {
        return;
    }
    const std::shared_ptr<CompetitionChestMilestoneData> milestone = window->GetCurrentChestMilestone();
    if (!CanBeOpened(milestone.get())) {
        return;
    }
    // The prize is the milestone's rewardItem whichever chest is clicked. The index decides only
    // which chest flies and where the other prizes are shown.
    collectedMilestoneItem = milestone->rewardItem;
    chestSelectedIndex = index;
    // The index and the item are stored before this call because the routine reads them, and its
    // first part may run within the call.
    StartRoutine(AnimateGetMilestoneReward(data, milestone));
    // Cleared after the start and not before, so that a redraw made within StartRoutine still
    // shows the shuffled prizes around the chosen one.
    isChestsShuffled = false;
}

void ChestMilestoneStrip::OnGetMilestonReward(const engine::JSONNode& answer) {
    // Cleared even for a null answer, otherwise the reward routine would go on waiting for an
    // answer that has already come.
    isWaitMilestoneRewardResponse = false;
    if (answer.IsNull()) {
        return;
    }
    // The record is held weakly: if the event's data has gone in the meantime, the answer is
    // dropped.
    if (const std::shared_ptr<CompetitionData> data = m_RewardData.lock()) {
        data->UpdateLeaderboardData(answer);
    }
}

// Both arguments are shared pointers taken by value, so the record and the milestone live through
// every wait, even if the window moves on to the next milestone meanwhile.
engine::Routine ChestMilestoneStrip::AnimateGetMilestoneReward(std::shared_ptr<CompetitionData> data,
                                                                std::shared_ptr<CompetitionChestMilestoneData> milestone) {
    UpdateMilestoneChestElements();
    Show(chestPanelStateText, false);
    collectedMilestoneItem = milestone->rewardItem;

    // The panel comes up with its contents hidden; each flight shows its own object once it has
    // been placed.
    Show(animatedMilestoneRewardPanel, true);
    Show(animatedMilestoneRewardElement, false);
    Show(animatedMilestoneRewardParticles, false);
    Show(animatedMilestoneChest, false);
    for (const auto& chest : milestoneChestsElements) {
        if (chest) {
            chest->SetClickable(false);
        }
    }
    Tween::Alpha(animatedMilestoneRewardPanelBackground.Get(), 0.0f);

    // These flags are set before the request goes out. If the answer came within the call, setting
    // the waiting flag afterwards would undo its clearing.
    m_Rewarding = true;
    isWaitMilestoneRewardResponse = true;
    m_RewardData = data;
    if (collectedMilestoneItem) {
        ProfileManager::AddItem(*collectedMilestoneItem);
    }
    // Marked with the credit, not once the prize is shown: a window closed
    // in between would otherwise offer the same chest again and pay twice.
    data->OnCollectMilestone(*milestone);
    // Read before the request is sent, so that any resynchronisation from then on shows as a
    // changed count in the loop below.
    const int syncsBefore = WWWRequestManager::synchronizeRequests;
    const engine::Ref<ChestMilestoneStrip> self(this);
    const std::weak_ptr<CompetitionData> weak = data;
    // The answer reaches the record by either of two ways: through the strip while it lives, which
    // also ends the wait, or directly through the weak pointer once the strip has gone.
    WWWManager::Singleton().CompetitionEvent_MilestoneReward(
        [self, weak](const engine::JSONNode& answer) {
            if (ChestMilestoneStrip* strip = self.Get()) {
                strip->OnGetMilestonReward(answer);
            } else if (const std::shared_ptr<CompetitionData> record = weak.lock(); record && !answer.IsNull()) {
                record->UpdateLeaderboardData(answer);
            }
        },
        *data);

    // A negative index turns into a huge number in this cast, so the single comparison rejects it
    // too.
    if (static_cast<std::size_t>(chestSelectedIndex) < milestoneChestsElements.size()) {
        if (BalloonSellerMilestoneChestElementUIBehaviour* picked =
                milestoneChestsElements[static_cast<std::size_t>(chestSelectedIndex)].Get()) {
            animatedMilestoneChestStartPosition = picked->chestClosedRT;
            // The flight takes its start and size from the picked chest, and that chest is hidden
            // straight afterwards, so the flying one seems to be the same chest lifting off.
            MilestoneRewardStepChestFlyToCenter(milestoneAnimationDurationChestFly);
            picked->SetHide();
        }
    }
    StartRoutine(Tween::Alpha(milestoneAnimationDurationChestFly,
                              engine::Ref<engine::Graphic>(animatedMilestoneRewardPanelBackground.Get()), 0.0f,
                              kBackgroundAlpha, bonusPanelAlphaEasyingOn));
    co_await engine::WaitForSeconds(milestoneAnimationDurationChestFly);

    if (BalloonSellerMilestoneChestElementUIBehaviour* flying = animatedMilestoneChest.Get()) {
        flying->AnimateOpen(0.0f);
    }
    // The item is set before the flight below makes the element visible, so the previous prize
    // does not show.
    if (ItemCountElementUIBehaviour* prize = animatedMilestoneRewardElement.Get()) {
        prize->SetItem(collectedMilestoneItem);
    }
    MilestoneRewardStepBonusFlyToCenter(milestoneAnimationDurationBonusFlyToCenter);
    co_await engine::WaitForSeconds(milestoneAnimationDurationBonusFlyToCenter);

    if (BalloonSellerMilestoneChestElementUIBehaviour* flying = animatedMilestoneChest.Get()) {
        flying->AnimateHide();
    }
    // The answer and the pause, whichever comes last. A refusal or an
    // answer that never comes ends in the request layer reading the
    // player's state again (its error window): the prize is then not shown
    // as won and the holdings follow the server's.
    double paused = 0.0;
    bool resynchronised = false;
    while (true) {
        resynchronised = WWWRequestManager::synchronizeRequests != syncsBefore;
        // With a pause of 1 s, an answer after 0.4 s lets the loop end at about 1 s, and one after
        // 2.5 s at about 2.5 s. A resynchronisation ends it at once, whatever the pause.
        if (resynchronised || (!isWaitMilestoneRewardResponse && paused >= milestoneAnimationDurationBonusPause)) {
            break;
        }
        co_await engine::NextFrame();
        paused += engine::Time::deltaTime();
    }

    // Only an answer still outstanding counts as refused here. If it arrived before the
    // resynchronisation, the prize is shown as usual.
    if (resynchronised && isWaitMilestoneRewardResponse) {
        isWaitMilestoneRewardResponse = false;
        Show(animatedMilestoneRewardElement, false);
        Show(animatedMilestoneRewardPanel, false);
        // Cleared before the panel closes, so a window that reacts to the closing finds the strip
        // free again.
        m_Rewarding = false;
        CloseChestsPanel();
        co_return;
    }

    // Called before the element is hidden, as the HUD's flight is built from the element's
    // rectangle; from there the HUD carries the picture.
    MilestoneRewardStepBonusFlyToInterface(milestoneAnimationDurationBonusFlyToInterface);
    Show(animatedMilestoneRewardElement, false);
    co_await engine::WaitForSeconds(milestoneAnimationDurationBonusFlyToInterface);

    Show(animatedMilestoneRewardPanel, false);
    // Cleared before the window is told, because its handler may close or reopen the panel and
    // both look at this flag. The routine does not close the chest panel itself.
    m_Rewarding = false;
    if (IOwner* window = owner()) {
        window->OnMilestoneRewardEnd(*milestone);
    }
}

// --- the flights ---------------------------------------------------------------------------------

engine::Vector3 ChestMilestoneStrip::CentreOffset(engine::Vector3 offset) const {
    // Measured from the window's area, or from the strip's own rectangle when the window gives
    // none. An area at (400, 300, 0) with the offset (0, 50, 0) gives (400, 350, 0).
    IOwner* window = owner();
    const engine::RectTransform* container = window != nullptr ? window->GetChestStripWindowContainer() : nullptr;
    if (container == nullptr) {
        container = gameObject().GetComponent<engine::RectTransform>();
    }
    return container != nullptr ? container->position() + offset : offset;
}

// Flies an object to the centre offset while it grows to full size. It starts with the place,
// angle and apparent height of the start rectangle, or from where it stands when there is none.
void ChestMilestoneStrip::FlyToCentre(const engine::Ref<engine::RectTransform>& flying,
                                      const engine::Ref<engine::RectTransform>& start, engine::Vector3 offset,
                                      float duration) {
    engine::RectTransform* rt = flying.Get();
    engine::RectTransform* from = start.Get();
    if (rt == nullptr) {
        return;
    }
    const engine::Vector3 origin = from != nullptr ? from->position() : rt->position();
    const engine::Vector3 goal = CentreOffset(offset);
    rt->SetPosition(origin);
    if (from != nullptr) {
        rt->SetEulerAngles(from->eulerAngles());
    }
    const float ownHeight = WorldHeight(*rt);
    // The ratio of the heights on screen makes the object begin as tall as its start: 60 against
    // its own 120 gives 0.5. A height of zero would divide by zero, so the scale is then 1.
    const float startScale = from != nullptr && ownHeight > 0.0f ? WorldHeight(*from) / ownHeight : 1.0f;
    rt->SetLocalScale({startScale, startScale, startScale});
    // Shown only after it has been placed and scaled, so it does not flash up at the end of its
    // previous flight.
    Show(&rt->gameObject(), true);
    const engine::Ref<engine::Transform> target(rt);
    StartRoutine(Tween::Scale(duration, target, {1.0f, 1.0f, 1.0f}));
    // The control point is the midpoint of origin and goal, which makes the curve a straight line;
    // the easing alone shapes the movement.
    StartRoutine(Tween::Move(duration, target,
                             std::make_shared<Tween::QuadraticBezier>(origin, (origin + goal) * 0.5f, goal),
                             bonusFlyAnimationEasying));
}

void ChestMilestoneStrip::MilestoneRewardStepChestFlyToCenter(float duration) {
    BalloonSellerMilestoneChestElementUIBehaviour* flying = animatedMilestoneChest.Get();
    if (flying == nullptr) {
        return;
    }
    // An earlier prize left the flying chest opened and faded out, so it is reset and closed
    // before it is used again.
    flying->ResetAnimation();
    flying->SetClose();
    const engine::Ref<engine::RectTransform> start =
        animatedMilestoneChestStartPosition ? animatedMilestoneChestStartPosition : engine::Ref<engine::RectTransform>();
    FlyToCentre(animatedMilestoneChestRT, start, animatedMilestoneChestEndPosition, duration);
}

void ChestMilestoneStrip::MilestoneRewardStepBonusFlyToCenter(float duration) {
    FlyToCentre(animatedMilestoneRewardRT, animatedMilestoneRewardStartPosition, animatedMilestoneRewardEndPosition,
                duration);
    Show(animatedMilestoneRewardParticles, true);
    // Sets the sparkles to size zero at once, so they do not appear at their former size before
    // the tween's first step.
    MilestoneRewardParticleIteration(0.0f);
    const engine::Ref<ChestMilestoneStrip> self(this);
    StartRoutine(Tween::Base(
        duration,
        [self](float k) {
            if (ChestMilestoneStrip* strip = self.Get()) {
                strip->MilestoneRewardParticleIteration(k);
            }
        },
        bonusAlphaEasyingOn));
}

void ChestMilestoneStrip::MilestoneRewardParticleIteration(float k) {
    if (engine::Transform* particles = animatedMilestoneRewardParticles.Get()) {
        // The size grows with k from zero: a particle scale of 1.5, k at 0.5 and a multiplier of 2
        // give 1.5.
        const float scale = giftImageAnimationParticleScale * k * particleMultiplier;
        particles->SetLocalScale({scale, scale, scale});
    }
}

void ChestMilestoneStrip::MilestoneRewardStepBonusFlyToInterface(float duration) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    // Without a HUD or an item no flight is made. The caller still waits out the duration and ends
    // the sequence normally.
    if (hud == nullptr || !collectedMilestoneItem) {
        return;
    }
    MovingUIBehaviour::Data flight =
        EventPrizeFlight::Of(*collectedMilestoneItem, animatedMilestoneRewardRT, duration, bonusFlyAnimationEasying);
    flight.minFlyTime = duration;
    hud->InstateMovingBase(std::move(flight), {});
}

// The reverse of the fade that opens the reward sequence: from the darkest value, 0.5, back to
// clear, with its own easing.
void ChestMilestoneStrip::MilestoneRewardStepBackgroundOff(float duration) {
    StartRoutine(Tween::Alpha(duration, engine::Ref<engine::Graphic>(animatedMilestoneRewardPanelBackground.Get()),
                              kBackgroundAlpha, 0.0f, bonusPanelAlphaEasyingOff));
}

// Null for an empty row as well as for a chest that has gone; the routines then count its
// durations as zero and go on.
BalloonSellerMilestoneChestElementUIBehaviour* ChestMilestoneStrip::FirstChest() const {
    return milestoneChestsElements.empty() ? nullptr : milestoneChestsElements.front().Get();
}

BalloonSellerMilestoneRewardElementUIBehaviour* ChestMilestoneStrip::FirstReward() const {
    return milestoneRewardsElements.empty() ? nullptr : milestoneRewardsElements.front().Get();
}
