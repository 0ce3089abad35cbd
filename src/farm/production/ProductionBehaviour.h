#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourData.h"

namespace engine {
class Animator;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine
class BaseMapObjectBehaviour;
class SkeletonCullingBehaviour;

// A production building on the farm: its construction over time and which
// of its pieces stand (the construction basement, the foundation ground, the
// completed model that carries the product layers, its skeletal or baked
// animation). The recipe queue beside it runs the building's work.
//
// Four kinds behave differently: the workshop, the hill buildings, the
// storybook buildings (both show stages instead of a construction site) and
// the ordinary ones.
class ProductionBehaviour : public engine::Component {
public:
    class Info;   // ProductionBehaviourInfo.h: the building type's catalogue record
    class Costs;  // ProductionBehaviourInfo.h: one price step

    ProductionBehaviour();
    ~ProductionBehaviour() override;

    // A production building's map item: "build_complete" (1 = built),
    // "build_complete_ts", "sname", and the queue with its unlocked slots
    // (from the profile's "unlock_slot" member of the server id).
    struct Data {
        MapObjectBehaviour::Data tile;
        std::string server_id;
        std::string sname;
        bool completed = false;
        double build_complete_ts = 0;
        std::string id;
        BaseProductionBehaviour::Data base_data;
        // Server seconds at which the construction ends or ended.
        int buildCompletedTime = 0;
        // The player's first building of the type: "sname" is the server id,
        // or the server id is "sname" followed by "_1".
        bool isFirst = false;

        Data() = default;
        Data(const engine::JSONNode& item, const engine::JSONNode& unlockSlot, std::uint64_t map_id,
             std::string serverId);
        void SetServerId(const std::string& id, const std::string& sname);
    };

    static constexpr std::string_view WORKSHOP_NAME_ID = "production_workshop";
    // Buildings on the hill stand as stages, unlocked with the outer map's features.
    static constexpr std::array<std::string_view, 3> hillProductionList = {"production_pottery", "production_carpentry",
                                                                           "production_glass_workshop"};
    static bool IsHillProduction(std::string_view name_id);

    // Binds the building type: the queue takes its slots and upgrade table,
    // the visual component its name, and the building starts unbuilt.
    void info(const Info& record);
    // Null until bound.
    const Info* info() const { return m_Info.get(); }

    // The snapshot: the record with the building's state now, the queue's
    // products and slots included.
    Data data() const;
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one); then its completion.
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

    bool isCompleted() const { return m_IsCompleted; }
    // Stores the flag and puts up the pieces that stand in that state.
    void isCompleted(bool value);
    int buildCompletedTime() const { return m_BuildCompletedTime; }
    void buildCompletedTime(int value) { m_BuildCompletedTime = value; }
    // The whole construction time, the progress bubble's full length.
    int buildTime = 0;
    bool isFirst = false;

    // The construction ended on time: effect, sound, built, into the list of
    // working buildings, the progress bubble goes.
    void CompleteByTimer();
    // Finished for rubies or once the time is over: the server is told.
    void CompleteByRuby();
    // The storybook tutorial finishes the building; the server knows.
    void CompleteByStorybook();
    // A hill building whose land was unlocked; no effect, sound or request.
    void CompleteByTerritory();

    // The construction time: the first building of the type builds faster.
    void SetServerId(const std::string& id, const std::string& sname);
    void CheckIsFirst(bool first);

    // The purchase answer of a newly bought building: its end of
    // construction, its server id, its queue's extra slots (the entries of
    // the profile's "unlock_slot" under that id), its progress bubble (the
    // selected one).
    void OnBought(const engine::JSONNode& product, const engine::JSONNode& unlockSlot);

    // --- kinds --------------------------------------------------------------------
    bool IsWorkshop() const;
    bool IsHill() const;
    bool IsStorybook() const;
    // Hill and storybook buildings show stages instead of a construction site.
    bool HasLockedStage() const { return IsHill() || IsStorybook(); }
    // Stands on a land plot that is still locked.
    bool IsOnGrass() const;

    // --- the pieces ---------------------------------------------------------------
    // Templates of the pieces ("Prefabs/<name>").
    std::string basementPrefab = "production_basement";
    std::string groundPrefab = "production_ground";
    std::string skeletonPrefab = "production_skeleton";
    std::string completedPrefab = "production_completed";

    engine::Ref<engine::GameObject> basementObject;
    engine::Ref<engine::SpriteRenderer> basementSpriteRenderer;
    engine::Ref<engine::GameObject> groundObject;
    engine::Ref<engine::SpriteRenderer> groundSpriteRenderer;
    engine::Ref<engine::GameObject> skeletonObject;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::Animator> skeletonAnimator;
    engine::Ref<SkeletonCullingBehaviour> skeletonCullingBehaviour;
    engine::Ref<engine::GameObject> bakedSpineAnimationObject;
    engine::Ref<engine::Animator> bakedSpineAnimator;
    engine::Ref<engine::GameObject> completedObject;
    // The completed model's children the queue puts its particles and products on.
    engine::Ref<engine::GameObject> particlesLayer;
    engine::Ref<engine::GameObject> productsLayer;

    void CheckBasement();
    void CreateBasement();
    void RemoveBasement();
    void CheckGround();
    void CreateGround();
    void RemoveGround();
    void CheckCompleted();
    void CreateCompleted();
    void RemoveCompleted();
    void CheckSpineAndBakedAnimation();
    void InitSpineOrBakedAnimation();
    void RemoveSpineAndBakedAnimation();

    // The visual component's stage changed (storybook buildings).
    void OnChangeStage();
    // The land under the building was locked or unlocked.
    void OnChangeGrass();
    // The map object leaves the map.
    void OnRemove();
    void OnResetCollider();

    // Basement numbers drawn so far (the last is shown); for the pictures' checks.
    int lastBasementNumber() const { return m_LastBasementNumber; }

    MapObjectBehaviour* mapObjectBehaviour() const;
    BaseMapObjectBehaviour* baseMapObjectBehaviour() const;
    // The recipe queue beside it, or none.
    BaseProductionBehaviour* baseProductionBehaviour() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The record's completion as the building's kind decides it.
    bool CompletedFromRecord(const Data& record) const;
    void ApplyRecord(const Data& record);
    engine::Routine InitSpineOrBakedAnimationRoutine();
    engine::Routine DelayResetCollider();
    void HookMapObject();
    const std::string& NameId() const;
    int FootprintWidth() const;

    Data m_Data;
    std::unique_ptr<Info> m_Info;
    int m_BuildCompletedTime = 0;
    bool m_IsCompleted = false;
    bool m_Hooked = false;
    int m_LastBasementNumber = -1;
    engine::RoutineHandle m_AnimationRoutine;
    engine::Subscription m_StageSubscription;
    engine::Subscription m_GrassSubscription;
    engine::Subscription m_RemoveSubscription;
};
