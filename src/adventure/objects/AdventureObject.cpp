#include "src/adventure/objects/AdventureObject.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

namespace {
constexpr const char* kTypeNames[] = {
    "FreeClean",        "EnergyClean",         "ResourceChangeState",
    "ResourceClean",    "Production",          "Chest",
    "Inactive",         "ResourceCharacter",   "TriggeredEvent",
    "InactiveCharacter", "Autoproduction",     "ResourceAndEnergy",
    "ResourceChangeStateWithoutAnimation",     "TriggeredCharacter",
    "TriggeredResource", "TeleportAndResourceAndTriggeredChangeState",
    "OrderBoard",       "Autoproduction2",
};
}  // namespace

const char* AdventureObject::TypeName(Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(Type::Length) ? kTypeNames[index] : "Length";
}

AdventureObject::AdventureObject() = default;
AdventureObject::~AdventureObject() = default;

void AdventureObject::Initialize(const std::string& id, bool flipped, const AdventureObjectTemplate& objectTemplate) {
    Id = id;
    TemplateId = objectTemplate.id.value_or("");
    label = objectTemplate.label;
    ObjectType = GetObjectType();
    flip = flipped;
    ignoreTap = objectTemplate.ignoreTap;
    needStopFogClearing = objectTemplate.stopFog;
    hasFenceLine = objectTemplate.hasFenceLine;
    moveCameraScenarioEventOffset = objectTemplate.moveCameraScenarioEventOffset;
    scenarioShowArrowMapObjectID = objectTemplate.scenarioShowArrowMapObjectID;
    scenarioShowArrowCount = objectTemplate.scenarioShowArrowCount;
    unlockEvents.clear();
    const engine::JSONNode unlock = objectTemplate.selfNode["on_unlock"]["fire_events"];
    if (unlock.IsArray()) {
        for (const auto& [key, e] : unlock.Children()) {
            unlockEvents.emplace_back(e[0].Value(), e[1].Value(), 0);
            if (!TemplateId.empty()) {
                AdventureObjectTemplate::AddTemplatePerGroup(TemplateId, e[1].Value());
            }
        }
    }
    if (auto* renderer = mainSpriteRenderer()) {
        renderer->SetFlipX(flip);
    }
    InitializeStates(objectTemplate);
    ReadFenceLine();
    // The picture is set at once; it shows from the first fade in.
    OnUpdateState();
}

void AdventureObject::ReadFenceLine() {
    fencePoints.clear();
    const auto current = GetCurrentState();
    const std::string sprite = current != nullptr ? current->spriteData.name : std::string();
    if (Id.find("fence") == std::string::npos && sprite.find("fence") == std::string::npos) {
        return;
    }
    const AdventureBundleManager::AssetData* data = AdventureBundleManager::GetAssetData(sprite);
    if (data == nullptr || data->extraPoints.size() < 2) {
        return;
    }
    // The line's two ends as the picture's record gives them, mirrored with
    // the object, and the two points halfway to its middle.
    hasFenceLine = true;
    const engine::Vector3 at = GetPosition();
    const float side = flip ? -1.f : 1.f;
    const engine::Vector2 p0 = data->extraPoints[0];
    const engine::Vector2 p1 = data->extraPoints[1];
    fencePoints = {at + engine::Vector3{side * p0.x, p0.y, 0.f}, at + engine::Vector3{side * p0.x / 2, p0.y / 2, 0.f},
                   at + engine::Vector3{side * p1.x / 2, p1.y / 2, 0.f}, at + engine::Vector3{side * p1.x, p1.y, 0.f}};
}

void AdventureObject::BuildStates(
    const AdventureObjectTemplate& objectTemplate,
    const std::function<std::shared_ptr<AdventureObjectState>(const engine::JSONNode&)>& make,
    bool registerInIndices) {
    states.clear();
    stateOrder.clear();
    for (const auto& [key, node] : objectTemplate.states) {
        auto state = make(node);
        if (!state) {
            continue;
        }
        if (registerInIndices && !TemplateId.empty()) {
            state->AddTemplatePerMaterial(TemplateId);
        }
        states.emplace(key, std::move(state));
        stateOrder.push_back(key);
    }
    currentStateID = objectTemplate.firstStateID;
    if (!states.contains(currentStateID) && !stateOrder.empty()) {
        // A template naming no state of its own starts at its first one.
        currentStateID = stateOrder.front();
    }
}

void AdventureObject::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    BuildStates(objectTemplate, [](const engine::JSONNode& node) { return std::make_shared<AdventureObjectState>(node); },
                false);
}

std::shared_ptr<AdventureObjectState> AdventureObject::GetCurrentState() const { return GetState(currentStateID); }

std::shared_ptr<AdventureObjectState> AdventureObject::GetState(const std::string& stateId) const {
    if (stateId.empty()) {
        return nullptr;
    }
    const auto found = states.find(stateId);
    return found != states.end() ? found->second : nullptr;
}

bool AdventureObject::IsLastState() const {
    const auto current = GetCurrentState();
    return current == nullptr || current->nextID.empty() || !states.contains(current->nextID);
}

std::vector<std::string> AdventureObject::GetStatesIDs() const { return stateOrder; }

bool AdventureObject::CanFireEventAfterChangeState(const std::string& eventType, const std::string& eventTarget) const {
    std::vector<const AdventureObjectState*> tested;
    for (auto state = GetCurrentState(); state != nullptr; state = GetState(state->nextID)) {
        if (std::find(tested.begin(), tested.end(), state.get()) != tested.end()) return false;
        tested.push_back(state.get());
        if (state->CanFireEventAfterChangeState(eventType, eventTarget)) return true;
        if (state->nextStateRemove || state->nextID.empty()) return false;
    }
    return false;
}

void AdventureObject::SetState(const std::string& stateId) {
    currentStateID = stateId;
    OnUpdateState();
}

void AdventureObject::CheckUpdateDependSectorAndBlockerOnStart() {
    const auto current = GetCurrentState();
    if (current == nullptr || isSectorClearEventTriggered) {
        return;
    }
    const bool clears = std::any_of(current->fireEvents.begin(), current->fireEvents.end(), [](const auto& e) {
        return e.type == AdventureObjectEvent::TYPE_CLEAR_SECTOR;
    });
    if (clears) {
        isSectorClearEventTriggered = true;
        OnUpdateDependSectorAndBlocker.Emit(*this);
    }
}

bool AdventureObject::CanBeBombed() const {
    if (ObjectType == Type::EnergyClean) {
        return true;
    }
    const auto current = GetCurrentState();
    return current != nullptr && current->canBombed;
}

void AdventureObject::Glow(bool on) {
    if (on == isGlowing) {
        return;
    }
    isGlowing = on;
    if (currentGlow.IsValid()) {
        StopRoutine(currentGlow);
        currentGlow = {};
    }
    if (on && gameObject().activeInHierarchy()) {
        currentGlow = StartRoutine(GlowRoutine());
        return;
    }
    if (auto* renderer = mainSpriteRenderer()) {
        renderer->SetColor({1.f, 1.f, 1.f, renderer->alpha()});
    }
}

engine::Routine AdventureObject::GlowRoutine() {
    // A warm pulse, once a second, that keeps the picture's alpha.
    float phase = 0.f;
    while (isGlowing) {
        phase += static_cast<float>(engine::Time::deltaTime());
        const float k = 0.5f + 0.5f * std::sin(phase * 6.2831853f);
        if (auto* renderer = mainSpriteRenderer()) {
            renderer->SetColor({1.f, 1.f - 0.15f * k, 0.45f + 0.35f * (1.f - k), renderer->alpha()});
        }
        co_await engine::NextFrame();
    }
}

void AdventureObject::StartFireCurrentStateEvents(const std::vector<AdventureObjectEvent>& events, float delay) {
    for (const auto& e : events) {
        OnFireEvent.Emit(e, delay);
    }
}

std::vector<std::string> AdventureObject::GetOnUnlockTemplateIds() const {
    std::vector<std::string> ids;
    for (const auto& e : unlockEvents) {
        if (e.type == AdventureObjectEvent::TYPE_OBJECT_FOUND && e.target != TemplateId &&
            std::find(ids.begin(), ids.end(), e.target) == ids.end()) {
            ids.push_back(e.target);
        }
    }
    return ids;
}

void AdventureObject::RevalidateFence(bool /*allowRecursive*/) {
    if (validatedFence) {
        return;
    }
    AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    AdventureSectorManager::CellMech* own =
        fog != nullptr ? fog->FindCell(AdventureTileManager::GetSubtile(GetPosition())) : nullptr;
    if (own == nullptr) {
        return;
    }
    // A fence drawn to one side links the cells on that side of its line:
    // its own cell stands in for the neighbour across from the open side.
    std::array<AdventureSectorManager::CellMech*, 4> candidates = own->GetNeighbours();
    if (Id.find("left") != std::string::npos) {
        candidates[AdventureSectorManager::UpRight] = own;
        candidates[AdventureSectorManager::DownLeft] = nullptr;
    } else if (Id.find("right") != std::string::npos) {
        candidates[AdventureSectorManager::UpLeft] = own;
        candidates[AdventureSectorManager::DownRight] = nullptr;
    } else {
        return;
    }
    const auto link = [&](engine::Vector3 point) {
        engine::Vector3 target = point;
        float best = 0.f;
        const AdventureSectorManager::CellMech* nearest = nullptr;
        for (const auto* candidate : candidates) {
            if (candidate == nullptr) {
                continue;
            }
            const float dx = candidate->position.x - point.x;
            const float dy = candidate->position.y - point.y;
            const float dz = candidate->position.z - point.z;
            const float d = dx * dx + dy * dy + dz * dz;
            if (nearest == nullptr || d < best) {
                nearest = candidate;
                best = d;
            }
        }
        if (nearest != nullptr) {
            target = nearest->position;
        }
        if (AdventureSectorManager::CellMech* cell = fog->GetCell(target)) {
            fog->LinkFence(*cell, *this);
        }
    };
    if (!fencePoints.empty()) {
        link(fencePoints.front());
        link(fencePoints.back());
    }
    validatedFence = true;
}

engine::SpriteRenderer* AdventureObject::mainSpriteRenderer() const {
    return gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

engine::MeshRenderer* AdventureObject::meshRenderer() const {
    return gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

bool AdventureObject::IsVisible() const {
    if (IsDestroyed()) {
        return false;
    }
    const auto* renderer = mainSpriteRenderer();
    return renderer != nullptr && renderer->alpha() == 1.f;
}

void AdventureObject::OnUpdateState() {
    const auto current = GetCurrentState();
    if (current != nullptr) {
        if (auto* renderer = mainSpriteRenderer()) {
            if (auto sprite = current->spriteData.sprite()) {
                renderer->SetSprite(std::move(sprite));
                isSpriteInited = true;
                FitHitShape(current->spriteData.name);
            }
        }
    }
    OnUpdateStateLocal();
}

void AdventureObject::FitHitShape(const std::string& spriteName) {
    // Decorations and paths take no taps: a tap there is the ground's.
    engine::SpriteRenderer* renderer = mainSpriteRenderer();
    if (ignoreTap || renderer == nullptr) {
        return;
    }
    engine::GameObject& holder = renderer->gameObject();
    // Taps only once fully shown, as the fades keep it.
    const bool shown = renderer->alpha() >= 1.f;
    const std::vector<AdventureBundleManager::ColliderData>* outlines = AdventureBundleManager::GetCollider(spriteName);
    auto* polygon = holder.GetComponent<engine::PolygonCollider2D>();
    auto* box = holder.GetComponent<engine::BoxCollider2D>();
    if (outlines != nullptr && !outlines->empty()) {
        // The picture's own outlines, where its record lists them.
        if (polygon == nullptr) {
            polygon = holder.AddComponent<engine::PolygonCollider2D>();
            polygon->SetEnabled(shown);
        }
        polygon->SetPathCount(outlines->size());
        for (std::size_t i = 0; i < outlines->size(); ++i) {
            polygon->SetPath(i, (*outlines)[i].points);
        }
        polygon->SetLayer(AdventureInputManager::ADVENTURE_OBJECT_LAYER);
        if (box != nullptr) {
            box->SetSize({0.f, 0.f});
        }
        return;
    }
    // Else the picture's box.
    if (box == nullptr) {
        box = holder.AddComponent<engine::BoxCollider2D>();
        box->SetEnabled(shown);
    }
    const engine::Rect r = renderer->localRect();
    box->SetSize({r.width, r.height});
    box->SetOffset({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    box->SetLayer(AdventureInputManager::ADVENTURE_OBJECT_LAYER);
    if (polygon != nullptr) {
        polygon->SetPathCount(0);
    }
}

void AdventureObject::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.f, 1.f);
    if (alpha > 0.f && !isSpriteInited) {
        OnUpdateState();
    }
    for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
        // A partly faded object takes no taps.
        collider->SetEnabled(alpha >= 1.f);
    }
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        renderer->SetColor({1.f, 1.f, 1.f, alpha});
        renderer->SetEnabled(alpha > 0.f);
    }
}

void AdventureObject::FadeIn(float alpha, float delay) {
    if (currentFade.IsValid()) {
        StopRoutine(currentFade);
        currentFade = {};
        // What is left of the running fade's wait: none once it has passed,
        // so an instant fade stays instant.
        delay = std::min(delay, std::max(0.f, unusedDelay));
    }
    const auto* renderer = mainSpriteRenderer();
    if (renderer != nullptr && renderer->alpha() < 1.f) {
        invisible = true;
    }
    lastAlpha = alpha;
    if (delay > 0.f && gameObject().activeInHierarchy()) {
        unusedDelay = delay;
        currentFade = StartRoutine(FadeRoutine(alpha, 2.f, true));
        return;
    }
    SetAlpha(alpha);
    invisible = alpha != 1.f;
}

void AdventureObject::FadeOut(float alpha, float delay, float animSpeed) {
    if (currentFade.IsValid()) {
        StopRoutine(currentFade);
        currentFade = {};
        // What is left of the running fade's wait: none once it has passed,
        // so an instant fade stays instant.
        delay = std::min(delay, std::max(0.f, unusedDelay));
    }
    lastAlpha = alpha;
    if (delay > 0.f && gameObject().activeInHierarchy()) {
        unusedDelay = delay;
        currentFade = StartRoutine(FadeRoutine(alpha, animSpeed, false));
        return;
    }
    SetAlpha(alpha);
    invisible = alpha != 1.f;
}

engine::Routine AdventureObject::FadeRoutine(float target, float speed, bool up) {
    while (unusedDelay > 0.f) {
        unusedDelay -= static_cast<float>(engine::Time::deltaTime());
        co_await engine::EndOfFrame();
    }
    unusedDelay = 0.f;
    const auto current = [this] {
        const auto* renderer = mainSpriteRenderer();
        return renderer != nullptr ? renderer->alpha() : -1.f;
    };
    // Bounded by the renderer: a missing one, or a speed that never moves, ends the fade.
    while (speed > 0.f && current() >= 0.f && (up ? current() < target : current() > target)) {
        const float step = speed * static_cast<float>(engine::Time::deltaTime());
        SetAlpha(up ? std::min(target, current() + step) : std::max(target, current() - step));
        co_await engine::NextFrame();
    }
    SetAlpha(target);
    currentFade = {};
    invisible = target != 1.f;
    ValidateVisibility();
}

engine::Vector3 AdventureObject::GetPosition() const {
    const auto* transform = engine::Transform::Find(gameObject());
    return transform != nullptr ? transform->position() : engine::Vector3{};
}

engine::Vector3 AdventureObject::GetSpriteCenter() const {
    const auto* renderer = mainSpriteRenderer();
    return renderer != nullptr && renderer->sprite() ? renderer->bounds().center : GetPosition();
}

engine::Vector3 AdventureObject::GetSpriteTop() const {
    const auto* renderer = mainSpriteRenderer();
    if (renderer == nullptr || !renderer->sprite()) {
        return GetPosition();
    }
    const auto bounds = renderer->bounds();
    return {bounds.center.x, bounds.max().y, bounds.center.z};
}

engine::Vector3Int AdventureObject::GetTileIndex() const {
    return AdventureTileManager::GetTileIndexFromWorldPos(GetPosition());
}

}  // namespace Adventures
