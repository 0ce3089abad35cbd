#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "src/adventure/objects/AdventureObjectStateResource.h"
#include "src/adventure/objects/AdventureObjectWithStates.h"

namespace engine {
class GameObject;
}

namespace Adventures {

// What the kinds paid with items share: the tap that opens the use-resource
// window with the current state's needs, the payment that waits for the
// camera when the object is off screen, the immediate change and the paid
// change over several frames (the build animation, then the items leave the
// backpack once the new look shows). The kinds differ only by their flags.
//
// Every lock the payment takes goes with what holds it: the backpack's
// display lock with the paid change's routine (which ends with the object),
// the input lock and the windows' change lock with the camera's travel
// (which may be stopped or end without arriving).
class AdventureObjectPaidChange : public AdventureObjectWithStates {
public:
    struct Flags {
        // The needs leave the backpack (else they must only be owned).
        bool takesNeeds = true;
        // Reaching the last state clears the object (OnClear) rather than raising OnLastState.
        bool clearsOnLastState = false;
        // The state's external change animation plays.
        bool externalAnimation = true;
        // A tap on a state without needs changes it with no rebuild event
        // (isFast); an immediate change raises OnRebuild when no animation object showed.
        bool fastTapChange = true;
        // The payment runs the paid change (else: the construction sound and the immediate change).
        bool paidTransition = true;
        // The payment first brings the camera to an object off screen.
        bool moveCameraWhenHidden = true;
        // A payment after a removal started is ignored.
        bool ignoreWhileRemoving = true;
        // The window's texts are the state's own keys of the adventure
        // texts (else the object's label and the common button text).
        bool textsFromState = true;
        // The first guard of a tap is the last state (else fog, blocker and quest first).
        bool lastStateFirst = true;
    };

    static constexpr const char* kUseButtonKey = "ADVENTURE_USE_RESOURCE_WINDOW_USE_BUTTON";
    static constexpr const char* kConstructionSound = "anim_construction";
    // The viewport's border inside which an object counts as on screen.
    static constexpr float kVisibleBorder = 0.1f;

    void OnClick() override;
    void OnPlayerApproached() override {}
    void CompleteTrigger(const AdventureObjectEvent& /*e*/) override {}

    // The use-resource window's callback once every need is held; bought
    // means the needs were paid otherwise and stay in the backpack.
    void Upgrade(bool bought);
    // The paid change, over several frames.
    void UpgradeTransition(bool bought);

    std::shared_ptr<AdventureObjectStateResource> CurrentResourceState() const;
    // Set once a paid change that removes the object has started.
    bool isOnRemove = false;
    // Whether a paid change is running.
    bool IsChanging() const { return changing_; }
    // The animation object spawned by the last change, while it lives.
    engine::Ref<engine::GameObject> externalAnimation;

protected:
    virtual const Flags& PaidFlags() const = 0;
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;

    // The immediate change; isFast suppresses the rebuild event.
    void ChangeToNextState(bool isFast);

    bool IsChangeOnRebuild(const AdventureObjectState& state) const override;
    void OnChangeStarted(const AdventureObjectState& left) override;
    void OnChangeMovedOn(const AdventureObjectState& left) override;
    void OnChangeFinished(const AdventureObjectState& left) override;

private:
    // The state's animation object under the object at its origin for its
    // lifetime; null when the bundles hold none under the name.
    engine::GameObject* SpawnExternalAnimation(const AdventureObjectStateResource& state);
    // What the payment does once the object is on screen.
    void UpgradeOnScreen(bool bought);
    engine::Routine UpgradeRoutine(bool bought);
    void SwitchColliderOff();

    bool changeIsFast_ = false;
    bool spawnedInChange_ = false;
    bool changing_ = false;
};

}  // namespace Adventures
