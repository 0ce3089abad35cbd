/*
 * Carries a map object from its template to a shown state and then from state to state, leaving
 * the states themselves and the tap reaction to the derived kinds. Set-up copies the template's
 * fields, has the kind build its states, gathers the renderers and the tap area, and ends by
 * showing the current state. From then on currentStateID decides the look: whoever changes it must
 * run OnUpdateState afterwards, as SetState and the common change flow do. Notifications go out
 * through the object's events, and their order around the id change decides whether a listener
 * sees the old state or the new one. Questions about later states are answered by one shared walk
 * along the next-state ids.
 */
#include "src/adventure/objects/AdventureObject.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObjectAutoproduction.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/AdventureObjectStateProduction.h"
#include "src/adventure/objects/AdventureObjectStateRepair.h"
#include "src/adventure/objects/IAdventureObjectBuild.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureUIManager.h"

namespace Adventures {

// Named, not anonymous: the folder's sources are compiled in batches.
namespace objectbase {

// Indexed by the numeric value of AdventureObject::Type, so the order must match the enum: entry 4
// is "Production" because Type::Production is 4. A new type needs its name here at the same index,
// before Length.
constexpr const char* kTypeNames[] = {
    "FreeClean",        "EnergyClean",         "ResourceChangeState",
    "ResourceClean",    "Production",          "Chest",
    "Inactive",         "ResourceCharacter",   "TriggeredEvent",
    "InactiveCharacter", "Autoproduction",     "ResourceAndEnergy",
    "ResourceChangeStateWithoutAnimation",     "TriggeredCharacter",
    "TriggeredResource", "TeleportAndResourceAndTriggeredChangeState",
    "OrderBoard",       "Autoproduction2",
};

// An empty list gives false. Only the event's type counts; its target is not looked at.
bool FiresClearSector(const std::vector<AdventureObjectEvent>& events) {
    return std::any_of(events.begin(), events.end(),
                       [](const AdventureObjectEvent& e) { return e.type == AdventureObjectEvent::TYPE_CLEAR_SECTOR; });
}

// The kinds that wait for map events hear every event of the map.
bool IsTriggerType(AdventureObject::Type type) {
    using Type = AdventureObject::Type;
    // A kind added here gets its CompleteTrigger called for map events, because Initialize
    // subscribes just the kinds this accepts.
    return AdventureObject::IsTypeInList(type, {Type::TriggeredEvent, Type::TriggeredCharacter, Type::TriggeredResource,
                                                Type::TeleportAndResourceAndTriggeredChangeState});
}

// What a walk along a state's next states does after a state.
enum class ChainStep { Found, End, Next };

// Walks from `start` along the chain of next states, giving `visit` each
// state once and at most `maxVisits` of them: a chain that loops back ends
// the walk. It ends where `visit` says so, and after a state whose next one
// is removed or unnamed. True when `visit` found what it looked for.
template <typename Visit>
bool WalkStateChain(const AdventureObject& object, const AdventureObjectState* start, std::size_t maxVisits,
                    Visit&& visit) {
    // Visited states are compared by address, which relies on GetState handing out the same object
    // each time it is asked for the same id.
    std::vector<const AdventureObjectState*> visited;
    // Keeps the state under `at` alive, since GetState returns a shared pointer by value. The
    // first state has no such holder, so the caller must keep `start` alive for the whole walk.
    std::shared_ptr<AdventureObjectState> holder;
    const AdventureObjectState* at = start;
    // For a chain A, B, A the walk visits A and B, finds A among the visited and stops. With
    // maxVisits 1 it would stop after A.
    while (at != nullptr && visited.size() < maxVisits && std::find(visited.begin(), visited.end(), at) == visited.end()) {
        const ChainStep step = visit(*at);
        if (step == ChainStep::Found) {
            return true;
        }
        // Tested after the visit, so a state that removes the object or names no next one is still
        // examined itself.
        if (step == ChainStep::End || at->nextStateRemove || at->nextID.empty()) {
            return false;
        }
        visited.push_back(at);
        holder = object.GetState(at->nextID);
        at = holder.get();
    }
    // Reached with a null start, an unknown next id, a loop or the visit limit; each counts as not
    // found.
    return false;
}

}  // namespace objectbase

const char* AdventureObject::TypeName(Type type) {
    const int index = static_cast<int>(type);
    // Length itself and values outside the enum both give "Length", so the table is not read out
    // of bounds.
    return index >= 0 && index < static_cast<int>(Type::Length) ? objectbase::kTypeNames[index] : "Length";
}

AdventureObject::AdventureObject() = default;
AdventureObject::~AdventureObject() = default;

bool AdventureObject::IsTypeInList(Type value, const std::vector<Type>& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

engine::Transform& AdventureObject::cachedTransform() const {
    if (m_CachedTransform == nullptr) {
        // Filled on first use, which a const method may do because the member is mutable.
        m_CachedTransform = engine::Transform::Of(gameObject());
    }
    return *m_CachedTransform;
}

bool AdventureObject::TapReaches(bool lastStateStops) const {
    const engine::Vector3 at = cachedTransform().localPosition();
    // A manager that does not exist counts as no obstacle: without a fog manager the fog test is
    // passed over, and the blocker test below works the same way.
    if (const AdventureSectorManager* fog = AdventureSectorManager::Singleton(); fog && !fog->IsClearToClick(at)) {
        return false;
    }
    if (const AdventureBlockerManager* blockers = AdventureBlockerManager::Singleton();
        blockers && !blockers->IsClearToClick(at, true)) {
        return false;
    }
    if (lastStateStops && IsLastState()) {
        return false;
    }
    // Last of the checks, because a quest that holds the tap back also tells the player so. A tap
    // already stopped by fog or a blocker thus brings up no quest message.
    return !AdventureQuestManager::IsBlockByQuest(*this, true);
}

// --- set-up -------------------------------------------------------------------------------------------------

void AdventureObject::Initialize(const std::string& id, bool flipped, const AdventureObjectTemplate& objectTemplate) {
    // Nothing is set before this check, so without a manager the object keeps its default fields
    // and has no states. The trigger kinds also need the manager further down for their
    // subscriptions.
    AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    if (manager == nullptr) {
        engine::Log::Error("Вызван Create у AdventureObject, но на сцене нет AdventureMapObjectsManager");
        return;
    }
    // Set before the rest, since the collider and trigger steps below branch on it.
    ObjectType = GetObjectType();
    TemplateId = objectTemplate.id.value_or("");
    Id = id;
    Label = objectTemplate.label;
    CharacterAnimation = objectTemplate.characterAnimation;
    shader = objectTemplate.shader == TREE_SHADER;
    ignoreTap = objectTemplate.ignoreTap;
    needStopFogClearing = objectTemplate.stopFog;
    isSpine = objectTemplate.isSpine;
    characterWorkPosition = objectTemplate.characterWorkPosition;
    moveCameraScenarioEventOffset = objectTemplate.moveCameraScenarioEventOffset;
    scenarioShowArrowMapObjectID = objectTemplate.scenarioShowArrowMapObjectID;
    scenarioShowArrowCount = objectTemplate.scenarioShowArrowCount;

    // Runs after the identity fields are filled, so a kind can read them while building its
    // states, and before GetCurrentState is first asked below.
    InitializeStates(objectTemplate);

    unlockEvents.clear();
    const engine::JSONNode unlock = objectTemplate.selfNode["on_unlock"]["fire_events"];
    // Each entry is an array of event type and target. The object's template id is also registered
    // under every target named here, unless that id is empty.
    if (unlock.IsArray()) {
        for (const auto& [key, e] : unlock.Children()) {
            unlockEvents.emplace_back(e[0].Value(), e[1].Value(), 0);
            if (!TemplateId.empty()) {
                AdventureObjectTemplate::AddTemplatePerGroup(TemplateId, e[1].Value());
            }
        }
    }

    engine::GameObject& node = gameObject();
    // The true includes inactive children, so a particle that starts switched off is found as
    // well; the mesh and sprite searches below take active ones only.
    particle = node.GetComponentInChildren<engine::ParticleSystem>(true);
    meshRenderer_ = node.GetComponentInChildren<engine::MeshRenderer>(false);
    spriteRenderers.clear();
    for (engine::SpriteRenderer* renderer : node.GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        spriteRenderers.emplace_back(renderer);
    }
    // The first renderer found becomes the one whose alpha stands for the object's visibility, so
    // the order of sprites in the node matters. An object without sprites has none.
    mainSpriteRenderer_ = spriteRenderers.empty() ? nullptr : spriteRenderers.front().Get();
    myCollider = node.GetComponent<engine::PolygonCollider2D>();

    if (isSpine && !animationFolderName.empty()) {
        InitSpineAnimation(animationFolderName);
    }

    const std::shared_ptr<AdventureObjectState> current = GetCurrentState();
    flip = flipped;
    // Negates the x scale instead of setting it to -1, so the template's size is kept: 1.5 becomes
    // -1.5.
    if (flip) {
        engine::Vector3 scale = cachedTransform().localScale();
        scale.x = -scale.x;
        cachedTransform().SetLocalScale(scale);
    }
    animationGlow = node.GetComponent<engine::Animation>();
    // The pointer is cleared as well as the component destroyed, so later code sees an object
    // without a tap area. The collider is switched off first and so takes no tap whenever the
    // destruction takes effect.
    if (ignoreTap && myCollider) {
        // Decorations and paths take no taps: a tap there is the ground's.
        myCollider->SetEnabled(false);
        engine::Object::Destroy(myCollider.Get());
        myCollider = nullptr;
    }
    // An InactiveCharacter gets neither a tap area nor trigger subscriptions here.
    if (ObjectType != Type::InactiveCharacter) {
        const bool outlined = current != nullptr && current->spriteData.collider() != nullptr;
        const bool figure = ObjectType == Type::ResourceCharacter;
        if ((outlined || figure) && !ignoreTap) {
            // Made now, before a tree waits for the fog to lift below, so that
            // it takes taps as the object stands; OnUpdateState fits it.
            engine::PolygonCollider2D* collider = myCollider ? myCollider.Get() : AddPolygonCollider(lastAlpha >= 1.f);
            // A character whose state does have an outline is left to UpdateCollider, which
            // OnUpdateState calls at the end of this method.
            if (figure && !ColliderFollowsPicture(current.get())) {
                // A character is tapped on its figure where no picture gives an outline.
                if (collider->pathCount() == 0) {
                    // Path 0 has to exist before it can be set.
                    collider->SetPathCount(1);
                }
                // A box 0.4 wide and 1 high in the node's local units, from 0.1 below the object's
                // origin to 0.9 above it. It is symmetric in x, so mirroring the object does not
                // move it.
                collider->SetPath(0, {{0.2f, -0.1f}, {0.2f, 0.9f}, {-0.2f, 0.9f}, {-0.2f, -0.1f}});
            }
        }
        if (objectbase::IsTriggerType(ObjectType)) {
            // The handler holds a Ref instead of a plain this, and does nothing when the Ref no
            // longer leads to an object.
            engine::Ref<AdventureObject> self(this);
            const auto hear = [self](const AdventureObjectEvent& e) {
                if (AdventureObject* object = self.Get()) {
                    object->CompleteTrigger(e);
                }
            };
            // Both the fired events and those raised when a change completes lead to
            // CompleteTrigger. The subscriptions are kept in registryHooks so that they end
            // together with the object.
            registryHooks.push_back(manager->OnObjectFiredEvent.Subscribe(hear));
            registryHooks.push_back(manager->OnObjectChangeCompleteFiredEvent.Subscribe(hear));
        }
    }
    // Has to follow the mirroring above, because the line's points depend on flip. An object
    // without a current state can still count as a fence by its Id.
    ReadFenceLine(current != nullptr ? current->spriteData.name : std::string());
    if (shader && !meshRenderer_) {
        // A tree shows once the fog lifts: its mesh is made then.
        lastAlpha = 0.f;
    }
    // Comes last because it reads what was set up above: the renderers, the collider, the skeletal
    // flag and lastAlpha.
    OnUpdateState();
}

void AdventureObject::StartAtFirstState(const AdventureObjectTemplate& objectTemplate) {
    // Only stores the id and shows nothing; OnUpdateState has to run afterwards.
    currentStateID = objectTemplate.firstStateID;
}

void AdventureObject::ReadFenceLine(const std::string& spriteName) {
    // A fence is known by its name and its picture's record alone.
    hasFenceLine = false;
    fencePoints.clear();
    // One of the two names containing "fence" is enough, and the match is case-sensitive.
    if (Id.find("fence") == std::string::npos && spriteName.find("fence") == std::string::npos) {
        return;
    }
    const AdventureBundleManager::AssetData* data = AdventureBundleManager::GetAssetData(spriteName);
    // Fewer than two recorded points make no line, and hasFenceLine stays false with fencePoints
    // empty.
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
    // The recorded points are offsets from the object's position, which serves as the line's
    // middle. At (10, 5) with offsets (-2, 1) and (2, -1) the points are (8, 6), (9, 5.5), (11,
    // 4.5) and (12, 4); mirrored, they are (12, 6), (11, 5.5), (9, 4.5) and (8, 4).
    fencePoints = {at + engine::Vector3{side * p0.x, p0.y, 0.f}, at + engine::Vector3{side * p0.x / 2, p0.y / 2, 0.f},
                   at + engine::Vector3{side * p1.x / 2, p1.y / 2, 0.f}, at + engine::Vector3{side * p1.x, p1.y, 0.f}};
}

// --- states --------------------------------------------------------------------------------------------------

void AdventureObject::SetState(const std::string& stateId) {
    // Jumps straight to a state: this method itself raises none of the change notifications and
    // gives no rewards, unlike ChangeToNextStateFlow.
    currentStateID = stateId;
    OnUpdateState();
}

void AdventureObject::OnUpdateState() {
    const std::shared_ptr<AdventureObjectState> state = GetCurrentState();
    // Without a state the animated child goes, but the sprites and the tap area stay as they were.
    // The kind's own step still runs, as it does on every way out of this method.
    if (state == nullptr) {
        if (animatedGameObject) {
            RemoveAnimatedObject();
        }
        OnUpdateStateLocal();
        return;
    }
    particleType = state->particleType;
    const std::string& spriteName = state->spriteData.name;
    std::shared_ptr<const engine::Sprite> sprite = state->spriteData.sprite();
    // Once the skeletal figure is set up it is the look, so the state's sprite is not put on the
    // object.
    if (!isSpineInited) {
        SetSprite(sprite, spriteName);
    }
    isSpriteInited = true;
    UpdateCollider();
    if (!spriteName.empty() && sprite == nullptr) {
        // No picture under the name: the state is an animated one.
        if (animatedGameObject && animatedGameObject->name() != spriteName) {
            // The child carries the sprite name it was made for, which tells whether it still
            // fits. Going from a state named "a" to one named "b" removes the child; staying on
            // "a" keeps it.
            RemoveAnimatedObject();
        }
        // The child already shows this state, so it is kept and not built a second time.
        if (animatedGameObject) {
            OnUpdateStateLocal();
            return;
        }
        if (const std::shared_ptr<const engine::ObjectTemplate> animation = state->animationPrefab()) {
            engine::GameObject* child = engine::ObjectTemplateBuilder::Build(*animation, &gameObject()).root;
            if (child != nullptr) {
                // This name is what the comparison above reads on the next update; without it the
                // child would be thrown away and rebuilt each time.
                child->SetName(spriteName);
                child->SetSiblingIndex(1);
                animatedGameObject = child;
                animatedSpriteRenderer = child->GetComponentInChildren<engine::SpriteRenderer>(true);
                // An object at alpha 0, such as a tree waiting for the fog to lift, gets its child
                // inactive.
                child->SetActive(lastAlpha > 0.f);
                for (engine::SpriteRenderer* renderer : child->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                    // Keeps each renderer on the list once. RemoveAnimatedObject later takes the
                    // child's renderers off again.
                    const bool known = std::any_of(spriteRenderers.begin(), spriteRenderers.end(),
                                                   [&](const auto& ref) { return ref.Get() == renderer; });
                    if (!known) {
                        spriteRenderers.emplace_back(renderer);
                    }
                }
                if (auto* mesh = child->GetComponentInChildren<engine::MeshRenderer>(false)) {
                    spineMeshRenderer = mesh;
                    spineObject = &mesh->gameObject();
                }
            }
        }
        OnUpdateStateLocal();
        return;
    }
    // The state is shown by a plain picture or has no sprite name, so a child left from an earlier
    // animated state must go.
    if (animatedGameObject) {
        RemoveAnimatedObject();
    }
    OnUpdateStateLocal();
}

void AdventureObject::RemoveAnimatedObject() {
    engine::GameObject* child = animatedGameObject.Get();
    if (child != nullptr) {
        const auto inside = child->GetComponentsInChildren<engine::SpriteRenderer>(true);
        // The child's renderers leave the shared list before the child is destroyed, so the list
        // keeps no entries of a removed child. Entries that have already become empty are dropped
        // in the same pass.
        std::erase_if(spriteRenderers, [&](const auto& ref) {
            return ref.Get() == nullptr || std::find(inside.begin(), inside.end(), ref.Get()) != inside.end();
        });
        engine::Object::Destroy(child);
    }
    // Cleared even when the child was already gone, so that OnUpdateState can build a new one.
    animatedGameObject = nullptr;
    animatedSpriteRenderer = nullptr;
}

bool AdventureObject::CanFireEventAfterChangeState(const std::string& eventType, const std::string& eventTarget) const {
    const std::shared_ptr<AdventureObjectState> current = GetCurrentState();
    // The current state is itself the first one checked, before those that follow it. Without a
    // current state the answer is false.
    return current != nullptr && CheckStateFireEventAfterChangeState(*current, eventType, eventTarget);
}

bool AdventureObject::CheckStateFireEventAfterChangeState(const AdventureObjectState& state,
                                                          const std::string& eventType,
                                                          const std::string& eventTarget) const {
    // No visit limit is needed here: the walk stops by itself when the chain returns to a state
    // already seen.
    return objectbase::WalkStateChain(*this, &state, std::numeric_limits<std::size_t>::max(),
                                      [&](const AdventureObjectState& at) {
                                          return at.CanFireEventAfterChangeState(eventType, eventTarget)
                                                     ? objectbase::ChainStep::Found
                                                     : objectbase::ChainStep::Next;
                                      });
}

void AdventureObject::CheckUpdateDependSectorAndBlocker(const std::vector<AdventureObjectEvent>& events) {
    // Without a listener nothing is raised and the flag is left alone, so the check on start can
    // still work it out from the chain.
    if (OnUpdateDependSectorAndBlocker.HandlerCount() > 0 && objectbase::FiresClearSector(events)) {
        OnUpdateDependSectorAndBlocker.Emit(*this);
        isSectorClearEventTriggered = true;
    }
}

void AdventureObject::CheckUpdateDependSectorAndBlockerOnStart() {
    const AdventureObjectTemplate* objectTemplate = AdventureMapObjectsManager::GetTemplateByID(TemplateId);
    const std::vector<std::string> ids = GetStatesIDs();
    const std::size_t n = ids.size();
    if (n < 1) {
        return;
    }
    // The event is already known to have been raised, so there is nothing to work out.
    if (isSectorClearEventTriggered) {
        return;
    }
    // From the template's first state; a template naming none of its states
    // has no chain to walk. The walk stops at the current state.
    const std::shared_ptr<AdventureObjectState> first =
        GetState(objectTemplate != nullptr ? objectTemplate->firstStateID : std::string());
    // With a chain A, B, C and C current, A and B are checked, and a "clear_sector" in either sets
    // the flag. With B current the walk ends after A, because B's own events are still to come.
    // The limit of n visits is the number of states the object has.
    isSectorClearEventTriggered =
        objectbase::WalkStateChain(*this, first.get(), n, [this](const AdventureObjectState& at) {
            if (objectbase::FiresClearSector(at.fireEvents)) {
                return objectbase::ChainStep::Found;
            }
            return at.nextID == currentStateID ? objectbase::ChainStep::End : objectbase::ChainStep::Next;
        });
}

int AdventureObject::GetEnergy() const {
    // The temporary shared pointer lives until the whole expression is done, so the raw pointer is
    // valid during the call. It is null when there is no current state.
    return ObjectType == Type::EnergyClean ? EnergyOfState(GetCurrentState().get()) : 0;
}

std::string AdventureObject::GetCharacterAnimation() const {
    const auto current = GetCurrentState();
    return current != nullptr && !current->characterAnimationName.empty() ? current->characterAnimationName
                                                                           : CharacterAnimation;
}

bool AdventureObject::CanBeBombed() const {
    // This kind can be bombed whatever its state, even without one; the others need a current
    // state that allows it.
    if (ObjectType == Type::EnergyClean) {
        return true;
    }
    const auto current = GetCurrentState();
    return current != nullptr && current->canBombed;
}

engine::Vector3 AdventureObject::GetShowArrowMargin() const {
    const auto current = GetCurrentState();
    return current != nullptr ? current->showArrowOffset : engine::Vector3{};
}

void AdventureObject::SetAnimatorParameterBool(engine::Animator* animator, int id, bool value) {
    if (animator != nullptr) {
        animator->SetBool(id, value);
    }
}

// --- events ---------------------------------------------------------------------------------------------------

void AdventureObject::StartFireCurrentStateEvents(const std::vector<AdventureObjectEvent>& events, float delay) {
    // Nothing waits here: the delay is handed to the listeners along with each event. The list is
    // read while listeners run, so the caller must keep it alive and unchanged until the loop
    // ends.
    for (const auto& e : events) {
        OnFireEvent.Emit(e, delay);
    }
}

std::vector<std::string> AdventureObject::GetOnUnlockTemplateIds() const {
    std::vector<std::string> ids;
    for (const auto& e : unlockEvents) {
        // Ids come out in the order of first appearance. For an object with template "a" and found
        // targets a, b, b, c the result is b, c.
        if (e.type == AdventureObjectEvent::TYPE_OBJECT_FOUND && !e.target.empty() && e.target != TemplateId &&
            std::find(ids.begin(), ids.end(), e.target) == ids.end()) {
            ids.push_back(e.target);
        }
    }
    return ids;
}

void AdventureObject::ValidateVisibility() {
    // An object not fully shown does nothing yet, neither its unlock events nor its indicator; a
    // later call makes up for it.
    if (invisible) {
        return;
    }
    const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    // While the fog is not laid the events stay pending, and the flag is set only once they are
    // fired, so a later call can still do it.
    if (fog != nullptr && fog->initialized && !isUnlockEventsTriggered) {
        StartFireCurrentStateEvents(unlockEvents, 0.f);
        isUnlockEventsTriggered = true;
    }
    // A building still to be repaired shows what its repair asks for. The
    // production indicator keeps itself hidden while the fog covers its
    // building; the others open only once the building is seen.
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    // A last state needs no indicator, so a finished building stops here.
    if (ui == nullptr || IsLastState()) {
        return;
    }
    const std::shared_ptr<AdventureObjectState> current = GetCurrentState();
    if (ObjectType == Type::Production || ObjectType == Type::Autoproduction) {
        // Both kinds are expected to keep their needs in the same state type. Another state type,
        // no state or an empty list of needs shows nothing.
        const auto* production = dynamic_cast<const AdventureObjectStateProduction*>(current.get());
        if (production == nullptr || production->needs.empty()) {
            return;
        }
        if (auto* building = dynamic_cast<AdventureObjectProduction*>(this)) {
            ui->ShowProductionRebuild(*building);
        } else if (auto* automatic = dynamic_cast<AdventureObjectAutoproduction*>(this); automatic != nullptr && IsSeenThroughFog()) {
            ui->ShowAutoproductionRebuild(*automatic);
        }
    } else if (ObjectType == Type::Autoproduction2) {
        // This kind differs from the two above: its needs sit in a repair state, and the indicator
        // reaches the building through its build interface. Either cast may give null, which shows
        // nothing.
        const auto* repair = dynamic_cast<const AdventureObjectStateRepair*>(current.get());
        auto* building = dynamic_cast<IAdventureObjectBuild*>(this);
        if (repair != nullptr && !repair->needs.empty() && building != nullptr && IsSeenThroughFog()) {
            ui->ShowObjectBuildIndicator(*building);
        }
    }
}

// --- the common change flow -------------------------------------------------------------------------------------

bool AdventureObject::IsChangeOnRebuild(const AdventureObjectState& /*state*/) const {
    return OnRebuild.HandlerCount() > 0;
}

float AdventureObject::GetScenarioBlockTime(bool onRebuild, const std::vector<AdventureObjectItem>& rewards) const {
    // The parts add up: 2 s for a plain change, 2.7 s with rewards, and with a rebuild delay of
    // 1.5 s and rewards 4.2 s. Without a manager the rebuild adds nothing.
    float time = 2.f;
    if (onRebuild) {
        const AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
        time += manager != nullptr ? manager->actionDelayAfterRebuildAnimation : 0.f;
    }
    if (!rewards.empty()) {
        time += 0.7f;
    }
    return time;
}

void AdventureObject::ChangeToNextStateFlow() {
    // Held by value: a listener may change the current state meanwhile.
    const std::shared_ptr<AdventureObjectState> state = GetCurrentState();
    // An object without a current state has nothing to leave, so no event is raised and no hook
    // runs.
    if (state == nullptr) {
        return;
    }
    // With a delay of 0.01 s or less the pre-check is skipped. The field itself is tested here,
    // not ChangeFireEventDelay, which a kind may override for the events below.
    if (fireEventDelay > 0.01f) {
        AdventureScenarioManager::TryPrecheckTriggerBlock(
            *this, state->fireEvents, GetScenarioBlockTime(IsChangeOnRebuild(*state), state->GetRewards()));
    }
    // The id has not changed yet, so listeners of these events and of OnStateChangeStart still
    // find the old state as the current one.
    StartFireCurrentStateEvents(state->fireEvents, ChangeFireEventDelay());
    OnStateChangeStart.Emit(*this);
    OnChangeStarted(*state);
    GiveReward(*state, false);
    // OnClear goes out before the node is destroyed, so listeners still get a usable object. The
    // return matters: no next state is shown and OnStateChanged is not raised for a removed
    // object.
    if (state->nextStateRemove) {
        OnClear.Emit(*this);
        engine::Object::Destroy(&gameObject());
        return;
    }
    // With no next id the object keeps its state, yet the steps below still run: the state is
    // shown again and OnStateChanged is raised.
    if (!state->nextID.empty()) {
        currentStateID = state->nextID;
    }
    // The hooks receive the state that was left, while GetCurrentState already follows the new id.
    OnChangeMovedOn(*state);
    OnUpdateState();
    // Raised after the new state is shown, so a listener finds the id and the look in agreement.
    OnStateChanged.Emit(*this);
    OnChangeFinished(*state);
}

// --- places -------------------------------------------------------------------------------------------------------

engine::Vector3 AdventureObject::GetPosition() const { return cachedTransform().position(); }

engine::Vector3Int AdventureObject::GetTileIndex() const {
    return AdventureTileManager::GetTileIndexFromWorldPos(GetPosition());
}

engine::Vector3 AdventureObject::GetTilePosition() const {
    return AdventureTileManager::GetTileCenterWorldPosition(GetPosition());
}

engine::Vector3 AdventureObject::GetSpriteCenter() const { return GetObjectBounds().center; }

engine::Vector3 AdventureObject::GetSpriteTop() const {
    const engine::Bounds bounds = GetObjectBounds();
    // Half the height above the centre: bounds centred at (3, 2) with height 4 give (3, 4). The z
    // of the centre is kept.
    return bounds.center + engine::Vector3{0.f, bounds.size.y * 0.5f, 0.f};
}

}  // namespace Adventures
