#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/data/JSONRecord.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine
class BaseMapObjectBehaviour;
class MapObjectBehaviour;
class SkeletonCullingBehaviour;

// A walking visitor of the farm, a map object at map id
// MapObjectsManager::MAP_ID_VISITORS + its server id, placed by the map's
// visitor queue. It walks in from the road off the map to the visitors'
// area, a strip of border tiles beside the farm, idles there, greets and
// takes short walks, and once its offer is taken or refused walks out to the
// road and off the map. Paths are chosen a tile at a time; a tile is held for
// the visitor by marking its map id on it, so two visitors never step onto
// the same tile. A tap on it opens its offer's window.
class VisitorBehaviour : public engine::Component {
public:
    // One offer of "profile"."neighbors": a visitor, when it may come and
    // what it wants for what.
    class Data {
    public:
        int server_id = 0;
        // "visitor_" + the hero's name: also the visitor's template.
        std::string name_id;
        // Server seconds from which the visitor may appear.
        double ts = 0;
        int xp = 0;
        // What the visitor takes; no name id when the offer has no product.
        MainManager::Item product;
        // The coins it pays.
        MainManager::Item cost;

        // The first visitor carries the visitor tutorial until the player
        // has seen it.
        bool isTutorial() const;

        // One offer per key "n<server id>", in key order. The server id is the
        // single digit after the "n"; a key whose second character is no
        // digit of a hero is skipped with a log line.
        static std::vector<Data> ParseArray(const engine::JSONNode& neighbors);
    };

    // One greeting of a visitor and its share of the draw.
    struct AnimationInfo {
        std::string name;
        float probabilityInterval = 0.f;
        float minProbability = 0.f;
    };

    // A visitor's greetings ("visitor_animations" of the game settings).
    struct Info {
        std::string name;
        std::vector<AnimationInfo> greetAnimationList;
        float totalGreetProbability = 0.f;

        // Builds the records of every visitor anew; the first entry of a name wins.
        static void InitInfoParams(const engine::JSONNode& visitorAnimations);
        // The greeting to play, 1-based; 0 with one greeting or none, or when
        // the draw falls outside every interval.
        int GetGreetAnimationType() const;
    };

    // Key "visitors" of the game settings.
    struct Settings {
        int start_level = 0;
        float speed = 0.f;
        float idle_time_min = 0.f;
        float idle_time_max = 0.f;
        float greet_time_min = 0.f;
        float walk_start_time_min = 0.f;
        float walk_end_time_min = 0.f;
        int walk_distance_min = 0;
        int walk_distance_max = 0;
        int walking_limit = 0;
        int greet_probability = 0;
        float pathfinding_delay = 0.f;
        int appear_delay = 0;
        int appear_y = 0;
        int disappear_y = 0;
        int appear_x_tutorial = 0;
        int area_x_min = 0;
        int area_x_max = 0;
        int appear_add_inc = 0;
        int appear_add_dec = 0;
        int appear_add_limit = 0;
        float world_position_x = 0.f;
        float world_position_y = 0.f;
        float pause_time_disappear = 60.f;
        ENGINE_RECORD_INSIDE(Settings, start_level, speed, idle_time_min, idle_time_max, greet_time_min,
                             walk_start_time_min, walk_end_time_min, walk_distance_min, walk_distance_max,
                             walking_limit, greet_probability, pathfinding_delay, appear_delay, appear_y,
                             disappear_y, appear_x_tutorial, area_x_min, area_x_max, appear_add_inc, appear_add_dec,
                             appear_add_limit, world_position_x, world_position_y, pause_time_disappear)

        // The entry tile of ordinary visitors and of the tutorial visitor.
        engine::Vector2Int appear() const { return {area_x_max, appear_y}; }
        engine::Vector2Int disappear() const { return {area_x_max, disappear_y}; }
        engine::Vector2Int appearTutorial() const { return {appear_x_tutorial, appear_y}; }
        // The world point off the map visitors come from, at depth z.
        engine::Vector3 GetworldPosition(float z) const { return {world_position_x, world_position_y, z}; }
        // The middle of the area, where the guidance shows the visitors.
        engine::Vector3 visitorsShowPosition() const;
    };

    enum class State {
        AppearWorld = 0,
        Search = 1,
        Appear = 2,
        Idle = 3,
        Walk = 4,
        Deal = 5,
        Disappear = 6,
        DisappearToRoad = 7,
        DisappearWorld = 8
    };

    // The greeting texts of the window; a visitor draws one at start.
    static constexpr std::array<const char*, 2> GreetingsStringList = {"VISITOR_WINDOW_DESC_TEXT",
                                                                       "VISITOR_WINDOW_DESC_TEXT_1"};
    static constexpr std::array<const char*, 4> clipNames = {"idle", "walk", "greet", "deal"};

    // The bound offer; null until the visitor has one.
    const Data* data() const { return m_Data ? &*m_Data : nullptr; }
    // Binds the placed visitor to its offer: its bubble, its readiness and
    // its figure.
    void data(Data record);
    // The greeting record of the visitor's name; null when the settings have none.
    const Info* info();

    // Set before the offer is bound: the visitor skips its walk in.
    bool isShowImmediately = false;
    // The tile the visitor walks to, held for it on the grid while it walks.
    std::optional<engine::Vector2Int> walkingTargetTile;
    std::optional<engine::Vector2Int> targetTile() const { return walkingTargetTile; }

    State currentState() const { return m_State; }
    // The grid component beside it.
    MapObjectBehaviour* mapObjectBehaviour() const;

    // The visitor takes taps: its offer can be dealt.
    bool canDeal() const;
    // Outside tutorials the taps follow the value; in a tutorial the visitor
    // joins the taps the tutorial lets through, or leaves them.
    void canDeal(bool value);
    bool isDealing() const { return m_State == State::Deal; }
    // A deal the player accepted waits for the visitor's idle moment to begin.
    bool isDealPending() const { return IdleAction == Action::Deal; }
    // Whether the player holds the goods the offer wants.
    bool isGoodsEnough = false;
    // The greeting text the window shows for it.
    std::string greetingsString;

    // Accepts the offer (buying what is short in the same request when
    // bought) or refuses it; either runs once the visitor idles 0.3 s, and
    // then it leaves.
    void Deal(bool bought);
    void Cancel();
    // Ends a random walk after the current step.
    void Stop() { m_RandomWalkDistance = 0; }
    // Ends a walk: the visitor idles and gives its walking slot back.
    void StopBase();
    // Whether the player holds the offer's goods; refreshes the ready mark
    // and an open window showing the visitor.
    void CheckReady(const std::string& name = {}, int count = 0);
    // Leaves the map: forgets its place among the visitors on the map, gives
    // its walking slot back and removes its map object (freeing its tiles).
    void RemoveFromMap();

    // Server time at which the visitor queue went on after the tutorial
    // visitor's window; 0 until then.
    static double tutorialCompletePlaceTime() { return state.tutorialCompletePlaceTime; }
    static void tutorialCompletePlaceTime(double value) { state.tutorialCompletePlaceTime = value; }
    // How long the queue waits after the tutorial visitor's window closed.
    static constexpr double delayAfterTutorialComplete = 132.3;
    // Server times of the last greeting, walk start and walk end of any visitor.
    static double m_GreetTime() { return state.greetTime; }
    static double m_WalkStartTime() { return state.walkStartTime; }
    static double m_WalkEndTime() { return state.walkEndTime; }
    static const std::map<std::string, Info>& infoDict() { return state.infoDict; }

    static void ResetStaticParams() { state = ClassState{}; }

    // The parts of the figure, found or made at binding.
    engine::Ref<engine::GameObject> productBubble;
    engine::Ref<engine::SpriteRenderer> productIcon;
    engine::Ref<engine::GameObject> readyMark;
    // The bubble's clip, replayed when a finger moves over the visitor.
    engine::Ref<engine::Animation> productBubbleAnimation;
    static constexpr const char* bubbleTapClip = "tap";
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Animator> animator;

    // Animator parameters.
    static const int walkB;
    static const int greetT;
    static const int greetTypeI;
    static const int dealT;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Action { None, Deal, Leave };

    const Settings& settings() const;
    std::uint64_t mapId() const;
    engine::Vector2Int bottom() const;
    // Every tile of the footprint there is a border tile free or held by this visitor.
    bool IsFree(engine::Vector2Int tile) const;
    bool IsSomeoneNear(engine::Vector2Int tile, engine::Vector2Int offset) const;
    bool FindRandomStep();
    std::optional<engine::Vector2Int> ChoosePlace() const;
    void PutOn(engine::Vector2Int tile);
    void HoldTarget(engine::Vector2Int tile);
    void Face(engine::Vector2Int step);
    void SetWalking(bool walking);
    // Moves towards the point; true on arrival.
    bool WalkTowards(engine::Vector3 point);
    bool ArriveAtTarget();
    void UpdateIdle();
    // The tutorial pointer stands beside this visitor.
    bool PointedAt() const;
    void DrawIdleTime();
    void RunDeal();
    void StartLeaving();
    void OnUnpaused(double pausedSeconds);
    void ReplayBubble();
    // Sizes a made product icon to the bubble's face.
    void FitProductIcon();
    // The skeletal set-up shared by the map objects, with the visitor's
    // figure, skin and controller.
    void SetUpFigure(BaseMapObjectBehaviour& base, const std::vector<std::string>& greetings);
    // The culling watch of the baked animation, made on first use; null
    // without a baked animation.
    SkeletonCullingBehaviour* BakedCulling() const;
    // The animators the visitor's parameters go to: its own, and its baked
    // animation's when it has one.
    std::vector<engine::Animator*> Animators();
    float DealClipLength() const;
    void BindParts();
    void StartSearch(engine::Routine routine);

    engine::Routine EntrySearch();
    engine::Routine LeavingSearch();
    engine::Routine RoadSearch();
    engine::Routine LeaveAfterDeal(float seconds);
    engine::Routine WaitSearch();

    std::optional<Data> m_Data;
    std::optional<Info> m_Info;
    // The clip names of its greetings, which its controllers play.
    std::vector<std::string> m_Greetings;
    bool m_InfoLooked = false;
    State m_State = State::Idle;
    engine::Vector3 m_WorldTarget{};
    float m_IdleTime = 0.f;
    float m_IdleTimer = 0.f;
    float m_PrepareToGoOutTimer = 0.f;
    Action IdleAction = Action::None;
    int m_RandomWalkDistance = 0;
    engine::Vector2Int m_RandomWalkOffset{};
    int m_AppearStepsAdd = 0;
    bool m_DealInTutorial = false;
    bool m_Bought = false;
    bool m_Started = false;
    // The product icon was made here, not taken from the template: it is sized to the bubble.
    bool m_FitProductIcon = false;
    engine::RoutineHandle m_Search;
    // Goods added and goods taken are followed apart: a leaving visitor
    // stops caring for new goods only.
    engine::Subscription m_GoodsAdded;
    engine::Subscription m_GoodsTaken;
    engine::Subscription m_Unpause;
    engine::Subscription m_Hover;

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct ClassState {
        std::map<std::string, Info> infoDict;
        double greetTime = 0;
        double walkStartTime = 0;
        double walkEndTime = 0;
        double tutorialCompletePlaceTime = 0;
    };
    static ClassState state;
};
inline VisitorBehaviour::ClassState VisitorBehaviour::state;
