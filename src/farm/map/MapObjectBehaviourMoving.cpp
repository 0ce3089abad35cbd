// The object's side of a move: it follows the pointer tile by tile, tells
// whether the spot is free, lifts and drops itself, and when the move ends
// re-marks its tiles, raises the game's events and sends the move.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"

using engine::Vector2Int;
using engine::Vector3;

// Picks the object up or puts it down. Calling it again with the same value repeats the tile,
// layer and shadow work but does not restart the animation, because that part depends on
// `changed`.
void MapObjectBehaviour::Moving(bool value) {
    const bool changed = value != m_Moving;
    m_Moving = value;
    const std::string nameType = baseMapObjectBehaviour ? baseMapObjectBehaviour->name_type() : std::string{};
    if (value) {
        // The carry begins on the object's own tiles. This has to come before the lift starts:
        // once isStartMoving is set, moveBottomIndexes would just remember the value and skip the
        // free check.
        moveBottomIndexes(m_BottomIndexes);
        // The sort re-checks the fences: a carried one joins nothing.
        MapObjectsManager::Sort(*this);
        // A bought object is not registered yet and goes without a lift.
        if (changed && baseMapObjectBehaviour && baseMapObjectBehaviour->map_id != 0) {
            StartMovingAnimation(false);
        }
    } else {
        // The last tile the object was carried to becomes its own tile. MovingCancel relies on
        // this and puts the old tile into m_MoveBottomIndexes beforehand.
        bottomIndexes(m_MoveBottomIndexes);
        if (changed) {
            StartMovingAnimation(true);
        }
    }
    if (shadow) {
        shadow->gameObject().SetActive(!value);
    }
    selected(value);
    UpdateHideOnMove();
    OnMovingAction.Emit(value);
}

void MapObjectBehaviour::MovingStart() {
    Moving(true);
    // Kept so that MovingEnd can tell a turn from a plain move.
    m_MoveRotation = isRotated();
}

void MapObjectBehaviour::MovingEnd(bool isAuto, bool mute) {
    // This has to run first: it hands the carried tile to bottomIndexes, and the events and the
    // request below read m_BottomIndexes. With isAuto both are skipped, while mute affects just
    // the sound.
    Moving(false);
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (!isAuto && base != nullptr) {
        const bool turned = isRotated() != m_MoveRotation;
        if (MainManager* main = MainManager::Singleton()) {
            // One event is raised per move. An object that was both shifted and turned raises
            // OnRotated, which carries the new tile as well.
            if (!turned) {
                main->OnMoved.Emit(base->map_id, m_BottomIndexes.x, m_BottomIndexes.y);
            } else {
                main->OnRotated.Emit(base->map_id, m_BottomIndexes.x, m_BottomIndexes.y, isRotated());
            }
        }
        const engine::GameObject& root = base->gameObject();
        WWWManager::Singleton().Move(
            WWWManager::BuyMapObject{base->map_id, base->name_id(), m_BottomIndexes, isRotated(), root.tag()}, turned,
            isRotated());
    }
    m_MoveRotation = isRotated();
    if (!mute && base != nullptr) {
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->PlayOnPlaced(base->name_id());
        }
    }
}

void MapObjectBehaviour::MovingCancel(bool mute) {
    if (m_IsRotation()) {
        isRotated(!isRotated());
    }
    moveBottomIndexes(m_BottomIndexes);
    // A lift still running only remembers pointer updates; the object goes
    // back to its own tiles all the same.
    m_MoveBottomIndexes = m_BottomIndexes;
    // Ending as automatic keeps a cancelled move from raising events or sending a request.
    MovingEnd(true, mute);
}

// Puts the object on a tile and records whether it fits there. While the lift runs, the tile is
// just remembered. After it, updates are ignored until the pointer leaves the remembered tile:
// with (4,7) saved during the lift, another (4,7) does nothing and (5,7) moves the object.
void MapObjectBehaviour::moveBottomIndexes(Vector2Int value) {
    if (isStartMoving) {
        lastSavedMoveBottomIndexes = value;
        return;
    }
    if (isOnMovingAfterAnimation) {
        if (value == lastSavedMoveBottomIndexes) {
            return;
        }
        // No tile was reported during the lift, so the first one after it becomes the tile to
        // leave and does not move the object.
        if (lastSavedMoveBottomIndexes == defaultSavedMoveBottomIndexes) {
            lastSavedMoveBottomIndexes = value;
            return;
        }
        // The remembered tile is given up here, so the pointer can later come back to it and be
        // followed.
        lastSavedMoveBottomIndexes = defaultSavedMoveBottomIndexesAfterStart;
    }
    const Vector3 position = TerrainManager::GetTile(value).position;
    engine::GameObject* root = baseMapObjectBehaviour ? &baseMapObjectBehaviour->gameObject() : nullptr;
    // With isNoParentPosition set, or without a base object, this component's own transform is
    // moved; otherwise the base object's root is.
    if (isNoParentPosition || root == nullptr) {
        transform().SetPosition(position);
    } else {
        engine::Transform::Of(*root)->SetPosition(position);
    }
    const std::uint64_t map_id = baseMapObjectBehaviour ? baseMapObjectBehaviour->map_id : 0;
    const std::string nameType = baseMapObjectBehaviour ? baseMapObjectBehaviour->name_type() : std::string{};
    bool free = false;
    // The fence branch can use the base object without a test, because nameType is empty when
    // there is none.
    if (nameType == "fence") {
        free = TerrainManager::IsEmptyOrOwn_ForFences(value, m_Size, baseMapObjectBehaviour->name_id(), map_id);
    } else if (nameType == "decorationtile") {
        free = TerrainManager::IsEmptyOrOwn_ForDecorationTile(value, m_Size, map_id);
    } else {
        free = TerrainManager::IsEmptyOrOwn(value, m_Size, map_id);
    }
    canBeMoved(free);
    // Stored before the manager is called, so the perimeter update sees the new tile and the new
    // m_CanBeMoved.
    m_MoveBottomIndexes = value;
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->UpdateMovingPerimeterColorAndPosition(this);
    }
}

void MapObjectBehaviour::moveWorldPosition(Vector3 position) {
    moveBottomIndexes(TerrainManager::GetBottomIndexesClamp(
        position, engine::Vector2{static_cast<float>(m_Size.x), static_cast<float>(m_Size.y)}));
}

// Repeats the check for the tile the object is already carried over. It passes the same gate as a
// pointer update, so during a lift it just stores the tile.
void MapObjectBehaviour::ForceUpdateCanBeMoved() { moveBottomIndexes(m_MoveBottomIndexes); }

void MapObjectBehaviour::canBeMoved(bool value) {
    selectionColor = value ? SELECTION_COLOR_MOVABLE : SELECTION_COLOR_UNMOVABLE;
    if (selection) {
        selection->SetColor(selectionColor);
    }
    m_CanBeMoved = value;
}

void MapObjectBehaviour::hideOnMove(engine::SpriteRenderer* renderer) {
    m_HideOnMove = renderer;
    // Applied at once, so a renderer handed over in the middle of a move is hidden right away.
    UpdateHideOnMove();
}

void MapObjectBehaviour::UpdateHideOnMove() {
    if (engine::SpriteRenderer* hidden = m_HideOnMove.Get()) {
        hidden->SetEnabled(!m_Moving);
    }
}

// --- lift and drop -------------------------------------------------------------

void MapObjectBehaviour::StartMovingAnimation(bool isDrop) {
    // A drop forgets what the last lift remembered; otherwise the next carry would compare its
    // first updates with an old tile.
    if (isDrop) {
        isOnMovingAfterAnimation = false;
        lastSavedMoveBottomIndexes = defaultSavedMoveBottomIndexes;
    }
    // One animation runs at a time. A stopped one does not reach its closing steps, so the new one
    // has to set isStartMoving and the time itself.
    if (m_AnimateMoving_Coroutine.IsValid()) {
        StopRoutine(m_AnimateMoving_Coroutine);
        m_AnimateMoving_Coroutine = {};
    }
    m_AnimateMoving_Coroutine = StartRoutine(AnimateMoving(isDrop));
}

engine::Routine MapObjectBehaviour::AnimateMoving(bool isDrop) {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    const float duration = manager != nullptr ? manager->startMovingTime : 0.2f;
    const engine::AnimationCurve* curveX = nullptr;
    const engine::AnimationCurve* curveY = nullptr;
    if (manager != nullptr) {
        curveX = manager->startMovingEasingX ? &*manager->startMovingEasingX : nullptr;
        curveY = manager->startMovingEasingY ? &*manager->startMovingEasingY : nullptr;
    }
    // A drop uses the same two curves with the axes exchanged.
    if (isDrop) {
        std::swap(curveX, curveY);
    }
    // The curves are copied: the registry may go while the object still lands.
    const std::optional<engine::AnimationCurve> easingX =
        curveX != nullptr ? std::optional<engine::AnimationCurve>(*curveX) : std::nullopt;
    const std::optional<engine::AnimationCurve> easingY =
        curveY != nullptr ? std::optional<engine::AnimationCurve>(*curveY) : std::nullopt;
    float t = 0.f;
    isStartMoving = true;
    m_AnimationMovingAnimatedTime = 0.f;
    while (true) {
        // A duration of zero or less finishes in the first step. With 0.2 seconds and frames of
        // 0.05, each step adds 0.25 and t reaches 1 on the fourth.
        const float step = duration > 0.f ? static_cast<float>(engine::Time::deltaTime()) / duration : 1.f;
        t = std::min(t + step, 1.f);
        m_AnimationMovingAnimatedTime = t;
        const float xFactor = easingX ? easingX->Evaluate(t) : t;
        const float yFactor = easingY ? easingY->Evaluate(t) : t;
        transform().SetLocalScale(Vector3{xFactor * localScale, yFactor * localScale, 0.f});
        if (t >= 1.f) {
            // The routine drops its own handle, so a later StartMovingAnimation does not stop one
            // that has finished. The scale is set outright because a curve need not end at exactly
            // 1.
            m_AnimateMoving_Coroutine = {};
            transform().SetLocalScale(Vector3{localScale, localScale, 0.f});
            isStartMoving = false;
            m_AnimationMovingAnimatedTime = 1.f;
            // True after a lift and false after a drop, so moveBottomIndexes filters updates just
            // while the object is carried.
            isOnMovingAfterAnimation = m_Moving;
            co_return;
        }
        co_await engine::NextFrame();
    }
}
