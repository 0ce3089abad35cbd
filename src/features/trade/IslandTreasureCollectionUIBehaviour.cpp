/*
 * Shows an island's treasure collection and claims its reward. Set and isCollectionCollected both
 * lead to Fill, which waits for the decoration's icon if there is one and then calls Bind. Bind
 * writes the texts, rows and progress, and either opens the window or only refreshes the HUD
 * button. The take button sends a request, and OnRewardAnswer pays the reward even if the window
 * has moved on to another island. m_Data and m_CollectionData point into the same island record
 * and are set together; isOnClick marks a claim under way.
 */
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionElementUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionRewardUIBehaviour.h"
#include "src/features/trade/IslandWindowLook.h"
#include "src/features/trade/TradeHelpers.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using trade_helpers::Hud;
using trade_helpers::SetText;

// The island a reward was asked for, while the records still hold it.
TreasureIslandBehaviour::Data* StillHeld(const TreasureIslandBehaviour::Data* island) {
    // Only addresses are compared and the given pointer is not read through, so it may point to a
    // record that has since been dropped; the result is then null.
    for (const auto& held : TreasureIslandBehaviour::islandList()) {
        if (held.get() == island) {
            return held.get();
        }
    }
    return nullptr;
}

}  // namespace

IslandTreasureCollectionUIBehaviour* IslandTreasureCollectionUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->islandTreasureCollectionUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<IslandTreasureCollectionUIBehaviour>() : nullptr;
}

void IslandTreasureCollectionUIBehaviour::Set(TreasureIslandBehaviour::Data& island) {
    if (IslandTreasureCollectionUIBehaviour* window = Current()) {
        window->Fill(island, true);
    } else {
        engine::Log::Warning("IslandTreasureCollectionUIBehaviour: no collection window to show");
    }
}

// Returns nothing in spite of its name: it refills the window unseen, which ends in
// UpdateHUDIconAnimation, so the HUD button follows the collection while the window is closed.
void IslandTreasureCollectionUIBehaviour::isCollectionCollected(TreasureIslandBehaviour::Data& island) {
    if (IslandTreasureCollectionUIBehaviour* window = Current()) {
        window->Fill(island, false);
    }
}

// --- start-up ------------------------------------------------------------------------

void IslandTreasureCollectionUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The rows stand for the whole body. Initialize repeats the check, so the body is there
    // whichever of the two runs first.
    if (m_Elements.empty()) {
        IslandWindowLook::BuildCollection(*this, window);
    }
}

void IslandTreasureCollectionUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // The subscriptions are added only once; wired twice, a press would run its action twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (m_Elements.empty()) {
        IslandWindowLook::BuildCollection(*this, window);
    }
    const engine::Ref<IslandTreasureCollectionUIBehaviour> self(this);
    // A missing button is skipped, and the action runs through a reference, so a press after the
    // window is gone does nothing.
    const auto wire = [&](engine::Button* button, void (IslandTreasureCollectionUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (IslandTreasureCollectionUIBehaviour* owner = self.Get()) {
                    (owner->*action)();
                }
            }));
        }
    };
    wire(window.backButton.Get(), &IslandTreasureCollectionUIBehaviour::Hide);
    wire(takeButton.Get(), &IslandTreasureCollectionUIBehaviour::OnTakeButton);
    wire(showButton.Get(), &IslandTreasureCollectionUIBehaviour::OnShowButton);
    SetText(collectedText, LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_WINDOW_DESC"));
    SetText(takeButtonText, LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_WINDOW_TAKE_BUTTON"));
    SetText(showButtonText, LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_WINDOW_SHOW_BUTTON"));
    // Comes after the body is built, because the rows exist only from then on. Each one learns its
    // place and gets its hint callback.
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (IslandTreasureCollectionElementUIBehaviour* row = m_Elements[i].Get()) {
            row->Initialize(static_cast<int>(i));
        }
    }
}

// --- filling -------------------------------------------------------------------------

void IslandTreasureCollectionUIBehaviour::Fill(TreasureIslandBehaviour::Data& island, bool show) {
    // Besides this, only OnRewardAnswer clears the flag, so a claim that got no answer would
    // otherwise keep the take button dead.
    isOnClick = false;
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->CheckIsInitialized();
    }
    m_Data = &island;
    m_CollectionData = &island.collectionData;
    // A fill still waiting for its icon is dropped first, so that it cannot bind later with its
    // own show flag.
    engine::RoutineScheduler::Stop(m_Filling);
    m_Filling = {};
    const std::string& reward = m_CollectionData->rewardDecorationSname;
    // Without a decoration there is no icon to wait for, and the window is bound at once.
    if (reward.empty()) {
        Bind(show);
        return;
    }
    // Filled unseen on arrival too, the same way: the decoration's icon may
    // lie in a bundle not loaded yet, which a look among the loaded ones
    // would report missing.
    // The window is still off while it is filled: the routine is the
    // scheduler's, and reaches the window through a reference.
    m_Filling = engine::RoutineScheduler::Start(
        Filling(engine::Ref<IslandTreasureCollectionUIBehaviour>(this), &island, reward, show));
}

// The reward name is taken by value because it has to last through the wait, even if the island's
// record does not.
engine::Routine IslandTreasureCollectionUIBehaviour::Filling(engine::Ref<IslandTreasureCollectionUIBehaviour> self,
                                                             TreasureIslandBehaviour::Data* island,
                                                             std::string reward, bool show) {
    engine::Ref<engine::Image> image = self->rewardImage;
    co_await MainManagerSprites::LoadSpriteIconAsync(reward, image, std::string(), false);
    IslandTreasureCollectionUIBehaviour* window = self.Get();
    // The wait may outlast the window, or the window may have turned to another island meanwhile.
    // The island pointer is only compared here, not read through.
    if (window == nullptr || window->m_Data != island) {
        co_return;
    }
    window->Bind(show);
}

void IslandTreasureCollectionUIBehaviour::Bind(bool show) {
    TreasureIslandBehaviour::Collection& collection = *m_CollectionData;
    SetText(titleText, LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_WINDOW_TITLE",
                                                    LocalizationManager::GetText(collection.collectionLocaleTitle)));
    SetText(descriptionText, LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_WINDOW_BONUS_DESC",
                                                          LocalizationManager::GetText(collection.collectionLocaleDesc)));
    const std::string& reward = collection.rewardDecorationSname;
    SetText(rewardTitleText, reward.empty() ? std::string() : LocalizationManager::GetTextByNameId(reward));
    // Looked up with find, so a name without an entry gives an empty description and adds nothing
    // to the table.
    const auto decoration = StoreManager::decorations_info.find(reward);
    SetText(rewardDescriptionText,
            decoration != StoreManager::decorations_info.end() ? decoration->second.fullAbilityDescription : std::string());
    if (FillUIBehaviour* bar = collectionProgress.Get()) {
        // The maximum is set before Initialize, and the value follows in UpdateProgress. It is at
        // least 1, so that an empty collection does not give the bar a range of zero.
        bar->maxValue = static_cast<float>(std::max<std::size_t>(1, collection.itemList.size()));
        bar->Initialize();
    }
    // The rows come before the progress, because UpdateElements counts the complete items that
    // UpdateProgress then shows.
    UpdateElements();
    UpdateProgress();
    // Opening the window leaves the HUD button as it is; the unseen fill is the one that refreshes
    // it.
    if (show) {
        if (UIManager* ui = UIManager::Singleton()) {
            ui->Show(gameObject().name());
        }
    } else {
        UpdateHUDIconAnimation();
    }
}

void IslandTreasureCollectionUIBehaviour::UpdateElements() {
    // Counted from zero at each call, so repeated fills do not add up.
    itemCollectedCount = 0;
    if (m_CollectionData == nullptr) {
        return;
    }
    auto& items = m_CollectionData->itemList;
    // A collection of fewer items than the window has rows leaves the rest hidden.
    for (std::size_t k = 0; k < m_Elements.size(); ++k) {
        IslandTreasureCollectionElementUIBehaviour* row = m_Elements[k].Get();
        if (row == nullptr) {
            continue;
        }
        // data() recounts the pieces of the item, so isComplete below answers for the item just
        // bound. With 4 items and 6 rows, the rows at k = 4 and 5 get null.
        row->data(k < items.size() ? &items[k] : nullptr, itemPartScale);
        if (k < items.size() && row->isComplete()) {
            ++itemCollectedCount;
        }
    }
}

void IslandTreasureCollectionUIBehaviour::UpdateProgress() {
    const int total = m_CollectionData != nullptr ? static_cast<int>(m_CollectionData->itemList.size()) : 0;
    if (FillUIBehaviour* bar = collectionProgress.Get()) {
        bar->SetValue(static_cast<float>(itemCollectedCount));
    }
    SetText(progressText,
            LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_WINDOW_PROGRESS_TEXT", itemCollectedCount, total));
    // Of 5 items, 3 complete ones bring up the show button. All 5 bring up the take button until
    // the reward is collected, and after that neither is shown. An empty collection does not count
    // as complete.
    const bool complete = total > 0 && itemCollectedCount >= total;
    const bool collected = m_CollectionData != nullptr && m_CollectionData->isRewardCollected;
    BuiltInLook::SetShown(takeButton.Get(), complete && !collected);
    BuiltInLook::SetShown(showButton.Get(), !complete);
}

void IslandTreasureCollectionUIBehaviour::UpdateHUDIconAnimation() {
    HudUIBehaviour* hud = Hud();
    engine::Button* button = hud != nullptr ? hud->islandTreasureCollectionButton.Get() : nullptr;
    if (button == nullptr || m_CollectionData == nullptr) {
        return;
    }
    engine::Animation* attention = IslandWindowLook::CollectionButtonAttention(*button);
    const int total = static_cast<int>(m_CollectionData->itemList.size());
    // The record is asked instead of itemCollectedCount, so the answer does not depend on the rows
    // having been updated.
    const bool complete = total > 0 && m_CollectionData->CollectedItemCount() >= total;
    // The button calls for attention only while a reward can be claimed and no claim is under way.
    const bool waiting = complete && !m_CollectionData->isRewardCollected && !isOnClick;
    if (waiting) {
        // A clip already playing is left to run, so that repeated refreshes do not start it over.
        if (attention != nullptr && !attention->IsPlaying(IslandWindowLook::kCollectionAttentionClip)) {
            attention->Play(IslandWindowLook::kCollectionAttentionClip);
        }
        return;
    }
    if (attention != nullptr) {
        attention->Stop();
    }
    // During a claim the collection is complete but unpaid, and the scale stays where the clip
    // left it. In the other cases the button returns to its normal size.
    if (!complete || m_CollectionData->isRewardCollected) {
        engine::Transform::Of(button->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// --- the buttons -----------------------------------------------------------------------

void IslandTreasureCollectionUIBehaviour::OnTakeButton() {
    const int total = m_CollectionData != nullptr ? static_cast<int>(m_CollectionData->itemList.size()) : 0;
    // Tests the collection again instead of relying on the button being hidden, so a press at the
    // wrong moment or during a claim sends nothing.
    if (isOnClick || m_Data == nullptr || m_CollectionData == nullptr || m_CollectionData->isRewardCollected ||
        total == 0 || m_CollectionData->CollectedItemCount() < total) {
        return;
    }
    // Set before the request goes out: it blocks a second press, and it makes the call below stop
    // the HUD button's animation.
    isOnClick = true;
    UpdateHUDIconAnimation();
    const engine::Ref<IslandTreasureCollectionUIBehaviour> self(this);
    // A refusal re-synchronises the farm, which reloads the collection: the
    // decoration is granted only for an answer (or the already-executed notice).
    TreasureIslandBehaviour::Data* const asked = m_Data;
    // The window and the record may both be gone when the answer comes, so they are looked up
    // again then. The asked pointer serves only as a key for StillHeld.
    WWWManager::Singleton().Island_TreasureReward(m_Data->serverIslandSname, [self, asked](const engine::JSONNode&) {
        OnRewardAnswer(self.Get(), StillHeld(asked));
    });
}

void IslandTreasureCollectionUIBehaviour::OnRewardAnswer(IslandTreasureCollectionUIBehaviour* owner,
                                                         TreasureIslandBehaviour::Data* island) {
    // The window may show another island's collection by now: the reward is
    // the asked one's, and the window follows only while it still shows it.
    TreasureIslandBehaviour::Collection* collection = island != nullptr ? &island->collectionData : nullptr;
    const bool shown = owner != nullptr && collection != nullptr && owner->m_CollectionData == collection;
    if (shown) {
        owner->isOnClick = false;
    }
    // A second answer (a resent copy) pays nothing more.
    if (collection == nullptr || collection->isRewardCollected) {
        return;
    }
    // Marked before anything is granted, so that the check above stops an answer that arrives
    // again.
    collection->isRewardCollected = true;
    const std::string reward = collection->rewardDecorationSname;
    // Granting does not depend on shown: the item is added even if the window is gone or shows
    // another island. Only ShowReward needs the window.
    if (!reward.empty()) {
        ProfileManager::AddItem(reward, 1);
    }
    if (shown) {
        owner->ShowReward();
    }
    if (!reward.empty()) {
        StoragesManager::IncreaseInventoryItemTime(reward);
    }
}

// OnRewardAnswer calls this with isRewardCollected already set, so the refresh at the end stops
// the HUD button's animation and restores its size.
void IslandTreasureCollectionUIBehaviour::ShowReward() {
    UIManager* ui = UIManager::Singleton();
    if (IslandTreasureCollectionRewardUIBehaviour* window = IslandTreasureCollectionRewardUIBehaviour::Current();
        window != nullptr && ui != nullptr) {
        // Filled while m_CollectionData is at hand, then this window closes before the other
        // opens. Without a reward window, this one simply closes.
        window->Set(*m_CollectionData);
        Hide();
        ui->Show(window->gameObject().name());
    } else {
        Hide();
    }
    CameraManager* camera = CameraManager::Singleton();
    // The answer may come when the camera is no longer on the island, and the island's HUD is then
    // left alone.
    if (HudUIBehaviour* hud = Hud();
        hud != nullptr && camera != nullptr && camera->cameraLocation == CameraManager::CameraLocation::Island) {
        hud->UpdateHUDIsland(true);
    }
    UpdateHUDIconAnimation();
}

// Closes the window and points an arrow at the treasure on the island. If the container, its
// treasure or the arrow is missing, the press only closes the window.
void IslandTreasureCollectionUIBehaviour::OnShowButton() {
    Hide();
    MainManager* main = MainManager::Singleton();
    IslandContainerBehaviour* container = main != nullptr ? main->islandContainer.Get() : nullptr;
    HudUIBehaviour* hud = Hud();
    TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
    if (container != nullptr && container->treasure && arrow != nullptr) {
        arrow->ShowMap(container->treasure.Get(), TutorialArrowUIBehaviour::Side::Top, false,
                       TutorialArrowUIBehaviour::kEndless, TutorialArrowUIBehaviour::Pointer::Arrow, 0.0f);
    }
}

void IslandTreasureCollectionUIBehaviour::Hide() {
    // Reached from the buttons and from ShowReward, so a window that is closed or already closing
    // is left as it is.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
