// The first-run tutorial: one long routine that walks a new player through
// the farm's first loop, from the opening slides to the quest list. It never
// acts in the player's place: it shows where to tap and waits. Progress is
// not stored; every start looks at the farm to decide where to go on.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour2.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/tutorial/TutoriaHintUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/FarmNameUIBehaviour.h"
#include "src/settings/GameAnalytics.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/SlideUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using Side = TutorialManager::Side;
using Pointer = TutorialManager::Pointer;

constexpr std::uint64_t kFirstField = 2105;
constexpr int kFieldCount = 4;
constexpr std::uint64_t kFeedMill = 2001;
constexpr std::uint64_t kChicken = 2002;
constexpr std::uint64_t kTutorialLand = 305;
// The planting time the server gives the start fields' crop on a new farm.
constexpr double kInitialCropTs = 1470000000.0;
constexpr const char* kSeed = "agro_wheat";
constexpr int kSeedEnough = 4;
constexpr engine::Vector3 kOpeningPoint{-23.f, 1.f, 0.f};
constexpr engine::Vector3 kShopPoint{-20.f, 1.f, 0.f};
// Where the board and the truck stand on the classic start layout; the
// glides go to the objects themselves where the farm has them elsewhere.
constexpr engine::Vector3 kOrderBoardPoint{-35.f, 5.f, 0.f};
constexpr engine::Vector3 kTruckReturnPoint{-39.f, 5.f, 0.f};
constexpr float kOpeningSize = 12.f;
// The completion phase lasts at least this long on the server clock, so its
// requests are not followed by the quest text at once.
constexpr double kCompletionPause = 2.7;

enum class Phase { Opening, Harvest, Shop, FeedMill, Chicken, HintAndLevel, OrderBoard, Land, FarmName, TruckBonus,
                   Completion, QuestList, End };

// One run's state. The map objects are held by references that read null once
// the object is gone; a start object that goes away mid-run ends the run.
struct Run {
    int firstLevelCap = 0;
    int startLevel = 0;
    int startXP = 0;
    int startCoins = 0;
    std::vector<engine::Ref<FieldBehaviour>> fieldBehaviours;
    engine::Ref<BaseProductionBehaviour> feedMillBehaviour;
    engine::Ref<BaseAnimalBehaviour> chickenBehaviour;
    engine::Ref<OrderBoardBehaviour> orderBoardBehaviour;
    engine::Ref<TruckBehaviour> truckBehaviour;
    engine::Ref<GrassBehaviour> grassBehaviour;
    std::optional<std::string> farmName;
    std::string platformDependedSuffix;
    bool isStartPlots = false;
    int tempIx = 0;
    engine::Ref<FieldBehaviour> plot;
    bool showPlanting = false;
    double startPrepareToCompleteTime = 0;
    std::vector<SlideUIBehaviour::SlideData> slideDataList;
    int i = 0;
    bool isCameraMoving = false;
    // Where the run goes on, and whether a start object went away.
    Phase next = Phase::End;
    bool lost = false;
    engine::Subscription questsRegistration;
    // For callbacks that may come after the run is gone.
    std::weak_ptr<Run> self;

    bool AnyStartObjectGone() const {
        if (!feedMillBehaviour || !chickenBehaviour) return true;
        return std::any_of(fieldBehaviours.begin(), fieldBehaviours.end(), [](const auto& f) { return !f; });
    }
};
using RunPtr = std::shared_ptr<Run>;

// --- small steps ---------------------------------------------------------------

void Step(int step) { WWWManager::Singleton().TutorialAnalyticsSendData(step); }

void Say(const std::string& key, const std::string& pose) { TutorialManager::ShowTutorialUI(key, pose); }

HudUIBehaviour* Hud() { return HudUIBehaviour::Current(); }
UIManager* Ui() { return UIManager::Singleton(); }

bool ItemSelected() {
    const HudUIBehaviour* hud = Hud();
    return hud != nullptr && hud->selectedNameId().has_value();
}

bool RadialOpen() {
    const RadialUIBehaviour* radial = RadialUIBehaviour::Current();
    return radial != nullptr && radial->click() != nullptr;
}

bool IsOpen(const BaseUIBehaviour* w) { return w != nullptr && w->isActive(); }
bool HasFinishedOpening(const BaseUIBehaviour* w) { return IsOpen(w) && !w->isShowing(); }
bool ClosingOrClosed(const BaseUIBehaviour* w) { return !IsOpen(w) || w->isHiding(); }

// A window of the interface by its member; none without an interface.
// (A plain function: a conditional expression of a class type inside a
// routine body was seen copied without its copy constructor by g++ 12.)
engine::Ref<BaseUIBehaviour> Window(engine::Ref<BaseUIBehaviour> UIManager::*member) {
    UIManager* ui = Ui();
    if (ui == nullptr) return {};
    return ui->*member;
}

template <typename T>
T* ComponentOf(const engine::Ref<BaseUIBehaviour>& window) {
    BaseUIBehaviour* w = window.Get();
    return w != nullptr ? w->gameObject().GetComponent<T>() : nullptr;
}

engine::RectTransform* RectOf(const engine::Component* c) {
    return c != nullptr ? engine::RectTransform::Of(c->gameObject()) : nullptr;
}

void SetTapsOn(engine::GameObject* object, bool value) {
    if (object == nullptr) return;
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetRaycastTarget(value);
    }
}

void SetBackButtonClickable(BaseUIBehaviour* window, bool value) {
    if (window != nullptr && window->backButton) SetTapsOn(&window->backButton->gameObject(), value);
}

void ShowShopButton(bool value) {
    if (HudUIBehaviour* hud = Hud()) {
        hud->isShopButtonActiveMainTutorial = value;
        hud->UpdateButtonsVisibility();
    }
}

void SetCoinsFlag(bool value) {
    if (HudUIBehaviour* hud = Hud()) {
        hud->isCoinsButtonActiveMainTutorial = value;
        hud->UpdateButtonsVisibility();
    }
}

void Glide(engine::Vector3 point, CameraManager::Callback callback, float endSize, float minDuration) {
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->StartMove(point, std::move(callback), endSize, minDuration, 1.f, false, -1.f, 1.f);
    } else if (callback) {
        callback();
    }
}

engine::Ref<engine::Transform> TransformOf(const engine::Component* c) {
    return engine::Ref<engine::Transform>(c != nullptr ? engine::Transform::Of(c->gameObject()) : nullptr);
}

engine::GameObject* ObjectOf(const engine::Component* c) {
    return c != nullptr ? &const_cast<engine::Component*>(c)->gameObject() : nullptr;
}

bool HoldsInitialCrop(const FieldBehaviour* field) {
    return field != nullptr && field->plant && field->plant->ts == kInitialCropTs;
}

// Waits until the condition holds, or until a start object has gone (the
// run then ends instead of waiting for ever under the control lock).
engine::Wait Until(Run* run, std::function<bool()> condition) {
    Run* r = run;
    return engine::WaitUntil([r, condition = std::move(condition)] {
        if (r->AnyStartObjectGone()) {
            r->lost = true;
            return true;
        }
        return condition();
    });
}

// --- start and where to begin ---------------------------------------------------------

void ReadStart(Run& r) {
    r.firstLevelCap = ProfileManager::cap;
    r.startLevel = ProfileManager::level();
    r.startXP = ProfileManager::xp();
    r.startCoins = ProfileManager::coins();
    for (int i = 0; i < kFieldCount; ++i) {
        r.fieldBehaviours.emplace_back(MapObjectsManager::GetMapObject<FieldBehaviour>(kFirstField + i));
    }
    r.feedMillBehaviour = engine::Ref<BaseProductionBehaviour>(MapObjectsManager::GetMapObject<BaseProductionBehaviour>(kFeedMill));
    r.chickenBehaviour = engine::Ref<BaseAnimalBehaviour>(MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(kChicken));
    r.grassBehaviour = engine::Ref<GrassBehaviour>(MapObjectsManager::GetMapObject<GrassBehaviour>(kTutorialLand));
    if (MapObjectsManager* map = MapObjectsManager::Singleton()) {
        r.orderBoardBehaviour = map->orderBoardBehaviour;
        r.truckBehaviour = map->truckBehaviour;
    }
    r.farmName.reset();
}

engine::Vector3 PointOf(const engine::Component* object, engine::Vector3 otherwise) {
    const engine::Transform* t = object != nullptr ? engine::Transform::Of(const_cast<engine::Component*>(object)->gameObject()) : nullptr;
    return t != nullptr ? t->position() : otherwise;
}

bool TruckHasGold(const Run& r) { return r.truckBehaviour && r.truckBehaviour->hasGold(); }

engine::Routine WhereToBegin(Run* run) {
    Run& r = *run;
    const int level = ProfileManager::level();
    if (level < 2) {
        r.isStartPlots = std::all_of(r.fieldBehaviours.begin(), r.fieldBehaviours.end(), [](const auto& f) {
            return f && !f->canPlant() && HoldsInitialCrop(f.Get());
        });
        bool anyInitial = false;
        bool anyPlantable = false;
        for (const auto& field : r.fieldBehaviours) {
            if (HoldsInitialCrop(field.Get())) {
                anyInitial = true;
                break;
            }
            anyPlantable = anyPlantable || (field && field->canPlant());
        }
        if (!anyInitial && anyPlantable) {
            r.next = Phase::Shop;
            co_return;
        }
        const BaseAnimalBehaviour* chicken = r.chickenBehaviour.Get();
        if (chicken->food() && ProfileManager::HasItem(chicken->food()->name_id, 1)) {
            co_await TutorialManager::WaitCamera(TransformOf(chicken), 0.6f);
            r.next = Phase::Chicken;
            co_return;
        }
        const BaseProductionBehaviour* mill = r.feedMillBehaviour.Get();
        if (!ProfileManager::HasItem(kSeed, kSeedEnough) && !mill->isProducing() && !mill->canCollect()) {
            r.next = Phase::Opening;
            co_return;
        }
        co_await TutorialManager::WaitCamera(TransformOf(mill), 0.7f);
        r.next = Phase::FeedMill;
        co_return;
    }
    if (MainManager::myUserInfo && !MainManager::myUserInfo->farm_name.empty()) {
        r.next = Phase::QuestList;
        co_return;
    }
    if (!r.grassBehaviour) {
        UIManager* ui = Ui();
        if (ui != nullptr && ui->farmNameUIBehaviour) {
            ui->farmNameUIBehaviour->Show();
            engine::Ref<BaseUIBehaviour> window = ui->farmNameUIBehaviour;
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
    SetBackButtonClickable(window, false);
    slide->SetData(data);
    co_await TutorialManager::ShowAndWaitBaseUIShow(ref);
    SetBackButtonClickable(ref.Get(), true);
    co_await engine::WaitUntil([&ref] { return ClosingOrClosed(ref.Get()); });
    SetBackButtonClickable(ref.Get(), false);
    Step(index + 3);
}

engine::Routine Opening(Run* run) {
    Run& r = *run;
    UIManager* ui = Ui();
    TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
    ShowShopButton(false);
    SetCoinsFlag(true);
    CameraManager* camera = CameraManager::Singleton();
    if (camera != nullptr) {
        camera->isIgnoreMaxSize = true;
        Glide(kOpeningPoint, {}, 0.f, 0.f);
        camera->orthographicSize(kOpeningSize);
    }
    const auto curtain = [](bool on) {
        UIManager* u = Ui();
        if (u != nullptr && u->curtainSlide) u->curtainSlide->gameObject().SetActive(on);
    };
    curtain(true);

    co_await engine::WaitUntil([] {
        UIManager* u = Ui();
        const bool termsOpen = u != nullptr && IsOpen(u->termsUI.Get());
        if (termsOpen) {
            // The terms come up after the run took the controls: the player
            // must still be able to accept them.
            TutorialManager::SetEnabledGraphic(u->termsUI->gameObject());
        }
        return MainManager::myUserInfo && MainManager::myUserInfo->accept_terms && !termsOpen;
    });
    GameAnalytics::TutorialBegin();
    Step(2);

    const bool comeback = MainManager::settings && MainManager::settings->comeback_reward.show;
    if (comeback) {
        curtain(false);
        Step(7);
    } else {
        r.slideDataList = SlideUIBehaviour::SlideData::GetDatas();
        SlideUIBehaviour* first = ui != nullptr ? ui->slideUI.Get() : nullptr;
        SlideUIBehaviour* second = ui != nullptr ? ui->slideUI2.Get() : nullptr;
        engine::Ref<SlideUIBehaviour> firstRef(first), secondRef(second);
        const auto slidesOpen = [firstRef, secondRef] {
            return (firstRef && IsOpen(firstRef->baseUI.Get())) || (secondRef && IsOpen(secondRef->baseUI.Get()));
        };
        if (first != nullptr && second != nullptr && !r.slideDataList.empty()) {
            for (r.i = 0; r.i < static_cast<int>(r.slideDataList.size()); ++r.i) {
                SlideUIBehaviour* slide = (r.i % 2 == 0) ? firstRef.Get() : secondRef.Get();
                if (slide != nullptr) {
                    engine::Routine shown = ShowSlide(slide, r.slideDataList[r.i], r.i);
                    co_await std::move(shown);
                }
            }
            curtain(false);
            co_await engine::WaitUntil([&slidesOpen] { return !slidesOpen(); });
            r.slideDataList.clear();
        } else if (first != nullptr && second != nullptr) {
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

    r.isCameraMoving = true;
    const std::weak_ptr<Run> weak = r.self;
    Glide(kOpeningPoint, [weak] {
        if (const RunPtr alive = weak.lock()) alive->isCameraMoving = false;
    }, CameraManager::minOrthographicSize(), SlideUIBehaviour::delayTimeAfterSlides());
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
    if (TutorialShowUIBehaviour* hint = TutorialShowUIBehaviour::Current()) {
        hint->selectedTab(TutorialShowUIBehaviour::SelectedTab::Harvest);
        engine::Ref<BaseUIBehaviour> w = hint->baseUI;
        co_await engine::WaitUntil([&w] { return !w || IsOpen(w.Get()); });
        SetBackButtonClickable(w.Get(), true);
        co_await engine::WaitUntil([&w] { return ClosingOrClosed(w.Get()); });
        SetBackButtonClickable(w.Get(), false);
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
    }
    co_await engine::WaitForSeconds(0.12);

    Step(11);
    Say("TUTORIAL_HARVEST_CLICK", "olivia_3");
    co_await engine::WaitForSeconds(0.3);

    r.tempIx = 0;
    // No jump leaves a loop that waits: g++ 12 destroys a wait's
    // temporaries twice when a break or return crosses them.
    for (int index = kFieldCount - 1; index >= 0 && !r.lost; --index) {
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
        while (!r.lost && r.plot && r.plot->canHarvest()) {
            ++r.tempIx;
            co_await Until(run, [] { return !ItemSelected(); });
            co_await Until(run, [] { return RadialOpen(); });
            if (!r.lost) {
                TutorialManager::HideTutorialUI();
                if (RadialUIBehaviour* radial = RadialUIBehaviour::Current()) {
                    TutorialManager::ShowArrowUI(RectOf(radial->GetElementByNumber(0)), Side::Bottom, Pointer::Hand);
                }
                co_await Until(run, [] { return !RadialOpen(); });
            }
            if (!r.lost) TutorialManager::ShowArrowMap(ObjectOf(r.plot.Get()), Side::Top, false, 0.f, true);
        }
        if (!r.lost) {
            if (MapObjectsManager* map = MapObjectsManager::Singleton()) map->SetSelectedPerimeter(nullptr);
            Step(15 - index);
        }
    }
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
    const auto found = std::find(ids.begin(), ids.end(), kSeed);
    if (found == ids.end()) return nullptr;
    const int index = static_cast<int>(found - ids.begin());
    ScrollRectElementUIBehaviour* element = shop->mainScrollRect->GetElementByRealNumber(index);
    if (element == nullptr || !element->gameObject().activeInHierarchy()) {
        shop->mainScrollRect->MoveToElement(index, true);
        element = shop->mainScrollRect->GetElementByRealNumber(index);
    }
    return element != nullptr ? RectOf(element) : nullptr;
}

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
        r.showPlanting = hint != nullptr && !hint->wasPlantigShown();
        if (r.showPlanting) {
            w = hint->baseUI;
            co_await engine::WaitUntil([&w] { return !w || IsOpen(w.Get()); });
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
        co_await engine::WaitUntil([&shop] { return IsOpen(shop.Get()); });
        if (!r.showPlanting) TutorialManager::HideTutorialUI();
        co_await engine::WaitUntil([&shop] { return HasFinishedOpening(shop.Get()); });
        if (engine::RectTransform* seed = SeedElement()) {
            TutorialManager::ShowArrowUI(seed, Side::Left, Pointer::Hand);
        } else {
            TutorialManager::HideArrow();
        }
        co_await engine::WaitUntil([] { return ItemSelected(); });
        co_await engine::WaitUntil([&shop] { return !IsOpen(shop.Get()); });

        for (const auto& field : r.fieldBehaviours) {
            if (!field) continue;
            for (engine::PolygonCollider2D* c : field->gameObject().GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
                c->SetEnabled(true);
            }
        }
        bool dropped = false;
        for (int index = 0; index < kFieldCount && !dropped && !r.lost; ++index) {
            engine::Ref<FieldBehaviour> field = r.fieldBehaviours[index];
            if (field) TutorialManager::ShowArrowMap(ObjectOf(field.Get()), Side::Top, true, 0.f, true);
            while (field && field->canPlant() && !dropped) {
                if (!ItemSelected()) {
                    dropped = true;
                } else {
                    co_await engine::NextFrame();
                }
            }
            if (!field) {
                r.lost = true;
            } else if (!dropped) {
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
    if (HudUIBehaviour* hud = Hud()) hud->selectedNameId(std::nullopt);
    co_await TutorialManager::HideAndWaitTutorialUIHide();
    TutorialManager::HideArrow();
    co_await engine::WaitForSeconds(0.5);
    co_await TutorialManager::WaitCamera(TransformOf(r.feedMillBehaviour.Get()), 0.7f);
    r.next = Phase::FeedMill;
}

// --- phase 4: the feed mill ------------------------------------------------------------------

engine::Routine FeedMill(Run* run) {
    Run& r = *run;
    engine::Ref<BaseProductionBehaviour> mill = r.feedMillBehaviour;
    engine::Ref<BaseUIBehaviour> window = Window(&UIManager::productionUI);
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

    if (item == 5) {
        co_await Until(run, [&window] { return IsOpen(window.Get()); });
        if (r.lost) co_return;
        TutorialManager::HideTutorialUI();
        Step(22);
        if (mill->isProducing()) {
            item = 7;
        } else {
            co_await engine::EndOfFrame();
            ProductionUIBehaviour* production = productionUI();
            if (production != nullptr && production->arrow) production->arrow->SetActive(true);
            co_await engine::WaitForSeconds(0.1);
            production = productionUI();
            DragDropElementUIBehaviour* recipe = production != nullptr ? production->GetElementByNumber(0) : nullptr;
            engine::Ref<DragDropElementUIBehaviour> recipeRef(recipe);
            TutorialManager::ShowArrowUI(RectOf(recipe), Side::Right, Pointer::Hand);
            co_await Until(run, [&recipeRef] { return !recipeRef || recipeRef->isLastDrop; });
            if (r.lost) co_return;
            Step(23);
            production = productionUI();
            if (production != nullptr && production->arrow) production->arrow->SetActive(false);
            TutorialManager::HideArrow();
            co_await Until(run, [&mill] { return mill->isProducing(); });
            if (r.lost) co_return;
            Step(24);
            item = 7;
        }
    }
    if (item == 7) {
        co_await engine::WaitForSeconds(0.3);
        SetCoinsFlag(false);
        Say("TUTORIAL_SPEED_UP", "olivia_5");
        co_await engine::WaitForSeconds(0.3);
        ProductionUIBehaviour* production = productionUI();
        ProductionElementUIBehaviour2* slot = production != nullptr ? production->firstSlot() : nullptr;
        if (slot != nullptr) TutorialManager::ShowArrowUI(RectOf(slot->m_Button.Get()), Side::Bottom, Pointer::Arrow);
        co_await Until(run, [&mill] { return !mill->isProducing(); });
        if (r.lost) co_return;
        if (mill->canCollect()) {
            production = productionUI();
            slot = production != nullptr ? production->firstSlot() : nullptr;
            if (slot != nullptr) {
                TutorialManager::ShowArrowUI(RectOf(slot->slotButton.Get()), Side::Bottom, Pointer::Arrow);
            }
        }
        co_await Until(run, [&mill] { return !mill->canCollect(); });
        if (r.lost) co_return;
        Step(25);
        co_await TutorialManager::HideAndWaitTutorialUIHide();
        co_await engine::WaitForSeconds(0.5);
        SetCoinsFlag(true);
        if (BaseUIBehaviour* w = window.Get(); IsOpen(w)) w->Hide();
        co_await engine::WaitForSeconds(0.5);
    }
    co_await TutorialManager::WaitCamera(TransformOf(r.chickenBehaviour.Get()), 0.6f);
    r.next = Phase::Chicken;
}

// --- phase 5: the chicken -------------------------------------------------------------------------

engine::Routine Chicken(Run* run) {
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
            Step(28);
            TutorialManager::HideArrow();
            fed = true;
        } else if (ItemSelected()) {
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
                if (chicken->canFeed()) {
                    TutorialManager::ShowArrowMap(ObjectOf(chicken.Get()), Side::Top, false, 0.f, true);
                }
                co_await engine::NextFrame();
            }
        }
    }
    if (r.lost) co_return;

    co_await Until(run, [&chicken] { return !chicken->isEating(); });
    if (r.lost) co_return;
    Step(29);
    Say("TUTORIAL_ANIMAL_SPEEDUP", "olivia_2");
    TutorialManager::ShowArrowMap(ObjectOf(chicken.Get()), 0.5f, true);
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

    co_await Until(run, [&chicken] { return !chicken->isOnOutput(); });
    if (r.lost) co_return;
    Step(32);
    TutorialManager::ShowArrowMap(ObjectOf(chicken.Get()), 0.5f, true);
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
    Run& r = *run;
    if (TutoriaHintUIBehaviour* hint = TutoriaHintUIBehaviour::Current()) {
        hint->selectedTab(TutoriaHintUIBehaviour::SelectedTab::Feed);
        engine::Ref<BaseUIBehaviour> w = hint->baseUI;
        co_await engine::WaitUntil([&w] { return !w || HasFinishedOpening(w.Get()); });
        Step(34);
        if (w && w->backButton) TutorialManager::ShowArrowUI(RectOf(w->backButton.Get()), Side::Left, Pointer::Arrow);
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
    } else {
        Step(34);
    }
    Step(35);
    UIManager* ui = Ui();
    LevelUpUIBehaviour* levelUp = ui != nullptr ? ui->levelUpUI.Get() : nullptr;
    if (levelUp != nullptr && levelUp->baseUI) {
        engine::Ref<BaseUIBehaviour> w = levelUp->baseUI;
        levelUp->ShowUI();
        co_await TutorialManager::WaitBaseUIShow(w);
        Step(36);
        if (w && w->backButton) TutorialManager::ShowArrowUI(RectOf(w->backButton.Get()), Side::Left, Pointer::Arrow);
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
    } else {
        Step(36);
    }
    Step(37);
    co_await engine::WaitForSeconds(0.5);
    co_await TutorialManager::WaitCamera(PointOf(r.orderBoardBehaviour.Get(), kOrderBoardPoint), 0.6f);
    r.next = Phase::OrderBoard;
}

// --- phase 7: order board and truck -------------------------------------------------------------

engine::Routine OrderBoard(Run* run) {
    Run& r = *run;
    Step(38);
    TutorialManager::isWaitOpenOrderBoardAtMainTutorial = true;
    co_await engine::WaitUntil([] { return OrderBoardBehaviour::dataSet(); });
    if (TruckHasGold(r)) {
        r.next = Phase::TruckBonus;
        co_return;
    }
    Say("TUTORIAL_OPEN_ORDERS", "olivia_6");
    TutorialManager::ShowArrowMap(ObjectOf(r.orderBoardBehaviour.Get()), 0.5f, true);
    engine::Ref<BaseUIBehaviour> w = Window(&UIManager::orderBoardUI);
    co_await engine::WaitUntil([&w] { return IsOpen(w.Get()); });
    TutorialManager::HideTutorialUI();
    co_await engine::WaitUntil([&w] { return HasFinishedOpening(w.Get()); });
    Step(39);
    if (OrderBoardUIBehaviour* board = OrderBoardUIBehaviour::Current()) {
        TutorialManager::ShowArrowUI(RectOf(board->startButton.Get()), Side::Top, Pointer::Arrow);
    }
    co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
    TutorialManager::HideArrow();
    Step(40);
    engine::Ref<TruckBehaviour> truck = r.truckBehaviour;
    co_await engine::WaitUntil([&truck] { return !truck || !truck->hasArrived() || truck->hasGold(); });
    co_await engine::WaitForSeconds(1.5);
    r.next = Phase::Land;
    r.i = 0;
}

// --- phase 8: land -------------------------------------------------------------------------------

engine::Routine Land(Run* run) {
    Run& r = *run;
    engine::Ref<GrassBehaviour> grass = r.grassBehaviour;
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
    co_await engine::WaitUntil([&unlock] { return IsOpen(unlock.Get()); });
    TutorialManager::HideTutorialUI();
    co_await engine::WaitUntil([&unlock] { return HasFinishedOpening(unlock.Get()); });
    Step(43);
    if (UnlockUIBehaviour* window = ComponentOf<UnlockUIBehaviour>(unlock)) {
        engine::Button* button = window->unlockButton();
        engine::Image* image = button != nullptr ? button->gameObject().GetComponentInChildren<engine::Image>(true) : nullptr;
        TutorialManager::ShowArrowUI(image != nullptr ? RectOf(image) : RectOf(button), Side::Left, Pointer::Arrow);
    }
    co_await engine::WaitUntil([&unlock] { return !IsOpen(unlock.Get()); });
    TutorialManager::HideArrow();
    Step(44);
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->landUnlockedUI.Get() : nullptr;
    if (dialog != nullptr && dialog->baseUI) {
        engine::Ref<BaseUIBehaviour> w = dialog->baseUI;
        engine::Ref<MessageDialogUIBehaviour> dialogRef(dialog);
        co_await engine::WaitUntil([&w] { return IsOpen(w.Get()); });
        co_await engine::WaitUntil([&w] { return HasFinishedOpening(w.Get()); });
        Step(45);
        co_await engine::WaitForSeconds(0.3);
        if (dialogRef) TutorialManager::ShowArrowUI(RectOf(dialogRef->defaultButton.Get()), Side::Left, Pointer::Arrow);
        co_await engine::WaitUntil([&w] { return !IsOpen(w.Get()); });
        TutorialManager::HideArrow();
    }
    Step(46);
    if (ui != nullptr && ui->farmNameUIBehaviour) {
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
        hud->tutorialUI->SetNewPositionAndSize({0.f, 0.f}, {1920.f - ui->safeAreaWidth, 0.f});
    }
    Say("TUTORIAL_FARM_NAME", "olivia_3");
    FarmNameUIBehaviour* farmName = ComponentOf<FarmNameUIBehaviour>(w);
    const auto clickable = [w](bool value) {
        if (FarmNameUIBehaviour* f = ComponentOf<FarmNameUIBehaviour>(w)) {
            if (f->button) SetTapsOn(&f->button->gameObject(), value);
            if (f->inputField) SetTapsOn(&f->inputField->gameObject(), value);
        }
    };
    clickable(true);
    co_await TutorialManager::WaitTutorialUI();
    co_await engine::WaitForSeconds(0.12);
    farmName = ComponentOf<FarmNameUIBehaviour>(w);
    if (farmName != nullptr) farmName->InputFieldSelect();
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
    r.next = Phase::Completion;
    engine::Ref<TruckBehaviour> truck = r.truckBehaviour;
    if (!truck) co_return;
    if (!TruckBehaviour::canComplete()) truck->ResetMapObjectState(false);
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
    co_await engine::WaitUntil([] { return !TruckBehaviour::canComplete(); });
    Step(50);
    TutorialManager::HideTutorialUI();
}

// --- phase 11: completion ----------------------------------------------------------------------------

int CoinsOfLevelOneReward() {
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
    if (TutorialManager::isWaitOpenTerritoryAtMainTutorial) {
        TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
        TutorialManager::isSaveMilestoneMainTutorial = false;
        r.farmName = MainManager::myUserInfo ? MainManager::myUserInfo->farm_name : std::string();
        const int xp = r.startLevel < 2 ? r.firstLevelCap + ProfileManager::xp() - r.startXP
                                        : ProfileManager::xp() - r.startXP;
        int coins = ProfileManager::coins() - r.startCoins;
        if (MainManager::settings && MainManager::settings->is_new_coins_counter) coins += 100;
        if (r.startLevel <= 1) coins -= CoinsOfLevelOneReward();
        WWWManager::Singleton().Complete_Tutorial(&TutorialManager::OnSendCompleteMainTutorial, xp, coins);
        co_await engine::WaitUntil([] { return TutorialManager::isSaveMilestoneMainTutorial; });
        Step(51);
        WWWManager::Singleton().Remove_Grass(kTutorialLand, false);
        TutorialManager::isLoadQuestsAfterSaveMilestoneMainTutorial = false;
        QuestsManager::LoadQuests(r.questsRegistration, &TutorialManager::OnLoadQuestsAfterSendCompleteMainTutorial);
        co_await engine::WaitUntil([] { return TutorialManager::isLoadQuestsAfterSaveMilestoneMainTutorial; });
        Step(52);
        if (r.farmName && !r.farmName->empty() && MainManager::myUserInfo) {
            MainManager::myUserInfo->SetFarmName(*r.farmName);
        }
        WWWManager::Singleton().SendUser();
        WWWManager::Singleton().GetProfile({});
    }
    const double passed = TimeManager::currentTime() - r.startPrepareToCompleteTime;
    if (passed < kCompletionPause) co_await engine::WaitForSeconds(kCompletionPause - passed);
    r.next = Phase::QuestList;
}

// --- phase 12: the quest list ----------------------------------------------------------------------------

engine::Routine QuestList(Run* run) {
    Run& r = *run;
    HudUIBehaviour* hud = Hud();
    if (hud != nullptr && hud->tutorialUI) hud->tutorialUI->ResetPositionAndSize();
    TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
    if (hud != nullptr) hud->isQuestButtonActiveMainTutorial = true;
    co_await engine::WaitForSeconds(0.12);
    Say("TUTORIAL_QUEST", "olivia_5");
    if ((hud = Hud()) != nullptr) hud->UpdateButtonsVisibility();
    co_await engine::WaitForSeconds(0.3);
    if ((hud = Hud()) != nullptr) TutorialManager::ShowArrowUI(RectOf(hud->questsButton.Get()), Side::Top, Pointer::Arrow);
    engine::Ref<BaseUIBehaviour> list = Window(&UIManager::questsUI);
    engine::Ref<BaseUIBehaviour> quest = Window(&UIManager::questUI);
    co_await engine::WaitUntil([&list] { return !list || IsOpen(list.Get()); });
    TutorialManager::HideTutorialUI();
    co_await engine::WaitUntil([] {
        QuestsUIBehaviour* q = QuestsUIBehaviour::Current();
        return q == nullptr || !q->mainScrollRect || q->mainScrollRect->isIdle();
    });
    if (QuestsUIBehaviour* q = QuestsUIBehaviour::Current(); q != nullptr && q->mainScrollRect) {
        TutorialManager::ShowArrowUI(RectOf(q->mainScrollRect->GetElementByRealNumber(0)), Side::Left, Pointer::Arrow);
    }
    co_await engine::WaitUntil([&list] { return ClosingOrClosed(list.Get()); });
    TutorialManager::HideArrow();
    co_await engine::WaitUntil([&quest] { return !quest || IsOpen(quest.Get()); });
    co_await engine::WaitUntil([&quest] { return !quest || HasFinishedOpening(quest.Get()); });
    r.next = Phase::End;
}

// --- the end ---------------------------------------------------------------------------------------

void End(Run& r) {
    TutorialManager::HideArrow();
    TutorialManager::SetIsMainTutorialInQue(false);
    TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
    if (HudUIBehaviour* hud = Hud()) {
        hud->isShopButtonActiveMainTutorial = true;
        hud->isSocialButtonActiveMainTutorial = true;
        hud->isQuestButtonActiveMainTutorial = true;
        hud->UpdateButtonsVisibility();
    }
    if (MainManager::myUserInfo) {
        if (r.farmName && !r.farmName->empty()) MainManager::myUserInfo->SetFarmName(*r.farmName);
        MainManager::myUserInfo->main_tutorial = true;
        WWWManager::Singleton().SendUser();
    }
    if (MainManager* main = MainManager::Singleton()) main->CheckBundleListToRemove();
    GameAnalytics::TutorialComplete();
    TutorialManager::OnEndTutorial();
}

// The phase's routine; the end has none (it is not awaited).
engine::Routine PhaseRoutine(Phase phase, Run* run) {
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
        case Phase::End: break;
    }
    return QuestList(run);
}

engine::Routine MainTutorialBody(RunPtr run) {
    Run& r = *run;
    r.self = run;
    TutorialManager::SetCurrentTutorialType(TutorialManager::TutorialType::MainTutorial);
    ReadStart(r);
    if (HudUIBehaviour* hud = Hud()) {
        hud->isShopButtonActiveMainTutorial = false;
        hud->isSocialButtonActiveMainTutorial = false;
        hud->isQuestButtonActiveMainTutorial = false;
        hud->UpdateButtonsVisibility();
    }
    if (r.feedMillBehaviour && r.chickenBehaviour) {
        r.platformDependedSuffix = "";
        co_await engine::EndOfFrame();
        ShowShopButton(true);
        co_await WhereToBegin(run.get());
        while (r.next != Phase::End && !r.lost) {
            engine::Routine phase = PhaseRoutine(r.next, run.get());
            co_await std::move(phase);
        }
        if (r.lost) {
            // A start object went away under the run: nothing is left to
            // point at, so the pointer and the window go and the run ends
            // rather than holding the controls for ever.
            TutorialManager::HideTutorialUI();
        }
    }
    End(r);
}

}  // namespace

TutorialRoutine TutorialManager::MainTutorial() {
    return TutorialRoutine(MainTutorialBody(std::make_shared<Run>()), "MainTutorial");
}

void TutorialManager::StartMainTutorial() {
    SetIsMainTutorialInQue(true);
    StartTutorial(MainTutorial(), TutorialType::NoType);
}

