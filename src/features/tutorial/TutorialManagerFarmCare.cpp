// Lessons of farm care, each shown once when the farm first asks for it: the
// mine that waits to be opened, the silo that has filled up, the fruit tree
// that has withered; and the guidance that shows which element of the
// radial menu to drag onto a tree. The lessons store their mark in the user
// info at their end; one whose target goes before it is done hides its
// pointer and ends without the mark, so its trigger brings it again.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::kMineId;
using tutorial_steps::Raised;
using tutorial_steps::SetBackCurtainTakesTaps;
using tutorial_steps::SetTutorialWindowHidesHudButtons;
using tutorial_steps::ShowHudButtonsAsForAWindow;
using tutorial_steps::TutorialWindow;
using tutorial_steps::TutorialWindowBase;
using tutorial_steps::WaitWhileLoading;
using tutorial_steps::WaitPointerUp;

using Type = TutorialManager::TutorialType;
using Side = TutorialManager::Side;
using Pointer = TutorialManager::Pointer;
using HideType = HudUIBehaviour::ButtonsHideType;

// The smallest text the mine's words may shrink to in the languages whose
// glyphs become unreadable below it.
constexpr int kMineCJKMinSize = 40;
// The guidance's hand stands this far beside the element it points at, in
// world units, turned towards the drop.
constexpr float kRadialHandShift = 50.f;
constexpr float kRadialHandTurn = 160.f;

// --- the mine ------------------------------------------------------------------------------

engine::Routine Mine() {
    TutorialManager::SetCurrentTutorialType(Type::MineTutorial);
    co_await WaitWhileLoading();
    if (MapObjectsManager::IsUnlocked(kMineId)) {
        // Opened meanwhile: nothing left to show.
        tutorial_mark::Store(&MainManager::UserInfo::mine_tutorial);
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await engine::WaitForSeconds(0.6);

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<OutmapMineBehaviour> mine(map != nullptr ? map->mine.Get() : nullptr);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> unlockUI(ui != nullptr ? ui->unlockUI.Get() : nullptr);
    if (!mine || !unlockUI) {
        // No mine on this farm to point at: a farm that has one asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }

    const bool shrink = LocalizationManager::isCJKLang();
    const engine::Ref<TutorialUIBehaviour> window(TutorialWindow());
    if (shrink && window) {
        window->SetMinSize(kMineCJKMinSize);
    }
    TutorialManager::ShowTutorialUI("TUTORIAL_MINE_WINDOW_TEXT", "ben");
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (shrink && window) {
        window->SetMinSize(-1);
    }
    if (!mine) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(Raised(mine->gameObject(), 1.f), 0.f);
    if (mine) {
        TutorialManager::ShowArrowMap(&mine->gameObject(), Side::Top, false, 0.f, true);
    }
    while (mine && unlockUI && !unlockUI->isActive()) {
        co_await engine::NextFrame();
    }
    if (!mine || !unlockUI) {
        TutorialManager::HideArrow();
        TutorialManager::OnEndTutorial();
        co_return;
    }
    tutorial_mark::Store(&MainManager::UserInfo::mine_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the full silo -------------------------------------------------------------------------

// The lesson's end when the silo or its window is gone: the HUD back to its
// tutorial layout, no mark.
void EndSiloWithoutMark() {
    TutorialManager::HideTutorialUI();
    SetTutorialWindowHidesHudButtons(HideType::Tutorial);
    TutorialManager::OnEndTutorial();
}

engine::Routine SiloIsFull() {
    TutorialManager::SetCurrentTutorialType(Type::SiloIsFullTutorial);
    // A swipe that overflowed the silo is still under way: the camera and the
    // pointer settle as for a window, so the lesson does not start mid-glide.
    UIManager* ui = UIManager::Singleton();
    if (const CameraManager* camera = CameraManager::Singleton(); camera != nullptr && camera->sliceTag && ui) {
        ui->OnShow.Emit();
    }
    co_await engine::WaitForSeconds(1.25);

    ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> storageUI(ui != nullptr ? ui->storageUI.Get() : nullptr);
    const std::shared_ptr<StorageEntity> siloStorage = StoragesManager::storages[StoragesManager::SILO_STORAGE_NUMBER];
    const engine::Ref<StorageBehaviour> silo = siloStorage ? siloStorage->storageBehaviour() : engine::Ref<StorageBehaviour>{};

    // The HUD keeps its buttons as for an ordinary window while Olivia talks.
    SetTutorialWindowHidesHudButtons(HideType::Ignore);
    TutorialManager::ShowTutorialUI("TUTORIAL_SILO_IS_FULL_WINDOW_DESC_1", "olivia");
    ShowHudButtonsAsForAWindow();
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (!silo || !storageUI) {
        EndSiloWithoutMark();
        co_return;
    }

    co_await TutorialManager::WaitCamera(Raised(silo->gameObject(), 2.f), 0.5f);
    TutorialManager::ShowTutorialUI("TUTORIAL_SILO_IS_FULL_WINDOW_DESC_2", "olivia");
    co_await TutorialManager::WaitBaseUIShow(engine::Ref<BaseUIBehaviour>(TutorialWindowBase()));
    if (silo) {
        TutorialManager::ShowArrowMap(&silo->gameObject(), Side::Top, false, 0.f, true);
    }

    while (silo && storageUI && !storageUI->isActive()) {
        co_await engine::NextFrame();
    }
    if (!silo || !storageUI) {
        EndSiloWithoutMark();
        co_return;
    }
    TutorialManager::HideTutorialUI();
    co_await TutorialManager::WaitBaseUIShow(storageUI);
    // A tap beside the window would close it under the lesson.
    SetBackCurtainTakesTaps(storageUI, false);
    co_await engine::WaitForSeconds(0.12);

    TutorialManager::ShowTutorialUI("TUTORIAL_SILO_IS_FULL_WINDOW_DESC_3", "olivia", 0, {}, false, false, false, true,
                                    100.f);
    co_await TutorialManager::WaitBaseUIShow(engine::Ref<BaseUIBehaviour>(TutorialWindowBase()));

    StorageUIBehaviour* storageWindow = StorageUIBehaviour::Current();
    if (storageWindow != nullptr && storageWindow->upgradeButton) {
        TutorialManager::ShowArrowUI(engine::RectTransform::Of(storageWindow->upgradeButton->gameObject()), Side::Top,
                                     Pointer::Arrow);
    }
    if (storageUI) {
        storageUI->ignoreTutorial = true;
        storageUI->SetInteractable(true);
    }

    // Whatever the finger did, the lesson has shown what it came to show.
    co_await WaitPointerUp();
    TutorialManager::HideTutorialUI();
    if (storageUI) {
        storageUI->ignoreTutorial = false;
    }
    SetBackCurtainTakesTaps(storageUI, true);
    tutorial_mark::Store(&MainManager::UserInfo::silo_tutorial);
    co_await TutorialManager::WaitTutorialUIVisitorHack();

    SetTutorialWindowHidesHudButtons(HideType::Tutorial);
    if (storageUI && storageUI->isActive() && !storageUI->isHiding()) {
        ShowHudButtonsAsForAWindow();
    }
    TutorialManager::OnEndTutorial();
}

// --- the withered tree ---------------------------------------------------------------------

bool BeingRemoved(const engine::Ref<TreeBehaviour>& tree) {
    const MapObjectBehaviour* mapObject = tree ? tree->mapObjectBehaviour.Get() : nullptr;
    return mapObject != nullptr && mapObject->inRemove;
}

bool HudHoldsAnItem() {
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    return hud != nullptr && hud->m_SelectedNameId.has_value();
}

engine::Ref<RadialUIBehaviour> Menu() {
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    return engine::Ref<RadialUIBehaviour>(hud != nullptr ? hud->radialUIBehaviour.Get() : nullptr);
}

bool MenuOpen(const engine::Ref<RadialUIBehaviour>& menu) { return menu && menu->m_Press; }

// The hand glides from the menu's first element to the drop area over the
// tree, as the drag it asks for would.
void ShowTheDrag(RadialUIBehaviour& menu) {
    DragDropElementUIBehaviour* first = menu.GetElementByNumber(0);
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
    if (first == nullptr || arrow == nullptr) {
        return;
    }
    const engine::Transform* from = engine::Transform::Of(first->gameObject());
    arrow->handSpecialStartPos = from != nullptr ? from->position() : engine::Vector3{};
    arrow->handSpecialEndPos = menu.dropArea ? menu.dropArea->position() : arrow->handSpecialStartPos;
    TutorialManager::ShowArrowUI(engine::RectTransform::Of(first->gameObject()), Side::Bottom, Pointer::HandSpecial);
}

engine::Routine TreeWitheredChop(engine::Ref<TreeBehaviour> tree) {
    TutorialManager::SetCurrentTutorialType(Type::TreeWitheredChopTutorial);
    co_await engine::WaitForSeconds(0.5);
    if (tree) {
        co_await TutorialManager::WaitCamera(Raised(tree->gameObject(), 1.f), 0.f);
    }
    TutorialManager::ShowTutorialUI("TUTORIAL_CHOP_WITHERED_TREE_WINDOW_DESC", "olivia");
    co_await TutorialManager::WaitTutorialUIVisitorHack();

    // The axe is the lesson's gift: a local one, whether it is used or not.
    ProfileManager::AddItem("recipe_axe", 1);
    if (tree) {
        TutorialManager::ShowArrowMap(&tree->gameObject(), Side::Top, false, 0.f, true);
    }
    const engine::Ref<RadialUIBehaviour> menu = Menu();
    for (;;) {
        if (!tree || BeingRemoved(tree)) {
            break;
        }
        if (HudHoldsAnItem()) {
            co_await engine::NextFrame();
            continue;
        }
        while (tree && !BeingRemoved(tree) && !MenuOpen(menu) && !HudHoldsAnItem()) {
            co_await engine::NextFrame();
        }
        if (!tree || BeingRemoved(tree) || !MenuOpen(menu)) {
            continue;
        }
        TutorialManager::HideTutorialUI();
        ShowTheDrag(*menu.Get());
        while (tree && MenuOpen(menu)) {
            co_await engine::NextFrame();
        }
        if (tree && !BeingRemoved(tree)) {
            TutorialManager::ShowArrowMap(&tree->gameObject(), Side::Top, false, 0.f, true);
        }
    }
    TutorialManager::HideArrow();
    // A tree gone without its chop (sold, a new farm) has taught nothing.
    if (BeingRemoved(tree)) {
        tutorial_mark::Store(&MainManager::UserInfo::tree_withered_chop_tutorial);
    }
    TutorialManager::OnEndTutorial();
}

// --- the radial menu guidance --------------------------------------------------------------

// The menu may be open on the tree's own object or on the map object that holds it.
bool SameMapObject(const engine::GameObject* a, const engine::GameObject* b) {
    return a != nullptr && b != nullptr && (a == b || a->parent() == b || b->parent() == a);
}

engine::Routine Radial(engine::Ref<engine::GameObject> target, std::string name_id, bool hand, std::string side) {
    const engine::Ref<RadialUIBehaviour> menu = Menu();
    for (;;) {
        co_await engine::NextFrame();
        const CameraManager* camera = CameraManager::Singleton();
        if (camera == nullptr) {
            co_return;
        }
        if (camera->m_IsClick) {
            break;
        }
    }
    if (!menu || !menu->gameObject().activeInHierarchy() || !SameMapObject(menu->m_Press.Get(), target.Get())) {
        co_return;
    }
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    const engine::Ref<TutorialArrowUIBehaviour> arrow(hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr);
    DragDropElementUIBehaviour* element = menu->GetElementByNameId(name_id);
    if (!arrow || element == nullptr) {
        co_return;
    }
    if (hand) {
        arrow->ShowUI(&element->gameObject(), Side::Bottom, TutorialArrowUIBehaviour::kEndless, Pointer::Hand, 0.f);
        // Beside the element and turned towards the tree, so the hand does not
        // hide what it points at.
        const bool right = side == "right";
        if (engine::Transform* own = engine::Transform::Of(arrow->gameObject())) {
            own->SetPosition(own->position() + engine::Vector3{right ? -kRadialHandShift : kRadialHandShift, 0.f, 0.f});
            own->SetEulerAngles({0.f, 0.f, right ? kRadialHandTurn : -kRadialHandTurn});
        }
    } else {
        arrow->ShowUI(&element->gameObject(), Side::Top, TutorialArrowUIBehaviour::kEndless, Pointer::Arrow, 0.f);
    }
    co_await tutorial_steps::WaitPointer(true);
    if (arrow) {
        arrow->Hide();
    }
}

}  // namespace

TutorialRoutine TutorialManager::MineTutorial() { return TutorialRoutine(Mine(), "TutorialManager::MineTutorial"); }

TutorialRoutine TutorialManager::SiloIsFullTutorial() {
    return TutorialRoutine(SiloIsFull(), "TutorialManager::SiloIsFullTutorial");
}

TutorialRoutine TutorialManager::TreeWitheredChopTutorial(TreeBehaviour& tree) {
    return TutorialRoutine(TreeWitheredChop(engine::Ref<TreeBehaviour>(&tree)),
                           "TutorialManager::TreeWitheredChopTutorial");
}

TutorialRoutine TutorialManager::RadialCoroutine(engine::Ref<engine::GameObject> target, const std::string& name_id,
                                                 bool hand, const std::string& side) {
    return TutorialRoutine(Radial(std::move(target), name_id, hand, side), "TutorialManager::RadialCoroutine");
}
