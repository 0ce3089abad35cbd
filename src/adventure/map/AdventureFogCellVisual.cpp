// The fog's pictures: one sprite object over one, two or four fog cells,
// faded in when made, half lifted on the fog's edge, shrunk where something
// that must stay seen stands just behind it, nudged off fences and height
// steps, and faded out when its cells clear.
//
// A picture's fades and shrinks are routines of the manager: they hold the
// picture alive while they run, reach its object through a Ref (nothing is
// done once the object is gone) and stop with the manager and its scene.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureFogLook.h"
#include "src/adventure/map/AdventureSectorManager.h"

namespace Adventures {

namespace {

using CellMech = AdventureSectorManager::CellMech;
using CellVisual = AdventureSectorManager::CellVisual;
using SpritePtr = AdventureSectorManager::SpritePtr;

constexpr float kNudge = 0.1f;
// A glide ends this close to its target and snaps onto it.
constexpr float kMoveCloseEnough = 0.1f;

// A coordinate as the default decimal form writes it: 1.5, -0.25, 3.
std::string Decimal(float v) {
    if (v == 0.f) {
        return "0";  // never "-0"
    }
    std::string text = std::to_string(v);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

const std::string& NameOf(const SpritePtr& sprite) {
    static const std::string none;
    return sprite ? sprite->name : none;
}

SpritePtr PickOne(const std::vector<SpritePtr>& sprites) {
    if (sprites.empty()) {
        return nullptr;
    }
    return sprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))];
}

// A one-cell picture's sprite: one its neighbours' pictures do not wear, so
// the fog does not show the same puff twice side by side.
SpritePtr PickSingle(const std::vector<SpritePtr>& sprites, CellMech& cell) {
    std::vector<std::string> taken;
    for (CellMech* neighbour : cell.GetNeighbours()) {
        if (neighbour != nullptr && neighbour->cellOver && neighbour->cellOver->fogSprite) {
            taken.push_back(NameOf(neighbour->cellOver->fogSprite));
        }
    }
    std::vector<SpritePtr> free;
    for (const SpritePtr& sprite : sprites) {
        if (std::find(taken.begin(), taken.end(), NameOf(sprite)) == taken.end()) {
            free.push_back(sprite);
        }
    }
    return PickOne(free.empty() ? sprites : free);
}

bool IsOccupied(const CellMech* cell) { return !cell->IsEmpty(); }

bool ClearedAndOccupied(const CellMech* cell) { return cell != nullptr && !cell->isFog && IsOccupied(cell); }

bool EdgeAndOccupied(const CellMech* cell) { return cell != nullptr && cell->isEdge && IsOccupied(cell); }

const CellMech* Step(const CellMech* from, int direction) {
    return from != nullptr ? const_cast<CellMech*>(from)->GetNeighbours()[direction] : nullptr;
}

void Move(engine::GameObject* object, float dx, float dy) {
    engine::Transform* transform = engine::Transform::Of(*object);
    const engine::Vector3 p = transform->position();
    transform->SetPosition({p.x + dx, p.y + dy, p.z});
}

void Stop(AdventureSectorManager& manager, AdventureSectorManager::RoutineTable& table, const CellVisual* picture) {
    if (auto it = table.find(picture); it != table.end()) {
        manager.StopRoutine(it->second);
        table.erase(it);
    }
}

// The picture's object, from the scene's fog template when it has one.
engine::GameObject* MakeObject(AdventureSectorManager& manager, engine::Vector3 at) {
    engine::GameObject* object = nullptr;
    if (manager.fogTemplate) {
        object = engine::ObjectTemplateBuilder::Build(*manager.fogTemplate, &manager.gameObject()).root;
    }
    if (object == nullptr) {
        // Without a template (AdventureFogLook::Fill says so once) a plain
        // sprite object stands in, drawn where the template would draw it.
        object = manager.gameObject().CreateChild("fog");
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingLayerName(std::string(AdventureFogLook::kSortingLayer));
        renderer->SetSortingOrder(AdventureFogLook::kSortingOrder);
    }
    object->SetName(Decimal(at.x) + ":" + Decimal(at.y));
    engine::Transform* transform = engine::Transform::Of(*object);
    transform->SetPosition(at);
    return object;
}

// Where the picture's delays are measured to: its first cell, wherever a
// nudge has moved its object.
engine::Vector3 AnchorOf(const CellVisual& picture) {
    if (!picture.cellsInside.empty() && picture.cellsInside.front() != nullptr) {
        return picture.cellsInside.front()->position;
    }
    return picture.GetPosition();
}

}  // namespace

AdventureSectorManager::CellVisual::CellVisual(AdventureSectorManager& owner, CellList cells)
    : cellsInside(std::move(cells)), manager(&owner) {}

std::shared_ptr<AdventureSectorManager::CellVisual> AdventureSectorManager::CellVisual::Create(
    AdventureSectorManager& owner, CellList cells) {
    auto visual = std::make_shared<CellVisual>(owner, std::move(cells));
    visual->lastAlpha = 1.f;
    for (CellMech* cell : visual->cellsInside) {
        if (cell != nullptr) {
            cell->cellOver = visual;
        }
    }
    const engine::Vector3 at =
        !visual->cellsInside.empty() && visual->cellsInside.front() != nullptr ? visual->cellsInside.front()->position
                                                                                : engine::Vector3{};
    engine::GameObject* object = MakeObject(owner, at);
    visual->fogObject = object;
    auto* renderer = object->GetComponentInChildren<engine::SpriteRenderer>(true);
    visual->spriteRenderer = renderer;
    engine::Transform::Of(*object)->SetLocalScale(owner.scaleFull);

    switch (visual->cellsInside.size()) {
        case 4: visual->fogSprite = PickOne(owner.fogSprites2x2); break;
        case 2: visual->fogSprite = PickOne(owner.fogSprites2x1); break;
        case 1: visual->fogSprite = PickSingle(owner.fogSprites1x1, *visual->cellsInside.front()); break;
        default: engine::Log::Error("Something went wrong on CellVisual creation!"); break;
    }
    if (renderer != nullptr && visual->fogSprite) {
        renderer->SetSprite(visual->fogSprite);
    }
    if (owner.initialized) {
        if (renderer != nullptr) {
            renderer->SetAlpha(0.f);
        }
        visual->SetAlpha(1.f);
    }
    visual->UpdateStatus();
    return visual;
}

void AdventureSectorManager::CellVisual::UpdateStatus() {
    if (!spriteRenderer || cellsInside.size() != 1) {
        return;
    }
    CellMech* cell = cellsInside.front();
    if (cell == nullptr || !cell->isFog) {
        return;
    }
    const auto& n = cell->GetNeighbours();
    if (cell->isEdge) {
        SetAlpha(0.75f);
        if (ClearedAndOccupied(n[UpLeft]) || ClearedAndOccupied(n[UpRight])) {
            SetScale(manager->scaleEdge);
        }
    } else {
        SetAlpha(1.f);
        // Two rows up: what stands there is seen over this picture.
        if (EdgeAndOccupied(Step(n[UpLeft], UpRight)) || EdgeAndOccupied(Step(n[UpRight], UpLeft))) {
            SetScale(manager->scaleEdge);
        }
    }
}

void AdventureSectorManager::CellVisual::SetAlpha(float alpha) {
    SetAlpha(alpha, manager->GetDistanceTimeModif(AnchorOf(*this)));
}

void AdventureSectorManager::CellVisual::SetAlpha(float alpha, float delay) {
    engine::GameObject* object = fogObject.Get();
    if (object == nullptr) {
        return;
    }
    lastAlpha = alpha;
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (manager->initialized) {
        const float now = renderer != nullptr ? renderer->color().a : 0.f;
        Register(manager->fadeCoroutines,
                 alpha > now ? FadeInCoroutine(alpha, delay) : FadeOutCoroutine(alpha, delay));
        return;
    }
    if (alpha == 0.f) {
        engine::Object::Destroy(object);
    } else if (renderer != nullptr) {
        renderer->SetAlpha(alpha);
    }
}

void AdventureSectorManager::CellVisual::SetScale(engine::Vector3 scale) {
    SetScale(scale, manager->GetDistanceTimeModif(AnchorOf(*this)));
}

void AdventureSectorManager::CellVisual::SetScale(engine::Vector3 scale, float delay) {
    engine::GameObject* object = fogObject.Get();
    if (object == nullptr) {
        return;
    }
    if (delay != 0.f && manager->initialized) {
        Register(manager->scaleCoroutines, ScaleDownCoroutine(scale, delay));
        return;
    }
    engine::Transform::Of(*object)->SetLocalScale(scale);
}

void AdventureSectorManager::CellVisual::SetPosition(engine::Vector3 position) {
    SetPosition(position, manager->GetDistanceTimeModif(AnchorOf(*this)));
}

void AdventureSectorManager::CellVisual::SetPosition(engine::Vector3 position, float delay) {
    engine::GameObject* object = fogObject.Get();
    if (object == nullptr) {
        return;
    }
    if (manager->initialized) {
        Register(manager->moveCoroutines, MoveCoroutine(position, delay));
        return;
    }
    engine::Transform::Of(*object)->SetPosition(position);
}

void AdventureSectorManager::CellVisual::Register(RoutineTable& table, engine::Routine routine) {
    // One routine of a kind per picture: the new one replaces the running one
    // and goes on from where that one left the picture.
    Stop(*manager, table, this);
    const engine::RoutineHandle handle = manager->StartRoutine(std::move(routine));
    // A routine that ran its course at once has nothing left to stop.
    if (engine::RoutineScheduler::IsRunning(handle)) {
        table[this] = handle;
    }
}

engine::Routine AdventureSectorManager::CellVisual::FadeInCoroutine(float alpha, float delay) {
    // The picture lives as long as its fade, whatever its cells do meanwhile.
    const std::shared_ptr<CellVisual> self = shared_from_this();
    AdventureSectorManager* owner = manager;
    co_await engine::WaitForSeconds(delay);
    while (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        const float now = renderer->color().a;
        if (now >= alpha) {
            break;
        }
        renderer->SetAlpha(std::min(alpha, now + static_cast<float>(engine::Time::deltaTime()) * owner->clearSpeed));
        co_await engine::NextFrame();
    }
    owner->fadeCoroutines.erase(this);
}

engine::Routine AdventureSectorManager::CellVisual::FadeOutCoroutine(float alpha, float delay) {
    const std::shared_ptr<CellVisual> self = shared_from_this();
    AdventureSectorManager* owner = manager;
    co_await engine::WaitForSeconds(delay);
    while (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        const float now = renderer->color().a;
        if (now <= alpha) {
            break;
        }
        renderer->SetAlpha(now - static_cast<float>(engine::Time::deltaTime()) * owner->clearSpeed);
        co_await engine::NextFrame();
    }
    if (alpha == 0.f) {
        if (engine::GameObject* object = fogObject.Get()) {
            engine::Object::Destroy(object);
        }
    }
    owner->fadeCoroutines.erase(this);
}

engine::Routine AdventureSectorManager::CellVisual::MoveCoroutine(engine::Vector3 position, float delay) {
    const std::shared_ptr<CellVisual> self = shared_from_this();
    AdventureSectorManager* owner = manager;
    co_await engine::WaitForSeconds(delay);
    while (spriteRenderer.Get() != nullptr) {
        engine::GameObject* object = fogObject.Get();
        if (object == nullptr) {
            break;
        }
        engine::Transform* transform = engine::Transform::Of(*object);
        engine::Vector3 at = transform->position();
        const float dx = position.x - at.x;
        const float dy = position.y - at.y;
        if (std::sqrt(dx * dx + dy * dy) <= kMoveCloseEnough) {
            break;
        }
        // A tenth of what is left, scaled by the frame: an easing-out glide.
        const float share = 0.1f * static_cast<float>(engine::Time::deltaTime());
        at.x += dx * share;
        at.y += dy * share;
        transform->SetPosition(at);
        co_await engine::NextFrame();
    }
    if (engine::GameObject* object = fogObject.Get()) {
        engine::Transform::Of(*object)->SetPosition(position);
    }
    owner->moveCoroutines.erase(this);
}

engine::Routine AdventureSectorManager::CellVisual::ScaleDownCoroutine(engine::Vector3 scale, float delay) {
    const std::shared_ptr<CellVisual> self = shared_from_this();
    AdventureSectorManager* owner = manager;
    co_await engine::WaitForSeconds(delay);
    // Only shrinking is animated: a larger target is set once the wait is over.
    while (spriteRenderer.Get() != nullptr) {
        engine::GameObject* object = fogObject.Get();
        if (object == nullptr) {
            break;
        }
        engine::Transform* transform = engine::Transform::Of(*object);
        engine::Vector3 now = transform->localScale();
        if (now.x <= scale.x && now.y <= scale.y) {
            break;
        }
        const float step = static_cast<float>(engine::Time::deltaTime()) * owner->clearSpeed;
        now.x = std::max(scale.x, now.x - step);
        now.y = std::max(scale.y, now.y - step);
        transform->SetLocalScale(now);
        co_await engine::NextFrame();
    }
    if (engine::GameObject* object = fogObject.Get()) {
        engine::Transform::Of(*object)->SetLocalScale(scale);
    }
    owner->scaleCoroutines.erase(this);
}

void AdventureSectorManager::CellVisual::Destroy() {
    // The cells may hold the last references to this picture; its fade holds
    // it from here on.
    const std::shared_ptr<CellVisual> self = shared_from_this();
    for (CellMech* cell : cellsInside) {
        if (cell != nullptr && cell->cellOver.get() == this) {
            cell->cellOver.reset();
        }
    }
    SetAlpha(0.f, manager->GetDistanceTimeModif(AnchorOf(*this)));
}

engine::Vector3 AdventureSectorManager::CellVisual::GetPosition() const {
    if (engine::GameObject* object = fogObject.Get()) {
        return engine::Transform::Of(*object)->position();
    }
    if (!cellsInside.empty() && cellsInside.front() != nullptr) {
        return cellsInside.front()->position;
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf};
}

void AdventureSectorManager::CellVisual::OffsetFence() {
    if (offseted || cellsInside.empty() || cellsInside.front() == nullptr) {
        return;
    }
    offseted = true;
    // Away from each fence neighbour, by direction.
    static constexpr float kAway[4][2] = {{kNudge, -kNudge}, {-kNudge, -kNudge}, {-kNudge, kNudge}, {kNudge, kNudge}};
    float dx = 0.f;
    float dy = 0.f;
    const auto& n = cellsInside.front()->GetNeighbours();
    for (int i = 0; i < 4; ++i) {
        if (n[i] != nullptr && n[i]->isFence) {
            dx += kAway[i][0];
            dy += kAway[i][1];
        }
    }
    if (engine::GameObject* object = fogObject.Get()) {
        Move(object, dx, dy);
    }
}

void AdventureSectorManager::CellMech::TryOffsetNeighbours() {
    if (offseted) {
        return;
    }
    for (CellMech* neighbour : GetNeighbours()) {
        if (neighbour != nullptr && !neighbour->isFence && neighbour->cellOver) {
            // Keeps the picture alive through its own nudge.
            const std::shared_ptr<CellVisual> picture = neighbour->cellOver;
            picture->OffsetFence();
            offseted = true;
        }
    }
}

void AdventureSectorManager::CellMech::TryOffsetDrop(engine::Vector3 target) {
    if (!cellOver || offsetedEdge) {
        return;
    }
    const auto away = [](float to, float from) { return to > from ? -kNudge : to < from ? kNudge : 0.f; };
    const float dx = away(target.x, position.x);
    const float dy = away(target.y, position.y);
    if (dx == 0.f && dy == 0.f) {
        return;
    }
    if (engine::GameObject* object = cellOver->fogObject.Get()) {
        Move(object, dx, dy);
    }
    offsetedEdge = true;
}

}  // namespace Adventures
