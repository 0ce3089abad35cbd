/*
 * Takes taps away from the game's UI and map during a tutorial, and hands them back to chosen
 * targets. The lock and the pointer each keep lists in state.scene.lists: the lock lists what it
 * switched off, the pointer what it switched on. Having a graphics list at all is what marks the
 * controls as locked, and the two collider lists are created and dropped together with it.
 * Unlocking walks the lock's lists and switches their entries on, while HideArrow walks the
 * pointer's lists and switches theirs off. The remaining methods edit these lists for objects that
 * appear, go or change role in the meantime, so a component missing from a list is left as it is
 * when that list is played back.
 */
#include "src/features/tutorial/TutorialManager.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

template <typename T>
using RefList = std::vector<engine::Ref<T>>;

// Compares by address over the whole list, so a lookup costs linear time. An entry whose component
// is gone yields null and matches no live item.
template <typename T>
bool Listed(const RefList<T>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

// Drops each matching entry, duplicates included, and keeps the order of the rest. An item that is
// not in the list changes nothing.
template <typename T>
void Unlist(RefList<T>& list, const T* item) {
    std::erase_if(list, [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

// What stays tappable under any lock: the way out of a lost connection.
// With `withWindows`, also the active graphics of the save choice and of the
// sign-out question, which the lock itself leaves alone.
std::unordered_set<const engine::Graphic*> ExemptGraphics(bool withWindows) {
    std::unordered_set<const engine::Graphic*> exempt;
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return exempt;
    }
    if (NoInternetUIBehaviour* noInternet = ui->noInternetUI.Get()) {
        if (engine::Image* shadow = noInternet->shadowBackground.Get()) {
            exempt.insert(shadow);
        }
        if (engine::Button* again = noInternet->tryAgainButton.Get()) {
            // The button's target graphic is what receives the tap, so that graphic is exempted
            // and not the button itself.
            if (engine::Graphic* graphic = again->targetGraphic()) {
                exempt.insert(graphic);
            }
        }
    }
    // controlsOn passes true, so a lock skips these two windows. SetDisabledGraphic passes false
    // and can therefore still switch their graphics off on request.
    if (withWindows) {
        for (BaseUIBehaviour* window : {ui->selectSaveUI.Get(), ui->logoutGPGSandFBUI.Get()}) {
            if (window != nullptr) {
                for (engine::Graphic* graphic : window->gameObject().GetComponentsInChildren<engine::Graphic>(false)) {
                    exempt.insert(graphic);
                }
            }
        }
    }
    return exempt;
}

// The objects whose map colliders the lock switches off: the map objects
// manager with the parents it makes the farm's objects under, the trade
// islands and the sanctuary.
std::vector<engine::GameObject*> MapRoots(bool withIslands) {
    std::vector<engine::GameObject*> roots;
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        roots.push_back(&manager->gameObject());
        for (engine::GameObject* parent :
             {manager->player_objects.Get(), manager->static_objects.Get(), manager->temp_objects.Get()}) {
            // A parent may be unset or be the manager's own object, which is already in the list.
            // A parent nested under another root can still be walked twice; that does no harm,
            // because the second walk finds the colliders already off and does not list them
            // again.
            if (parent != nullptr && parent != &manager->gameObject()) {
                roots.push_back(parent);
            }
        }
    }
    // The lock asks for the islands and the sanctuary when it handles polygon colliders and leaves
    // them out for box colliders, so box colliders there keep answering.
    if (withIslands) {
        if (auto* islands = engine::SceneManager::FindObjectOfType<IslandContainerBehaviour>(true)) {
            roots.push_back(&islands->gameObject());
        }
        if (SanctuaryManager* sanctuary = SanctuaryManager::Singleton()) {
            roots.push_back(&sanctuary->gameObject());
        }
    }
    return roots;
}

// A "TapArea" of an object on grass stays as it is when the pointer shows the
// object: grass around it must not start answering.
bool IsTapAreaOnGrass(const engine::BoxCollider2D& collider) {
    // The map object is searched for from two levels above the collider. A collider with another
    // name, or without a grandparent, counts as not on grass and is switched on by the pointer as
    // usual.
    if (collider.gameObject().name() != "TapArea") {
        return false;
    }
    engine::GameObject* parent = collider.gameObject().parent();
    engine::GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
    if (grandparent == nullptr) {
        return false;
    }
    const MapObjectBehaviour* object = grandparent->GetComponentInChildren<MapObjectBehaviour>(true);
    return object != nullptr && MapObjectsManager::IsOnGrass(object->bottomIndexes());
}

// Looked up on each call, because the HUD may be absent. Callers treat null as having no pointer
// to draw and still do their work on graphics and colliders.
TutorialArrowUIBehaviour* Arrow() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    return hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
}

}  // namespace

// --- the control lock --------------------------------------------------------------

bool TutorialManager::IsControlsLocked() { return state.scene.lists.m_GraphicsEnabled.has_value(); }

// With false it switches off what answers now and records it; with true it replays the record.
// Components that were already off when the lock came are not listed, so unlocking does not wake
// them.
void TutorialManager::controlsOn(bool value) {
    Lists& l = state.scene.lists;
    if (value) {
        // Unlocking while not locked changes nothing, and this check also covers the two collider
        // lists dereferenced below, since all three exist together.
        if (!l.m_GraphicsEnabled) {
            return;
        }
        for (const auto& graphic : *l.m_GraphicsEnabled) {
            // A component may have been destroyed during the lock; its entry then gives null and
            // is skipped.
            if (engine::Graphic* g = graphic.Get()) {
                g->SetRaycastTarget(true);
            }
        }
        for (const auto& collider : *l.m_CollidersEnabled) {
            if (engine::PolygonCollider2D* c = collider.Get()) {
                c->SetEnabled(true);
            }
        }
        for (const auto& collider : *l.m_BoxCollidersEnabled) {
            if (engine::BoxCollider2D* c = collider.Get()) {
                c->SetEnabled(true);
            }
        }
        // Dropping the lists, not merely emptying them, is what makes IsControlsLocked answer
        // false. A lock that found nothing to switch off still counts as a lock.
        l.m_GraphicsEnabled.reset();
        l.m_CollidersEnabled.reset();
        l.m_BoxCollidersEnabled.reset();
        // What the pointer switched on was switched off by the lock first: the
        // unlock has given it back, and a later HideArrow must not take it.
        if (l.m_ArrowGraphics) {
            l.m_ArrowGraphics.emplace();
            l.m_ArrowColliders.emplace();
            l.m_ArrowBoxColliders.emplace();
        }
        return;
    }
    // A lock while locked keeps what the first one will give back and adds
    // only what has become tappable since.
    const bool relock = l.m_GraphicsEnabled.has_value();
    if (!relock) {
        l.m_GraphicsEnabled.emplace();
        l.m_CollidersEnabled.emplace();
        l.m_BoxCollidersEnabled.emplace();
    }
    // Gathered once before the walk, so that each graphic costs one hash lookup however many
    // graphics the canvas holds.
    const std::unordered_set<const engine::Graphic*> exempt = ExemptGraphics(true);
    if (UIManager* ui = UIManager::Singleton()) {
        if (engine::Canvas* canvas = ui->canvas.Get()) {
            for (engine::Graphic* g : canvas->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
                // Inactive graphics are walked too: a window that opens during the lock is deaf
                // from its first frame unless a step enables it.
                if (g->raycastTarget() && !exempt.contains(g)) {
                    g->SetRaycastTarget(false);
                    l.m_GraphicsEnabled->emplace_back(g);
                }
            }
        }
    }
    for (engine::GameObject* root : MapRoots(true)) {
        for (engine::PolygonCollider2D* c : root->GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
            if (c->enabled()) {
                c->SetEnabled(false);
                l.m_CollidersEnabled->emplace_back(c);
            }
        }
    }
    // This second walk is separate because it takes the smaller set of roots.
    for (engine::GameObject* root : MapRoots(false)) {
        for (engine::BoxCollider2D* c : root->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
            if (c->enabled()) {
                c->SetEnabled(false);
                l.m_BoxCollidersEnabled->emplace_back(c);
            }
        }
    }
}

// Edits the list without touching the colliders' present state. An object created under the lock
// and kept deaf can be added here, and the unlock will then switch its colliders on. Without a
// lock there is no list and the call does nothing.
void TutorialManager::AddEnabledCollider(engine::GameObject& gameObject) {
    Lists& l = state.scene.lists;
    if (!l.m_CollidersEnabled) {
        return;
    }
    for (engine::PolygonCollider2D* c : gameObject.GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
        if (!Listed(*l.m_CollidersEnabled, c)) {
            l.m_CollidersEnabled->emplace_back(c);
        }
    }
    for (engine::BoxCollider2D* c : gameObject.GetComponentsInChildren<engine::BoxCollider2D>(true)) {
        if (!Listed(*l.m_BoxCollidersEnabled, c)) {
            l.m_BoxCollidersEnabled->emplace_back(c);
        }
    }
}

// Counterpart of AddEnabledCollider: the object's colliders stay as they are now, and the unlock
// will pass them by.
void TutorialManager::RemoveEnabledCollider(engine::GameObject& gameObject) {
    Lists& l = state.scene.lists;
    if (!l.m_CollidersEnabled) {
        return;
    }
    for (engine::PolygonCollider2D* c : gameObject.GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
        Unlist(*l.m_CollidersEnabled, c);
    }
    for (engine::BoxCollider2D* c : gameObject.GetComponentsInChildren<engine::BoxCollider2D>(true)) {
        Unlist(*l.m_BoxCollidersEnabled, c);
    }
}

// Gives the position for a later ChangeCollider, or -1 without a lock, for null or for an unlisted
// collider. The position holds until the list is edited: after removing entry 1, the former entry
// 3 is found at 2.
int TutorialManager::GetColliderIndex(const engine::PolygonCollider2D* collider) {
    const Lists& l = state.scene.lists;
    if (!l.m_CollidersEnabled || collider == nullptr) {
        return -1;
    }
    const auto& list = *l.m_CollidersEnabled;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == collider) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Puts another collider in the same slot, so the unlock switches on the new one in place of the
// old. An index of -1 from GetColliderIndex is out of range and is ignored.
void TutorialManager::ChangeCollider(engine::PolygonCollider2D* collider, int index) {
    Lists& l = state.scene.lists;
    if (!l.m_CollidersEnabled || index < 0 || index >= static_cast<int>(l.m_CollidersEnabled->size())) {
        return;
    }
    (*l.m_CollidersEnabled)[static_cast<std::size_t>(index)] = engine::Ref<engine::PolygonCollider2D>(collider);
}

// Frees part of the UI while the rest stays locked. Graphics that the lock did not switch off are
// skipped, so a purely decorative one does not start catching taps.
void TutorialManager::SetEnabledGraphic(engine::GameObject& gameObject) {
    Lists& l = state.scene.lists;
    if (!l.m_GraphicsEnabled) {
        return;
    }
    for (engine::Graphic* g : gameObject.GetComponentsInChildren<engine::Graphic>(true)) {
        if (Listed(*l.m_GraphicsEnabled, g)) {
            g->SetRaycastTarget(true);
            Unlist(*l.m_GraphicsEnabled, g);
        }
    }
}

// Extends the lock to an object whose graphics became tappable after it began, and records them
// for the unlock.
void TutorialManager::SetDisabledGraphic(engine::GameObject& gameObject) {
    Lists& l = state.scene.lists;
    if (!l.m_GraphicsEnabled) {
        return;
    }
    const std::unordered_set<const engine::Graphic*> exempt = ExemptGraphics(false);
    for (engine::Graphic* g : gameObject.GetComponentsInChildren<engine::Graphic>(true)) {
        // A graphic that is on yet listed was lent to the pointer; it is left alone here, and
        // HideArrow will switch it off.
        if (g->raycastTarget() && !exempt.contains(g) && !Listed(*l.m_GraphicsEnabled, g)) {
            g->SetRaycastTarget(false);
            l.m_GraphicsEnabled->emplace_back(g);
        }
    }
}

// Leaves the graphics in their present state and takes them out of what the unlock gives back.
void TutorialManager::RemoveEnabledGraphic(engine::GameObject& gameObject) {
    Lists& l = state.scene.lists;
    if (!l.m_GraphicsEnabled) {
        return;
    }
    for (engine::Graphic* g : gameObject.GetComponentsInChildren<engine::Graphic>(true)) {
        Unlist(*l.m_GraphicsEnabled, g);
    }
}

// --- the pointer steps --------------------------------------------------------------------
//
// A pointer step remembers only what it switched on, so HideArrow gives back
// exactly the state it found: under the lock the target was deaf and is deaf
// again; without a lock (guidance from the chat) nothing that answered before
// stops answering.

void TutorialManager::ShowArrowUI(engine::RectTransform* target, Side side, Pointer pointer) {
    // Comes first for two reasons: it undoes the previous pointer step, and it leaves the three
    // pointer lists existing and empty, which the code below relies on when it adds to them.
    HideArrow();
    // A null target therefore ends the previous pointer and shows no new one.
    if (target == nullptr) {
        return;
    }
    Lists& l = state.scene.lists;
    for (engine::Graphic* g : target->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        // A graphic that already answers is not listed, otherwise HideArrow would make it deaf.
        if (!g->raycastTarget()) {
            g->SetRaycastTarget(true);
            l.m_ArrowGraphics->emplace_back(g);
        }
    }
    if (TutorialArrowUIBehaviour* arrow = Arrow()) {
        arrow->ShowUI(&target->gameObject(), side, TutorialArrowUIBehaviour::kEndless, pointer, 0.05f);
    }
}

void TutorialManager::ShowArrowMap(engine::GameObject* target, Side side, bool center, float delay,
                                   bool isCollidersFromParentTransform) {
    HideArrow();
    if (target == nullptr) {
        return;
    }
    Lists& l = state.scene.lists;
    for (engine::PolygonCollider2D* c : target->GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
        if (!c->enabled()) {
            c->SetEnabled(true);
            l.m_ArrowColliders->emplace_back(c);
        }
    }
    // With the flag set, box colliders are sought from the parent down, so those beside the target
    // are included. Polygon colliders are taken from the target itself in either case.
    engine::GameObject* boxes =
        isCollidersFromParentTransform && target->parent() != nullptr ? target->parent() : target;
    for (engine::BoxCollider2D* c : boxes->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
        if (!c->enabled() && !IsTapAreaOnGrass(*c)) {
            c->SetEnabled(true);
            l.m_ArrowBoxColliders->emplace_back(c);
        }
    }
    if (TutorialArrowUIBehaviour* arrow = Arrow()) {
        arrow->ShowMap(target, side, center, TutorialArrowUIBehaviour::kEndless, Pointer::Arrow, delay);
    }
}

void TutorialManager::ShowArrowMap(engine::GameObject* target, float delay, bool isCollidersFromParentTransform) {
    ShowArrowMap(target, Side::Top, false, delay, isCollidersFromParentTransform);
}

// Can be called at any time, also before a first pointer step or twice in a row: the second call
// finds empty lists.
void TutorialManager::HideArrow() {
    Lists& l = state.scene.lists;
    if (l.m_ArrowGraphics) {
        for (const auto& graphic : *l.m_ArrowGraphics) {
            if (engine::Graphic* g = graphic.Get()) {
                g->SetRaycastTarget(false);
            }
        }
        for (const auto& collider : *l.m_ArrowColliders) {
            if (engine::PolygonCollider2D* c = collider.Get()) {
                c->SetEnabled(false);
            }
        }
        for (const auto& collider : *l.m_ArrowBoxColliders) {
            if (engine::BoxCollider2D* c = collider.Get()) {
                c->SetEnabled(false);
            }
        }
    }
    // Emptied after the replay, so that a later call does not switch the same components off again
    // once something else has enabled them.
    l.m_ArrowGraphics.emplace();
    l.m_ArrowColliders.emplace();
    l.m_ArrowBoxColliders.emplace();
    if (TutorialArrowUIBehaviour* arrow = Arrow()) {
        arrow->Hide();
    }
}

// Graphics taken out here keep answering after the pointer leaves, since HideArrow no longer knows
// them.
void TutorialManager::RemoveArrowGraphic(engine::GameObject& gameObject) {
    Lists& l = state.scene.lists;
    if (!l.m_ArrowGraphics) {
        return;
    }
    for (engine::Graphic* g : gameObject.GetComponentsInChildren<engine::Graphic>(true)) {
        Unlist(*l.m_ArrowGraphics, g);
    }
}

// The same for both kinds of collider: they stay on when the pointer goes.
void TutorialManager::RemoveArrowCollider(engine::GameObject& gameObject) {
    Lists& l = state.scene.lists;
    if (l.m_ArrowColliders) {
        for (engine::PolygonCollider2D* c : gameObject.GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
            Unlist(*l.m_ArrowColliders, c);
        }
    }
    if (l.m_ArrowBoxColliders) {
        for (engine::BoxCollider2D* c : gameObject.GetComponentsInChildren<engine::BoxCollider2D>(true)) {
            Unlist(*l.m_ArrowBoxColliders, c);
        }
    }
}
