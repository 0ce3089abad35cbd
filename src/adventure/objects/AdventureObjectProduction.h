#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include "src/adventure/objects/AdventureMapObjectProduct.h"
#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/story/AdventureProductionRecipe.h"

namespace Adventures {

class AdventureObjectStateProduction;

// A production building: repaired state by state with items from the
// backpack, then it crafts its template's recipes in its slots. Each started
// recipe stands as a product in a diagonal row beside it; the production
// manager holds the matching run, pays it and has it saved.
class AdventureObjectProduction : public AdventureObjectWithStates {
public:
    static constexpr const char* STATE_REPAIRED = "repaired";
    static constexpr const char* PRODUCTION_STATE = "production";
    static constexpr engine::Vector3 m_ProductsOffset{0.3f, 0.15f, 0.f};
    static constexpr float PRODUCTS_OFFSET_Z = 0.01f;
    // Where the products' layer stands on the building.
    static constexpr engine::Vector3 kProductsLayerAt{-1.0f, -0.2f, 0.f};

    // The rebuild (or build) indicator shown over the object, or none.
    engine::Ref<engine::GameObject> rebuildUI;
    int slotCount = 0;
    // Where the product holders stand; made on first use under the building.
    engine::Ref<engine::GameObject> productsLayer;
    // Seconds left of the product in progress.
    double leftTime = 0;
    // The queue on the map: unfinished first, then finished, each by finish time.
    std::vector<engine::Ref<AdventureMapObjectProduct>> productBehaviours;
    double m_ts_FinishAll = 0;
    int uiProductNumber = 0;
    // Length of one product jump, seconds.
    float productJumpingTime = 0.5f;
    // The shape of the jump over 0..1; an absent curve runs evenly. A
    // building comes with a hop: it crouches wide, stretches tall as it
    // rises, lands squashed and settles back where it rests.
    std::optional<engine::AnimationCurve> productJumpingEasingScaleX = DefaultJumpScaleX();
    std::optional<engine::AnimationCurve> productJumpingEasingScaleY = DefaultJumpScaleY();
    std::optional<engine::AnimationCurve> productJumpingEasingPositionY = DefaultJumpPositionY();
    engine::Ref<AdventureMapObjectProduct> jumpingProduct;
    bool isProductJumping = false;
    // Start of the last jump, Unix seconds; 0 = never jumped.
    double productJumpLastTime = 0;
    engine::RoutineHandle m_ProductJumping_Coroutine;
    // Raised whenever the queue changes; true when a speed-up changed it.
    engine::Event<bool> OnChanged;

    static constexpr Type kType = Type::Production;

    // The hop's curves: each scale starts and ends at 1, the height (over
    // the product's resting place) starts and ends at 0.
    static engine::AnimationCurve DefaultJumpScaleX();
    static engine::AnimationCurve DefaultJumpScaleY();
    static engine::AnimationCurve DefaultJumpPositionY();

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;
    void Update() override;

    bool isProducing() const { return m_IsProducing; }
    void SetProducing(bool producing);
    bool canSpeedUp() const;
    bool hasFreeSlots() const;
    bool canCollect() const;
    std::vector<AdventureProductionRecipe::Ptr> drops() const;
    int freeSlot() const;
    int slotNumber() const;

    // Starts the recipe: the manager pays and records it first; a start it
    // refuses (slots full, needs not held, no such recipe) places nothing and
    // answers false.
    bool PlaceProduct(const std::string& name_id, bool bought);
    // Restores one saved product with its finish time (whole seconds of the server clock).
    void LoadProduct(const AdventureProductionRecipe::Ptr& recipe, std::int32_t ts);
    bool TryCollect(int speedUpSlotId) { return Collect(speedUpSlotId); }
    // Collects the first finished product; false when none is finished.
    bool Collect(int speedUpSlotId);
    // Finishes the product in progress now (the window took the price) and collects.
    void SpeedUp();
    // Orders the queue: unfinished by finish time, then finished by finish time.
    void Sort();
    // Places the row by finish time from the front, without reordering the queue.
    void SortByStartTime();
    // Advances a repair stage without needs.
    void ChangeToNextState();
    // Advances a repair stage once the player confirmed its needs; with
    // `bought` the needs were paid already and are not taken here.
    void Build(bool bought);
    // The front product's jump, now and then, to draw the eye to it.
    void StartJumpAnimation();
    void FinishProductJumpTransition();
    // Where the repair indicator stands: the state's margin from the
    // building, or over the top of its bounds.
    engine::Vector3 GetShieldPosition() const;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
    // A stage without needs: its events count at once, its change animation
    // (or the rebuild effect) plays, and reaching the last state is told.
    bool IsChangeOnRebuild(const AdventureObjectState& state) const override;
    float ChangeFireEventDelay() const override { return 0.f; }
    void OnChangeStarted(const AdventureObjectState& left) override;
    void OnChangeMovedOn(const AdventureObjectState& left) override;
    void OnChangeFinished(const AdventureObjectState& left) override;

private:
    engine::Routine BuildRoutine(bool bought);
    // A repair whose needs are no longer held at the payment: undone.
    void RepairNotPaid(const AdventureObjectStateProduction& state);
    engine::Routine ProductJumpTransition(float time, std::optional<engine::AnimationCurve> easingScaleX,
                                          std::optional<engine::AnimationCurve> easingScaleY,
                                          std::optional<engine::AnimationCurve> easingPosY);
    void ScheduleJump(double now);
    // The external change animation of the state under the building, when it loads.
    bool PlayExternalChange(const AdventureObjectStateProduction& state);
    std::vector<AdventureMapObjectProduct*> Products() const;
    AdventureMapObjectProduct* BaseProductAdd(const AdventureProductionRecipe::Ptr& recipe, double ts,
                                              int slot);
    void ProductSetPosition(AdventureMapObjectProduct& product, int index);
    void DropGoneProducts();
    bool m_IsProducing = false;
};

}  // namespace Adventures
