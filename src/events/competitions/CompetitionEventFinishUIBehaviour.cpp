/*
 * Shows the outcome of a finished competition in one shared window, claims its reward and pays the
 * prize out when the player closes it. A request waits as a routine until the window and the farm
 * are free, has Set fill in texts, prizes and character, and then asks the window registry to show
 * the result. Set also makes the claim, so a result counts as collected before the player taps
 * anything. Closing pays, runs the competition's callback and hides the window. The routines share
 * m_RequestInSet, which admits one lay-out at a time, and m_SetGeneration, which invalidates a
 * lay-out that took too long.
 */
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/ServerClockBound.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionEventFinishWindowLook.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/EventCharacterPortrait.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using competitions::HasPicture;

// How long a request waits for a running transition of the window.
constexpr double kTransitionWaitSeconds = 1.0;
// A second tap within this many seconds of the first hides the window at once.
constexpr double kSecondTapSeconds = 2.0;
// The prize flies for this long before the window hides.
constexpr float kHideAfterPayoutSeconds = 0.7f;
// How long a lay-out may take: art that never loads (or a lay-out stopped by
// an error) must not hold every later result and the farm's pop-ups for ever.
constexpr double kSetBoundSeconds = 60.0;

// A missing band and a band with an empty prize list count the same: nothing to pay. The button
// text, the claim and the closing path all ask here, so they agree on whether there is a prize.
bool HasItems(const std::shared_ptr<const CompetitionLeaderboardRewardData>& band) {
    return band && !band->rewardList.empty();
}

// Takes a pointer to a member so that one helper can test different window fields of the registry.
// A missing registry or an unset field reads as not active.
bool IsActiveWindow(const engine::Ref<BaseUIBehaviour> UIManager::*field) {
    const UIManager* ui = UIManager::Singleton();
    const BaseUIBehaviour* window = ui != nullptr ? (ui->*field).Get() : nullptr;
    return window != nullptr && window->isActive();
}

}  // namespace

CompetitionEventFinishUIBehaviour::CompetitionEventFinishUIBehaviour() = default;
CompetitionEventFinishUIBehaviour::~CompetitionEventFinishUIBehaviour() = default;

// Null when there is no registry, when the window is not set, or when its object lacks this
// component, so callers must check the result.
CompetitionEventFinishUIBehaviour* CompetitionEventFinishUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->competitionEventFinishUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CompetitionEventFinishUIBehaviour>() : nullptr;
}

// --- window hooks -----------------------------------------------------------------------------------------

bool CompetitionEventFinishUIBehaviour::IsLaidOut() const { return static_cast<bool>(titleText); }

// IsLaidOut looks at titleText alone, so the build has to set that part for the window to count as
// laid out.
void CompetitionEventFinishUIBehaviour::LayOut(BaseUIBehaviour& window) {
    CompetitionEventFinishWindowLook::Build(window, *this);
}

engine::Button* CompetitionEventFinishUIBehaviour::BodyCloseButton() const { return closeButton.Get(); }

// Clearing first keeps a repeated wiring from listing widgets twice. The order found here decides
// which widget shows which prize: Set puts prize i into element i.
void CompetitionEventFinishUIBehaviour::OnHooksWired() {
    m_Elements.clear();
    for (ItemCountElementUIBehaviour* element : gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_Elements.emplace_back(element);
    }
}

// The component's isActive flag means that a close has not been taken yet, which is different from
// the window's own isActive(). StartCloseWindow pays only while it is true, and CloseButtonClick
// clears it.
void CompetitionEventFinishUIBehaviour::Show() {
    isActive = true;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
}

// Requests show the window through the registry and not through Show above, so the flag has to be
// raised here as well; otherwise the first tap on the button would pay nothing.
void CompetitionEventFinishUIBehaviour::OnShowAction() {
    isActive = true;
    StartCharacterHandOver();
}

// Drops the character's picture only when the window is neither up nor marked active again, so a
// hide that finishes late does not blank a new result. Set loads no picture while one is present,
// so a leftover would stay in place for the next character.
void CompetitionEventFinishUIBehaviour::OnHideCallback() {
    engine::Image* picture = characterImage.Get();
    const bool showing = baseUI && baseUI->isActive() && !baseUI->isHiding();
    if (HasPicture(picture) && !showing && !isActive) {
        picture->SetSprite(nullptr);
    }
}

// --- requests ---------------------------------------------------------------------------------------------

void CompetitionEventFinishUIBehaviour::StartShowWindow(const WindowConfig& windowConfig,
                                                        std::shared_ptr<const CompetitionLeaderboardRewardData> data,
                                                        int leaderboardPosition,
                                                        std::shared_ptr<CompetitionData> competition) {
    // The request keeps its own copy: the competition may set another
    // callback on its record before this one shows. It waits on the window
    // registry: the window's own object is off until it shows.
    RunOnRegistry(Request(std::make_shared<const WindowConfig>(windowConfig), std::move(data), leaderboardPosition,
                          std::move(competition)));
}

// Keeps no list of its own. Several requests line up because each runs its own routine and
// WaitReason holds it back while another one is being laid out.
void CompetitionEventFinishUIBehaviour::AddWindowToQueue(const WindowConfig& windowConfig,
                                                         std::shared_ptr<const CompetitionLeaderboardRewardData> data,
                                                         int leaderboardPosition,
                                                         std::shared_ptr<CompetitionData> competition) {
    StartShowWindow(windowConfig, std::move(data), leaderboardPosition, std::move(competition));
}

// The profile key selects the one window that counts as the competition's own. A competition with
// any other key, including an empty one, gets false and must wait for a quiet farm.
bool CompetitionEventFinishUIBehaviour::IsOwnEventWindowOpen(const CompetitionData& competition) {
    const std::string& key = competition.paramInProfile;
    return (key == CompetitionData::PARAM_MARIUS && IsActiveWindow(&UIManager::balloonSellerCompetitionUI)) ||
           (key == CompetitionData::PARAM_MARIUS_TASK_EVENT && IsActiveWindow(&UIManager::balloonSellerTaskEventUI)) ||
           (key == CompetitionData::PARAM_ARCHI && IsActiveWindow(&UIManager::postmanCompetitionUI));
}

// An empty result means the request may go on. The busy test comes first, so even an open event
// window cannot let a second request overwrite the parts that are being filled.
std::optional<std::string_view> CompetitionEventFinishUIBehaviour::WaitReason(const CompetitionData* competition) const {
    // One request at a time is laid out: the window has one set of parts.
    if (m_RequestInSet) {
        return "finish window busy";
    }
    // Results opened from the competition's own window skip the quiet-farm test, since that open
    // window would otherwise be able to hold them back.
    if (competition != nullptr && IsOwnEventWindowOpen(*competition)) {
        return std::nullopt;
    }
    return FarmPopUpReadiness::FirstQuietFarmReason();
}

engine::Routine CompetitionEventFinishUIBehaviour::Request(std::shared_ptr<const WindowConfig> windowConfig,
                                                           std::shared_ptr<const CompetitionLeaderboardRewardData> data,
                                                           int leaderboardPosition,
                                                           std::shared_ptr<CompetitionData> competition) {
    // The component can be destroyed during any await, so self is tested after each one before a
    // member is touched. When it is gone the flags need no reset, as they went with it.
    const engine::Ref<CompetitionEventFinishUIBehaviour> self(this);
    isWindowNeedCheck = true;
    while (WaitReason(competition.get()).has_value()) {
        // While there is still something to wait for, a started tutorial drops the request at
        // once, whether or not that tutorial has ended. The test after the loop is milder and lets
        // an ended tutorial pass.
        if (SeasonEventManager::isStartTutorial) {
            isWindowNeedCheck = false;
            co_return;
        }
        // Raised again on each pass because the flag is shared: another request that finishes in
        // the meantime sets it to false although this one is still waiting.
        isWindowNeedCheck = true;
        co_await engine::EndOfFrame();
        if (!self) {
            co_return;
        }
    }
    // Results already claimed or shown are not shown again.
    if ((SeasonEventManager::isStartTutorial && !SeasonEventManager::isTutorialEnded) || !competition ||
        competition->isCompetitionRewardCollected || competition->isCompetitionRewardCollectedAndApproved ||
        competition->isCompetitionRewardShown) {
        isWindowNeedCheck = false;
        co_return;
    }
    // From here until it is lowered, other requests get "finish window busy". Each exit below that
    // leaves the component alive must lower it, or no later result could show.
    m_RequestInSet = true;
    double waited = 0.0;
    // Adds up frame time, so at 0.02 s a frame the wait gives up after about 50 frames and the
    // lay-out goes ahead even if the transition still runs.
    while (baseUI && baseUI->isInTransition() && waited < kTransitionWaitSeconds) {
        co_await engine::EndOfFrame();
        if (!self) {
            co_return;
        }
        waited += engine::Time::deltaTime();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    {
        // Set takes the record by reference; the shared pointer in this routine's frame keeps it
        // alive until Set has made its own copy.
        auto laidOut = Set(*windowConfig, std::move(data), leaderboardPosition, std::move(competition));
        ServerClockBound bound(kSetBoundSeconds);
        while (!laidOut.IsDone() && !bound.Passed()) {
            co_await engine::EndOfFrame();
            if (!self) {
                co_return;
            }
        }
        // The claim is Set's last part, so a lay-out stopped at an earlier await has not marked
        // the competition as collected, and a later request can still pass the checks above.
        if (!laidOut.IsDone()) {
            // The late lay-out stops at its next step; these results show another time.
            ++m_SetGeneration;
            engine::Log::Error("finish window: the lay-out of a result did not end; the request is dropped");
            m_RequestInSet = false;
            isWindowNeedCheck = false;
            co_return;
        }
    }
    if (!self) {
        co_return;
    }
    // Shown only after the lay-out is complete, so the player does not see the previous result's
    // texts or prizes.
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
    m_RequestInSet = false;
    isWindowNeedCheck = false;
}

// --- lay-out and claim ------------------------------------------------------------------------------------

engine::Task<void> CompetitionEventFinishUIBehaviour::Set(const WindowConfig& windowConfig,
                                                         std::shared_ptr<const CompetitionLeaderboardRewardData> band,
                                                         int leaderboardPosition,
                                                         std::shared_ptr<CompetitionData> competition) {
    const engine::Ref<CompetitionEventFinishUIBehaviour> self(this);
    // Each lay-out remembers its own number. If this one is 5 and the request times out, the
    // counter becomes 6, and at its next check the late lay-out sees 6 against 5 and returns.
    const std::uint64_t generation = ++m_SetGeneration;
    // Whether the request still waits for this lay-out after an await.
    const std::function<bool()> current = [&self, generation] { return self && self->m_SetGeneration == generation; };
    needStartCoroutine = false;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    m_WindowCofig = std::make_unique<WindowConfig>(windowConfig);
    rewardData = std::move(band);
    competitionData = std::move(competition);
    // Copied out of the record, so closing runs the callback that belonged to this request.
    OnOkAction = m_WindowCofig->callback;
    // Refers into the member, which the next Set replaces. After an await it may be used only once
    // current() has confirmed that this lay-out is still the valid one.
    const WindowConfig& config = *m_WindowCofig;
    // A prize is collected, no prize only closes.
    BuiltInLook::SetText(closeButtonText.Get(),
                         LocalizationManager::GetText(HasItems(rewardData) ? "COMPETITION_FINISH_WINDOW_OK_BUTTON"
                                                                           : "COMPETITION_FINISH_WINDOW_CLOSE_BUTTON"));

    std::optional<TutorialUIBehaviour::CharacterPosition> placement;
    // Without an initialised record the looks, the three texts and the placement are all skipped,
    // and with no placement no character art is loaded either. The prizes and the claim below
    // still happen.
    if (config.isInited) {
        placement = config.characterPosition;
        if (config.descriptionPanel) config.descriptionPanel->Apply(descriptionPanel.Get());
        if (config.speechMask) config.speechMask->Apply(speechMaskRT.Get());
        if (config.titleText) config.titleText->Apply(titleText.Get());
        if (config.descriptionText) config.descriptionText->Apply(descriptionText.Get());
        if (config.rewardPanel) config.rewardPanel->Apply(rewardPanelImage.Get());
        if (config.rewardLayout) config.rewardLayout->Apply(rewardLayout.Get());
        if (config.rewardText) config.rewardText->Apply(rewardText.Get());
        BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText(config.titleLocale));
        // The place is handed to the text as its argument, so a player in third place passes "3".
        BuiltInLook::SetText(descriptionText.Get(),
                             LocalizationManager::GetText(config.descLocale, std::to_string(leaderboardPosition)));
        BuiltInLook::SetText(rewardText.Get(), LocalizationManager::GetText(config.rewardLocale));
    }

    // The prizes, one widget each; widgets past the band's items hide.
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        ItemCountElementUIBehaviour* element = m_Elements[i].Get();
        if (element == nullptr) {
            continue;
        }
        // With two prizes and three widgets, widgets 0 and 1 are filled and widget 2 is emptied.
        // With more prizes than widgets the extra ones are not drawn, yet they are still paid,
        // because payment goes by the band's list.
        if (rewardData && rewardData->rewardList.size() > i) {
            const MainManager::Item& item = rewardData->rewardList[i];
            element->SetItem(item);
            if (engine::Image* picture = element->itemImage.Get()) {
                // Items whose name contains "decoration" get a 200 by 200 picture, all others 150
                // by 150. The size is set both ways each time because the widgets are reused
                // between results.
                const float side = item.name_id.find("decoration") != std::string::npos ? 200.0f : 150.0f;
                engine::RectTransform::Of(picture->gameObject())->SetSizeDelta(engine::Vector2{side, side});
            }
        } else {
            element->SetItem(std::nullopt);
        }
    }

    // The character's art: the still picture from the usual places, else
    // from either event's bundle; then its animated figure.
    std::shared_ptr<const engine::SkeletonData> skeleton;
    if (placement) {
        for (const char* bundle : {"", "event_archie", "event_marius"}) {
            // Tested before each load, so the first bundle that yields a picture ends the search,
            // and so does a lay-out that is no longer current. The check after the loop tells the
            // two apart.
            if (!current() || HasPicture(self->characterImage.Get())) {
                break;
            }
            auto picture =
                MainManagerSprites::LoadSpriteBaseAsync(placement->sname, "Characters", characterImage, bundle, false);
            co_await picture;
        }
        if (!current()) {
            co_return;
        }
        auto figure = MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(
            EventCharacterPortrait::FigureName(*placement), placement->character_type, nullptr, "", false);
        skeleton = co_await figure;
        if (!current()) {
            co_return;
        }
    }

    // The picture keeps its laid-out size and place unless the placement
    // gives them; the bubble follows the record's version.
    engine::Image* picture = self->characterImage.Get();
    if (picture != nullptr && placement) {
        if (engine::RectTransform* bubble = self->speechImageRT.Get()) {
            // Only the height changes for versions below 2; x is kept. With a canvas 1920 high and
            // speech_y 100, version 1 gives 100 - 960 + 380 = -480, and the last branch gives 100
            // + 960 - 700 = 360. Version 2 and above takes the place from the record, or leaves
            // the bubble alone when the record has none.
            const float canvasHeight = BuiltInLook::CanvasHeight();
            if (config.version >= 2) {
                if (config.speechImage) config.speechImage->Apply(bubble);
            } else if (config.version == 1) {
                const engine::Vector2 at = bubble->anchoredPosition();
                bubble->SetAnchoredPosition(
                    engine::Vector2{at.x, static_cast<float>(placement->speech_y) - canvasHeight * 0.5f + 380.0f});
            } else {
                const engine::Vector2 at = bubble->anchoredPosition();
                bubble->SetAnchoredPosition(
                    engine::Vector2{at.x, static_cast<float>(placement->speech_y) + canvasHeight * 0.5f - 700.0f});
            }
        }
    }
    EventCharacterPortrait::PlacePicture(picture, placement ? &*placement : nullptr);
    EventCharacterPortrait::Look look;
    look.reveal = EventCharacterPortrait::Reveal::PictureFirst;
    look.placePicture = false;
    if (EventCharacterPortrait::Show(picture, self->skeletonGraphic.Get(), skeleton, placement ? &*placement : nullptr,
                                     look)) {
        self->needStartCoroutine = true;
    }

    // The claim: the competition counts its reward as collected and shown
    // from here on and asks the server for it. In the new counter mode the
    // prize is on the counters at once; a claim the server refuses starts
    // the re-synchronisation, which takes the holdings back from the server.
    if (CompetitionData* claimed = self->competitionData.get()) {
        // No await follows the last current() check, so the claim cannot be made by an abandoned
        // lay-out. It also makes a second request for the same competition stop at the collected
        // and shown checks in Request.
        claimed->SetCompleteCompetition();
        // StartCloseWindow adds the prize only in the old counter mode and this adds it only in
        // the new one. The two conditions have to stay opposite, or a prize would be added twice.
        if (MainManager::settings && MainManager::settings->is_new_coins_counter && HasItems(self->rewardData) &&
            !claimed->isCompetitionRewardCollectedAndApproved) {
            ProfileManager::AddItems(self->rewardData->rewardList);
        }
        if (leaderboardPosition == 1) {
            auto& user = MainManager::myUserInfo;
            const std::string& key = claimed->paramInProfile;
            // Stays null for competitions that keep no winner flag on the user; those still get
            // the item times below.
            bool* won = nullptr;
            if (user && key == CompetitionData::PARAM_ARCHI) {
                won = &user->is_win_event_archi;
            } else if (user && key == CompetitionData::PARAM_MARIUS_TASK_EVENT) {
                won = &user->is_win_event_marius;
            }
            // The user is sent only when the flag changes, so a repeated first place causes no
            // further request.
            if (won != nullptr && !*won) {
                *won = true;
                WWWManager::Singleton().SendUser();
            }
            if (HasItems(self->rewardData)) {
                for (const MainManager::Item& item : self->rewardData->rewardList) {
                    StoragesManager::IncreaseInventoryItemTime(item.name_id);
                }
            }
        }
    }
}

// --- closing ----------------------------------------------------------------------------------------------

void CompetitionEventFinishUIBehaviour::CloseButtonClick() {
    StartCloseWindow();
    if (lastCloseTime + kSecondTapSeconds > TimeManager::currentTime() && !isActive) {
        Hide();
    }
    isActive = false;
}

// Leaves isActive raised; the caller clears it afterwards, and that is what stops a second
// payment.
void CompetitionEventFinishUIBehaviour::StartCloseWindow() {
    if (!isActive) {
        return;
    }
    lastCloseTime = TimeManager::currentTime();
    // With nothing to fly there is no delay: the window starts hiding and the callback runs
    // straight away.
    if (!HasItems(rewardData)) {
        Hide();
        if (OnOkAction) {
            OnOkAction();
        }
        return;
    }
    const engine::Ref<CompetitionEventFinishUIBehaviour> self(this);
    // The delay runs on the main manager and holds only a reference that is checked when it fires,
    // so a window destroyed in the meantime is simply skipped.
    if (MainManager* root = MainManager::Singleton()) {
        root->StartRoutine(MainManager::DelayedInvoke(
            [self] {
                if (CompetitionEventFinishUIBehaviour* finish = self.Get()) {
                    finish->Hide();
                }
            },
            kHideAfterPayoutSeconds));
    }
    const bool newCounter = MainManager::settings && MainManager::settings->is_new_coins_counter;
    // In the new counter mode Set has already added the prize. In the old mode a claim the server
    // has not confirmed adds the whole list here, while a confirmed one goes through the narrower
    // call for non-main resources.
    if (!newCounter) {
        if (competitionData && !competitionData->isCompetitionRewardCollectedAndApproved) {
            ProfileManager::AddItems(rewardData->rewardList);
        } else {
            ProfileManager::AddNonMainResourceItems(rewardData->rewardList);
        }
    }
    // Runs before the HUD is looked up, so a missing HUD costs only the flying icons and not the
    // competition's callback.
    if (OnOkAction) {
        OnOkAction();
    }
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    if (hud == nullptr) {
        return;
    }
    for (const engine::Ref<ItemCountElementUIBehaviour>& ref : m_Elements) {
        ItemCountElementUIBehaviour* element = ref.Get();
        // A widget that was emptied, or that has no icon for the HUD, sends nothing flying; its
        // prize was paid from the band's list all the same.
        const std::optional<HudUIBehaviour::Icon> icon = element != nullptr ? element->icon() : std::nullopt;
        if (!icon || !element->item()) {
            continue;
        }
        const MainManager::Item& item = *element->item();
        // Only top-panel items carry their amount into the flight: 50 of such an item fly as 50,
        // while any other item flies with a count of 0.
        const int count = MainManager::IsTopPanelItem(item.name_id) ? item.itemCount() : 0;
        hud->InstateMovingWithSize(*icon, count, true, false, false, 100.0f, false, nullptr);
    }
}

// Only starts the hiding. The window goes down once the character's art has been released, so code
// after this call must not assume it is already gone.
void CompetitionEventFinishUIBehaviour::Hide() { RunOnRegistry(HideStep()); }

// Used for both requests and hiding. Without a registry the component runs the routine itself.
void CompetitionEventFinishUIBehaviour::RunOnRegistry(engine::Routine routine) {
    if (UIManager* ui = UIManager::Singleton()) {
        ui->StartRoutine(std::move(routine));
    } else {
        StartRoutine(std::move(routine));
    }
}

engine::Routine CompetitionEventFinishUIBehaviour::HideStep() {
    const engine::Ref<CompetitionEventFinishUIBehaviour> self(this);
    // The art is released first and the window hidden after it. The component may disappear during
    // this await, in which case neither the hide nor the tutorial hand-over takes place.
    co_await EventCharacterPortrait::Release(characterImage, skeletonGraphic, "", false);
    if (!self) {
        co_return;
    }
    if (BaseUIBehaviour* window = self->baseUI.Get()) {
        window->Hide();
    }
    // Comes after the hide because the hand-over is meant for results that have left the screen;
    // it runs even when no window is set.
    self->StartTutorialAfterResults();
}

void CompetitionEventFinishUIBehaviour::StartTutorialAfterResults() {
    // The characters' own hand-over: the postman's waiting tutorial first,
    // else the balloon seller's, each 0.2 s after the window has gone.
    PostmanBehaviour::OnCompetitionResultsHidden();
}
