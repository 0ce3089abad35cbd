/*
 * Opens, places and closes the farm's radial menu for a tapped object. click drives it: it
 * resolves the tapped part to its map object, drops the former press, lets the row found for the
 * tag fill an Opening record, then binds and places the menu and announces the new press. Finish
 * afterwards sets the visibility of the menu's parts from the stored panel and items, for an
 * opened and a closed menu alike. The order inside click matters, because the camera move, the
 * layout, the placing and the events build on one another.
 */
#include "src/farm/objects/RadialUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/objects/RadialLayoutsUIBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// During these three tutorials click drops a tap on the floor before it changes anything, so an
// open menu stays open.
bool IsTutorialIgnoringGround() {
    if (!TutorialManager::m_IsTutorial()) {
        return false;
    }
    const auto type = TutorialManager::currentTutorialType();
    using Type = TutorialManager::TutorialType;
    return type == Type::MainTutorial || type == Type::AnimalStatueTutorial || type == Type::TreeWitheredChopTutorial;
}

// UpdatePosition asks this to keep the menu still over an object it was already placed on.
bool IsMainTutorial() {
    return TutorialManager::m_IsTutorial() &&
           TutorialManager::currentTutorialType() == TutorialManager::TutorialType::MainTutorial;
}

// Null when the terrain or its floor collider is absent. click therefore checks its value for null
// first; otherwise a closing click would equal the absent floor and be dropped during a tutorial.
engine::GameObject* FloorObject() {
    const TerrainManager* terrain = TerrainManager::Singleton();
    const engine::BoxCollider2D* floor = terrain != nullptr ? terrain->floor.Get() : nullptr;
    return floor != nullptr ? &floor->gameObject() : nullptr;
}

using FarmObjectHelpers::Visiting;

// Switches the game object that carries the part; the overload below takes a reference to a game
// object itself. Unset references are skipped, so a menu may lack some parts.
template <typename T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) {
        p->gameObject().SetActive(shown);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* p = part.Get()) {
        p->SetActive(shown);
    }
}

}  // namespace

// Goes from the UI manager over the HUD to the menu and gives null when a link is absent;
// ClearClick then does nothing and isDraging answers false.
RadialUIBehaviour* RadialUIBehaviour::Current() {
    const UIManager* ui = UIManager::Singleton();
    const HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    return hud != nullptr ? hud->radialUIBehaviour.Get() : nullptr;
}

// Closing goes through click with null, so it gets the same clean-up and event as a change of
// object. With nothing pressed, click returns early and no event goes out.
void RadialUIBehaviour::ClearClick() {
    if (RadialUIBehaviour* menu = Current()) {
        menu->click(nullptr);
    }
}

bool RadialUIBehaviour::isDraging() {
    const RadialUIBehaviour* menu = Current();
    return menu != nullptr && menu->IsDragingElements();
}

void RadialUIBehaviour::InitTexts() {
    // The flag is set only once localization is ready, so a click that comes too early leaves the
    // text to be filled by a later one.
    if (isTextInited || !MainManager::localization_inited) {
        return;
    }
    isTextInited = true;
    if (engine::Text* text = videoLoadingText.Get()) {
        text->SetText(LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_VIDEO_LOADING"));
    }
}

// Searches the tapped object, then its parent and that parent's children, and for a TapArea the
// grandparent in the same way. The first base component found supplies root and tag; without one,
// root stays null and the tapped object's own tag picks the row.
void RadialUIBehaviour::FindMapObject(Opening& opening) {
    engine::GameObject* v = opening.tapped;
    const auto firstBase = [](engine::GameObject* parent) -> BaseMapObjectBehaviour* {
        for (engine::GameObject* child : parent->children()) {
            if (auto* base = child->GetComponent<BaseMapObjectBehaviour>()) {
                return base;
            }
        }
        return nullptr;
    };
    // Our templates keep the base component on the root, above the kind, so
    // the tapped part's parent is asked first, as the tap router asks it.
    // Only then its children: a locked land zone's root holds the objects
    // standing on the zone beside its own parts, and a tap on the grass must
    // not open the menu of a hurdle on it behind the zone's unlock window.
    // A tap on a tap area belongs to the object two up.
    const auto ownOrFirstBase = [&firstBase](engine::GameObject* parent) {
        BaseMapObjectBehaviour* own = parent->GetComponent<BaseMapObjectBehaviour>();
        return own != nullptr ? own : firstBase(parent);
    };
    BaseMapObjectBehaviour* base = v->GetComponent<BaseMapObjectBehaviour>();
    if (base == nullptr && v->parent() != nullptr) {
        base = ownOrFirstBase(v->parent());
    }
    if (base == nullptr && v->name() == "TapArea" && v->parent() != nullptr && v->parent()->parent() != nullptr) {
        base = ownOrFirstBase(v->parent()->parent());
    }
    opening.base = base;
    opening.root = base != nullptr ? &base->gameObject() : nullptr;
    opening.tag = base != nullptr ? base->gameObject().tag() : v->tag();
}

void RadialUIBehaviour::click(engine::GameObject* value) {
    // Tested ahead of the texts, the look and the press, so the ignored tap leaves no trace.
    if (value != nullptr && value == FloorObject() && IsTutorialIgnoringGround()) {
        return;
    }
    InitTexts();
    DressLook();
    // A second tap on the object the menu is open for changes nothing, and neither does a null
    // click when nothing is pressed.
    if (value == m_Press.Get()) {
        return;
    }
    Opening opening;
    opening.tapped = value;
    if (value != nullptr) {
        FindMapObject(opening);
    }
    // A friend's help on the object answers its tap, as its avatar would;
    // the menu keeps what it was open for and only hides.
    if (opening.base != nullptr) {
        const UIManager* ui = UIManager::Singleton();
        HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
        if (HelpUIBehaviour* bubble = hud != nullptr ? hud->GetHelpUIBehaviour(opening.base->map_id) : nullptr) {
            if (engine::Button* avatar = bubble->avaButton.Get()) {
                avatar->Press();
            }
            if (HintUIBehaviour* hint = ui->hintUI.Get()) {
                hint->Deactivate();
            }
            // Returning here, before m_Press is cleared, sends no OnPressChanged and asks no row.
            ShowObject(&gameObject(), false);
            return;
        }
    }
    // Kept aside because both fields are emptied next, while the shield and field updates further
    // down still need the old object and its name id.
    engine::GameObject* old = m_Press.Get();
    const std::optional<std::string> oldNameId = pressNameId;
    m_Press = nullptr;
    // Listeners hear of the closing with m_Press already null. Going straight from one object to
    // another therefore emits twice, here and after the new menu is placed.
    if (old != nullptr) {
        OnPressChanged.Emit();
    }
    pressNameId.reset();
    mapObjectSpeedupByAdSelected = nullptr;
    m_IsHelpTreeHint = false;
    // Under this kind of visit a click can drop the former press but does not reach the rows, so
    // it opens nothing.
    if (Visiting() == MainManager::Visiting::Player) {
        return;
    }
    if (old != nullptr) {
        UpdateTreeShield(old);
        UpdateFieldSelection(old, oldNameId);
    }
    // The former opening's record goes before a row runs, so a click that opens nothing does not
    // show old items or an old panel.
    panel = Panel{};
    items.clear();
    isPanelShown = false;
    isHelpButtonShown = false;
    // UpdatePosition follows m_RealPress. It starts as the tapped object and becomes the opening's
    // target once the menu opens.
    m_RealPress = value;
    m_ClickPress = value;
    ResetElements();
    opening.visiting = Visiting() != MainManager::Visiting::None;
    opening.target = value;
    if (value != nullptr) {
        const RowFill fill = FindRow(opening.tag);
        // A tag without a row leaves the record unopened, and the rest of the click then works as
        // a close.
        if (fill != nullptr) {
            fill(*this, opening);
        }
    }
    if (RadialLayoutsUIBehaviour* layouts = radialLayoutsUIBehaviour.Get()) {
        // Set before UpdateElements, which reads it when it turns slots into angles.
        layouts->invert = opening.invert;
    }
    // Before the menu has its object again: the camera's move closes
    // whatever the menu is open for, which is nothing yet.
    if (opening.open && opening.fitPanelOnScreen && opening.target != nullptr) {
        FitPanelOnScreen(*opening.target);
    }
    // A row may have filled part of the record and still not opened the menu. Carrying over just
    // what identifies the tapped object keeps its items, panel and video from reaching
    // BindElements and Finish.
    if (!opening.open) {
        Opening closed;
        closed.tapped = value;
        closed.root = opening.root;
        closed.base = opening.base;
        closed.tag = opening.tag;
        opening = std::move(closed);
    }
    items = opening.items;
    panel = opening.panel;
    isPanelShown = opening.open && opening.showPanel;
    isHelpButtonShown = opening.open && opening.showHelp;
    mapObjectSpeedupByAdSelected = opening.open ? opening.video : nullptr;
    BindElements(opening);
    if (opening.open) {
        ShowObject(&gameObject(), true);
        if (RadialLayoutsUIBehaviour* layouts = radialLayoutsUIBehaviour.Get()) {
            layouts->UpdateElements();
        }
        m_RealPress = opening.target;
        // Forced, because reopening over the last object at an unchanged screen point would
        // otherwise count as nothing new.
        UpdatePosition(true);
        // The slots moved: each element's home is where its slot now is.
        for (const engine::Ref<DragDropElementUIBehaviour>& element : m_Elements) {
            if (element) {
                element->ResetDefaultPosition(true);
            }
        }
        // The event goes out once the menu stands over its object. pressNameId follows after it,
        // so a listener still reads that as empty.
        m_Press = opening.target;
        OnPressChanged.Emit();
        pressNameId = opening.pressNameId;
        if (isPanelShown) {
            // A title from the row wins over the localized name of pressNameId; with neither, the
            // title already in the panel stays.
            if (opening.title) {
                panel.titleString = *opening.title;
            } else if (pressNameId) {
                panel.titleString = LocalizationManager::GetTextByNameId(*pressNameId, false);
            }
            SetShown(multiProductionPanel, panel.isMultiProduction);
            OnUpdatePosition(panel.titleString, panel.desc, true, panel.isSpeedup, panel.isSpeedupAdActive,
                             panel.isTimerWithoutSpeedup, panel.isTimer2Remove, panel.isProduction,
                             panel.multiProductionCount);
            if (engine::Text* title = speedupTitleText.Get()) {
                title->SetText(panel.titleString);
            }
            if (engine::Text* desc = speedupDescText.Get()) {
                desc->SetText(panel.desc);
            }
            // The second pass lays the panel out once its texts have their
            // sizes; it reads this opening's record, and runs on this menu,
            // so it never outlives it.
            const Panel record = panel;
            engine::Ref<RadialUIBehaviour> self(this);
            StartRoutine(MainManager::DelayedInvoke(
                [self, record] {
                    RadialUIBehaviour* menu = self.Get();
                    if (menu == nullptr) {
                        return;
                    }
                    menu->OnUpdatePosition(record.titleString, record.desc, false, record.isSpeedup,
                                           record.isSpeedupAdActive, record.isTimerWithoutSpeedup,
                                           record.isTimer2Remove, record.isProduction, record.multiProductionCount);
                    // Forced for multi-production because Finish has by then parked that panel off
                    // screen, and the object itself need not have moved. Other panels are placed
                    // again only if the object or its screen point changed.
                    menu->UpdatePosition(record.isMultiProduction);
                },
                1));
        }
    }
    Finish(opening);
}

// Reads the stored panel, items and flags, so click must have set them first. It runs for closing
// clicks too, where the emptied record hides the parts.
void RadialUIBehaviour::Finish(const Opening& opening) {
    const bool shown = opening.open;
    // The second timer keeps updates going only together with a production or a multi-production
    // count of at least 1; a speed-up or the plain timer does so by itself. A panel with the
    // second timer, no production and a count of 0 therefore stops them.
    isStopUpdate = !panel.isSpeedup && !panel.isTimerWithoutSpeedup &&
                   (!panel.isTimer2Remove || (!panel.isProduction && panel.multiProductionCount < 1));
    SetShown(speedupDescText, !panel.desc.empty());
    ShowObject(&gameObject(), shown);
    // The video panels are just hidden on closing; an opening leaves them as they are.
    if (!shown) {
        SetShown(videoLoadingPanelGO, false);
        SetShown(videoBlockingPanelGO, false);
    }
    UpdateTreeShield(m_Press.Get());
    UpdateFieldSelection(m_Press.Get(), pressNameId);
    SetShown(topBackground, !items.empty());
    SetShown(speedupPanel, isPanelShown);
    SetShown(speedupButton, panel.isSpeedup);
    SetShown(speedupAdButton, panel.isSpeedupAdActive);
    SetShown(timerText, panel.isTimerWithoutSpeedup);
    SetShown(timer2Text, panel.isTimer2Remove);
    SetShown(productionPanel, panel.isProduction);
    // The help button or any item brings up the raycast background; a panel alone does not.
    SetShown(raycastBackground, isHelpButtonShown || !items.empty());
    UpdateSpeedupPanel();
    if (panel.isMultiProduction) {
        if (engine::RectTransform* p = speedupPanel.Get()) {
            // Keeps the panel out of sight until its second layout pass, whose forced
            // UpdatePosition brings it back under the object.
            p->SetPosition(engine::Vector3{-5000.0f, -5000.0f, 0.0f});
        }
    }
    if (const UIManager* ui = UIManager::Singleton()) {
        if (HintUIBehaviour* hint = ui->hintUI.Get()) {
            hint->Deactivate();
        }
    }
}

void RadialUIBehaviour::ShowObject(engine::GameObject* object, bool show) {
    // Does nothing when the state already fits, so click and Finish can both ask for the same one.
    if (object != nullptr && object->activeSelf() != show) {
        object->SetActive(show);
    }
}

// The per-frame step places the menu over its object too.
void RadialUIBehaviour::Update() { UpdateSpeedupPanel(); }

void RadialUIBehaviour::OnDestroy() {
    // A menu destroyed while open sends one last event, before its own subscriptions are dropped.
    if (m_Press) {
        OnPressChanged.Emit();
    }
    subscriptions_.clear();
}

// Gives the world bounds of the polygon collider or, without one, of the sprite, counting inactive
// children as well. On false, bounds is left untouched.
bool RadialUIBehaviour::BoundsOf(engine::GameObject& object, engine::Bounds& bounds) {
    // A tapped kind object has its picture beside it, under the map object's root.
    engine::GameObject* owner = &object;
    // Goes one level up only when the object has neither shape and its parent is a map object's
    // root; any other parent might offer the picture of an unrelated neighbour.
    if (object.GetComponentInChildren<engine::PolygonCollider2D>(true) == nullptr &&
        object.GetComponentInChildren<engine::SpriteRenderer>(true) == nullptr && object.parent() != nullptr &&
        object.parent()->GetComponent<BaseMapObjectBehaviour>() != nullptr) {
        owner = object.parent();
    }
    if (const auto* collider = owner->GetComponentInChildren<engine::PolygonCollider2D>(true)) {
        bounds = collider->bounds();
        return true;
    }
    if (const auto* sprite = owner->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        bounds = sprite->bounds();
        return true;
    }
    return false;
}

// Finds the point for the menu and the one for the panel below, in world units. Both are set even
// without bounds, from the object's position, so callers can ignore the result. Bounds centred at
// y 2 with a height of 3 give a top of 3.5 and an anchor of -0.3.
bool RadialUIBehaviour::AnchorPoints(engine::GameObject& object, engine::Vector3& top, engine::Vector3& anchor) {
    engine::Bounds bounds;
    if (!BoundsOf(object, bounds)) {
        const engine::Vector3 at = engine::Transform::Of(object)->position();
        top = at;
        anchor = at - engine::Vector3{0.0f, 0.8f, 0.0f};
        return false;
    }
    const float half = bounds.size.y * 0.5f;
    top = bounds.center + engine::Vector3{0.0f, half, 0.0f};
    // The panel hangs a little below the object's lowest point.
    anchor = bounds.center - engine::Vector3{0.0f, half + 0.8f, 0.0f};
    return true;
}

// Moves the menu, the speed-up panel and the drop area to the object in m_RealPress. isForce
// overrides the test for an unchanged screen point, but not the one for the main tutorial.
void RadialUIBehaviour::UpdatePosition(bool isForce) {
    engine::GameObject* object = m_RealPress.Get();
    if (object == nullptr) {
        return;
    }
    CameraManager* cameraManager = CameraManager::Singleton();
    engine::Camera* camera = cameraManager != nullptr ? cameraManager->camera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(engine::Transform::Of(*object)->position());
    // The object must match as well as the point, since two objects can project to the same place.
    const bool same = lastBaseMapObjectBehaviour.Get() == object;
    if (!isForce && same && screen == lastBaseMapObjectBehaviourUIPosition) {
        return;
    }
    if (same && IsMainTutorial()) {
        return;
    }
    lastBaseMapObjectBehaviour = object;
    // Stores the plain projection without the offsets added below, because the next call compares
    // against that same value.
    lastBaseMapObjectBehaviourUIPosition = screen;
    engine::Vector3 top;
    engine::Vector3 anchor;
    AnchorPoints(*object, top, anchor);
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    // The pressed object may be the mine itself or its parent. Its offsets are in world units and
    // so are added before the projection, unlike the fishing offsets, which are added to screen
    // points.
    if (const OutmapMineBehaviour* mine = manager != nullptr ? manager->mine.Get() : nullptr;
        mine != nullptr && (&mine->gameObject() == object || mine->gameObject().parent() == object)) {
        top = top + mine->radialOffsetTop;
        anchor = anchor + mine->radialOffsetSpeedup;
    }
    engine::Vector3 menuOffset{};
    engine::Vector3 panelOffset{};
    float dropY = 0.0f;
    if (object->GetComponentInChildren<FishingSpotBehaviour>(true) != nullptr) {
        // Cancels the 0.8 gap from AnchorPoints, so the panel's distance from a fishing spot comes
        // from the screen offset alone.
        anchor.y += 0.8f;
        menuOffset = {0.0f, 30.0f, 0.0f};
        panelOffset = {0.0f, -45.0f, 0.0f};
        dropY = 40.0f;
    }
    engine::Transform::Of(gameObject())->SetPosition(camera->WorldToScreenPoint(top) + menuOffset);
    if (engine::RectTransform* p = speedupPanel.Get()) {
        p->SetPosition(camera->WorldToScreenPoint(anchor) + panelOffset);
    }
    if (engine::RectTransform* drop = dropArea.Get()) {
        // Only the height is replaced; the horizontal place stays as it was set.
        drop->SetAnchoredPosition(engine::Vector2{drop->anchoredPosition().x, dropY});
        // From the object's top down over the whole object as the screen shows it.
        const UIManager* ui = UIManager::Singleton();
        const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
        // Screen pixels are divided by this to get canvas units: 300 pixels at a scale of 1.5
        // become 200. Without a usable canvas, 1 keeps the division defined.
        const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
        engine::Bounds bounds;
        // An object without collider or sprite leaves the drop area at its former size.
        if (BoundsOf(*object, bounds)) {
            const engine::Vector3 low = camera->WorldToScreenPoint(bounds.min());
            const engine::Vector3 high = camera->WorldToScreenPoint(bounds.max());
            drop->SetSizeDelta(engine::Vector2{std::abs(high.x - low.x) / scale, std::abs(high.y - low.y) / scale});
        }
    }
}

// Starts a camera move when the panel under the target would cross the right or the lower screen
// edge. click calls it while m_Press is still empty, and the menu is placed afterwards.
void RadialUIBehaviour::FitPanelOnScreen(engine::GameObject& target) {
    CameraManager* cameraManager = CameraManager::Singleton();
    engine::Camera* camera = cameraManager != nullptr ? cameraManager->camera() : nullptr;
    const UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    const engine::RectTransform* canvasRect = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    // The scale factor is divided by below, so zero or less ends the call without a move.
    if (camera == nullptr || canvas == nullptr || canvasRect == nullptr || canvas->scaleFactor() <= 0.0f) {
        return;
    }
    engine::Vector3 top;
    engine::Vector3 anchor;
    AnchorPoints(target, top, anchor);
    const engine::Vector3 s = camera->WorldToScreenPoint(anchor) * (1.0f / canvas->scaleFactor());
    const float width = canvasRect->size().x;
    // The panel is given 225 units to the right of its anchor and 85 below it. On a canvas 1280
    // wide, an anchor at x 1100 and y 60 gives a dx of 45 and a dy of -25.
    const float dx = s.x + 225.0f > width ? s.x + 225.0f - width : 0.0f;
    const float dy = s.y - 85.0f < 0.0f ? s.y - 85.0f : 0.0f;
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    // Subtracting two converted points cancels the camera's own position and leaves a pure shift.
    // Moving the camera right and down slides the target left and up on the screen.
    const engine::Vector3 shift =
        camera->ScreenToWorldPoint(engine::Vector3{dx, dy, 0.0f}) - camera->ScreenToWorldPoint(engine::Vector3{});
    cameraManager->StartMove(cameraManager->position() + shift, {}, 0.0f, 0.0f, 1.0f, false, -1.0f, 1.0f);
}

