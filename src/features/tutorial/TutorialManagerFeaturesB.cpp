// Short lessons that introduce one feature once: Ben's greeting with his
// first quest, the full barn, the chef, the airship, the fishing pier and the
// island harbour.
// Each stores its mark in the user info at its end, so a lesson cut short
// (the application closed) runs again on a later start. The lesson whose
// feature the farm does not have yet (the storybook's completion) gives none.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::kCJKMinSize;
using tutorial_steps::kDirigibleId;
using tutorial_steps::Raised;
using tutorial_steps::SetBackCurtainTakesTaps;
using tutorial_steps::SetTutorialWindowHidesHudButtons;
using tutorial_steps::ShowHudButtonsAsForAWindow;
using tutorial_steps::TutorialWindow;
using tutorial_steps::TutorialWindowBase;
using tutorial_steps::WaitWhileLoading;
using tutorial_steps::WaitPointerUp;
using tutorial_steps::WaitUntilOpen;

using Type = TutorialManager::TutorialType;
using Side = TutorialManager::Side;

// The text in the window with the smallest size of the languages that need
// one, the size given back once the window has closed.
engine::Routine SayAndWait(std::string key, std::string character, bool cjkRule) {
    // The smaller size applies when the caller asks for it and the language needs it. With cjkRule
    // false, as the chef, the harbour and the island trader pass it, the window's size is left
    // alone whatever the language.
    const bool shrink = cjkRule && LocalizationManager::isCJKLang();
    // Held as a Ref because the wait below lasts until the player has dealt with the text. The
    // window is tested again before its size is given back, as it may be gone by then.
    const engine::Ref<TutorialUIBehaviour> window(TutorialWindow());
    if (shrink && window) {
        window->SetMinSize(kCJKMinSize);
    }
    TutorialManager::ShowTutorialUI(key, character);
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (shrink && window) {
        // The window is shared with the other lessons, so a size left behind would carry over to
        // their texts. The condition is the same as above: the size is reset exactly where it was
        // set, provided the window still exists.
        window->SetMinSize(-1);
    }
}

// --- Ben's greeting ---------------------------------------------------------------------------

engine::Routine BenGreetings() {
    TutorialManager::SetCurrentTutorialType(Type::BenGreetingsTutorial);
    co_await engine::WaitForSeconds(0.6);

    // His greeting fades out instead of sliding, as the quest window comes in.
    const engine::Ref<BaseUIBehaviour> window(TutorialWindowBase());
    if (window) {
        // The flag sits on the shared tutorial window, not on this one text. It must be set before
        // the window starts to hide and cleared after the wait, or the texts of later lessons
        // would fade out as well.
        window->hideEffect.alpha = true;
    }
    TutorialManager::ShowTutorialUI("GREETINGS_WINDOW_BEN_TEXT", "ben");
    co_await TutorialManager::WaitTutorialUI();
    if (window) {
        window->hideEffect.alpha = false;
    }

    // Without settings the id falls back to 0. If no quest in the list carries the id, the loop
    // runs out, no quest window is touched and the lesson still ends with its mark.
    const int benQuestId = MainManager::settings ? MainManager::settings->ben_quest_id : 0;
    const std::vector<QuestsManager::QuestPtr>& quests = QuestsManager::mainScrollRectQuests;
    for (std::size_t i = 0; i < quests.size(); ++i) {
        // Empty entries are skipped before their info is read, so a hole in the list does not stop
        // the search.
        if (quests[i] == nullptr || quests[i]->info().id != benQuestId) {
            continue;
        }
        // The quest and its index are copied before the wait below, because the list is a
        // reference to shared state that can change meanwhile. After the wait the loop breaks
        // without reading the list again.
        const QuestsManager::QuestPtr quest = quests[i];
        const int position = static_cast<int>(i);
        co_await engine::WaitForSeconds(0.2);
        if (QuestsUIBehaviour* list = QuestsUIBehaviour::Current()) {
            list->number(position);
            // Both numbers get the same index, so the list is left with no step between the
            // previous and the current quest. A quest found at index 2 leaves both at 2.
            list->m_PrevNumber = position;
        }
        if (QuestUIBehaviour* questWindow = QuestUIBehaviour::Current()) {
            // The quest window is given the same entry the list was moved to, so the two show one
            // quest. Either window may be absent, and the other is still set.
            questWindow->questEntity(quest);
        }
        break;
    }
    tutorial_mark::Store(&MainManager::UserInfo::ben_greet);
    TutorialManager::OnEndTutorial();
}

// --- the full barn -----------------------------------------------------------------------------

engine::Routine BarnIsFull() {
    TutorialManager::SetCurrentTutorialType(Type::BarnIsFullTutorial);
    co_await engine::WaitForSeconds(0.5);

    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> storageUI(ui != nullptr ? ui->storageUI.Get() : nullptr);
    const std::shared_ptr<StorageEntity> barnStorage = StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER];
    // A missing storage gives an empty Ref instead of ending the lesson here. The test comes after
    // the first text, so that text is shown even on a farm without a barn.
    const engine::Ref<StorageBehaviour> barn = barnStorage ? barnStorage->storageBehaviour() : engine::Ref<StorageBehaviour>{};

    // The HUD keeps its buttons as for an ordinary window while Olivia talks,
    // so the barn's own buttons stay where the player sees them.
    SetTutorialWindowHidesHudButtons(HudUIBehaviour::ButtonsHideType::Ignore);
    TutorialManager::ShowTutorialUI("TUTORIAL_BARN_IS_FULL_WINDOW_DESC_1", "olivia");
    ShowHudButtonsAsForAWindow();
    co_await TutorialManager::WaitTutorialUIVisitorHack();

    if (!barn || !storageUI) {
        // Nothing to show on this farm: the lesson waits for a farm that has them.
        SetTutorialWindowHidesHudButtons(HudUIBehaviour::ButtonsHideType::Tutorial);
        // Leaving here needs the hide type put back first, as done above: it was switched to
        // Ignore for the first text and would otherwise stay so for the lessons that follow.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(Raised(barn->gameObject(), 2.f), 0.5f);

    // This text is not waited out like the first one. It stays up next to the pointer while the
    // player looks for the barn, and is hidden once the storage window has opened.
    TutorialManager::ShowTutorialUI("TUTORIAL_BARN_IS_FULL_WINDOW_DESC_2", "olivia");
    co_await TutorialManager::WaitBaseUIShow(engine::Ref<BaseUIBehaviour>(TutorialWindowBase()));
    if (barn) {
        TutorialManager::ShowArrowMap(&barn->gameObject(), Side::Top, false, 0.f, true);
    }

    co_await WaitUntilOpen(storageUI);
    TutorialManager::HideTutorialUI();
    // The storage window has to finish coming in before the third text is laid over it and the
    // pointer is set on its button.
    co_await TutorialManager::WaitBaseUIShow(storageUI);
    // A tap beside the window would close it under the lesson.
    SetBackCurtainTakesTaps(storageUI, false);
    co_await engine::WaitForSeconds(0.12);

    TutorialManager::ShowTutorialUI("TUTORIAL_BARN_IS_FULL_WINDOW_DESC_3", "olivia", 0, {}, false, false, false, true,
                                    100.f);
    co_await TutorialManager::WaitBaseUIShow(engine::Ref<BaseUIBehaviour>(TutorialWindowBase()));

    // A plain pointer is enough here: it is fetched after the last wait and not used past the next
    // one. Keeping it over a co_await would need a Ref, as with storageUI.
    StorageUIBehaviour* storageWindow = StorageUIBehaviour::Current();
    if (storageWindow != nullptr && storageWindow->upgradeButton) {
        TutorialManager::ShowArrowUI(engine::RectTransform::Of(storageWindow->upgradeButton->gameObject()), Side::Top,
                                     TutorialManager::Pointer::Arrow);
    }
    if (storageUI) {
        // The storage window is exempted from the lesson's lock before it is made interactable, so
        // that the upgrade button can be tapped. The exemption lasts for this one step and is
        // taken back after the pointer is lifted.
        storageUI->ignoreTutorial = true;
        storageUI->SetInteractable(true);
    }

    // Lifting the pointer ends the step wherever it was, on the upgrade button or not. A missing
    // button therefore leaves out the arrow but does not hold the lesson up.
    co_await WaitPointerUp();
    TutorialManager::HideTutorialUI();
    if (storageUI) {
        storageUI->ignoreTutorial = false;
    }
    // Undoes the earlier call with false. Left out, the storage window would no longer close on a
    // tap beside it after the lesson.
    SetBackCurtainTakesTaps(storageUI, true);
    // Stored before the closing wait, since everything has been shown by now: a lesson interrupted
    // from here on does not have to run again.
    tutorial_mark::Store(&MainManager::UserInfo::barn_tutorial);
    co_await TutorialManager::WaitTutorialUIVisitorHack();

    SetTutorialWindowHidesHudButtons(HudUIBehaviour::ButtonsHideType::Tutorial);
    // The player may still have the storage window open when the lesson ends. Its HUD layout is
    // then applied again after the switch back to Tutorial; a closed or closing window needs none.
    if (storageUI && storageUI->isActive() && !storageUI->isHiding()) {
        ShowHudButtonsAsForAWindow();
    }
    TutorialManager::OnEndTutorial();
}

// --- the chef ----------------------------------------------------------------------------------

engine::Routine Chef() {
    TutorialManager::SetCurrentTutorialType(Type::ChefTutorial);
    // The chef is looked up on the map below, so the loading has to be over first; an earlier look
    // could find no chef and end the lesson for nothing.
    co_await WaitWhileLoading();
    co_await engine::WaitForSeconds(0.12);

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<ChefBehaviour> chef(map != nullptr ? map->chefBehaviour.Get() : nullptr);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> chefUI(ui != nullptr ? ui->chefUI.Get() : nullptr);
    if (!chef || !chef->baseMapObjectBehaviour || !chefUI) {
        // He left before his turn: his next stay asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }

    co_await SayAndWait("TUTORIAL_CHEF_WINDOW_DESC", "chef", false);
    // The chef can leave while his text is being read, so both he and his map object are tested
    // again before they are used. Ending here stores no mark.
    if (!chef || !chef->baseMapObjectBehaviour) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    // This reference serves to build the camera's target and is not used after that wait. The
    // arrow below reaches the object through the chef again, as it may have gone while the camera
    // moved.
    engine::GameObject& figure = chef->baseMapObjectBehaviour->gameObject();
    co_await TutorialManager::WaitCamera(engine::Ref<engine::Transform>(engine::Transform::Of(figure)), 0.f);
    if (chef && chef->baseMapObjectBehaviour) {
        TutorialManager::ShowArrowMap(&chef->baseMapObjectBehaviour->gameObject(), 0.f, false);
    }

    // The chef's window opening is what completes the lesson; nothing is asked of the player
    // inside it.
    co_await WaitUntilOpen(chefUI);
    TutorialManager::HideArrow();
    tutorial_mark::Store(&MainManager::UserInfo::chef_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the airship -------------------------------------------------------------------------------

engine::Routine Dirigible() {
    TutorialManager::SetCurrentTutorialType(Type::DirigibleTutorial);
    co_await WaitWhileLoading();
    if (MapObjectsManager::IsUnlocked(kDirigibleId)) {
        // Opened meanwhile: nothing left to show.
        tutorial_mark::Store(&MainManager::UserInfo::dirigible_tutorial);
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await engine::WaitForSeconds(0.6);

    MapObjectsManager* map = MapObjectsManager::Singleton();
    // The airship is found by its object name under the map. No map or no such child both give an
    // empty Ref, and the test below then ends the lesson without a mark.
    const engine::Ref<engine::GameObject> airship(map != nullptr ? map->FindChild("outmap_dirigible") : nullptr);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> unlockUI(ui != nullptr ? ui->unlockUI.Get() : nullptr);
    if (!airship || !unlockUI) {
        TutorialManager::OnEndTutorial();
        co_return;
    }

    co_await SayAndWait("TUTORIAL_DIRIGIBLE_WINDOW_TEXT", "ben", true);
    if (!airship) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    // The camera aims above the object by the given amount: 2 here and for the barn, 5 for the
    // harbour, while the pier is framed at its own transform.
    co_await TutorialManager::WaitCamera(Raised(*airship.Get(), 2.f), 0.f);
    if (airship) {
        TutorialManager::ShowArrowMap(airship.Get(), Side::Top, false, 0.f, true);
    }

    // Opening the unlock window is enough, the airship need not be unlocked. The mark stored below
    // keeps the lesson from returning while the player is still short of the requirements.
    co_await WaitUntilOpen(unlockUI);
    TutorialManager::HideArrow();
    tutorial_mark::Store(&MainManager::UserInfo::dirigible_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the fishing pier --------------------------------------------------------------------------

// The ship dock, whose orders bring the lures: before it is open the pier is
// only shown, since nothing could be caught there yet.
constexpr MapObjectsManager::MapId kFishingLessonShipDockId = 9;

// The lesson has two endings, chosen by whether the ship dock is unlocked. Both pass through the
// same text, camera move and clean-up, and both store the mark; the early exits for a missing pier
// or window do not.
engine::Routine FishingPier() {
    TutorialManager::SetCurrentTutorialType(Type::FishingTutorial);
    co_await WaitWhileLoading();
    co_await engine::WaitForSeconds(0.6);

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<engine::GameObject> pier(map != nullptr ? map->FindChild("outmap_fishing") : nullptr);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> unlockUI(ui != nullptr ? ui->unlockUI.Get() : nullptr);
    if (!pier || !unlockUI) {
        // No pier on this farm: a farm that has one asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }

    co_await SayAndWait("TUTORIAL_FISHING_WINDOW_TEXT", "olivia", true);
    if (!pier) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(engine::Ref<engine::Transform>(engine::Transform::Of(*pier.Get())), 0.f);
    if (pier) {
        TutorialManager::ShowArrowMap(pier.Get(), Side::Top, false, 0.f, true);
    }
    // With the dock unlocked the lesson holds until the unlock window opens. With it locked there
    // is no wait, and control goes straight on to the clean-up and the mark.
    if (MapObjectsManager::IsUnlocked(kFishingLessonShipDockId)) {
        co_await WaitUntilOpen(unlockUI);
    }
    // The pointer leaves with the lesson: it would keep every other map
    // object deaf to taps.
    TutorialManager::HideArrow();
    TutorialManager::HideTutorialUI();
    // Stored either way, so the lesson never runs twice.
    tutorial_mark::Store(&MainManager::UserInfo::fishing_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the island harbour ------------------------------------------------------------------------

engine::Routine IslandAdventures() {
    TutorialManager::SetCurrentTutorialType(Type::IslandAdventuresTutorial);
    co_await WaitWhileLoading();
    co_await engine::WaitForSeconds(0.6);

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<engine::GameObject> harbour(map != nullptr ? map->FindChild("outmap_island_adventures_main")
                                                                 : nullptr);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> islandListUI(ui != nullptr ? ui->islandListUI.Get() : nullptr);
    const engine::Ref<BaseUIBehaviour> unlockUI(ui != nullptr ? ui->unlockUI.Get() : nullptr);
    // One of the two windows is enough. If just the island list exists, the lesson runs and the
    // unlock window is passed over in the later tests.
    if (!harbour || (!islandListUI && !unlockUI)) {
        // No harbour on this farm: a farm that has one asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }

    co_await SayAndWait("TUTORIAL_ISLAND_ADVENTURES_WINDOW_TEXT", "ben", false);
    if (!harbour) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(Raised(*harbour.Get(), 5.f), 0.f);
    if (harbour) {
        TutorialManager::ShowArrowMap(harbour.Get(), Side::Top, true, 0.f, true);
    }

    // A locked harbour opens its unlock window, an open one its island list.
    const auto opened = [&] {
        // The lambda captures the Refs by reference. They are locals of this routine and live in
        // its frame across the waits, so each call sees whether the windows still exist at that
        // moment.
        return (islandListUI && islandListUI->isActive()) || (unlockUI && unlockUI->isActive());
    };
    // The loop ends when a window opens, when the harbour is gone, or when both windows are gone;
    // without the last two the lesson could wait forever.
    while (harbour && (islandListUI || unlockUI) && !opened()) {
        co_await engine::NextFrame();
    }
    TutorialManager::HideArrow();
    // Asked again because the loop does not tell why it ended. A harbour removed with no window
    // open leaves without a mark; a window open at this point counts as success even if the
    // harbour went in the same frame.
    if (!opened()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    tutorial_mark::Store(&MainManager::UserInfo::island_adventures_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the island trader's greeting ------------------------------------------------------------

// The island is named, not held: a cold start frees the island records
// under a greeting that waits for the player.
engine::Routine IslandTrader(std::string island, std::string greeting, std::string trader) {
    TutorialManager::SetCurrentTutorialType(Type::IslandTraderTutorial);
    MainManager* main = MainManager::Singleton();
    IslandContainerBehaviour* container = main != nullptr ? main->islandContainer.Get() : nullptr;
    // The stand is looked up before the greeting but tested after it. The greeting is thus shown
    // even where there is no stand, and its time is then not recorded.
    const engine::Ref<IslandObjectBehaviour> market(container != nullptr ? container->marketStand.Get() : nullptr);
    co_await engine::WaitForSeconds(0.12);

    co_await SayAndWait(greeting, trader, false);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> marketUI(ui != nullptr ? ui->islandMarketUI.Get() : nullptr);
    if (!market || !market->baseMapObjectBehaviour || !marketUI) {
        // No stand to show: the next visit greets again.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(engine::Ref<BaseMapObjectBehaviour>(market->baseMapObjectBehaviour.Get()));
    if (market) {
        TutorialManager::ShowArrowMap(&market->gameObject(), Side::Top, false, 0.f, true);
    }
    co_await WaitUntilOpen(marketUI);
    co_await TutorialManager::WaitBaseUIShow(marketUI);
    TutorialManager::HideArrow();

    // The fraction is dropped, so 1234.9 is recorded as 1234. The one value goes both to the
    // island's record and to the list, which keeps them equal.
    const int now = static_cast<int>(std::floor(TimeManager::time()));
    const auto* islands = TreasureIslandBehaviour::islandDict();
    // The record is searched by name only now, after all the waits. An island no longer in the
    // dictionary is no error: its time still goes into the list below.
    if (const auto found = islands->find(island); found != islands->end()) {
        found->second->greetingsShowTime = now;
    }
    // Creates the entry on a first greeting and overwrites it on a later one. It has to come
    // before the JSON is built, or the user info would carry the list without this greeting.
    TreasureIslandBehaviour::showGreetingsTimeList()[island] = now;
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->show_greetings_island_list = TreasureIslandBehaviour::Data::GetShowGreetingsTimeListJSON();
    }
    // No tutorial_mark is stored in this lesson: the time kept per island takes its place, so the
    // user record is sent from here, after the list has been written into it.
    WWWManager::Singleton().SendUser();
    TutorialManager::OnEndTutorial();
    if (marketUI) {
        // The market window opened while the lesson held the controls. It is made interactable
        // after OnEndTutorial, once the lesson no longer holds them.
        marketUI->SetInteractable(true);
    }
}

}  // namespace

// The members from here down pair a routine of the unnamed namespace with its name and hold no
// steps of their own.
TutorialRoutine TutorialManager::BenGreetingsTutorial() {
    return TutorialRoutine(BenGreetings(), "TutorialManager::BenGreetingsTutorial");
}

TutorialRoutine TutorialManager::BarnIsFullTutorial() {
    return TutorialRoutine(BarnIsFull(), "TutorialManager::BarnIsFullTutorial");
}

TutorialRoutine TutorialManager::ChefTutorial() { return TutorialRoutine(Chef(), "TutorialManager::ChefTutorial"); }

TutorialRoutine TutorialManager::DirigibleTutorial() {
    return TutorialRoutine(Dirigible(), "TutorialManager::DirigibleTutorial");
}

TutorialRoutine TutorialManager::IslandAdventuresTutorial() {
    return TutorialRoutine(IslandAdventures(), "TutorialManager::IslandAdventuresTutorial");
}

TutorialRoutine TutorialManager::FishingTutorial() {
    return TutorialRoutine(FishingPier(), "TutorialManager::FishingTutorial");
}

TutorialRoutine TutorialManager::IslandTraderTutorial(const TreasureIslandBehaviour::Data& data) {
    // The three strings are copied into the routine's by-value parameters, so nothing in it refers
    // to data once this call has returned.
    return TutorialRoutine(IslandTrader(data.serverIslandSname, data.islandLocaleGreetingsDesc, data.traderSname),
                           "TutorialManager::IslandTraderTutorial");
}
