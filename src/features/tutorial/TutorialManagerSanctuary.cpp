// The lessons that lead the player into the sanctuary: the ship that opens
// it, the first visit with the keeper's first order, the first animal ready
// to be unlocked, the boat that takes ready orders, the first pinecones, and
// the guidance to an animal of the collection book. Each lesson looks its
// targets up once and holds them as references: one that went away hides the
// pointer and ends the lesson without its mark, so its trigger shows it again.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::kCJKMinSize;
using tutorial_steps::SetBackCurtainTakesTaps;
using tutorial_steps::WaitWhileShowing;
using tutorial_steps::TutorialWindow;
using tutorial_steps::TutorialWindowBase;
using tutorial_steps::WaitPointerUp;
using tutorial_steps::WaitWhileLoading;

using Type = TutorialManager::TutorialType;
using Side = TutorialManager::Side;
using Window = engine::Ref<BaseUIBehaviour>;

constexpr const char* kShip = "outmap_sanctuary_ship";
constexpr const char* kBoat = "outmap_sanctuary_boat";
constexpr const char* kIslandBundle = "sanctuary_island";
constexpr const char* kKeeper = "leo";
constexpr float kTextOffset = 100.f;

UIManager* Windows() { return UIManager::Singleton(); }

Window WindowOf(engine::Ref<BaseUIBehaviour> UIManager::*field) {
    UIManager* ui = Windows();
    return ui != nullptr ? ui->*field : Window{};
}

engine::Ref<engine::GameObject> OuterMapObject(const char* name_id) {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    return engine::Ref<engine::GameObject>(map != nullptr ? map->FindChild(name_id) : nullptr);
}

// A HUD button of the island, as the pointer's target.
engine::RectTransform* HudButton(engine::Ref<BaseEventIconUIBehaviour> HudUIBehaviour::*field) {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    BaseEventIconUIBehaviour* icon = hud != nullptr ? (hud->*field).Get() : nullptr;
    if (icon == nullptr) {
        return nullptr;
    }
    return icon->rectTransform ? icon->rectTransform.Get() : engine::RectTransform::Of(icon->gameObject());
}

engine::RectTransform* RectOfButton(const engine::Ref<engine::Button>& button) {
    return button ? engine::RectTransform::Of(button->gameObject()) : nullptr;
}

// One unit to the right of the object: where the camera looks at a ship.
engine::Vector3 RightOf(engine::GameObject& object) {
    const engine::Transform* transform = engine::Transform::Of(object);
    engine::Vector3 at = transform != nullptr ? transform->position() : engine::Vector3{};
    at.x += 1.f;
    return at;
}

// Until the window is open; false when it went away first.
engine::Routine WaitUntilOpenOrGone(Window window, bool& open) {
    while (window && !window->isActive()) {
        co_await engine::NextFrame();
    }
    open = static_cast<bool>(window);
}

// Until the window closes or starts closing; false when it went away first.
engine::Routine WaitUntilClosing(Window window, bool& closing) {
    while (window && window->isActive() && !window->isHiding()) {
        co_await engine::NextFrame();
    }
    closing = static_cast<bool>(window);
}

// Until the flag is set; false when the map object the player is to tap
// went away first.
engine::Routine WaitUntilSet(const bool& flag, engine::Ref<engine::GameObject> target, bool& set) {
    while (!flag && target) {
        co_await engine::NextFrame();
    }
    set = flag;
}

engine::Routine WaitWhileSet(const bool& flag) {
    while (flag) {
        co_await engine::NextFrame();
    }
}

bool OnTheIsland() {
    const CameraManager* camera = CameraManager::Singleton();
    return camera != nullptr && camera->cameraLocation == CameraManager::CameraLocation::Sanctuary;
}

// The languages that need it read this text no smaller than their minimum;
// `Restore` gives the window's own minimum back, and so does a lesson
// stopped from outside before it came to that.
class CJKSize {
public:
    CJKSize() : window_(TutorialWindow()), active_(LocalizationManager::isCJKLang()) {
        if (active_ && window_) {
            window_->SetMinSize(kCJKMinSize);
        }
    }
    CJKSize(const CJKSize&) = delete;
    CJKSize& operator=(const CJKSize&) = delete;
    ~CJKSize() { Restore(); }
    void Restore() {
        if (active_ && window_) {
            window_->SetMinSize(-1);
        }
        active_ = false;
    }

private:
    engine::Ref<TutorialUIBehaviour> window_;
    bool active_;
};

void ShowKeeper(const engine::Ref<SanctuaryMapObjectManager>& island) {
    if (island) {
        island->ShowLeoOnMap();
    }
}

// A lesson cut short by a target that went away: nothing of it stays on screen.
void EndCutShort() {
    TutorialManager::HideTutorialUI();
    TutorialManager::OnEndTutorial();
}

// --- the ship reached by level -------------------------------------------------------------------

engine::Routine ReachLevel() {
    TutorialManager::SetCurrentTutorialType(Type::WildSanctuaryReachLevelTutorial);
    // The island's pictures are fetched ahead of the first visit; a failed
    // fetch does not stop the lesson.
    (void)co_await MainManagerAssetLoaders::PreloadPartitionBundleAsync(kIslandBundle, nullptr);
    co_await WaitWhileLoading();
    if (MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_SANCTUARY_SHIP)) {
        // Opened meanwhile: nothing left to show.
        tutorial_mark::Store(&MainManager::UserInfo::wild_sanctuary_reach_level_tutorial);
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await engine::WaitForSeconds(0.6);

    const engine::Ref<engine::GameObject> ship = OuterMapObject(kShip);
    const Window unlockUI = WindowOf(&UIManager::unlockUI);
    if (!ship || !unlockUI) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    CJKSize size;
    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_REACH_LEVEL_WINDOW_TEXT", "ben");
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    size.Restore();
    if (!ship) {
        EndCutShort();
        co_return;
    }
    co_await TutorialManager::WaitCamera(RightOf(*ship.Get()), 0.f);
    if (!ship) {
        EndCutShort();
        co_return;
    }
    TutorialManager::ShowArrowMap(ship.Get(), Side::Top, false, 0.f, true);

    while (ship && unlockUI && !unlockUI->isActive()) {
        co_await engine::NextFrame();
    }
    TutorialManager::HideArrow();
    if (!unlockUI || !unlockUI->isActive()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    tutorial_mark::Store(&MainManager::UserInfo::wild_sanctuary_reach_level_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the first visit to the island ------------------------------------------------------------

// The tutorial window keeps the HUD's buttons as they are while the keeper
// talks; the window's own rule comes back when the lesson ends, however it
// ends, so the later lessons' windows lay the HUD out as before.
class HudButtonsKept {
public:
    HudButtonsKept() : window_(TutorialWindowBase()) {
        if (window_) {
            previous_ = window_->hudButtonsHideType;
            window_->hudButtonsHideType = HudUIBehaviour::ButtonsHideType::Ignore;
        }
    }
    HudButtonsKept(const HudButtonsKept&) = delete;
    HudButtonsKept& operator=(const HudButtonsKept&) = delete;
    ~HudButtonsKept() { Restore(); }
    void Restore() {
        if (window_ && kept_) {
            window_->hudButtonsHideType = previous_;
        }
        kept_ = false;
    }

private:
    Window window_;
    HudUIBehaviour::ButtonsHideType previous_ = HudUIBehaviour::ButtonsHideType::Ignore;
    bool kept_ = true;
};

engine::Routine FirstVisit() {
    TutorialManager::SetCurrentTutorialType(Type::WildSanctuaryUnlockTutorial);
    co_await WaitWhileLoading();

    const engine::Ref<engine::GameObject> ship = OuterMapObject(kShip);
    const Window ordersUI = WindowOf(&UIManager::sanctuaryOrdersUI);
    const Window collectionUI = WindowOf(&UIManager::sanctuaryCollectionUI);
    const engine::Ref<SanctuaryMapObjectManager> island(SanctuaryMapObjectManager::Singleton());
    if (!ship || !ordersUI || !collectionUI || !island) {
        // No island to sail to on this farm: the lesson waits for one.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(RightOf(*ship.Get()), 0.5f);
    co_await engine::WaitForSeconds(1.0);

    HudButtonsKept hudButtons;
    // Ends the lesson early; the mark stays as far as it came.
    const auto cutShort = [&] {
        SetBackCurtainTakesTaps(ordersUI, true);
        hudButtons.Restore();
        EndCutShort();
    };

    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_1", kKeeper);
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateButtonsVisibility(HudUIBehaviour::ButtonsHideType::DefaultWindow);
    }
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_2", kKeeper);
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    if (!ship) {
        cutShort();
        co_return;
    }
    TutorialManager::ShowArrowMap(ship.Get(), Side::Top, false, 0.f, true);
    bool visiting = false;
    co_await WaitUntilSet(TutorialManager::isWaitVisitSanctuaryAtTutorial, ship, visiting);
    TutorialManager::HideTutorialUI();
    if (!visiting) {
        cutShort();
        co_return;
    }
    co_await WaitWhileSet(TutorialManager::isWaitVisitSanctuaryAtTutorial);
    if (!OnTheIsland()) {
        // The visit came back without the sanctuary's state: the lesson
        // ends without its mark and comes again with a later check.
        cutShort();
        co_return;
    }

    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_3", kKeeper);
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    engine::RectTransform* ordersButton = HudButton(&HudUIBehaviour::sanctuaryOrdersButton);
    if (ordersButton == nullptr) {
        cutShort();
        co_return;
    }
    TutorialManager::ShowArrowUI(ordersButton, Side::Top);
    bool open = false;
    co_await WaitUntilOpenOrGone(ordersUI, open);
    TutorialManager::HideTutorialUI();
    if (!open) {
        cutShort();
        co_return;
    }
    co_await WaitWhileShowing(ordersUI);
    // A tap beside the window would close it under the lesson.
    SetBackCurtainTakesTaps(ordersUI, false);

    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_4", kKeeper, 0, {}, false, false, true,
                                    false, kTextOffset, true);
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    const engine::Ref<SanctuaryOrdersUIBehaviour> orders(
        ordersUI ? ordersUI->gameObject().GetComponent<SanctuaryOrdersUIBehaviour>() : nullptr);
    if (!orders || !orders->deliverButton) {
        cutShort();
        co_return;
    }
    TutorialManager::ShowArrowUI(RectOfButton(orders->deliverButton), Side::Right);
    while (!SanctuaryOrdersManager::isOnDeliverOrder && ordersUI && ordersUI->isActive()) {
        co_await engine::NextFrame();
    }
    TutorialManager::HideTutorialUI();
    if (!SanctuaryOrdersManager::isOnDeliverOrder) {
        // The window closed or went away without a delivery.
        cutShort();
        co_return;
    }
    while (SanctuaryOrdersManager::isWaitStartRequestCompleteOrder && SanctuaryOrdersManager::isOnDeliverOrder) {
        co_await engine::NextFrame();
    }
    // The first order is delivered: the first visit counts as shown even if
    // the rest is cut short.
    tutorial_mark::Store(&MainManager::UserInfo::wild_sanctuary_unlock_tutorial);
    co_await WaitWhileSet(SanctuaryOrdersManager::isOnDeliverOrder);
    SetBackCurtainTakesTaps(ordersUI, true);
    if (orders) {
        orders->Hide();
    }
    co_await TutorialManager::WaitBaseUIHide(ordersUI);

    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_5", kKeeper, 0, {}, false, false, true,
                                    false, kTextOffset);
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    engine::RectTransform* bookButton = HudButton(&HudUIBehaviour::sanctuaryCollectionsButton);
    if (bookButton == nullptr) {
        cutShort();
        co_return;
    }
    TutorialManager::ShowArrowUI(bookButton, Side::Top);
    co_await WaitUntilOpenOrGone(collectionUI, open);
    TutorialManager::HideTutorialUI();
    if (!open) {
        cutShort();
        co_return;
    }
    co_await WaitWhileShowing(collectionUI);

    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_6", kKeeper, 0, {}, false, false, true,
                                    false, 0.f, true);
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (island) {
        island->PlaceLeoToMap();
    }
    hudButtons.Restore();
    TutorialManager::OnEndTutorial();
}

// --- the first animal ready to be unlocked ---------------------------------------------------

engine::Routine AnimalUnlock() {
    const engine::Ref<SanctuaryMapObjectManager> island(SanctuaryMapObjectManager::Singleton());
    if (island) {
        island->HideLeoOnMap();
    }
    TutorialManager::SetCurrentTutorialType(Type::WildSanctuaryAnimalUnlockTutorial);
    SanctuaryOrdersManager::isWaitStartTutorialAnimalUnlock = false;
    const Window ordersUI = WindowOf(&UIManager::sanctuaryOrdersUI);
    if (ordersUI && ordersUI->isActive()) {
        // A delivery that brought the card finishes before the book is shown.
        co_await WaitWhileSet(SanctuaryOrdersManager::isOnDeliverOrder);
        if (ordersUI) {
            ordersUI->Hide();
        }
        co_await TutorialManager::WaitBaseUIHide(ordersUI);
    }
    co_await engine::WaitForSeconds(0.12);

    const Window collectionUI = WindowOf(&UIManager::sanctuaryCollectionUI);
    if (!collectionUI) {
        ShowKeeper(island);
        TutorialManager::OnEndTutorial();
        co_return;
    }
    const auto cutShort = [&] {
        ShowKeeper(island);
        EndCutShort();
    };
    CJKSize size;
    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_1", kKeeper, 0, {}, false,
                                    false, true, false, kTextOffset);
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    engine::RectTransform* bookButton = HudButton(&HudUIBehaviour::sanctuaryCollectionsButton);
    if (bookButton == nullptr) {
        size.Restore();
        cutShort();
        co_return;
    }
    TutorialManager::ShowArrowUI(bookButton, Side::Top);
    bool open = false;
    co_await WaitUntilOpenOrGone(collectionUI, open);
    TutorialManager::HideTutorialUI();
    size.Restore();
    if (!open) {
        cutShort();
        co_return;
    }
    co_await WaitWhileShowing(collectionUI);

    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_2", kKeeper, 0, {}, false,
                                    false, true, false, kTextOffset, true);
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    const SanctuaryCollectionUIBehaviour* book =
        collectionUI ? collectionUI->gameObject().GetComponent<SanctuaryCollectionUIBehaviour>() : nullptr;
    const SanctuaryCollectionElementUIBehaviour* first =
        book != nullptr ? book->currentCollectionElementUI1.Get() : nullptr;
    const SanctuaryCollectionElementUIBehaviour* second =
        book != nullptr ? book->currentCollectionElementUI2.Get() : nullptr;
    const SanctuaryCollectionElementUIBehaviour* page = nullptr;
    Side side = Side::Left;
    if (first != nullptr && first->canCollect()) {
        page = first;
    } else if (second != nullptr && second->canCollect()) {
        page = second;
        side = Side::Right;
    }
    if (page == nullptr || !page->collectButton) {
        // Neither open page can be unlocked: the next card asks again.
        cutShort();
        co_return;
    }
    TutorialManager::ShowArrowUI(RectOfButton(page->collectButton), side);
    bool closing = false;
    co_await WaitUntilClosing(collectionUI, closing);
    TutorialManager::HideTutorialUI();
    if (!closing) {
        cutShort();
        co_return;
    }
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->wild_sanctuary_animal_unlock_tutorial = true;
    }
    WWWManager::Singleton().SendUser();
    ShowKeeper(island);
    TutorialManager::OnEndTutorial();
}

// --- the boat with a ready order ---------------------------------------------------------------

engine::Routine Boat() {
    TutorialManager::SetCurrentTutorialType(Type::WildSanctuaryBoatTutorial);
    co_await WaitWhileLoading();
    const engine::Ref<engine::GameObject> boat = OuterMapObject(kBoat);
    const Window shortUI = WindowOf(&UIManager::sanctuaryOrdersShortUI);
    co_await engine::WaitForSeconds(0.12);
    if (!boat || !shortUI) {
        TutorialManager::OnEndTutorial();
        co_return;
    }

    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_BOAT_WINDOW_DESC", kKeeper);
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (!boat) {
        EndCutShort();
        co_return;
    }
    co_await TutorialManager::WaitCamera(RightOf(*boat.Get()), 0.5f);
    if (!boat) {
        EndCutShort();
        co_return;
    }
    TutorialManager::ShowArrowMap(boat.Get(), Side::Top, false, 0.f, true);
    while (boat && shortUI && (!shortUI->isActive() || shortUI->isInTransition())) {
        co_await engine::NextFrame();
    }
    if (!shortUI || !shortUI->isActive()) {
        EndCutShort();
        co_return;
    }

    const SanctuaryOrdersShortUIBehaviour* orders = shortUI->gameObject().GetComponent<SanctuaryOrdersShortUIBehaviour>();
    engine::RectTransform* ready = orders != nullptr ? orders->GetReadyOrder() : nullptr;
    if (ready == nullptr) {
        // No order to send after all: the next ready one asks again.
        EndCutShort();
        co_return;
    }
    TutorialManager::ShowArrowUI(ready, Side::Left);
    bool closing = false;
    co_await WaitUntilClosing(shortUI, closing);
    TutorialManager::HideArrow();
    if (!closing) {
        EndCutShort();
        co_return;
    }
    while (shortUI && shortUI->isActive()) {
        co_await engine::NextFrame();
    }
    while (CameraManager* camera = CameraManager::Singleton()) {
        if (!camera->isMoving()) {
            break;
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.5);
    tutorial_mark::Store(&MainManager::UserInfo::wild_sanctuary_boat_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the first pinecones -------------------------------------------------------------------------

engine::Routine Pinecone() {
    const engine::Ref<SanctuaryMapObjectManager> island(SanctuaryMapObjectManager::Singleton());
    if (island) {
        island->HideLeoOnMap();
    }
    TutorialManager::SetCurrentTutorialType(Type::WildSanctuaryPineconeTutorial);
    const engine::Ref<engine::GameObject> ship = island ? island->ship : engine::Ref<engine::GameObject>{};
    GrassBehaviour* grass = MapObjectsManager::GetPineconeGrass();
    const engine::Ref<engine::GameObject> land(grass != nullptr ? &grass->gameObject() : nullptr);
    CameraManager* camera = CameraManager::Singleton();
    if (!ship || !land || camera == nullptr) {
        ShowKeeper(island);
        TutorialManager::OnEndTutorial();
        co_return;
    }
    // The way back lands the view on the land the pinecones open.
    if (const engine::Transform* at = engine::Transform::Of(*land.Get())) {
        camera->RETURN_FROM_SANCTUARY_PINECONE_POSITION = {at->position().x, at->position().y};
    }
    co_await engine::WaitForSeconds(0.12);

    TutorialManager::ShowTutorialUI("TUTORIAL_WILD_SANCTUARY_PINECONE_WINDOW_DESC", kKeeper);
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (!ship) {
        ShowKeeper(island);
        EndCutShort();
        co_return;
    }
    co_await TutorialManager::WaitCamera(RightOf(*ship.Get()), 0.5f);
    if (!ship) {
        ShowKeeper(island);
        EndCutShort();
        co_return;
    }
    TutorialManager::ShowArrowMap(ship.Get(), Side::Top, false, 0.f, true);
    bool returning = false;
    co_await WaitUntilSet(TutorialManager::isWaitReturnFromSanctuaryAtTutorial, ship, returning);
    TutorialManager::HideArrow();
    if (!returning) {
        ShowKeeper(island);
        EndCutShort();
        co_return;
    }
    co_await WaitWhileSet(TutorialManager::isWaitReturnFromSanctuaryAtTutorial);
    if (!land) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    // The arrow stays on the land once the controls are back.
    TutorialManager::ShowArrowMap(land.Get(), Side::Top, true, 0.5f, true);
    co_await engine::WaitForSeconds(0.5);
    tutorial_mark::Store(&MainManager::UserInfo::wild_sanctuary_pinecone_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the way to an animal of the book -------------------------------------------------------------

engine::Routine ShowAnimal(std::string animalId) {
    co_await engine::EndOfFrame();
    co_await engine::WaitForSeconds(0.2);
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
    engine::RectTransform* button = HudButton(&HudUIBehaviour::sanctuaryCollectionsButton);
    if (arrow == nullptr || button == nullptr) {
        co_return;
    }
    arrow->ShowUI(&button->gameObject(), Side::Top, TutorialArrowUIBehaviour::kEndless,
                  TutorialArrowUIBehaviour::Pointer::Arrow, 0.f);
    co_await WaitPointerUp();
    if (animalId.empty()) {
        TutorialManager::HideArrow();
        co_return;
    }
    // The tap is given a moment to open the book.
    const Window book = WindowOf(&UIManager::sanctuaryCollectionUI);
    double waited = 0.0;
    while (book && !book->isActive() && waited < 0.2) {
        waited += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (!book || !book->isActive()) {
        TutorialManager::HideArrow();
        co_return;
    }
    if (SanctuaryCollectionUIBehaviour* pages = book->gameObject().GetComponent<SanctuaryCollectionUIBehaviour>()) {
        pages->ScrollToAnimal(animalId);
    }
    co_await WaitWhileShowing(book);
    if (book) {
        TutorialManager::SetEnabledGraphic(book->gameObject());
    }
    TutorialManager::HideArrow();
}

}  // namespace

TutorialRoutine TutorialManager::WildSanctuaryReachLevelTutorial() {
    return TutorialRoutine(ReachLevel(), "TutorialManager::WildSanctuaryReachLevelTutorial");
}

TutorialRoutine TutorialManager::WildSanctuaryUnlockTutorial() {
    return TutorialRoutine(FirstVisit(), "TutorialManager::WildSanctuaryUnlockTutorial");
}

TutorialRoutine TutorialManager::WildSanctuaryAnimalUnlockTutorial() {
    return TutorialRoutine(AnimalUnlock(), "TutorialManager::WildSanctuaryAnimalUnlockTutorial");
}

TutorialRoutine TutorialManager::WildSanctuaryBoatTutorial() {
    return TutorialRoutine(Boat(), "TutorialManager::WildSanctuaryBoatTutorial");
}

TutorialRoutine TutorialManager::WildSanctuaryPineconeTutorial() {
    return TutorialRoutine(Pinecone(), "TutorialManager::WildSanctuaryPineconeTutorial");
}

TutorialRoutine TutorialManager::ShowSanctuaryAnimalCoroutine(const std::string& animalId) {
    return TutorialRoutine(ShowAnimal(animalId), "TutorialManager::ShowSanctuaryAnimalCoroutine");
}
