// The first-run tutorial: one long routine that walks a new player through
// the farm's first loop, from the opening slides to the quest list. It never
// acts in the player's place: it shows where to tap and waits. Progress is
// not stored; every start looks at the farm to decide where to go on.
#include "src/features/tutorial/MainTutorialRun.h"

namespace main_tutorial {

// --- start and where to begin ---------------------------------------------------------

void ReadStart(Run& r) {
    r.firstLevelCap = ProfileManager::cap;
    r.startLevel = ProfileManager::level();
    r.startXP = ProfileManager::xp();
    r.startCoins = ProfileManager::coins();
    // The start fields have consecutive ids from kFirstField. A missing one still takes its place
    // in the list, so that the index of a field and its step number stay in line.
    for (int i = 0; i < kFieldCount; ++i) {
        r.fieldBehaviours.emplace_back(MapObjectsManager::GetMapObject<FieldBehaviour>(kFirstField + i));
    }
    r.feedMillBehaviour = engine::Ref<BaseProductionBehaviour>(MapObjectsManager::GetMapObject<BaseProductionBehaviour>(kFeedMill));
    r.chickenBehaviour = engine::Ref<BaseAnimalBehaviour>(MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(kChicken));
    r.grassBehaviour = engine::Ref<GrassBehaviour>(MapObjectsManager::GetMapObject<GrassBehaviour>(kTutorialLand));
    // Without a map manager the order board and the truck keep the values they had in the run.
    if (MapObjectsManager* map = MapObjectsManager::Singleton()) {
        r.orderBoardBehaviour = map->orderBoardBehaviour;
        r.truckBehaviour = map->truckBehaviour;
    }
    r.farmName.reset();
}

// Chooses the first phase from level, stock, mill, farm name, land and experience, in that order;
// the first test that fits wins. It writes the answer to r.next, and to r.i where a phase is to be
// entered at its second item. Where the phase begins at an object, the camera is brought there
// first.
engine::Routine WhereToBegin(Run* run) {
    Run& r = *run;
    const int level = ProfileManager::level();
    if (level < 2) {
        // True when each start field exists, cannot be planted and still holds its initial crop.
        // Opening reads this later to decide whether to raise the waiting flag.
        r.isStartPlots = std::all_of(r.fieldBehaviours.begin(), r.fieldBehaviours.end(), [](const auto& f) {
            return f && !f->canPlant() && HoldsInitialCrop(f.Get());
        });
        bool anyInitial = false;
        bool anyPlantable = false;
        for (const auto& field : r.fieldBehaviours) {
            // The loop may stop before it has seen the remaining fields. That is enough, because
            // anyPlantable matters below only when no initial crop was found.
            if (HoldsInitialCrop(field.Get())) {
                anyInitial = true;
                break;
            }
            anyPlantable = anyPlantable || (field && field->canPlant());
        }
        // The first crop is cut and at least one field is free, so the opening and the harvest are
        // behind the player and planting comes next.
        if (!anyInitial && anyPlantable) {
            r.next = Phase::Shop;
            co_return;
        }
        const BaseAnimalBehaviour* chicken = r.chickenBehaviour.Get();
        // Feed in stock means the mill has done its part. This is tested before the mill, which by
        // then may be idle again.
        if (chicken->food() && ProfileManager::HasItem(chicken->food()->name_id, 1)) {
            co_await TutorialManager::WaitCamera(TransformOf(chicken), 0.6f);
            r.next = Phase::Chicken;
            co_return;
        }
        const BaseProductionBehaviour* mill = r.feedMillBehaviour.Get();
        // Too few seeds and an idle, empty mill lead to the opening. If there are kSeedEnough
        // seeds, or the mill is working or holds goods, the run resumes at the mill.
        if (!ProfileManager::HasItem(kSeed, kSeedEnough) && !mill->isProducing() && !mill->canCollect()) {
            r.next = Phase::Opening;
            co_return;
        }
        co_await TutorialManager::WaitCamera(TransformOf(mill), 0.7f);
        r.next = Phase::FeedMill;
        co_return;
    }
    // The farm's name comes late in the run, so once it is set the quest list is all that is left
    // to show.
    if (MainManager::myUserInfo && !MainManager::myUserInfo->farm_name.empty()) {
        r.next = Phase::QuestList;
        co_return;
    }
    // The tutorial land is gone but the farm has no name: the player stopped between the two. The
    // name window is opened here, which is why the phase is entered past its first item.
    if (!r.grassBehaviour) {
        UIManager* ui = Ui();
        if (ui != nullptr && ui->farmNameUIBehaviour) {
            ui->farmNameUIBehaviour->Show();
            engine::Ref<BaseUIBehaviour> window = ui->farmNameUIBehaviour;
            // Also ends when the window is destroyed, since it could then not finish opening.
            co_await engine::WaitUntil([&window] { return !window || HasFinishedOpening(window.Get()); });
        }
        r.next = Phase::FarmName;
        r.i = 1;  // from the farm-name phase's second item
        co_return;
    }
    if (ProfileManager::xp() > 1) {
        co_await TutorialManager::WaitCamera(TransformOf(r.grassBehaviour.Get()), 0.6f);
        r.next = Phase::Land;
        r.i = 1;  // from the land phase's second item
        co_return;
    }
    // Below level 3 and with no gold on the truck, the order is still to be done. Otherwise none
    // of the tests has fitted and the run goes straight to its end.
    if (level < 3 && !TruckHasGold(r)) {
        co_await TutorialManager::WaitCamera(PointOf(r.orderBoardBehaviour.Get(), kOrderBoardPoint), 0.6f);
        r.next = Phase::OrderBoard;
        co_return;
    }
    r.next = Phase::End;
}

// --- phase 1: the opening ---------------------------------------------------------------

engine::Routine ShowSlide(SlideUIBehaviour* slide, const SlideUIBehaviour::SlideData& data, int index) {
    BaseUIBehaviour* window = slide->baseUI.Get();
    engine::Ref<BaseUIBehaviour> ref(window);
    // The back button stays off while the slide comes in, so an early press cannot close a window
    // that is still opening.
    SetBackButtonClickable(window, false);
    slide->SetData(data);
    co_await TutorialManager::ShowAndWaitBaseUIShow(ref);
    SetBackButtonClickable(ref.Get(), true);
    // Returns as soon as the slide starts to close, not when it is gone. The next slide can then
    // come in while this one leaves, which is why Opening alternates two windows.
    co_await engine::WaitUntil([&ref] { return ClosingOrClosed(ref.Get()); });
    SetBackButtonClickable(ref.Get(), false);
    // Slide 0 reports step 3, slide 1 step 4, and so on, following step 2 sent by Opening.
    Step(index + 3);
}

// Sets the scene behind a curtain, waits for the terms to be accepted, shows the slides and then
// glides the camera down to the farm. It hands over to the harvest whichever of the slide branches
// was taken.
engine::Routine Opening(Run* run) {
    Run& r = *run;
    UIManager* ui = Ui();
    // Lowered at the start and raised again near the end of this phase if the fields are
    // untouched. MainTutorialBody reads it when a run is lost.
    TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
    ShowShopButton(false);
    SetCoinsFlag(true);
    CameraManager* camera = CameraManager::Singleton();
    if (camera != nullptr) {
        // Stays set while the camera is at the opening size and is cleared after the glide to the
        // minimum size has ended.
        camera->isIgnoreMaxSize = true;
        Glide(kOpeningPoint, {}, 0.f, 0.f);
        camera->orthographicSize(kOpeningSize);
    }
    const auto curtain = [](bool on) {
        // Looked up anew on each use, because waits lie between the uses and the UI may change
        // during them.
        UIManager* u = Ui();
        if (u != nullptr && u->curtainSlide) u->curtainSlide->gameObject().SetActive(on);
    };
    curtain(true);
    if (MainManager* root = MainManager::Singleton(); root != nullptr && root->startUI) {
        root->startUI->hideEffect.duration = kOpeningPreloaderHideSeconds;
    }

    co_await engine::WaitUntil([] {
        UIManager* u = Ui();
        const bool termsOpen = u != nullptr && IsOpen(u->termsUI.Get());
        if (termsOpen) {
            // The terms come up after the run took the controls: the player
            // must still be able to accept them.
            TutorialManager::SetEnabledGraphic(u->termsUI->gameObject());
        }
        // Acceptance alone is not enough: the terms window must also have closed, or the first
        // slide would open over it. The user info may still be absent at first and is then waited
        // for.
        return MainManager::myUserInfo && MainManager::myUserInfo->accept_terms && !termsOpen;
    });
    GameAnalytics::TutorialBegin();
    Step(2);

    // When the comeback reward is to be shown, the slides are skipped. The step still jumps to 7,
    // so that the following phase goes on with 8 as usual.
    const bool comeback = MainManager::settings && MainManager::settings->comeback_reward.show;
    if (comeback) {
        curtain(false);
        Step(7);
    } else {
        r.slideDataList = SlideUIBehaviour::SlideData::GetDatas();
        SlideUIBehaviour* first = ui != nullptr ? ui->slideUI.Get() : nullptr;
        SlideUIBehaviour* second = ui != nullptr ? ui->slideUI2.Get() : nullptr;
        // The windows are held through refs from here on, because the raw pointers could go stale
        // over the waits that follow.
        engine::Ref<SlideUIBehaviour> firstRef(first), secondRef(second);
        const auto slidesOpen = [firstRef, secondRef] {
            return (firstRef && IsOpen(firstRef->baseUI.Get())) || (secondRef && IsOpen(secondRef->baseUI.Get()));
        };
        if (first != nullptr && second != nullptr && !r.slideDataList.empty()) {
            for (r.i = 0; r.i < static_cast<int>(r.slideDataList.size()); ++r.i) {
                // Even slides use the first window and odd ones the second: 0 first, 1 second, 2
                // first again.
                SlideUIBehaviour* slide = (r.i % 2 == 0) ? firstRef.Get() : secondRef.Get();
                if (slide != nullptr) {
                    engine::Routine shown = ShowSlide(slide, r.slideDataList[r.i], r.i);
                    co_await std::move(shown);
                }
            }
            // The curtain goes once the last slide has begun to close, so the farm is what shows
            // behind it. The wait after this makes sure that both windows are fully gone before
            // the camera moves.
            curtain(false);
            co_await engine::WaitUntil([&slidesOpen] { return !slidesOpen(); });
            r.slideDataList.clear();
        } else if (first != nullptr && second != nullptr) {
            // With no slide data, two slides with fixed texts and sprites are shown instead, one
            // in each window. They report no steps of their own, just step 7 at the end.
            engine::Ref<BaseUIBehaviour> w1 = first->baseUI, w2 = second->baseUI;
            first->Set(LocalizationManager::GetText("SLIDE_WINDOW_TEXT_1"), MainManager::LoadSpriteSlide("slide_1"));
            co_await TutorialManager::ShowAndWaitBaseUIShow(w1);
            SetBackButtonClickable(w1.Get(), true);
            co_await engine::WaitUntil([&w1] { return ClosingOrClosed(w1.Get()); });
            SetBackButtonClickable(w1.Get(), false);
            SetBackButtonClickable(w2.Get(), true);
            if (secondRef) {
                secondRef->Set(LocalizationManager::GetText("SLIDE_WINDOW_TEXT_2"),
                               MainManager::LoadSpriteSlide("slide_2"));
            }
            co_await TutorialManager::ShowAndWaitBaseUIShow(w2);
            SetBackButtonClickable(w2.Get(), true);
            curtain(false);
            co_await engine::WaitUntil([&w2] { return ClosingOrClosed(w2.Get()); });
            SetBackButtonClickable(w2.Get(), false);
            co_await engine::WaitUntil([&w2] { return !IsOpen(w2.Get()); });
            Step(7);
        } else {
            curtain(false);
            Step(7);
        }
    }

    // Raised before the glide starts: set afterwards, it could overwrite the callback's false and
    // the wait below would not end.
    r.isCameraMoving = true;
    // The callback may come after the run has ended. Holding the run weakly neither keeps it alive
    // nor touches it once it is gone.
    const std::weak_ptr<Run> weak = r.self;
    Glide(kOpeningPoint, [weak] {
        if (const RunPtr alive = weak.lock()) alive->isCameraMoving = false;
    }, CameraManager::minOrthographicSize(), SlideUIBehaviour::delayTimeAfterSlides());
    // Without a camera there is no glide to report its end, so the flag is lowered by hand.
    if (CameraManager::Singleton() == nullptr) r.isCameraMoving = false;
    co_await engine::WaitForSeconds(1.0);
    co_await engine::WaitUntil([run] { return !run->isCameraMoving; });
    if (r.isStartPlots) {
        TutorialManager::isWaitOpenTerritoryAtMainTutorial = true;
    }
    if (CameraManager* c = CameraManager::Singleton()) c->isIgnoreMaxSize = false;
    co_await engine::WaitForSeconds(0.05);
    r.next = Phase::Harvest;
}

// --- phase 2: greeting and harvest ---------------------------------------------------------

// During the harvest the ripe start fields answer and the cut ones do not:
// the lock leaves only the marked field's colliders on, and a stroke of the
// sickle over all four would cut just those the pointer happened to mark
// while the finger passed, leaving the rest ripe and deaf. A cut field stays
// deaf, so that a tap on it cannot open the seed shop under the lock.
void HearRipeStartFields(const Run& r) {
    for (const auto& field : r.fieldBehaviours) {
        if (!field) continue;
        const bool ripe = field->canHarvest();
        for (engine::PolygonCollider2D* c : field->gameObject().GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
            // This runs on every poll of the harvest waits, so colliders that are already right
            // are left untouched.
            if (c->enabled() != ripe) c->SetEnabled(ripe);
        }
    }
}

// Two lines of greeting and the hint window come first, then the fields are gone through from the
// last to the first. For each ripe field the pointer goes from the field to the sickle and back
// until the field is cut. A missing field marks the run as lost.
engine::Routine Harvest(Run* run) {
    Run& r = *run;
    Step(8);
    Say("TUTORIAL_GREETING" + r.platformDependedSuffix, "olivia_7");
    co_await TutorialManager::WaitTutorialUI();
    co_await engine::WaitForSeconds(0.12);
    Step(9);
    Say("TUTORIAL_HARVEST", "olivia_2");
    co_await TutorialManager::WaitTutorialUI();
    co_await engine::WaitForSeconds(0.12);

    Step(10);
    // Without the hint window the step is passed over and the run goes on.
    if (TutorialShowUIBehaviour* hint = TutorialShowUIBehaviour::Current()) {
        hint->selectedTab(TutorialShowUIBehaviour::SelectedTab::Harvest);
        engine::Ref<BaseUIBehaviour> w = hint->baseUI;
        co_await engine::WaitUntil([&w] { return !w || IsOpen(w.Get()); });
        // The window can be closed by the player from here on; the waits that follow see it start
        // to close and then be gone.
        SetBackButtonClickable(w.Get(), true);
        co_await engine::WaitUntil([&w] { return ClosingOrClosed(w.Get()); });
        SetBackButtonClickable(w.Get(), false);
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
    }
    co_await engine::WaitForSeconds(0.12);

    Step(11);
    Say("TUTORIAL_HARVEST_CLICK", "olivia_3");
    co_await engine::WaitForSeconds(0.3);

    // Counts the rounds of waiting over all the fields. While it is 0 no field has been worked on
    // yet, and the field then in hand gets the outline as well as the pointer.
    r.tempIx = 0;
    HearRipeStartFields(r);
    // No jump leaves a loop that waits: g++ 12 destroys a wait's
    // temporaries twice when a break or return crosses them.
    for (int index = kFieldCount - 1; index >= 0 && !r.lost; --index) {
        // Kept in the run and not in a local, because the wait conditions below read it through
        // the run pointer on each poll.
        r.plot = r.fieldBehaviours[index];
        FieldBehaviour* field = r.plot.Get();
        if (field == nullptr) {
            r.lost = true;
        } else if (r.tempIx == 0 && field->canHarvest()) {
            TutorialManager::ShowArrowMap(ObjectOf(field), 0.05f, true);
            if (MapObjectBehaviour* mob = field->mapObjectBehaviour.Get()) {
                mob->selectionColor = engine::Color{1.f, 1.f, 1.f, 1.f};
                if (MapObjectsManager* map = MapObjectsManager::Singleton()) map->SetSelectedPerimeter(mob);
            }
        } else {
            TutorialManager::ShowArrowMap(ObjectOf(field), Side::Top, false, 0.f, true);
        }
        // Each wait also ends when the field in hand was cut meanwhile (by
        // the stroke that began on another field): that field's step is done.
        while (!r.lost && r.plot && r.plot->canHarvest()) {
            ++r.tempIx;
            // A sickle still in hand from a stroke over another field must be let go first; until
            // then the radial menu is not waited for.
            co_await Until(run, [run] {
                HearRipeStartFields(*run);
                return !ItemSelected();
            });
            co_await Until(run, [run] {
                HearRipeStartFields(*run);
                return RadialOpen() || !run->plot || !run->plot->canHarvest();
            });
            // The previous wait may also have ended because the field was cut, in which case there
            // is no menu to point into.
            if (!r.lost && RadialOpen()) {
                TutorialManager::HideTutorialUI();
                if (RadialUIBehaviour* radial = RadialUIBehaviour::Current()) {
                    TutorialManager::ShowArrowUI(RectOf(radial->GetElementByNumber(0)), Side::Bottom, Pointer::Hand);
                }
                co_await Until(run, [run] {
                    HearRipeStartFields(*run);
                    return !RadialOpen();
                });
            }
            // The menu closed and the field is still ripe, so the player let go without cutting.
            // The pointer returns to the field and the loop starts another round.
            if (!r.lost && r.plot && r.plot->canHarvest()) {
                TutorialManager::ShowArrowMap(ObjectOf(r.plot.Get()), Side::Top, false, 0.f, true);
            }
        }
        if (!r.lost) {
            if (MapObjectsManager* map = MapObjectsManager::Singleton()) map->SetSelectedPerimeter(nullptr);
            // Fields are taken from the highest index down while steps go up: with four fields,
            // index 3 reports step 12 and index 0 step 15.
            Step(15 - index);
        }
    }
    // r.next keeps its old value here. That does no harm, since the loop in MainTutorialBody stops
    // on the lost flag before it starts another phase.
    if (r.lost) co_return;
    TutorialManager::HideArrow();
    co_await engine::WaitForSeconds(0.5);
    r.next = Phase::Shop;
}

// --- phase 3: shop and planting ----------------------------------------------------------------

// The seed's element of the shop's main list, scrolled into view first: the
// list may hold more rows than it shows. Null when the shop has no such row.
engine::RectTransform* SeedElement() {
    ShopUIBehaviour* shop = ComponentOf<ShopUIBehaviour>(Window(&UIManager::shopUI));
    if (shop == nullptr || !shop->mainScrollRect) return nullptr;
    const auto& ids = shop->mainScrollRectNameIds;
    // The position of the id in this list serves as the row's real number in the scroll view.
    const auto found = std::find(ids.begin(), ids.end(), kSeed);
    if (found == ids.end()) return nullptr;
    const int index = static_cast<int>(found - ids.begin());
    ScrollRectElementUIBehaviour* element = shop->mainScrollRect->GetElementByRealNumber(index);
    // A row outside the visible part may have no element or an inactive one. After the scroll the
    // element is fetched again, because the one found earlier may no longer stand for this row.
    if (element == nullptr || !element->gameObject().activeInHierarchy()) {
        shop->mainScrollRect->MoveToElement(index, true);
        element = shop->mainScrollRect->GetElementByRealNumber(index);
    }
    return element != nullptr ? RectOf(element) : nullptr;
}

// The outer loop covers one attempt to buy and plant; it repeats when the seed is dropped with
// fields still empty. The inner loop covers the choice in the shop and repeats when the shop is
// closed without a seed.
engine::Routine Shop(Run* run) {
    Run& r = *run;
    // What the waits inside the loop read is kept out here and captured by
    // reference: g++ 12 destroys a wait's temporaries once more when the
    // routine ends, harmless only for captures without a destructor.
    engine::Ref<BaseUIBehaviour> w;
    engine::Ref<BaseUIBehaviour> shop = Window(&UIManager::shopUI);
    bool planted = false;
    while (!planted && !r.lost) {
        Glide(kShopPoint, {}, 0.f, 0.3f);
        ShowShopButton(true);
        co_await engine::WaitForSeconds(0.3);
        Say("TUTORIAL_OPEN_SHOP", "olivia");
        co_await engine::WaitForSeconds(0.2);
        if (HudUIBehaviour* hud = Hud()) TutorialManager::ShowArrowUI(RectOf(hud->shopButton.Get()), Side::Top, Pointer::Arrow);
        TutorialShowUIBehaviour* hint = TutorialShowUIBehaviour::Current();
        // The planting hint is waited for just when it has not been shown before. A second attempt
        // after a dropped seed normally finds it shown and goes straight to the shop.
        r.showPlanting = hint != nullptr && !hint->wasPlantigShown();
        if (r.showPlanting) {
            w = hint->baseUI;
            co_await engine::WaitUntil([&w] { return !w || IsOpen(w.Get()); });
            // In this branch the spoken line is taken away here, before the hint can be closed.
            // The loop below therefore hides it itself only when no hint was shown.
            TutorialManager::HideTutorialUI();
            co_await engine::WaitForSeconds(0.12);
            co_await engine::WaitUntil([&w] { return !w || HasFinishedOpening(w.Get()); });
            SetBackButtonClickable(w.Get(), true);
            co_await engine::WaitUntil([&w] { return ClosingOrClosed(w.Get()); });
            SetBackButtonClickable(w.Get(), false);
            co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
            Step(16);
            if (HudUIBehaviour* hud = Hud()) {
                TutorialManager::ShowArrowUI(RectOf(hud->shopButton.Get()), Side::Top, Pointer::Arrow);
            }
        }
        // The shop closed without the seed points at the shop button again.
        bool chosen = false;
        while (!chosen) {
            co_await engine::WaitUntil([&shop] { return IsOpen(shop.Get()); });
            if (!r.showPlanting) TutorialManager::HideTutorialUI();
            // The player can close the shop before it has finished opening, so both outcomes end
            // the wait.
            co_await engine::WaitUntil([&shop] { return HasFinishedOpening(shop.Get()) || ClosingOrClosed(shop.Get()); });
            LetPlayerClose(shop, true);
            // The row is looked up after the shop has settled. If it is not there, the pointer is
            // removed and no longer stands on the shop button behind the window.
            if (engine::RectTransform* seed = SeedElement()) {
                TutorialManager::ShowArrowUI(seed, Side::Left, Pointer::Hand);
            } else {
                TutorialManager::HideArrow();
            }
            co_await engine::WaitUntil([&shop] { return ItemSelected() || !IsOpen(shop.Get()); });
            LetPlayerClose(shop, false);
            // The wait above ends on either event, and taking a seed also closes the shop. What is
            // in hand decides which of the two it was.
            chosen = ItemSelected();
            if (!chosen) {
                // The line is spoken again here, so the next round must hide it again when the
                // shop opens, which it does when this is false.
                r.showPlanting = false;
                Say("TUTORIAL_OPEN_SHOP", "olivia");
                PointAtShopButton();
            }
        }
        // The fields answer from the frame the seed is taken: a quick stroke
        // crosses some of them while the shop is still sliding away.
        for (const auto& field : r.fieldBehaviours) {
            if (!field) continue;
            for (engine::PolygonCollider2D* c : field->gameObject().GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
                c->SetEnabled(true);
            }
        }
        co_await engine::WaitUntil([&shop] { return !IsOpen(shop.Get()); });
        bool dropped = false;
        // A field that the stroke has already planted passes through without waiting and still
        // reports its step. A player who plants all the fields in one go thus sends the same steps
        // as one who plants them singly.
        for (int index = 0; index < kFieldCount && !dropped && !r.lost; ++index) {
            engine::Ref<FieldBehaviour> field = r.fieldBehaviours[index];
            if (field) TutorialManager::ShowArrowMap(ObjectOf(field.Get()), Side::Top, true, 0.f, true);
            while (field && field->canPlant() && !dropped) {
                // Checked anew on each frame. Once nothing is in hand while this field is still
                // empty, the attempt is over and both loops end.
                if (!ItemSelected()) {
                    dropped = true;
                } else {
                    co_await engine::NextFrame();
                }
            }
            if (!field) {
                r.lost = true;
            } else if (!dropped) {
                // Index 0 reports step 17 and index 3 step 20, just before the 21 with which the
                // mill phase begins.
                Step(index + 17);
            }
        }
        planted = !dropped;
        if (dropped) {
            // The seed was dropped with fields still empty: back to the shop.
            TutorialManager::HideTutorialUI();
            engine::Routine hidden = TutorialManager::HideAndWaitTutorialUIHide();
            co_await std::move(hidden);
        }
    }
    if (r.lost) co_return;
    // Clears the selected item of the HUD, so that the seed does not stay chosen when the run
    // moves on to the mill.
    if (HudUIBehaviour* hud = Hud()) hud->selectedNameId(std::nullopt);
    co_await TutorialManager::HideAndWaitTutorialUIHide();
    TutorialManager::HideArrow();
    co_await engine::WaitForSeconds(0.5);
    co_await TutorialManager::WaitCamera(TransformOf(r.feedMillBehaviour.Get()), 0.7f);
    r.next = Phase::FeedMill;
}

// --- phase 4: the feed mill ------------------------------------------------------------------

engine::Routine FeedMill(Run* run) {
    // Enters at the point that fits the mill's state. The value of item picks the route: 5 is
    // placing the recipe, 7 is speeding up and collecting, and 0 means the goods are already taken
    // and the run can move on to the chicken.
    Run& r = *run;
    engine::Ref<BaseProductionBehaviour> mill = r.feedMillBehaviour;
    engine::Ref<BaseUIBehaviour> window = Window(&UIManager::productionUI);
    // The component is looked up on each call, because it may change or go while the phase waits.
    const auto productionUI = [window] { return ComponentOf<ProductionUIBehaviour>(window); };
    Step(21);
    Say("TUTORIAL_PRODUCE", "olivia_6");
    TutorialManager::ShowArrowMap(ObjectOf(mill.Get()), 0.6f, true);

    // 2 / 3: goods ready or in the making when the phase begins.
    int item = 4;
    if (mill->canCollect()) {
        co_await Until(run, [&mill] { return !mill->canCollect(); });
        if (r.lost) co_return;
        Step(25);
        TutorialManager::HideTutorialUI();
        co_await engine::WaitForSeconds(4.0);
        item = 0;
    } else if (mill->isProducing()) {
        // The mill is already working. Either its goods become ready first or the player opens the
        // window, and the branches below sort out which it was.
        co_await Until(run, [&mill, &window] { return mill->canCollect() || IsOpen(window.Get()); });
        if (r.lost) co_return;
        if (mill->canCollect()) {
            co_await Until(run, [&mill] { return !mill->canCollect(); });
            if (r.lost) co_return;
            Step(25);
            TutorialManager::HideTutorialUI();
            co_await engine::WaitForSeconds(3.0);
            item = 0;
        } else if (!mill->isProducing()) {
            // The window is open but the production has ended with nothing to collect, so the
            // recipe is asked for as on an idle mill.
            SetCoinsFlag(false);
            item = 5;
        } else {
            Step(24);
            TutorialManager::HideTutorialUI();
            item = 7;
        }
    } else {
        SetCoinsFlag(false);
        item = 5;
    }

    // The player may close the production window before the step is done:
    // the pointer goes back to the mill, whose tap opens the window again.
    bool opened = false;
    bool dropped = false;
    while (item == 5 && !dropped && !r.lost) {
        co_await Until(run, [&window] { return IsOpen(window.Get()); });
        if (r.lost) co_return;
        // The window may be opened several times before a recipe is placed; step 22 is reported
        // for the first time only.
        if (!opened) {
            TutorialManager::HideTutorialUI();
            Step(22);
            opened = true;
        }
        // Production is already running when the window opens, so there is no recipe to place.
        // Changing item ends this loop and leads to the speed-up part.
        if (mill->isProducing()) {
            item = 7;
        } else {
            co_await engine::EndOfFrame();
            co_await Until(run, [&window] { return HasFinishedOpening(window.Get()) || ClosingOrClosed(window.Get()); });
            if (r.lost) co_return;
            LetPlayerClose(window, true);
            ProductionUIBehaviour* production = productionUI();
            if (production != nullptr && production->arrow) production->arrow->SetActive(true);
            co_await engine::WaitForSeconds(0.1);
            // Fetched again after the short wait, since the window can be closed during it.
            production = productionUI();
            DragDropElementUIBehaviour* recipe = production != nullptr ? production->GetElementByNumber(0) : nullptr;
            engine::Ref<DragDropElementUIBehaviour> recipeRef(recipe);
            if (IsOpen(window.Get())) TutorialManager::ShowArrowUI(RectOf(recipe), Side::Right, Pointer::Hand);
            // Ends when the recipe is dropped, the mill starts, the recipe's element goes or the
            // window closes. The last of these is the one that leaves the step undone.
            co_await Until(run, [&recipeRef, &window, &mill] {
                return !recipeRef || recipeRef->isLastDrop || mill->isProducing() || !IsOpen(window.Get());
            });
            if (r.lost) co_return;
            // The closed window is left out on purpose: if it closed and nothing else happened,
            // dropped stays false and the loop points at the mill again.
            dropped = !recipeRef || recipeRef->isLastDrop || mill->isProducing();
            production = productionUI();
            if (production != nullptr && production->arrow) production->arrow->SetActive(false);
            if (!dropped) {
                LetPlayerClose(window, false);
                Say("TUTORIAL_PRODUCE", "olivia_6");
                TutorialManager::ShowArrowMap(ObjectOf(mill.Get()), 0.f, true);
            }
        }
    }
    if (dropped) {
        Step(23);
        TutorialManager::HideArrow();
        // The drop is seen before the mill has necessarily started. The part below would take a
        // mill that neither produces nor holds goods as finished, so it must not begin sooner.
        co_await Until(run, [&mill] { return mill->isProducing(); });
        if (r.lost) co_return;
        Step(24);
        item = 7;
    }
    if (item == 7) {
        co_await engine::WaitForSeconds(0.3);
        SetCoinsFlag(false);
        Say("TUTORIAL_SPEED_UP", "olivia_5");
        co_await engine::WaitForSeconds(0.3);
        // Until the goods are collected the pointer stands where the step
        // goes on: the slot's speed-up, then its collect, or the mill when
        // the player closed the window (its tap opens it again).
        int pointedAt = -1;
        // Runs once per frame until the goods are collected. The mill's state and the window's
        // state are read anew on each pass, so the player may close and reopen the window at will.
        while (!r.lost && mill && (mill->isProducing() || mill->canCollect())) {
            BaseUIBehaviour* w = window.Get();
            const bool up = AtRest(w);
            LetPlayerClose(w, up);
            // The target is 1 for the speed-up button, 2 for the finished slot, 0 for the mill
            // when the window is closed, and 3 while the window is still moving. For example, an
            // open window at rest with the mill working gives 1, and 2 once the goods are ready.
            const int target = up ? (mill->isProducing() ? 1 : 2) : (IsOpen(w) ? 3 : 0);
            // A glide of the camera hides the pointer: it is shown again.
            const HudUIBehaviour* hud = Hud();
            const bool pointing = hud != nullptr && hud->tutorialArrowUI && hud->tutorialArrowUI->isActive();
            // Starting from -1, the first pass differs from any target and so places the pointer.
            // Later passes act just on a change or a lost pointer. Target 3 wants no pointer, so
            // its absence then is no reason to act again.
            if (target != pointedAt || (!pointing && target != 3)) {
                pointedAt = target;
                ProductionUIBehaviour* production = productionUI();
                ProductionElementUIBehaviour2* slot = production != nullptr ? production->firstSlot() : nullptr;
                if (target == 0) {
                    TutorialManager::ShowArrowMap(ObjectOf(mill.Get()), 0.f, true);
                } else if (target == 3) {
                    TutorialManager::HideArrow();
                } else if (slot != nullptr) {
                    engine::Button* button = target == 1 ? slot->m_Button.Get() : slot->slotButton.Get();
                    TutorialManager::ShowArrowUI(RectOf(button), Side::Bottom, Pointer::Arrow);
                }
            }
            // This loop advances by frames and not through Until, so it has to look for vanished
            // start objects itself.
            if (r.AnyStartObjectGone()) r.lost = true;
            co_await engine::NextFrame();
        }
        if (r.lost || !mill) {
            r.lost = true;
            co_return;
        }
        LetPlayerClose(window, false);
        Step(25);
        co_await TutorialManager::HideAndWaitTutorialUIHide();
        co_await engine::WaitForSeconds(0.5);
        SetCoinsFlag(true);
        // The player may have left the window open after collecting; it is closed here, before the
        // camera moves to the chicken.
        if (BaseUIBehaviour* w = window.Get(); IsOpen(w)) w->Hide();
        co_await engine::WaitForSeconds(0.5);
    }
    co_await TutorialManager::WaitCamera(TransformOf(r.chickenBehaviour.Get()), 0.6f);
    r.next = Phase::Chicken;
}

// --- phase 5: the chicken -------------------------------------------------------------------------

engine::Routine Chicken(Run* run) {
    // Takes the chicken through feeding, speeding up and collecting. Each part is judged by the
    // chicken's own state and not by the taps seen, so a part that is already done is passed
    // through with its closing step still reported.
    Run& r = *run;
    engine::Ref<BaseAnimalBehaviour> chicken = r.chickenBehaviour;
    Step(26);
    Say("TUTORIAL_FEED", "olivia_3");
    TutorialManager::ShowArrowMap(ObjectOf(chicken.Get()), 0.7f, true);
    // The loops end by their conditions: no jump leaves a loop that waits.
    bool fed = false;
    while (!fed && !r.lost) {
        if (!chicken) {
            r.lost = true;
        } else if (!chicken->canFeed()) {
            // Not being able to feed means that the chicken has its food. This also holds when the
            // phase starts with a chicken fed earlier.
            Step(28);
            TutorialManager::HideArrow();
            fed = true;
        } else if (ItemSelected()) {
            // While the feed is in hand the outcome is open: it may be dropped on the chicken or
            // let go elsewhere.
            co_await engine::NextFrame();
        } else {
            co_await Until(run, [] { return RadialOpen(); });
            if (!r.lost) {
                Step(27);
                TutorialManager::HideTutorialUI();
                if (RadialUIBehaviour* radial = RadialUIBehaviour::Current()) {
                    TutorialManager::ShowArrowUI(RectOf(radial->GetElementByNumber(0)), Side::Bottom, Pointer::Hand);
                }
                co_await Until(run, [] { return !RadialOpen(); });
            }
            if (!r.lost) {
                // The menu closed without the chicken being fed, so the pointer goes back to it
                // for another try.
                if (chicken->canFeed()) {
                    TutorialManager::ShowArrowMap(ObjectOf(chicken.Get()), Side::Top, false, 0.f, true);
                }
                co_await engine::NextFrame();
            }
        }
    }
    if (r.lost) co_return;

    // The speed-up is offered after the eating is over, so it has to end before the state below is
    // read.
    co_await Until(run, [&chicken] { return !chicken->isEating(); });
    if (r.lost) co_return;
    Step(29);
    Say("TUTORIAL_ANIMAL_SPEEDUP", "olivia_2");
    TutorialManager::ShowArrowMap(ObjectOf(chicken.Get()), 0.5f, true);
    // Replaces the line just spoken when there is nothing left to speed up; the loop below then
    // ends in its first pass.
    if (!chicken->canSpeedUp()) Say("TUTORIAL_ANIMAL_SPEEDUP_NOW", "olivia_5");
    bool spedUp = false;
    while (!spedUp && !r.lost) {
        if (!chicken) {
            r.lost = true;
        } else if (!chicken->canSpeedUp()) {
            Step(31);
            spedUp = true;
        } else if (ItemSelected()) {
            co_await engine::NextFrame();
        } else {
            co_await Until(run, [] { return RadialOpen(); });
            if (!r.lost) {
                Step(30);
                Say("TUTORIAL_ANIMAL_SPEEDUP_NOW", "olivia_4");
                co_await engine::WaitForSeconds(0.2);
                if (RadialUIBehaviour* radial = RadialUIBehaviour::Current()) {
                    TutorialManager::ShowArrowUI(RectOf(radial->speedupButton.Get()), Side::Right, Pointer::Arrow);
                }
                // Holds the step until the speed-up has happened or the chicken is gone; the outer
                // loop then tells the two apart. On each frame a menu that has no click target is
                // given the chicken again, also when the menu was closed and reopened.
                while (chicken && chicken->canSpeedUp()) {
                    RadialUIBehaviour* radial = RadialUIBehaviour::Current();
                    if (radial != nullptr && radial->click() == nullptr) radial->click(ObjectOf(chicken.Get()));
                    co_await engine::NextFrame();
                }
                co_await engine::NextFrame();
            }
        }
    }
    if (r.lost) co_return;

    // The output must be over before the pointer asks the player to collect.
    co_await Until(run, [&chicken] { return !chicken->isOnOutput(); });
    if (r.lost) co_return;
    Step(32);
    TutorialManager::ShowArrowMap(ObjectOf(chicken.Get()), 0.5f, true);
    // If there is nothing to collect, this ends at once and the phase runs on to its closing
    // pauses.
    co_await Until(run, [&chicken] { return !chicken->canCollect(); });
    if (r.lost) co_return;
    Step(33);
    co_await engine::WaitForSeconds(0.75);
    TutorialManager::HideTutorialUI();
    co_await engine::WaitForSeconds(1.75);
    r.next = Phase::HintAndLevel;
}

// --- phase 6: hint and level-up ------------------------------------------------------------------

engine::Routine HintAndLevel(Run* run) {
    // Shows the feed hint and then the level-up window, each closed by the player. Where a window
    // is missing its step is still reported, so the sequence 34, 35, 36, 37 is the same in either
    // case.
    Run& r = *run;
    if (TutoriaHintUIBehaviour* hint = TutoriaHintUIBehaviour::Current()) {
        hint->selectedTab(TutoriaHintUIBehaviour::SelectedTab::Feed);
        engine::Ref<BaseUIBehaviour> w = hint->baseUI;
        co_await engine::WaitUntil([&w] { return !w || HasFinishedOpening(w.Get()); });
        Step(34);
        // The close button is pointed at once the window has settled, as pointing while it slides
        // would aim at a moving target.
        if (w && w->ShownCloseButton()) TutorialManager::ShowArrowUI(RectOf(w->ShownCloseButton()), Side::Left, Pointer::Arrow);
        LetPlayerClose(w, true);
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
        LetPlayerClose(w, false);
    } else {
        Step(34);
    }
    Step(35);
    UIManager* ui = Ui();
    LevelUpUIBehaviour* levelUp = ui != nullptr ? ui->levelUpUI.Get() : nullptr;
    if (levelUp != nullptr && levelUp->baseUI) {
        engine::Ref<BaseUIBehaviour> w = levelUp->baseUI;
        // The run opens this window itself, unlike the hint above, whose tab it selects before
        // waiting for it to open.
        levelUp->ShowUI();
        co_await TutorialManager::WaitBaseUIShow(w);
        Step(36);
        if (w && w->ShownCloseButton()) TutorialManager::ShowArrowUI(RectOf(w->ShownCloseButton()), Side::Left, Pointer::Arrow);
        LetPlayerClose(w, true);
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
        LetPlayerClose(w, false);
    } else {
        Step(36);
    }
    Step(37);
    co_await engine::WaitForSeconds(0.5);
    // The camera goes to a point of the order board and not to its centre object, the same view
    // that WhereToBegin uses when a run resumes there.
    co_await TutorialManager::WaitCamera(PointOf(r.orderBoardBehaviour.Get(), kOrderBoardPoint), 0.6f);
    r.next = Phase::OrderBoard;
}

// The phase's routine; the end has none (it is not awaited).
engine::Routine PhaseRoutine(Phase phase, Run* run) {
    // Each call makes a fresh routine, so a phase can be entered from WhereToBegin or from the
    // phase before it with no difference.
    switch (phase) {
        case Phase::Opening: return Opening(run);
        case Phase::Harvest: return Harvest(run);
        case Phase::Shop: return Shop(run);
        case Phase::FeedMill: return FeedMill(run);
        case Phase::Chicken: return Chicken(run);
        case Phase::HintAndLevel: return HintAndLevel(run);
        case Phase::OrderBoard: return OrderBoard(run);
        case Phase::Land: return Land(run);
        case Phase::FarmName: return FarmName(run);
        case Phase::TruckBonus: return TruckBonus(run);
        case Phase::Completion: return Completion(run);
        case Phase::QuestList: return QuestList(run);
        // MainTutorialBody stops at End before it asks for a routine. The return after the switch
        // gives the function a value on this path too.
        case Phase::End: break;
    }
    return QuestList(run);
}

// Owns the run and drives its phases: it reads the farm, picks a start, and then awaits one phase
// after another, each of which sets r.next. Taking the shared pointer by value keeps the run alive
// over all the waits, so the phases can work with the raw pointer.
engine::Routine MainTutorialBody(RunPtr run) {
    Run& r = *run;
    // Gives the run a handle to itself, from which Opening makes the weak reference for its camera
    // callback.
    r.self = run;
    TutorialManager::SetCurrentTutorialType(TutorialManager::TutorialType::MainTutorial);
    ReadStart(r);
    if (HudUIBehaviour* hud = Hud()) {
        // The three HUD buttons are withdrawn for the tutorial; the update below makes the flags
        // take effect.
        hud->isShopButtonActiveMainTutorial = false;
        hud->isSocialButtonActiveMainTutorial = false;
        hud->isQuestButtonActiveMainTutorial = false;
        hud->UpdateButtonsVisibility();
    }
    // Without the mill or the chicken there is nothing to teach on, so the phases are skipped and
    // the run ends as done.
    if (r.feedMillBehaviour && r.chickenBehaviour) {
        r.platformDependedSuffix = "";
        co_await engine::EndOfFrame();
        ShowShopButton(true);
        co_await WhereToBegin(run.get());
        while (r.next != Phase::End && !r.lost) {
            // Kept in a named local and then moved into the await, so that no temporary routine
            // lives across the wait.
            engine::Routine phase = PhaseRoutine(r.next, run.get());
            co_await std::move(phase);
        }
        if (r.lost) {
            // A start object went away under the run: nothing is left to
            // point at, so the pointer and the window go and the run ends
            // rather than holding the controls for ever.
            TutorialManager::HideTutorialUI();
            // In silent mode none of the run reached the server: its farm is
            // still the untouched start, which the next start plays again,
            // so the run is not recorded as done (that would lose its gains).
            if (TutorialManager::isWaitOpenTerritoryAtMainTutorial) {
                End(r, false);
                co_return;
            }
        }
    }
    // Reached after the last phase, when the start objects were missing, and when a run is lost
    // outside silent mode.
    End(r, true);
}

}  // namespace main_tutorial

// Creates a new Run for each call, so nothing is carried over from an earlier run except what the
// farm itself shows.
TutorialRoutine TutorialManager::MainTutorial() {
    return TutorialRoutine(main_tutorial::MainTutorialBody(std::make_shared<main_tutorial::Run>()), "MainTutorial");
}

void TutorialManager::StartMainTutorial() {
    // Marks the tutorial as queued before it is started. The type passed next is NoType; the body
    // sets MainTutorial itself once it runs.
    SetIsMainTutorialInQue(true);
    StartTutorial(MainTutorial(), TutorialType::NoType);
}
