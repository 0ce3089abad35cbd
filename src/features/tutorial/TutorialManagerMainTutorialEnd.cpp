// The first-run tutorial's second half: the order board and the truck, the
// first land, the farm's name, the truck's bonus, the completion report that
// ends silent mode, the quest list, and the end that marks the run done.
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/tutorial/MainTutorialRun.h"

namespace main_tutorial {

// --- phase 7: order board and truck -------------------------------------------------------------

engine::Routine OrderBoard(Run* run) {
    // The run is used by reference across every suspension below, so it has to outlive this
    // coroutine.
    Run& r = *run;
    Step(38);
    TutorialManager::isWaitOpenOrderBoardAtMainTutorial = true;
    co_await engine::WaitUntil([] { return OrderBoardBehaviour::dataSet(); });
    // Gold already on the truck ends the phase here: TruckBonus comes next, and both Land and
    // FarmName are passed over.
    if (TruckHasGold(r)) {
        r.next = Phase::TruckBonus;
        co_return;
    }
    engine::Ref<TruckBehaviour> truck = r.truckBehaviour;
    // The order is on its way once a slot is in progress or the truck left.
    const auto sent = [&truck] {
        // Any one of the four conditions is enough. An empty truck reference counts as sent too,
        // so the loop below can't wait on a truck that is gone.
        return OrderBoardBehaviour::progressId != OrderBoardBehaviour::DEFAULT_ORDER_ID || !truck ||
               !truck->hasArrived() || truck->hasGold();
    };
    Say("TUTORIAL_OPEN_ORDERS", "olivia_6");
    TutorialManager::ShowArrowMap(ObjectOf(r.orderBoardBehaviour.Get()), 0.5f, true);
    engine::Ref<BaseUIBehaviour> w = Window(&UIManager::orderBoardUI);
    // The window closed without the order points at the board again.
    bool shown = false;
    // Tested before the loop, so an order already on its way skips the window, its arrow and step
    // 39.
    bool done = sent();
    while (!done) {
        // If the order is sent while the window stays shut, the pass still runs to its end: the
        // waits on a closed window let it through and done turns true at the bottom.
        co_await engine::WaitUntil([&w, &sent] { return IsOpen(w.Get()) || sent(); });
        TutorialManager::HideTutorialUI();
        co_await engine::WaitUntil([&w] { return HasFinishedOpening(w.Get()) || ClosingOrClosed(w.Get()); });
        // Step 39 is reported on the first pass only; closing and reopening the board doesn't
        // repeat it.
        if (!shown) Step(39);
        shown = true;
        LetPlayerClose(w, true);
        // The wait above also ends when the window starts to close, so the window is tested again
        // before an arrow is put on its start button.
        if (OrderBoardUIBehaviour* board = OrderBoardUIBehaviour::Current(); board != nullptr && IsOpen(w.Get())) {
            TutorialManager::ShowArrowUI(RectOf(board->startButton.Get()), Side::Top, Pointer::Arrow);
        }
        // The order is judged only after the window has gone, and the permission to close it is
        // withdrawn on the same path, so each pass leaves the window as it found it.
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
        LetPlayerClose(w, false);
        TutorialManager::HideArrow();
        done = sent();
        if (!done) {
            Say("TUTORIAL_OPEN_ORDERS", "olivia_6");
            TutorialManager::ShowArrowMap(ObjectOf(r.orderBoardBehaviour.Get()), 0.f, true);
        }
    }
    TutorialManager::HideTutorialUI();
    Step(40);
    // Narrower than the test that ended the loop: a slot in progress is not enough here. The truck
    // must have left, carry gold or be gone before the land is shown.
    co_await engine::WaitUntil([&truck] { return !truck || !truck->hasArrived() || truck->hasGold(); });
    co_await engine::WaitForSeconds(1.5);
    r.next = Phase::Land;
    // Zero makes Land begin with step 41 and its camera move.
    r.i = 0;
}

// --- phase 8: land -------------------------------------------------------------------------------

engine::Routine Land(Run* run) {
    Run& r = *run;
    engine::Ref<GrassBehaviour> grass = r.grassBehaviour;
    // Any other value of r.i enters the phase past the camera move, straight at step 42.
    if (r.i == 0) {
        Step(41);
        co_await TutorialManager::WaitCamera(TransformOf(grass.Get()), 0.6f);
    }
    r.i = 0;
    Step(42);
    Say("TUTORIAL_UNLOCK_LAND", "olivia");
    TutorialManager::ShowArrowMap(ObjectOf(grass.Get()), Side::Top, true, 0.5f, true);
    UIManager* ui = Ui();
    engine::Ref<BaseUIBehaviour> unlock = Window(&UIManager::unlockUI);
    // The land is being opened once it is recorded open or its message is
    // up; the window closed before that points at the zone again.
    engine::Ref<BaseUIBehaviour> message =
        ui != nullptr && ui->landUnlockedUI ? ui->landUnlockedUI->baseUI : engine::Ref<BaseUIBehaviour>();
    // An empty grass reference also counts as opened, which keeps the loop from pointing at a zone
    // that no longer exists.
    const auto opening = [&grass, &message] {
        return !grass || MapObjectsManager::IsUnlocked(kTutorialLand) || IsOpen(message.Get());
    };
    bool shown = false;
    bool done = opening();
    while (!done) {
        // The same loop as in OrderBoard: a pass ends when the window is closed, and only a land
        // still shut by then brings the text and the map arrow back.
        co_await engine::WaitUntil([&unlock, &opening] { return IsOpen(unlock.Get()) || opening(); });
        TutorialManager::HideTutorialUI();
        co_await engine::WaitUntil([&unlock] { return HasFinishedOpening(unlock.Get()) || ClosingOrClosed(unlock.Get()); });
        if (!shown) Step(43);
        shown = true;
        LetPlayerClose(unlock, true);
        if (UnlockUIBehaviour* window = ComponentOf<UnlockUIBehaviour>(unlock); window != nullptr && IsOpen(unlock.Get())) {
            engine::Button* button = window->unlockButton();
            // The arrow aims at the image found under the button, and falls back to the button's
            // own rectangle when there is none.
            engine::Image* image = button != nullptr ? button->gameObject().GetComponentInChildren<engine::Image>(true) : nullptr;
            TutorialManager::ShowArrowUI(image != nullptr ? RectOf(image) : RectOf(button), Side::Left, Pointer::Arrow);
        }
        co_await engine::WaitUntil([&unlock] { return !IsOpen(unlock.Get()); });
        LetPlayerClose(unlock, false);
        TutorialManager::HideArrow();
        done = opening();
        if (!done) {
            Say("TUTORIAL_UNLOCK_LAND", "olivia");
            TutorialManager::ShowArrowMap(ObjectOf(grass.Get()), Side::Top, true, 0.f, true);
        }
    }
    TutorialManager::HideTutorialUI();
    Step(44);
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->landUnlockedUI.Get() : nullptr;
    if (dialog != nullptr && dialog->baseUI) {
        engine::Ref<BaseUIBehaviour> w = dialog->baseUI;
        // The dialog is held by a reference of its own because it is used again after several
        // waits; the raw pointer couldn't tell whether it still exists.
        engine::Ref<MessageDialogUIBehaviour> dialogRef(dialog);
        co_await engine::WaitUntil([&w] { return IsOpen(w.Get()); });
        co_await engine::WaitUntil([&w] { return HasFinishedOpening(w.Get()); });
        Step(45);
        co_await engine::WaitForSeconds(0.3);
        if (dialogRef) TutorialManager::ShowArrowUI(RectOf(dialogRef->defaultButton.Get()), Side::Left, Pointer::Arrow);
        // The player may close the message only from here until it is gone, once it has fully
        // opened and the arrow has been placed.
        LetPlayerClose(w, true);
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
        LetPlayerClose(w, false);
        TutorialManager::HideArrow();
    }
    Step(46);
    if (ui != nullptr && ui->farmNameUIBehaviour) {
        // The farm name window is opened here, at the end of Land. FarmName doesn't open it and
        // only works with the window it finds.
        co_await TutorialManager::ShowAndWaitBaseUIShow(ui->farmNameUIBehaviour);
        engine::Ref<BaseUIBehaviour> w = ui->farmNameUIBehaviour;
        co_await engine::WaitUntil([&w] { return !w || HasFinishedOpening(w.Get()); });
    }
    r.next = Phase::FarmName;
    r.i = 1;
}

// --- phase 9: farm name ---------------------------------------------------------------------------

engine::Routine FarmName(Run* run) {
    Run& r = *run;
    r.i = 0;
    UIManager* ui = Ui();
    engine::Ref<BaseUIBehaviour> w = Window(&UIManager::farmNameUIBehaviour);
    Step(47);
    HudUIBehaviour* hud = Hud();
    if (hud != nullptr && hud->tutorialUI && ui != nullptr) {
        // The width is what the safe area leaves of 1920: a safeAreaWidth of 1800 gives 120.
        // QuestList undoes the change with ResetPositionAndSize.
        hud->tutorialUI->SetNewPositionAndSize({0.f, 0.f}, {1920.f - ui->safeAreaWidth, 0.f});
    }
    Say("TUTORIAL_FARM_NAME", "olivia_3");
    FarmNameUIBehaviour* farmName = ComponentOf<FarmNameUIBehaviour>(w);
    // The lambda keeps its own copy of the window reference and looks the component up on each
    // call, so a call made after the component has gone does nothing.
    const auto clickable = [w](bool value) {
        if (FarmNameUIBehaviour* f = ComponentOf<FarmNameUIBehaviour>(w)) {
            if (f->button) SetTapsOn(&f->button->gameObject(), value);
            if (f->inputField) SetTapsOn(&f->inputField->gameObject(), value);
        }
    };
    clickable(true);
    co_await TutorialManager::WaitTutorialUI();
    co_await engine::WaitForSeconds(0.12);
    // Looked up again because the waits above may have outlived the pointer taken before them.
    farmName = ComponentOf<FarmNameUIBehaviour>(w);
    if (farmName != nullptr) farmName->InputFieldSelect();
    // Taps are turned off as soon as the window begins to close, so the field and the button don't
    // react during the closing; the second wait then lasts until it is shut.
    co_await engine::WaitUntil([&w] { return ClosingOrClosed(w.Get()); });
    clickable(false);
    co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
    co_await engine::WaitForSeconds(0.5);
    Step(48);
    r.next = Phase::TruckBonus;
}

// --- phase 10: the truck's bonus --------------------------------------------------------------------

engine::Routine TruckBonus(Run* run) {
    Run& r = *run;
    // Set first, so that both early returns below also lead on to Completion.
    r.next = Phase::Completion;
    engine::Ref<TruckBehaviour> truck = r.truckBehaviour;
    if (!truck) co_return;
    if (!TruckBehaviour::canComplete()) truck->ResetMapObjectState(false);
    // Read after the possible reset, so it sees the truck as the reset left it. Without gold there
    // is no bonus to collect, and steps 49 and 50 are left out.
    if (!truck->hasGold()) co_return;
    co_await engine::WaitUntil([&truck] { return !truck || TruckBehaviour::canComplete(); });
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StopLooped("truck_engine");
        audio->Play("truck_horn");
    }
    co_await TutorialManager::WaitCamera(PointOf(truck.Get(), kTruckReturnPoint), 0.6f);
    Step(49);
    Say("TUTORIAL_MAIN_COLLECT_ORDER_BONUS", "olivia");
    TutorialManager::ShowArrowMap(ObjectOf(truck.Get()), 0.5f, false);
    // canComplete turning false is taken as the bonus having been collected. It is static, so this
    // wait doesn't depend on the truck reference.
    co_await engine::WaitUntil([] { return !TruckBehaviour::canComplete(); });
    Step(50);
    TutorialManager::HideTutorialUI();
}

// --- phase 11: completion ----------------------------------------------------------------------------

constexpr int kCompletionCoinsBonus = 100;

// Adds up every coins entry in the reward for level 1 and ignores other items: coins 50, coins 20
// and one other item give 70. No reward recorded gives 0.
static int CoinsOfLevelOneReward() {
    const auto found = ProfileManager::rewards.find(1);
    if (found == ProfileManager::rewards.end()) return 0;
    int coins = 0;
    for (const MainManager::Item& item : found->second) {
        if (item.name_id == "coins") coins += item.amount();
    }
    return coins;
}

engine::Routine Completion(Run* run) {
    Run& r = *run;
    r.startPrepareToCompleteTime = TimeManager::currentTime();
    // The pause is counted in played frames: the answers awaited here set
    // the server clock and would cut it short or stretch it.
    double passed = 0.0;
    // The flag is cleared on entry, so the report is sent once for each time it was raised. When
    // it is down, the phase consists of the pause alone.
    if (TutorialManager::isWaitOpenTerritoryAtMainTutorial) {
        TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
        // Lowered before the request goes out; a value left over from earlier would end the wait
        // below at once.
        TutorialManager::isSaveMilestoneMainTutorial = false;
        // The run keeps its own copy of the name, to be written back below and again in End.
        // Without user info it is an empty string, which both places treat as no name.
        r.farmName = MainManager::myUserInfo ? MainManager::myUserInfo->farm_name : std::string();
        // A run begun below level 2 is taken to have filled the first level, with xp counted anew
        // after it: a cap of 50, a start at 10 and 5 now give 50 + 5 - 10 = 45. From level 2 on,
        // the plain difference is used.
        const int xp = r.startLevel < 2 ? r.firstLevelCap + ProfileManager::xp() - r.startXP
                                        : ProfileManager::xp() - r.startXP;
        int coins = ProfileManager::coins() - r.startCoins;
        // With the new coin counter the report carries a bonus the run never
        // showed; what the server credits reaches the wallet and the HUD
        // with the profile reloaded at the end.
        if (MainManager::settings && MainManager::settings->is_new_coins_counter) coins += kCompletionCoinsBonus;
        // The reward for level 1 is in the wallet but isn't reported as earned by the run.
        // Starting with 100 coins and holding 250 gives 150; the bonus makes it 250, and a reward
        // of 70 leaves 180.
        if (r.startLevel <= 1) coins -= CoinsOfLevelOneReward();
        WWWManager::Singleton().Complete_Tutorial(&TutorialManager::OnSendCompleteMainTutorial, xp, coins,
                                                  &TutorialManager::OnRefusedCompleteMainTutorial);
        // The grass removal and the quest loading below start only after this flag is up. Time
        // spent waiting counts towards the pause.
        while (!TutorialManager::isSaveMilestoneMainTutorial) {
            co_await engine::NextFrame();
            passed += engine::Time::deltaTime();
        }
        Step(51);
        WWWManager::Singleton().Remove_Grass(kTutorialLand, false);
        // Lowered before the request, for the same reason as the milestone flag.
        TutorialManager::isLoadQuestsAfterSaveMilestoneMainTutorial = false;
        QuestsManager::LoadQuests(r.questsRegistration, &TutorialManager::OnLoadQuestsAfterSendCompleteMainTutorial);
        while (!TutorialManager::isLoadQuestsAfterSaveMilestoneMainTutorial) {
            co_await engine::NextFrame();
            passed += engine::Time::deltaTime();
        }
        Step(52);
        // Covers both a name never stored and one stored empty, so neither can overwrite the
        // user's name.
        if (r.farmName && !r.farmName->empty() && MainManager::myUserInfo) {
            MainManager::myUserInfo->SetFarmName(*r.farmName);
        }
        // Sent after the name is set. The profile request that follows isn't waited for; the phase
        // goes on with the pause.
        WWWManager::Singleton().SendUser();
        WWWManager::Singleton().GetProfile(&TutorialManager::OnLoadProfileAfterCompleteMainTutorial);
    }
    // Only the remainder is waited: if the two answers took 0.8 and 0.5 seconds, 1.3 seconds of
    // the pause are already spent. Slower answers may leave nothing to wait.
    while (passed < kCompletionPause) {
        co_await engine::NextFrame();
        passed += engine::Time::deltaTime();
    }
    r.next = Phase::QuestList;
}

// --- phase 12: the quest list ----------------------------------------------------------------------------

engine::Routine QuestList(Run* run) {
    Run& r = *run;
    HudUIBehaviour* hud = Hud();
    if (hud != nullptr && hud->tutorialUI) hud->tutorialUI->ResetPositionAndSize();
    TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
    // Raised before UpdateButtonsVisibility is called below, and the arrow is put on the button
    // only after that call.
    if (hud != nullptr) hud->isQuestButtonActiveMainTutorial = true;
    co_await engine::WaitForSeconds(0.12);
    Say("TUTORIAL_QUEST", "olivia_5");
    // The HUD is fetched anew after each wait instead of trusting the pointer from before it.
    if ((hud = Hud()) != nullptr) hud->UpdateButtonsVisibility();
    co_await engine::WaitForSeconds(0.3);
    if ((hud = Hud()) != nullptr) TutorialManager::ShowArrowUI(RectOf(hud->questsButton.Get()), Side::Top, Pointer::Arrow);
    engine::Ref<BaseUIBehaviour> list = Window(&UIManager::questsUI);
    engine::Ref<BaseUIBehaviour> quest = Window(&UIManager::questUI);
    // A card's tap puts its quest in the window queue behind the list; the
    // list closed with the queue left empty points at the quest button again.
    const auto questComing = [&quest] {
        // The queue test covers the moment when the list has closed but the quest window hasn't
        // opened yet. A missing quest window counts as coming, so the loop can end.
        const UIManager* u = Ui();
        return !quest || IsOpen(quest.Get()) || (u != nullptr && !u->emptyAndNotShowing());
    };
    bool chosen = false;
    while (!chosen) {
        co_await engine::WaitUntil([&list, &quest] { return !list || IsOpen(list.Get()) || IsOpen(quest.Get()); });
        TutorialManager::HideTutorialUI();
        // The arrow is placed on a card, so the list has to stop scrolling first. With no list or
        // no scroll area there is nothing to wait for.
        co_await engine::WaitUntil([] {
            QuestsUIBehaviour* q = QuestsUIBehaviour::Current();
            return q == nullptr || !q->mainScrollRect || q->mainScrollRect->isIdle();
        });
        LetPlayerClose(list, true);
        if (QuestsUIBehaviour* q = QuestsUIBehaviour::Current(); q != nullptr && q->mainScrollRect && IsOpen(list.Get())) {
            // At the card's paper: the card's own rectangle is wider, to take
            // the taps between the papers, and its edge is no part of the card
            // the player sees.
            ScrollRectElementUIBehaviour* first = q->mainScrollRect->GetElementByRealNumber(0);
            // A null element or one of another type makes the cast yield null, and the arrow then
            // uses the element's own rectangle.
            const auto* card = dynamic_cast<QuestsElementUIBehaviour*>(first);
            engine::Button* paper = card != nullptr ? card->button.Get() : nullptr;
            TutorialManager::ShowArrowUI(paper != nullptr ? RectOf(paper) : RectOf(first), Side::Left, Pointer::Arrow);
        }
        // The permission to close is withdrawn when closing begins, but the choice is judged only
        // after the list is fully shut.
        co_await engine::WaitUntil([&list] { return ClosingOrClosed(list.Get()); });
        LetPlayerClose(list, false);
        TutorialManager::HideArrow();
        co_await engine::WaitUntil([&list] { return !IsOpen(list.Get()); });
        chosen = !list || questComing();
        if (!chosen) {
            Say("TUTORIAL_QUEST", "olivia_5");
            if ((hud = Hud()) != nullptr) {
                TutorialManager::ShowArrowUI(RectOf(hud->questsButton.Get()), Side::Top, Pointer::Arrow);
            }
        }
    }
    co_await engine::WaitUntil([&quest] { return !quest || IsOpen(quest.Get()); });
    co_await engine::WaitUntil([&quest] { return !quest || HasFinishedOpening(quest.Get()); });
    r.next = Phase::End;
}

// --- the end ---------------------------------------------------------------------------------------

void End(Run& r, bool done) {
    TutorialManager::HideArrow();
    TutorialManager::SetIsMainTutorialInQue(false);
    TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
    // The three buttons come back however the run ended, so a broken-off tutorial doesn't leave
    // the HUD without them.
    if (HudUIBehaviour* hud = Hud()) {
        hud->isShopButtonActiveMainTutorial = true;
        hud->isSocialButtonActiveMainTutorial = true;
        hud->isQuestButtonActiveMainTutorial = true;
        hud->UpdateButtonsVisibility();
    }
    // A run that didn't finish stops here: the user isn't marked, nothing is sent, and completion
    // isn't counted in analytics.
    if (!done) {
        TutorialManager::OnEndTutorial();
        return;
    }
    if (MainManager::myUserInfo) {
        // Written again from the run's copy, since Completion asked for a fresh profile after
        // setting it the first time.
        if (r.farmName && !r.farmName->empty()) MainManager::myUserInfo->SetFarmName(*r.farmName);
        // Set before SendUser, together with the name, so that both are on the user when it is
        // sent.
        MainManager::myUserInfo->main_tutorial = true;
        WWWManager::Singleton().SendUser();
    }
    if (MainManager* main = MainManager::Singleton()) main->CheckBundleListToRemove();
    GameAnalytics::TutorialComplete();
    TutorialManager::OnEndTutorial();
}


}  // namespace main_tutorial
