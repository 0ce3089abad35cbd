#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/core/Slots.h"
#include "src/farm/production/ProductBehaviour.h"

namespace engine {
class AnimationCurve;
class GameObject;
class ObjectTemplate;
}  // namespace engine
class BaseMapObjectBehaviour;
class StorageEntity;
class UpgradableBehaviour;

// The recipe queue of a production building. Ingredients are taken when a
// recipe is queued; each product is ready at the previous one's finish time
// (or now, when idle) plus its recipe time, all on the server clock. Placing,
// collecting, speeding up and unlocking a slot send their requests; the
// server holds the truth and the queue is rebuilt from the map record on
// every reload. The window, the map taps and the fisherman box read it.
class BaseProductionBehaviour : public engine::Component {
public:
    // --- upgrade records (BaseProductionBehaviourUpgradeInfo.h) ---------------------
    enum class UpgradeInfoType { Coins = 0, Experience = 1, Time = 2 };
    // One kind's row of the game settings' "production_upgrades_improves".
    struct UpgradeStaticInfo {
        std::string typeSname;          // "coins", "xp", "time": also the request's and the profile's name
        std::string flagSname;          // the flag item the kind costs
        std::string upgradeImage;       // "coins", "xp", or empty for time
        std::string localeDescription;  // text key
        double upgradeValue = 0;        // percent, a whole number
    };
    class UpgradeInfoItem;
    class UpgradeInfo;
    // The queue's map record (BaseProductionBehaviourData.h).
    class Data;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<UpgradeInfoType, UpgradeStaticInfo> upgradeTypeStaticValuesDict;
        engine::JSONNode jsonUpgradedList;
    };
    static State state;

public:
    // Depth step between two product places.
    static constexpr float PRODUCTS_OFFSET_Z = 0.01f;
    // The percent factor of the time upgrade: 0.01 as single precision holds
    // it, widened. Exactly 0.01 would make some products a second shorter
    // than the server's (30 % on 90 s gives 63 here, 62 with 0.01).
    static constexpr double UPGRADE_PERCENT_FACTOR = static_cast<double>(0.01f);
    // The kinds in display order.
    static inline const std::vector<UpgradeInfoType> upgradeTypeList = {
        UpgradeInfoType::Experience, UpgradeInfoType::Coins, UpgradeInfoType::Time};
    // The kinds' settings rows, filled by InitStaticValues.
    static inline std::map<UpgradeInfoType, UpgradeStaticInfo>& upgradeTypeStaticValuesDict =
        state.upgradeTypeStaticValuesDict;
    // The profile's "helicopter_upgrades" of the farm last read (the visited
    // player's while visiting): {type sname: {"coins"|"xp"|"time": n}}, n > 0 bought.
    static inline engine::JSONNode& jsonUpgradedList = state.jsonUpgradedList;

    // Reads "production_upgrades_improves" (values like 10 or "10%").
    static void InitStaticValues(const engine::JSONNode& settings);
    static void ResetStaticParams() { state = State{}; }
    // The map's order of buildings: null last, then x ascending, then y descending.
    static int Compare(const BaseProductionBehaviour* a, const BaseProductionBehaviour* b);
    // A recipe's time with the type's time upgrade when it is bought.
    static int UpgradedTime(int time, const UpgradeInfo* upgradeInfo);

    BaseProductionBehaviour();
    ~BaseProductionBehaviour() override;

    // --- queries -----------------------------------------------------------------
    // Open slots: the type's starting slots and the unlocked ones.
    int slots() const;
    bool hasFreeSlots() const { return freeSlot() < slots(); }
    // The queue length: the position the next product takes.
    int freeSlot() const { return static_cast<int>(productBehaviours.size()); }
    // The smallest slot number from 1 no queued product holds.
    int slotNumber() const;
    bool canSpeedUp() const;
    // One stack per finished product, in queue order.
    std::vector<MainManager::Item> drops() const;
    bool canCollect() const { return !drops().empty(); }
    bool isProducing() const { return m_IsProducing; }
    // Also tells the building's animator.
    void isProducing(bool producing);
    double ts_FinishAll() const { return m_ts_FinishAll; }

    // --- set-up and loading --------------------------------------------------------
    const std::optional<MainManager::Slots>& info() const { return m_Info; }
    // The type's slots; the unlock prices go to the level holder and the
    // product places are measured on the building's sprite.
    void info(const MainManager::Slots& slotsInfo);
    const std::shared_ptr<UpgradeInfo>& upgradeInfo() const { return m_UpgradeInfo; }
    // The type's shared upgrade table; its bought flags are read again.
    void upgradeInfo(std::shared_ptr<UpgradeInfo> table);
    // The first load of a placed building.
    void data(const Data& record);
    // A reload after a map refresh: the queue is rebuilt from the record.
    void SetData(const Data& record, bool isInit);
    // The map snapshot: level and products in queue order, each with its slot.
    Data data() const;

    // --- player actions --------------------------------------------------------------
    // Queues one run after the start request went out: takes the ingredients.
    void PlaceProduct(const std::string& name_id, bool bought);
    // Collects finished products (all, or the one in collectSlotIndex) when the
    // storages take them and sends the collect or (speedUpSlotId != -1) the
    // speed-up request; -1 means none for both slot arguments.
    bool TryCollect(int speedUpSlotId, bool isFromMap, int collectSlotIndex, bool ignoreFlyingText, int shift,
                    int estimated);
    bool TryCollectNoText();
    // Finishes the product in production now (the rubies already taken).
    void SpeedUp();
    // Unlocks the next slot (its price already taken).
    void MakeUpgrade();
    void SetShineProducts(bool isShine);
    void ResetFinishAllProductsTime();

    // --- hooks of the building's visual component --------------------------------------
    void OnUpdateSkeletonAnimator();
    void OnUpdateAnimations();
    void InitShieldPosition();

    // The extra slots' level holder, created with the component.
    UpgradableBehaviour& upgradableBehaviour() const;

    // Raised after every change of the queue with (speedUp, isAuto).
    engine::Event<bool, bool> OnChanged;

    // --- template and run-time references ------------------------------------------------
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The product's template; the world's "product" template when unset.
    std::shared_ptr<const engine::ObjectTemplate> productTemplate;
    std::shared_ptr<const engine::ObjectTemplate> productEffectTemplate;
    // Where product effects and products are created; no product is added
    // without productsLayer (a building not yet built has none).
    engine::Ref<engine::GameObject> particlesLayer;
    engine::Ref<engine::GameObject> productsLayer;

    // The queue: unfinished products by ready time, then finished ones.
    std::vector<engine::Ref<ProductBehaviour>> productBehaviours;
    // Seconds left on the product in production, as of the building's last
    // look at the clock (it looks at the moments something finishes).
    double leftTime = 0;
    // Seconds left on the product in production as of now, for a timer shown
    // every frame.
    double CurrentLeftTime() const;
    bool isFirstClick = true;
    int uiProductNumber = 0;
    bool hasLockedStage = false;

    // The ready product's jump.
    float productJumpingTime = 0.5f;
    std::shared_ptr<const engine::AnimationCurve> productJumpingEasingScaleX;
    std::shared_ptr<const engine::AnimationCurve> productJumpingEasingScaleY;
    std::shared_ptr<const engine::AnimationCurve> productJumpingEasingPositionY;
    engine::Ref<ProductBehaviour> jumpingProduct;
    bool isProductJumping = false;
    double productJumpLastTime = 0;

    // Back on the update list this frame: for a change of the queue made
    // from outside it (its products taken away with the model).
    void LookAtClock();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<ProductBehaviour> BaseProductAdd(const std::string& name_id, double ts, int slot);
    void LoadProduct(const ProductBehaviour::Data& productData);
    void Sort();
    void SortByStartTime();
    void ProductSetPosition(ProductBehaviour& product, int index);
    bool Collect(int speedUpSlotId, int collectSlotIndex, int shift, int estimated);
    bool CanStartTutorial(const std::vector<MainManager::Item>& potentialDrops);
    void ShowStorageFullText(const StorageEntity& storage);
    void SendSpeedUp(int slot, int shift, int estimated, const std::optional<std::vector<std::uint64_t>>& movings);
    void StartJumpAnimation();
    // One frame's look at the clock: the first finished product's jump, the
    // front of the queue finishing.
    void Step(double now, double interval);
    // Off the update list until the next moment Step acts on: the front
    // finishing or the next jump; for good while idle. Every change of the
    // queue brings it back (LookAtClock).
    void WaitForNextMoment(double now, double interval);
    static double JumpInterval();
    static constexpr double kJumpWindowSeconds = 0.1;
    engine::Routine ProductJumpTransition();
    void FinishProductJumpTransition();
    void DestroyAllProducts();
    std::uint64_t mapId() const;

    std::optional<MainManager::Slots> m_Info;
    std::shared_ptr<UpgradeInfo> m_UpgradeInfo;
    mutable engine::Ref<UpgradableBehaviour> m_UpgradableBehaviour;
    double m_ts_FinishAll = 0;
    engine::Vector3 m_ProductsOffset{};
    bool m_IsProducing = false;
    bool m_IsShieldPositionInited = false;
    engine::RoutineHandle m_JumpRoutine;
};
inline BaseProductionBehaviour::State BaseProductionBehaviour::state;
