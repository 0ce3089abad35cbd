#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Vector3Int.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/objects/AdventureObjectState.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"

namespace engine {
class MeshRenderer;
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace Adventures {

// One interactive thing of the adventure map: a component on its own scene
// object, made by the map-object manager from a template and one map entry.
// The base shows the current state's picture, fades in and out of the fog
// and raises the events the registry relays; each kind (one per template
// type) reacts to taps and events in its own way.
class AdventureObject : public engine::Component {
public:
    enum class Type {
        FreeClean = 0,
        EnergyClean = 1,
        ResourceChangeState = 2,
        ResourceClean = 3,
        Production = 4,
        Chest = 5,
        Inactive = 6,
        ResourceCharacter = 7,
        TriggeredEvent = 8,
        InactiveCharacter = 9,
        Autoproduction = 10,
        ResourceAndEnergy = 11,
        ResourceChangeStateWithoutAnimation = 12,
        TriggeredCharacter = 13,
        TriggeredResource = 14,
        TeleportAndResourceAndTriggeredChangeState = 15,
        OrderBoard = 16,
        Autoproduction2 = 17,
        Length = 18,
    };
    // The type's name, which also names its container under the manager.
    static const char* TypeName(Type type);

    ~AdventureObject() override;

    // --- identity ---------------------------------------------------------------------------
    Type ObjectType = Type::FreeClean;
    std::string Id;
    std::string TemplateId;
    std::string label;
    int orderForShowButton = 0;
    bool ignoreTap = false;
    bool needStopFogClearing = true;
    bool hasFenceLine = false;
    bool validatedFence = false;
    bool flip = false;
    bool isUnlockEventsTriggered = false;
    bool isSectorClearEventTriggered = false;
    std::vector<engine::Vector3> fencePoints;
    // Fired when the fog over the object's sector clears.
    std::vector<AdventureObjectEvent> unlockEvents;
    engine::Vector3 moveCameraScenarioEventOffset{};
    std::string scenarioShowArrowMapObjectID;
    int scenarioShowArrowCount = 0;
    std::string currentStateID;

    // --- events ------------------------------------------------------------------------------
    engine::Event<AdventureObject&> OnClear;
    engine::Event<AdventureObject&> OnStateChangeStart;
    engine::Event<AdventureObject&> OnStateChanged;
    engine::Event<AdventureObject&> OnLastState;
    engine::Event<AdventureObject&> OnRebuild;
    engine::Event<AdventureObject&> OnUpdateDependSectorAndBlocker;
    // The event and the seconds after which it should take effect.
    engine::Event<const AdventureObjectEvent&, float> OnFireEvent;
    // Raised by the energy-paid kinds only.
    engine::Event<AdventureObject&> OnEnergyChanged;
    // The registry's relays on the events above; they go with the object.
    std::vector<engine::Subscription> registryHooks;

    // --- set-up ------------------------------------------------------------------------------
    // Prepares the object from its template: identity, states, first state
    // and its picture (drawn once the object is faded in).
    void Initialize(const std::string& id, bool flip, const AdventureObjectTemplate& objectTemplate);

    // --- states ------------------------------------------------------------------------------
    virtual std::shared_ptr<AdventureObjectState> GetCurrentState() const;
    virtual std::shared_ptr<AdventureObjectState> GetState(const std::string& stateId) const;
    virtual bool IsLastState() const;
    virtual std::vector<std::string> GetStatesIDs() const;
    virtual void SetState(const std::string& stateId);
    // After a saved state is set: the sectors and blockers that depend on
    // the object look at it again.
    void CheckUpdateDependSectorAndBlockerOnStart();

    // --- reactions (each kind has its own) -------------------------------------------------
    virtual void OnClick() {}
    virtual void OnPlayerApproached() {}
    virtual void OnPlayerCancel() {}
    virtual void CompleteTrigger(const AdventureObjectEvent& /*e*/) {}
    virtual int GetEnergy() const { return 0; }
    // Whether the current state, or a state the chain of next states still
    // leads to, fires an event of that type and target; false without a
    // current state, and once the walk meets a state it tested already.
    virtual bool CanFireEventAfterChangeState(const std::string& eventType, const std::string& eventTarget) const;
    // Energy-clean objects, and any object whose current state is marked bombable.
    virtual bool CanBeBombed() const;
    // Starts or stops the highlight of a bomb's target: the picture pulses
    // towards a warm yellow; off, it shows as it was.
    virtual void Glow(bool on);
    bool isGlowing = false;
    // Hands out the current state's rewards: each item flies from the
    // object by the state's icon rule (over the interface for an item whose
    // state asks for its own picture and that has one), the flights of one
    // hand-out staggered as one sequence, and the items go into the backpack.
    void GiveReward();

    // Raises OnFireEvent with each of the events and the delay.
    void StartFireCurrentStateEvents(const std::vector<AdventureObjectEvent>& events, float delay);
    // The template ids named by the unlock events of type "found", other
    // than the object's own, each once.
    std::vector<std::string> GetOnUnlockTemplateIds() const;
    // Links the fence line into the fog's cells, once (a fence drawn to the
    // left or right side); other objects do nothing.
    void RevalidateFence(bool allowRecursive);

    // --- look --------------------------------------------------------------------------------
    // True when the object exists, has its main sprite renderer and that
    // renderer's alpha is exactly 1.
    bool IsVisible() const;
    void ValidateVisibility() {}
    // With no delay (or an inactive object) sets the alpha at once; with a
    // delay waits it out and fades the pictures up to the alpha (a full
    // fade lasts 0.5 s). `lastAlpha` takes the alpha at once.
    void FadeIn(float alpha, float delay);
    // The same downwards, at animSpeed alpha per second.
    void FadeOut(float alpha, float delay, float animSpeed);
    float lastAlpha = 0.f;
    bool invisible = true;

    engine::Vector3 GetPosition() const;
    engine::Vector3 GetSpriteCenter() const;
    engine::Vector3 GetSpriteTop() const;
    // The ground cell under the object's position.
    engine::Vector3Int GetTileIndex() const;

    // The renderer that shows the state's picture (the first one found under
    // the object); null on a blueprint without one.
    engine::SpriteRenderer* mainSpriteRenderer() const;
    engine::MeshRenderer* meshRenderer() const;

protected:
    AdventureObject();

    // Builds the kind's states from the template and sets the first state.
    // A plain state per template state; the kinds build their own classes.
    virtual void InitializeStates(const AdventureObjectTemplate& objectTemplate);
    virtual Type GetObjectType() const = 0;
    // Fills `states` in the template's order, one state per node made by
    // `make`, registers each in the template indices when asked, and starts
    // at the template's first state.
    void BuildStates(const AdventureObjectTemplate& objectTemplate,
                     const std::function<std::shared_ptr<AdventureObjectState>(const engine::JSONNode&)>& make,
                     bool registerInIndices);
    // Shows the current state (its picture) and lets the kind follow.
    void OnUpdateState();
    // A hit shape on the map objects' layer fitting the state's picture: its
    // record's outlines, or its box; none for objects that ignore taps.
    void FitHitShape(const std::string& spriteName);
    virtual void OnUpdateStateLocal() {}
    void SetAlpha(float alpha);

    // State id -> state; the order of the template's "states" is kept in stateOrder.
    std::map<std::string, std::shared_ptr<AdventureObjectState>> states;
    std::vector<std::string> stateOrder;
    bool isSpriteInited = false;
    float unusedDelay = 0.f;

private:
    // A fence's line from its picture's record: its two ends and the points
    // halfway to its middle, in the world.
    void ReadFenceLine();
    engine::Routine FadeRoutine(float target, float speed, bool up);
    engine::Routine GlowRoutine();
    engine::RoutineHandle currentFade;
    engine::RoutineHandle currentGlow;
};

}  // namespace Adventures
