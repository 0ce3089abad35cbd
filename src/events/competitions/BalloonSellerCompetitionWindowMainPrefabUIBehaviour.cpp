/*
 * Runs a competition window with two tabs, a progress counter and a prize wheel. Opening picks a
 * competition record, draws from it and then asks for the wheel race, whose answer may swap the
 * record. A spin sends a claim, turns the disc until the answer comes or a time bound passes,
 * stops on the slot showing the prize and credits it. Claims live in a list apart from the spin,
 * so an answer that arrives after the spin ended can still be paid, and a claim leaves the list
 * when it is paid. Initialize has to come first, since it finds the widgets and binds the buttons.
 */
#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/events/competitions/EventCharacterPortrait.h"
#include "src/events/competitions/EventPrizeFlight.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/events/competitions/MariusCompetitionData.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/services/Tween.h"
#include "src/services/TweenQuadraticBezier.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

using Body = BalloonSellerCompetitionWindowMainPrefabUIBehaviour;

namespace {

using competitions::Show;

// The milestone answer is waited for this long at most: a request that
// failed ends in the request layer's error window and re-sync and may never
// call back, and the spin's overlay must not lock the window meanwhile.
constexpr double kAnswerBoundSeconds = 30.0;
// Fallback tints, used by SetTabState for a tab that carries no TargetUIBehaviour.
const engine::Color kTabSelected{1.0f, 0.80f, 0.36f, 1.0f};
const engine::Color kTabNormal{0.86f, 0.66f, 0.40f, 1.0f};

// The result may be empty when the template lacks the part, so users of these references test them
// or pass them to helpers that accept null.
template <typename T>
engine::Ref<T> Part(engine::GameObject& root, const char* name) {
    return engine::Ref<T>(EventWindowParts::Find<T>(root, name));
}

engine::Ref<engine::GameObject> NamedObject(engine::GameObject& root, const char* name) {
    return engine::Ref<engine::GameObject>(EventWindowParts::FindObject(root, name));
}

// A text on the button's own object wins over one found among its children.
engine::Text* CaptionOf(engine::Button* button) {
    if (button == nullptr) {
        return nullptr;
    }
    if (engine::Text* own = button->gameObject().GetComponent<engine::Text>()) {
        return own;
    }
    return button->gameObject().GetComponentInChildren<engine::Text>(true);
}

void SetLocalised(engine::Text* text, const char* key) {
    if (text != nullptr) {
        TextUtil::SetText(text, LocalizationManager::GetText(key));
    }
}

// Switches the whole game object that carries the component, not just the component, and does
// nothing for an empty reference.
template <typename T>
void ShowOwner(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) {
        Show(&p->gameObject(), shown);
    }
}

void Interactable(engine::Button* button, bool value) {
    if (button != nullptr) {
        button->SetInteractable(value);
    }
}

bool IsVisiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visiting != MainManager::Visiting::None;
}

}  // namespace

// --- setting up ---------------------------------------------------------------

Body::BalloonSellerCompetitionWindowMainPrefabUIBehaviour() { m_Rotation.settings() = WindowTurns(); }

// The constructor hands these settings to the rotation before any spin: linear curves for the
// start and the run, and an ease-in-out curve for the finish.
CompetitionWheelRotation::Settings Body::WindowTurns() {
    CompetitionWheelRotation::Settings turn;
    turn.duration = 120.0f;
    turn.stopAtLeastOneTurn = true;
    turn.easingStart = engine::AnimationCurve::Linear(0, 0, 1, 1);
    turn.easing = engine::AnimationCurve::Linear(0, 0, 1, 1);
    turn.easingFinish = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return turn;
}

// Fills just the references that are still empty, by object name under the root. A part wired
// beforehand is therefore kept, and a second call does not replace what the first one found.
void Body::BindParts() {
    engine::GameObject& root = gameObject();
    if (!closeWindowButton) closeWindowButton = closeButton;
    if (!pointsCountUI) pointsCountUI = Part<CountUIBehaviour>(root, "PointsCount");
    if (!timerDescText) timerDescText = Part<engine::Text>(root, "TimerDesc");
    if (!timerTimeText) timerTimeText = Part<engine::Text>(root, "TimerTime");
    if (!openWheelButton) openWheelButton = Part<engine::Button>(root, "OpenWheelButton");
    if (!openWheelButtonRT && openWheelButton) openWheelButtonRT = engine::RectTransform::Find(openWheelButton->gameObject());
    if (!openWheelButtonAnimation) openWheelButtonAnimation = Part<engine::Animation>(root, "OpenWheelButton");
    if (!bottomPanel) bottomPanel = NamedObject(root, "BottomPanel");
    if (!completeEventButton) completeEventButton = Part<engine::Button>(root, "CompleteEventButton");
    if (!tabDescription) tabDescription = Part<engine::Button>(root, "TabDescription");
    if (!panelDescription) panelDescription = NamedObject(root, "PanelDescription");
    if (!characterSkeletonGraphic) characterSkeletonGraphic = Part<engine::SkeletonGraphic>(root, "CharacterSkeleton");
    if (!descriptionText) descriptionText = Part<engine::Text>(root, "DescriptionText");
    if (!showButton) showButton = Part<engine::Button>(root, "ShowButton");
    if (!showButtonAnimation) showButtonAnimation = Part<engine::Animation>(root, "ShowButton");
    if (!tabLeaderboard) tabLeaderboard = Part<engine::Button>(root, "TabLeaderboard");
    if (!panelLeaderboard) panelLeaderboard = NamedObject(root, "PanelLeaderboard");
    if (!leaderboardScrollRect) {
        leaderboardScrollRect = root.GetComponentInChildren<CompetitionLeaderboardScrollRectUIBehaviour>(true);
    }
    if (!panelLeaderboardBlock) panelLeaderboardBlock = NamedObject(root, "PanelLeaderboardBlock");
    if (!leaderboardBlockText) leaderboardBlockText = Part<engine::Text>(root, "LeaderboardBlockText");
    if (!loadingPanel) loadingPanel = NamedObject(root, "LoadingPanel");
    if (!panelWheel) panelWheel = NamedObject(root, "PanelWheel");
    if (!wheelRectTransform) {
        if (engine::GameObject* disc = EventWindowParts::FindObject(root, "Wheel")) {
            wheelRectTransform = engine::RectTransform::Find(*disc);
        }
    }
    if (!closeWheelPanelBkgButton) closeWheelPanelBkgButton = Part<engine::Button>(root, "CloseWheelPanelBkg");
    if (!closeWheelPanelButton) closeWheelPanelButton = Part<engine::Button>(root, "CloseWheelPanelButton");
    if (!rotateWheelButton) rotateWheelButton = Part<engine::Button>(root, "RotateWheelButton");
    if (!wheelPanelTitleText) wheelPanelTitleText = Part<engine::Text>(root, "WheelTitle");
    if (!lightAnimation) lightAnimation = Part<engine::Animation>(root, "Lights");
    if (!animatedBonusPanel) animatedBonusPanel = NamedObject(root, "AnimatedBonusPanel");
    if (!animatedBonusPanelBackground) animatedBonusPanelBackground = Part<engine::Image>(root, "AnimatedBonusBackground");
    // The widget is added if the element lacks one, and its icon and count are searched below the
    // element itself, so equal names elsewhere in the window are not picked up. The rect is taken
    // in this same branch: an element wired beforehand needs animatedBonusElementRT wired too,
    // because the flight to the centre returns early without it.
    if (!animatedBonusElement) {
        if (engine::GameObject* element = EventWindowParts::FindObject(root, "AnimatedBonusElement")) {
            ItemCountElementUIBehaviour* widget = element->GetComponent<ItemCountElementUIBehaviour>();
            if (widget == nullptr) {
                widget = element->AddComponent<ItemCountElementUIBehaviour>();
            }
            if (!widget->itemImage) widget->itemImage = EventWindowParts::Find<engine::Image>(*element, "Icon");
            if (!widget->countText) widget->countText = EventWindowParts::Find<engine::Text>(*element, "Count");
            animatedBonusElement = widget;
            animatedBonusElementRT = engine::RectTransform::Find(*element);
        }
    }
    if (!animatedBonusParticles) {
        if (engine::GameObject* particles = EventWindowParts::FindObject(root, "AnimatedBonusParticles")) {
            animatedBonusParticles = engine::RectTransform::Find(*particles);
        }
    }
}

void Body::Initialize(std::function<void()> showHintPanelAction, std::function<void()> hideWindowAction,
                      std::function<void()> showCompleteWindowAction) {
    // The three callbacks are moved into the base here, so they must not be used further down.
    EventWindowMainBodyUIBehaviour::Initialize(std::move(showHintPanelAction), std::move(hideWindowAction),
                                               std::move(showCompleteWindowAction));
    // Has to run before the BindClick calls, which take the buttons it finds.
    BindParts();
    BindClick(tabDescription.Get(), &Body::TabDescriptionClick);
    BindClick(tabLeaderboard.Get(), &Body::TabLeaderboardClick);
    BindClick(showButton.Get(), &Body::ShowOrderBoardButtonClick);
    BindClick(openWheelButton.Get(), &Body::ShowWheelPanel);
    BindClick(closeWheelPanelBkgButton.Get(), &Body::CloseWheelPanel);
    BindClick(closeWheelPanelButton.Get(), &Body::CloseWheelPanel);
    BindClick(rotateWheelButton.Get(), &Body::StartRotateWheel);
    BindClick(completeEventButton.Get(), &Body::CompleteEventClick);
    if (CountUIBehaviour* counter = pointsCountUI.Get()) {
        // The counter works as a bar here: UpdateProgress gives it a maximum as well as a value.
        counter->progress = true;
        if (!counter->text) counter->text = Part<engine::Text>(counter->gameObject(), "PointsText");
        if (!counter->fill) {
            if (engine::GameObject* bar = EventWindowParts::FindObject(counter->gameObject(), "PointsBar")) {
                FillUIBehaviour* fill = bar->GetComponent<FillUIBehaviour>();
                if (fill == nullptr) {
                    fill = bar->AddComponent<FillUIBehaviour>();
                }
                if (!fill->mask) {
                    if (engine::GameObject* mask = EventWindowParts::FindObject(*bar, "Mask")) fill->mask = engine::RectTransform::Find(*mask);
                }
                // The mask clips the bar's full-length fill picture.
                counter->fill = fill;
            }
        }
        // Initialised after the mask was looked up above, so that the fill has its mask by then. A
        // fill that was wired beforehand passes through here too.
        if (FillUIBehaviour* fill = counter->fill.Get()) {
            fill->Initialize();
        }
    }
    if (CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get()) {
        list->Initialize();
    }
    // The slots, in tree order, inactive ones included; the turns run on the body.
    BindDisc(*this);

    SetLocalised(CaptionOf(tabDescription.Get()), "BALLOON_SELLER_WINDOW_TAB_DESCRIPTION");
    SetLocalised(CaptionOf(tabLeaderboard.Get()), "COMPETITION_WINDOW_TAB_LEADERBOARD");
    SetLocalised(timerDescText.Get(), "COMPETITION_WINDOW_TIMER");
    SetLocalised(descriptionText.Get(), "BALLOON_SELLER_WINDOW_RULES_DESC");
    SetLocalised(leaderboardBlockText.Get(), "COMPETITION_WINDOW_LEADERBOARD_BLOCK_TEXT");
    SetLocalised(wheelPanelTitleText.Get(), "COMPETITION_WINDOW_WHEEL_TITLE");
    SetLocalised(CaptionOf(rotateWheelButton.Get()), "COMPETITION_WINDOW_BUTTON_ROTATE");
    SetLocalised(CaptionOf(openWheelButton.Get()), "COMPETITION_WINDOW_BUTTON_OPEN_WHEEL");
    if (completeEventButton) {
        SetLocalised(CaptionOf(completeEventButton.Get()), "COMPETITION_WINDOW_BUTTON_FINISH");
    }
    // Pairs an object name with a picture name. An Image of that name is tried first, then a
    // particle system; a name that matches neither is skipped.
    for (const auto& [objectName, picture] : pictures) {
        if (engine::Image* image = EventWindowParts::Find<engine::Image>(gameObject(), objectName)) {
            (void)MainManagerSprites::LoadSpriteBaseAsync(picture, "Icons", engine::Ref<engine::Image>(image), kBundle,
                                                          true);
        } else if (auto* particles = EventWindowParts::Find<engine::CanvasParticleSystem>(gameObject(), objectName)) {
            // A particle effect is drawn with the picture.
            const engine::Ref<engine::CanvasParticleSystem> ref(particles);
            (void)MainManagerSprites::LoadSpriteBaseAsync(
                picture, "Icons",
                [ref](MainManagerSprites::SpritePtr sprite) {
                    // The sprite arrives later, when the effect may be gone, hence the Ref. A load
                    // that gave no sprite leaves the effect as it is.
                    if (engine::CanvasParticleSystem* loaded = ref.Get(); loaded != nullptr && sprite) {
                        loaded->SetSprite(std::move(sprite));
                    }
                },
                kBundle, true);
        }
    }
    (void)LoadLightClips();
}

// Loads the two light clips one after the other. The body can be destroyed during a wait, so it is
// fetched again from the Ref after each one and no member is reached through the old pointer.
engine::Task<void> Body::LoadLightClips() {
    if (m_LightClipsLoading || !lightAnimation) {
        co_return;
    }
    // Keeps a second call from loading in parallel; it is lowered once both loads have ended,
    // whether or not they gave a clip.
    m_LightClipsLoading = true;
    const engine::Ref<Body> self(this);
    for (const char* name : {ANIMATION_WHEEL_LIGHTS, ANIMATION_WHEEL_LIGHTS_FAST}) {
        auto load = MainManagerAssetLoaders::LoadAnimationAsync(kLightClipsName, name, {}, kBundle);
        const auto clip = co_await load;
        Body* body = self.Get();
        if (body == nullptr) {
            co_return;
        }
        // A clip that failed to load is skipped, and the loop goes on with the next.
        if (engine::Animation* lights = body->lightAnimation.Get(); lights != nullptr && clip) {
            lights->AddClip(name, clip, engine::Animation::WrapMode::Loop);
        }
    }
    if (Body* body = self.Get()) {
        body->m_LightClipsLoading = false;
        // The lights the window asked for before their clips came.
        body->SetWheelLightAnimationFrameRate(body->m_LightsFast);
    }
}

void Body::OnDisable() {
    // The window's hide switches the body off, and its routines with it.
    EndCutSpin();
}

// Stops a spin that is still running and settles its claim. The spin clears m_Spin at its own
// ends, so after a finished spin this returns at once. If the prize was credited before the cut,
// m_SpinClaim is already 0 and PayClaim(0) pays nothing.
void Body::EndCutSpin() {
    if (!m_Spin.IsValid()) {
        return;
    }
    StopRoutine(m_Spin);
    m_Spin = {};
    isWaitMilestoneRewardCoroutine = false;
    // An answer that came is paid now; one still on its way pays when it comes.
    const std::uint64_t cut = std::exchange(m_SpinClaim, 0);
    (void)PayClaim(cut);
}

// Sorts an answer by whether its spin still runs. For the running spin it ends the wait and leaves
// the payment to the routine, which credits after the wheel has landed. With claim 7 sent and its
// spin cut, m_SpinClaim is 0, or 8 if a new spin began, so 7 is paid right here.
void Body::OnClaimAnswered(std::uint64_t serial, const engine::JSONNode& answer) {
    if (serial == m_SpinClaim) {
        OnGetMilestonReward(answer);
    } else if (!answer.IsNull() && m_Data) {
        // A claim whose spin has ended: its answer must not end another's wait.
        m_Data->UpdateLeaderboardData(answer);
    }
    const auto claim = std::find_if(m_Claims.begin(), m_Claims.end(),
                                    [serial](const Claim& each) { return each.serial == serial; });
    // The claim was paid or dropped before, so a repeated answer credits nothing.
    if (claim == m_Claims.end()) {
        return;
    }
    // Must be set before PayClaim, which looks for answered claims and would pass over this one.
    claim->answered = true;
    // The server has paid: with no spin left to land it (the window closed,
    // or the spin gave up waiting) the prize goes straight to the holdings.
    if (serial != m_SpinClaim) {
        (void)PayClaim(serial);
    }
}

// Credits the prize of one answered claim and returns whether it did. Serial 0 stands for no
// claim, an unknown or unanswered serial is refused, and so is a second call for the same claim.
bool Body::PayClaim(std::uint64_t serial) {
    const auto found = std::find_if(m_Claims.begin(), m_Claims.end(),
                                    [serial](const Claim& each) { return each.serial == serial && each.answered; });
    if (serial == 0 || found == m_Claims.end()) {
        return false;
    }
    // Copied out first because erase destroys the element; the copy's shared pointers keep the
    // record and the milestone alive for the lines below. The claim is gone before the item is
    // added, so it cannot be found a second time.
    const Claim claim = *found;
    m_Claims.erase(found);
    CompetitionMilestoneData* milestone = claim.milestone.get();
    if (milestone == nullptr || !milestone->rewardItem) {
        return false;
    }
    // The claim, not the milestone, says whether the prize was paid: a
    // reading of the race may have opened the milestone meanwhile.
    ProfileManager::AddItem(*milestone->rewardItem);
    // Uses the record stored with the claim rather than m_Data, which may have been swapped for
    // another record since the request.
    if (claim.data) {
        claim.data->OnCollectMilestone(*milestone);
    }
    // Closes the milestone even when the claim has no record; IsSpinAllowed then refuses another
    // spin for it.
    milestone->isMilestoneRewardCollected = true;
    return true;
}

void Body::OnDestroy() {
    LeavePerSecond();
    m_Rotation.Stop();
}

// Starts a routine and drops its handle, for effects nobody needs to stop one by one. The spin
// keeps its handle in m_Spin instead.
void Body::Run(engine::Routine routine) { (void)StartRoutine(std::move(routine)); }

// --- showing -----------------------------------------------------------------------

void Body::OnStartShow() {
    // The wheel race read at an earlier opening; the seller's own record
    // until the first read has come.
    m_Data = m_WheelRace ? std::shared_ptr<CompetitionData>(m_WheelRace) : BalloonSellerBehaviour::m_CompetitionData;
    if (m_Data) {
        m_Data->wasResortedInThisWindow = false;
    }
    // A spin cut short by the window's last hide left its flags behind.
    EndCutSpin();
    // EndCutSpin returns early when no spin is stored and does not touch the response flag, so
    // both flags are cleared here as well.
    isWaitMilestoneRewardCoroutine = false;
    isWaitMilestoneRewardResponse = false;
    m_Rotation.Stop();
    Show(animatedBonusPanel, false);
    if (engine::Animation* animation = showButtonAnimation.Get()) {
        animation->Stop();
    }
    ShowEventLook("BALLOON_SELLER_COMPETITION_WINDOW_TITLE", kCharacter, kBundle);
    CloseWheelPanel();
    UpdateWheelElements();
    (void)InitCharacter();
    // Comes before the test of needStartCoroutine: when there are results to show, this call
    // clears the flag and switches the skeleton on, and the intro below must then not start.
    UpdateUIElements();
    if (needStartCoroutine) {
        ShowOwner(characterImage, true);
        ShowOwner(characterSkeletonGraphic, false);
        Run(AfterShow());
    }
    FitToCanvas(windowPanel.Get());
    if (m_Data) {
        m_Data->PreloadLeaderboardData(nullptr);
    }
    // Joined before the direct call below, because that call leaves again if the time is already
    // over. In the reverse order a finished event would go on ticking.
    JoinPerSecond(&Body::PerSecondUpdate);
    // Fills the timer now instead of leaving the old text until the first tick.
    PerSecondUpdate();
    // Comes last, since its answer may replace m_Data and redraw what was set up above.
    ReadWheelRace();
}

// Asks for the wheel race and, when the answer suits, makes it the window's record. The callback
// holds a Ref because the body may be gone by the time it runs.
void Body::ReadWheelRace() {
    const engine::Ref<Body> self(this);
    MariusCompetitionData::Load([self](const engine::JSONNode& answer) {
        Body* body = self.Get();
        // A spin keeps the record it claims for, untouched (a section that
        // counts the claim would close its milestone before the credit); a
        // hidden window reads the race again at its next opening.
        if (body == nullptr || body->isWaitMilestoneRewardCoroutine || !body->gameObject().activeInHierarchy()) {
            return;
        }
        std::shared_ptr<MariusCompetitionData> race = MariusCompetitionData::FromAnswer(body->m_WheelRace, answer);
        // Neither a race now nor one before: the window already shows the seller's record, so
        // there is nothing to swap or redraw.
        if (!race && !body->m_WheelRace) {
            return;
        }
        body->m_WheelRace = race;
        // A race that ended leaves the seller's own record.
        const std::shared_ptr<CompetitionData> shown =
            race ? std::shared_ptr<CompetitionData>(race) : BalloonSellerBehaviour::m_CompetitionData;
        // Compares the pointers, not the contents. The same record is just redrawn, as the answer
        // may have changed its values; a different one also gets its re-sort flag cleared and its
        // leaderboard preloaded.
        const bool another = body->m_Data != shown;
        body->m_Data = shown;
        if (another && shown) {
            shown->wasResortedInThisWindow = false;
        }
        body->UpdateUIElements();
        if (another && shown) {
            shown->PreloadLeaderboardData(nullptr);
        }
    });
}

// Writes the remaining time and, once none is left, shows the text for an ended event, hides the
// order board button and stops the ticking. The next opening joins again.
void Body::PerSecondUpdate() {
    const BalloonSellerBehaviour* seller = BalloonSellerBehaviour::OnMap();
    double left = seller != nullptr ? seller->leftTime() : 0.0;
    // The seller counts down his task event; the wheel race, and the
    // record of a farm without the seller (a visit), end when they do.
    if ((seller == nullptr || (m_WheelRace && m_Data == m_WheelRace)) && m_Data) {
        // The clamp turns a passed end into zero: with endTime 1000 and a current time of 1030 the
        // difference is -30 and left becomes 0.
        left = std::max(0.0, m_Data->endTime - TimeManager::currentTime());
    }
    if (left > 0.0) {
        TextUtil::SetText(timerTimeText.Get(), MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
        return;
    }
    SetLocalised(timerTimeText.Get(), "POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT");
    ShowOwner(showButton, false);
    LeavePerSecond();
}

// Redraws the whole window for one of two states. While the event runs, the description tab and
// the bottom panel show; with results to show, the leaderboard opens and the finish button takes
// the bottom panel's place.
void Body::UpdateUIElements() {
    UpdateWindowAfterCheckMilestones();
    const bool results = m_Data && m_Data->IsNeedShowResults();
    SelectTab(!results);
    SetLocalised(CaptionOf(showButton.Get()),
                 IsVisiting() ? "TRAVEL_TO_HOME_BUTTON" : "BALLOON_SELLER_WINDOW_BUTTON_ORDER_BOARD");
    if (completeEventButton && bottomPanel) {
        // The help button should be clickable exactly when there are no results, so equal values
        // mean it is in the wrong state. With results true and the button still clickable, it is
        // switched off; when the two differ, nothing is set.
        if (engine::Button* help = helpButton.Get(); help != nullptr && help->interactable() == results) {
            help->SetInteractable(!results);
        }
        Show(bottomPanel, !results);
        ShowOwner(completeEventButton, results);
    }
    // Has to follow SelectTab, which leaves one tab clickable. Switching both off here holds the
    // player on the leaderboard.
    if (results) {
        needStartCoroutine = false;
        ShowOwner(characterImage, false);
        ShowOwner(characterSkeletonGraphic, true);
        Interactable(tabDescription.Get(), false);
        Interactable(tabLeaderboard.Get(), false);
    }
}

// Redraws progress, wheel and leaderboard without choosing a tab, so the end of a spin can refresh
// the window and keep the tab that is open.
void Body::UpdateWindowAfterCheckMilestones() {
    UpdateProgress();
    RotatingWheel();
    CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get();
    if (list != nullptr && m_Data) {
        list->SetData(m_Data);
    }
    // The two flags pick one of three views: the block panel before the first milestone is
    // collected, the loading panel while results are awaited, otherwise the list. Without a
    // loading panel in the template, loading stays false and the list shows instead.
    const bool first = m_Data && m_Data->IsFirstMilestoneCollected();
    const bool loading = m_Data && m_Data->IsNeedShowResults() && !m_Data->IsLoadedResults() && loadingPanel;
    if (list != nullptr) {
        Show(&list->gameObject(), first && !loading);
    }
    Show(panelLeaderboardBlock, !first);
    Show(loadingPanel, first && loading);
}

// Puts the wheel button at rest when there is no prize to spin for. The scale is set by hand after
// Stop, so the button does not keep a size the pulse had reached.
void Body::ResetWheelButton() {
    if (engine::Animation* pulse = openWheelButtonAnimation.Get()) {
        pulse->Stop();
    }
    if (engine::RectTransform* rt = openWheelButtonRT.Get()) {
        rt->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    CloseWheelPanel();
}

// Handles three cases: no current milestone, one already collected, and an open one. The button
// and the counter are shown just for the open one. Every case ends by refreshing the wheel's slots
// and its spin button.
void Body::UpdateProgress() {
    const std::shared_ptr<CompetitionMilestoneData> milestone = m_Data ? m_Data->GetCurrentMilestone() : nullptr;
    const int points = m_Data ? m_Data->GetPointsCountFromProfile() : 0;
    CountUIBehaviour* counter = pointsCountUI.Get();
    bool shown = false;
    if (!milestone) {
        ResetWheelButton();
        if (counter != nullptr) counter->SetValue(0);
    } else if (milestone->isMilestoneRewardCollected) {
        ResetWheelButton();
        if (counter != nullptr) {
            counter->SetMax(milestone->needPoints);
            counter->SetValue(milestone->needPoints);
        }
    } else {
        shown = true;
        const bool reached = points >= milestone->totalMaxPoints;
        if (engine::Animation* pulse = openWheelButtonAnimation.Get()) {
            if (reached) {
                // This method runs at each refresh, so a pulse already playing is left alone
                // rather than started over.
                if (!pulse->isPlaying()) pulse->Play();
            } else {
                pulse->Stop();
            }
        }
        if (!reached) {
            if (engine::RectTransform* rt = openWheelButtonRT.Get()) rt->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        if (counter != nullptr) {
            counter->SetMax(milestone->needPoints);
            // Points are totals, while the bar covers one milestone. With totalMinPoints 100,
            // totalMaxPoints 250 and needPoints 150, a total of 180 shows 80 of 150, and a total
            // of 260 shows a full 150.
            counter->SetValue(reached ? milestone->needPoints : points - milestone->totalMinPoints);
        }
    }
    ShowOwner(openWheelButton, shown);
    ShowOwner(pointsCountUI, shown);
    UpdateWheelElements();
}

// Reaching totalMaxPoints exactly is enough. A milestone exists here only if m_Data does, which is
// why the last operand can use m_Data without a test of its own.
bool Body::IsSpinAllowed() const {
    const std::shared_ptr<CompetitionMilestoneData> milestone = m_Data ? m_Data->GetCurrentMilestone() : nullptr;
    // A prize opened already is never spun for again.
    return milestone && !milestone->isMilestoneRewardCollected &&
           m_Data->GetPointsCountFromProfile() >= milestone->totalMaxPoints;
}

void Body::UpdateWheelElements() {
    UpdateSlots();
    Interactable(rotateWheelButton.Get(), IsSpinAllowed());
    BalloonSellerBehaviour::CheckIconState();
}

const MainManager::Item* Body::GetItem(int index) {
    // The current milestone's prizes, turned on by the slot the last spin won.
    const std::shared_ptr<CompetitionMilestoneData> milestone = m_Data ? m_Data->GetCurrentMilestone() : nullptr;
    // With slot 3 won last, slot 0 asks for entry 3 and slot 1 for entry 4. The sum is formed in
    // long long, so it cannot overflow an int.
    return milestone ? SlotItem(milestone->rewardList, static_cast<long long>(index) + milestoneIndexOffset) : nullptr;
}

// A TargetUIBehaviour decides the look if the tab has one; otherwise the tab's image is tinted.
// This touches neither the panels nor whether the tab can be clicked.
void Body::SetTabState(engine::Button* tab, bool selected) {
    if (tab == nullptr) {
        return;
    }
    if (TargetUIBehaviour* target = tab->gameObject().GetComponent<TargetUIBehaviour>()) {
        target->SetState(selected ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
    } else if (engine::Image* image = tab->gameObject().GetComponent<engine::Image>()) {
        image->SetColor(selected ? kTabSelected : kTabNormal);
    }
}

// Makes one tab look selected and shows its panel. The selected tab is made unclickable and the
// other clickable, so a click can only lead to the tab that is not open.
void Body::SelectTab(bool isFirstTabActive) {
    SetTabState(tabDescription.Get(), isFirstTabActive);
    Interactable(tabDescription.Get(), !isFirstTabActive);
    SetTabState(tabLeaderboard.Get(), !isFirstTabActive);
    Interactable(tabLeaderboard.Get(), isFirstTabActive);
    Show(panelDescription, isFirstTabActive);
    Show(panelLeaderboard, !isFirstTabActive);
    // Told after the panel was switched on, so that the list is informed when its panel is already
    // showing.
    if (!isFirstTabActive) {
        if (CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get()) {
            list->OnShowScrollRect();
        }
    }
}

// --- the wheel ---------------------------------------------------------------------

void Body::ShowWheelPanel() {
    Show(panelWheel, true);
    if (engine::Animation* animation = showButtonAnimation.Get()) {
        animation->Stop();
    }
    // Evaluated again at opening, since the points may have changed after the last redraw.
    Interactable(rotateWheelButton.Get(), IsSpinAllowed());
    Show(animatedBonusPanel, false);
    SetWheelLightAnimationFrameRate(false);
}

// Hides the panel but does not end a spin. The routine runs on the body, so a spin under way goes
// on and still credits its prize.
void Body::CloseWheelPanel() {
    Show(panelWheel, false);
    SetWheelLightAnimationFrameRate(false);
}

// Remembers the wanted speed as well as playing it, because the clips may not be loaded yet;
// LoadLightClips calls this again with the remembered value.
void Body::SetWheelLightAnimationFrameRate(bool fast) {
    m_LightsFast = fast;
    if (engine::Animation* lights = lightAnimation.Get()) {
        lights->Play(fast ? ANIMATION_WHEEL_LIGHTS_FAST : ANIMATION_WHEEL_LIGHTS);
    }
}

// The first test stops a second spin, and with it a second claim, while one is running. The second
// repeats the button's own condition, as the button is only as current as the last redraw.
void Body::StartRotateWheel() {
    if (isWaitMilestoneRewardCoroutine || !IsSpinAllowed()) {
        return;
    }
    // The handle is kept so that EndCutSpin can stop the spin when the window is hidden.
    m_Spin = StartRoutine(AnimateGetWheelBonus());
}

// Lowering the flag is what lets the waiting loop in AnimateGetWheelBonus go on.
void Body::OnGetMilestonReward(const engine::JSONNode& jsonNode) {
    isWaitMilestoneRewardResponse = false;
    if (!jsonNode.IsNull() && m_Data) {
        m_Data->UpdateLeaderboardData(jsonNode);
    }
}

// Carries one spin from the claim to the refreshed window: send, turn, wait, find the slot, stop
// there, fly the prize to the centre, credit it, fly it to the interface and fade out. The body
// may be destroyed at any co_await, so self is tested after a wait before a member is used.
engine::Routine Body::AnimateGetWheelBonus() {
    const engine::Ref<Body> self(this);
    isWaitMilestoneRewardCoroutine = true;
    // Held for the length of the spin, so the later steps deal with the milestone the claim was
    // sent for, whichever one is current by then.
    const std::shared_ptr<CompetitionData> data = m_Data;
    const std::shared_ptr<CompetitionMilestoneData> milestone = data ? data->GetCurrentMilestone() : nullptr;
    collectedMilestoneItem.reset();
    Show(animatedBonusPanel, true);
    ShowOwner(animatedBonusElement, false);
    ShowOwner(animatedBonusParticles, false);
    // Starts the backdrop fully clear, matching the 0.0 from which it is faded in later.
    Tween::Alpha(animatedBonusPanelBackground.Get(), 0.0f);

    // Raised before the request goes out. Raised after it, the flag would overwrite an answer that
    // came at once, and the loop would wait out its full bound.
    isWaitMilestoneRewardResponse = true;
    m_SpinClaim = 0;
    if (data) {
        // Serials start above 0, which means no claim. The serial and the list entry are in place
        // before the request, so that OnClaimAnswered can find them however early the answer
        // comes.
        const std::uint64_t serial = ++m_LastClaim;
        m_SpinClaim = serial;
        m_Claims.push_back(Claim{serial, data, milestone, false});
        WWWManager::Singleton().CompetitionEvent_MilestoneReward(
            [self, serial](const engine::JSONNode& answer) {
                if (Body* body = self.Get()) {
                    body->OnClaimAnswered(serial, answer);
                }
            },
            *data);
    }
    MilestoneRewardStepRotatingWheelStart();
    SetWheelLightAnimationFrameRate(true);
    // Frame time, not frames: the spin turns fast at least a second
    // whatever the frame rate, and gives up on an answer that never comes.
    // Not the server clock either, which any answer may move.
    double waited = 0.0;
    // An answer during the minimum spin time does not shorten the spin, one after 5 seconds ends
    // it at the next check, and with none it ends at 30 seconds. Testing self first matters, as
    // the other operands read through it.
    while (self && (self->isWaitMilestoneRewardResponse || waited < kMinimumSpinSeconds) &&
           waited < kAnswerBoundSeconds) {
        co_await engine::EndOfFrame();
        waited += engine::Time::deltaTime();
    }
    if (!self) {
        co_return;
    }
    // Read before the flag is cleared on the next line, since the flag is what tells an answer
    // from a give-up.
    const bool answered = !isWaitMilestoneRewardResponse;
    isWaitMilestoneRewardResponse = false;
    // The prize is the milestone's own reward item; the answer decides whether it counts, not
    // which item it is.
    if (milestone && answered) {
        collectedMilestoneItem = milestone->rewardItem;
    }
    int found = -1;
    if (collectedMilestoneItem) {
        // Looks for the first slot showing the same item in the same amount. Both are compared
        // because one item may appear in several amounts: for a prize of 100, a slot with 50 of
        // that item is passed over. Of two equal slots, the lower index wins.
        for (std::size_t j = 0; j < wheelElements.size(); ++j) {
            const CompetitionWheelElementUIBehaviour* slot = wheelElements[j].Get();
            const ItemCountElementUIBehaviour* widget = slot != nullptr ? slot->itemCountUI.Get() : nullptr;
            // The widget's item is preferred; a slot without a widget answers for itself, and an
            // empty slot reference counts as showing nothing.
            const std::optional<MainManager::Item>& shown = widget != nullptr ? widget->item() : slot != nullptr ? slot->shownItem() : std::nullopt;
            if (shown && shown->name_id == collectedMilestoneItem->name_id &&
                shown->amount() == collectedMilestoneItem->amount()) {
                found = static_cast<int>(j);
                break;
            }
        }
    }
    if (found < 0) {
        // No prize, or none the wheel shows: nothing is credited and the
        // milestone stays closed until the server's data says otherwise.
        // An answer still on its way after the give-up is paid when it comes.
        const std::uint64_t serial = std::exchange(m_SpinClaim, 0);
        // An answered claim is dropped because no payment will follow. An unanswered one has to
        // stay in the list, where OnClaimAnswered finds it later.
        if (answered) {
            std::erase_if(m_Claims, [serial](const Claim& each) { return each.serial == serial; });
        }
        Run(Tween::Alpha(bonusAnimationDurationStep4, engine::Ref<engine::Graphic>(animatedBonusPanelBackground.Get()),
                         0.5f, 0.0f));
        Show(animatedBonusPanel, false);
        MilestoneRewardStepRotatingWheelStop(CompetitionWheelRotation::kStopAnywhere);
        isWaitMilestoneRewardCoroutine = false;
        // Cleared so that EndCutSpin does not take the finished spin for a running one and stop it
        // again.
        m_Spin = {};
        co_return;
    }
    CompetitionWheelElementUIBehaviour* won = wheelElements[static_cast<std::size_t>(found)].Get();
    animatedBonusElementStartPosition = won->itemImageRT;
    const engine::RectTransform* wonRT = won->rectTransform.Get();
    // The disc turns to the angle that cancels the slot's own: a slot set at 90 degrees on the
    // disc needs the disc at -90. A slot without a rect stops the disc at 0.
    MilestoneRewardStepRotatingWheelStop(wonRT != nullptr ? -wonRT->localEulerAngles().z : 0.0f);
    // The flight reads the slot's position once at its start, so it must not begin before the
    // wheel stands still.
    while (self && self->isWaitWheelAnimationFinish()) {
        co_await engine::EndOfFrame();
    }
    if (!self) {
        co_return;
    }
    if (ItemCountElementUIBehaviour* element = animatedBonusElement.Get()) {
        element->gameObject().SetActive(true);
        element->SetItem(collectedMilestoneItem);
    }
    MilestoneRewardStepBonusFlyToCenter(bonusAnimationDurationStep1);
    Run(Tween::Alpha(bonusAnimationDurationStep1, engine::Ref<engine::Graphic>(animatedBonusPanelBackground.Get()), 0.0f,
                     0.5f, bonusPanelAlphaEasyingOn));
    co_await engine::WaitForSeconds(bonusAnimationDurationStep1);
    if (!self) {
        co_return;
    }
    // The prize rests in the centre for this time; a duration of zero or less skips the wait
    // altogether.
    if (bonusAnimationDurationStep2 > 0.0f) {
        co_await engine::WaitForSeconds(bonusAnimationDurationStep2);
        if (!self) {
            co_return;
        }
    }
    // Credited once: the claim goes with its payment.
    (void)PayClaim(std::exchange(m_SpinClaim, 0));
    MilestoneRewardStepBonusFlyToInterface(bonusAnimationDurationStep3);
    // Hidden after the flight was handed over, since the flight is built from this element's rect.
    ShowOwner(animatedBonusElement, false);
    SetWheelLightAnimationFrameRate(false);
    MilestoneRewardStepBackgroundOff(bonusAnimationDurationStep4);
    co_await engine::WaitForSeconds(bonusAnimationDurationStep4);
    if (!self) {
        co_return;
    }
    Show(animatedBonusPanel, false);
    isWaitMilestoneRewardCoroutine = false;
    m_Spin = {};
    // Set before the redraws below, because GetItem adds it to the slot index.
    milestoneIndexOffset = found;
    // The event is over, so the full redraw switches to the results view and the steps for a
    // running event are skipped.
    if (data && data->IsNeedShowResults()) {
        CloseWheelPanel();
        UpdateUIElements();
        co_return;
    }
    // Collecting the first milestone is what lifts the leaderboard's block panel, so the window
    // turns to that tab. The refresh below then swaps the block panel for the list.
    if (milestone && milestone->orderInList == 0 && data) {
        data->SortLeaderboard(true, false);
        CloseWheelPanel();
        SelectTab(false);
    }
    UpdateWindowAfterCheckMilestones();
}

// Puts the prize element over the icon of the slot that won, at the icon's size, and moves it to
// the centre while it grows to full size. Without the icon's or the element's rect there is no
// flight, and the spin goes on to the credit all the same.
void Body::MilestoneRewardStepBonusFlyToCenter(float flyDelay) {
    engine::RectTransform* start = animatedBonusElementStartPosition.Get();
    engine::RectTransform* prize = animatedBonusElementRT.Get();
    engine::RectTransform* panel = windowPanel.Get();
    if (start == nullptr || prize == nullptr) {
        return;
    }
    const float hs = MainManager::GetSize(*start).y;
    const float he = MainManager::GetSize(*prize).y;
    prize->SetPosition(start->position());
    prize->SetEulerAngles(start->eulerAngles());
    const engine::Vector3 p0 = start->position();
    // The target is the window panel's position plus a set offset; with no panel, the offset is
    // counted from the icon.
    const engine::Vector3 p2 = (panel != nullptr ? panel->position() : p0) + animatedBonusElementEndPosition;
    // The control point lies midway between the ends, so the curve is a straight line; moving this
    // point is what would bend the path.
    const engine::Vector3 p1 = (p0 + p2) * 0.5f;
    // Matches the heights: an icon 80 high and an element 160 high give 0.5, which the tween then
    // brings to 1. A height of zero falls back to 1 instead of dividing by it.
    const float scale = he > 0.0f ? hs / he : 1.0f;
    prize->SetLocalScale({scale, scale, scale});
    prize->gameObject().SetActive(true);
    const engine::Ref<engine::Transform> moved(prize);
    Run(Tween::Scale(flyDelay, moved, {1.0f, 1.0f, 1.0f}));
    Run(Tween::Move(flyDelay, moved, std::make_shared<Tween::QuadraticBezier>(p0, p1, p2), bonusFlyAnimationEasying));
    if (engine::RectTransform* particles = animatedBonusParticles.Get()) {
        particles->gameObject().SetActive(true);
        const engine::Ref<Body> self(this);
        Run(Tween::Base(
            bonusAnimationDurationStep1,
            [self](float k) {
                if (Body* body = self.Get()) body->ParticleIteration(k);
            },
            bonusAlphaEasyingOn));
    }
}

// Scales the particles with the tween's value: 0 makes them vanish, 1 gives them
// giftImageAnimationParticleScale.
void Body::ParticleIteration(float k) {
    if (engine::RectTransform* particles = animatedBonusParticles.Get()) {
        const float s = giftImageAnimationParticleScale * k;
        particles->SetLocalScale({s, s, s});
    }
}

void Body::MilestoneRewardStepBonusFlyToInterface(float flyDelay) {
    if (!collectedMilestoneItem) {
        return;
    }
    // Without an interface to fly to, just the flight is left out; the prize was credited before
    // this step.
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    if (hud == nullptr) {
        return;
    }
    MovingUIBehaviour::Data flight =
        EventPrizeFlight::Of(*collectedMilestoneItem, animatedBonusElementRT, flyDelay, bonusFlyAnimationEasying);
    // Only shown: the prize is credited already.
    flight.needAddToInventory = false;
    hud->InstateMovingBase(std::move(flight), nullptr);
}

// Starts from 0.5, the alpha at which the fade-in ends. The two have to agree, or the backdrop
// jumps when the fade begins.
void Body::MilestoneRewardStepBackgroundOff(float flyDelay) {
    Run(Tween::Alpha(flyDelay, engine::Ref<engine::Graphic>(animatedBonusPanelBackground.Get()), 0.5f, 0.0f,
                     bonusPanelAlphaEasyingOff));
}

void Body::MilestoneRewardStepEnd() { Show(animatedBonusPanel, false); }

void Body::AnimateShowButton() {
    if (engine::Animation* animation = showButtonAnimation.Get()) {
        animation->Play();
    }
}

void Body::ShowOrderBoardButtonClick() { GuideToPoints(CompetitionData::BALLOON_SELLER_POINT); }

// --- the character -------------------------------------------------------------------

engine::Task<void> Body::InitCharacter() {
    const engine::Ref<Body> self(this);
    // Kept as a local of the coroutine, so the pointer handed to Show further down is still valid
    // after the wait. With no placement for the character, Show gets null.
    const std::optional<EventCharacterPortrait::Placement> placement = EventCharacterPortrait::PlacementOf(kCharacter);
    auto art = EventCharacterPortrait::LoadArt(kCharacter, characterImage, placement, kBundle, true, false);
    const EventCharacterPortrait::Skeleton skeleton = co_await art;
    Body* body = self.Get();
    if (body == nullptr) {
        co_return;
    }
    EventCharacterPortrait::Look look;
    look.reveal = EventCharacterPortrait::Reveal::PictureFirst;
    // The template frames the still picture as the help panel does, so the
    // one placement entry places it on both.
    look.placePicture = true;
    look.frozen = true;
    look.lastSkeletonNameId = &body->lastSkeletonNameId;
    look.character = kCharacter;
    // A true result marks the intro as wanted. OnStartShow reads that flag to decide whether
    // AfterShow runs.
    if (EventCharacterPortrait::Show(body->characterImage.Get(), body->characterSkeletonGraphic.Get(), skeleton,
                                     placement ? &*placement : nullptr, look)) {
        body->needStartCoroutine = true;
    }
}

// Plays the opening: the tabs' looks are swapped briefly and, 0.4 seconds later, the still picture
// gives way to the skeleton figure. OnStartShow has shown the picture and hidden the skeleton
// before starting it.
engine::Routine Body::AfterShow() {
    const engine::Ref<Body> self(this);
    co_await engine::NextFrame();
    if (!self) co_return;
    // Only the look changes here; panels and clickable states stay as SelectTab left them. The
    // second pair of calls restores the look that SelectTab(true) gives.
    SetTabState(tabDescription.Get(), false);
    SetTabState(tabLeaderboard.Get(), true);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!self) co_return;
    SetTabState(tabDescription.Get(), true);
    SetTabState(tabLeaderboard.Get(), false);
    co_await engine::WaitForSeconds(0.4);
    if (!self) co_return;
    EventCharacterPortrait::RevealFigure(characterImage.Get(), characterSkeletonGraphic.Get());
}

// Leaves the per-second calls before the wait, so no tick runs while the art is being released. No
// member is used after the wait, so there is no Ref to test.
engine::Task<void> Body::Hide() {
    LeavePerSecond();
    co_await EventCharacterPortrait::Release(characterImage, characterSkeletonGraphic, kBundle, false);
}
