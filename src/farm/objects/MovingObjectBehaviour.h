#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "src/core/Item.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

// A flying drop icon: pops out of the map point where a gain happened, lands
// around it, waits there while the request that reports the gain is still
// unanswered, then flies to the silo or barn (or hands itself to the HUD's
// flying icon) and moves the HUD counter when it arrives. The gain itself was
// credited when the icons were made; an icon only shows it. Everything runs on
// the frame clock and dies with the icon.
class MovingObjectBehaviour : public engine::Component {
public:
    // One icon.
    struct Data {
        std::string name_id;
        // The amount this icon carries; 0 for the extra icons of a coin shower.
        int count = 0;
        engine::Vector2 start{};
        engine::Vector2 endPositionOffset{};
        // Its place in its queue.
        int order = 0;
        bool isQueue = true;
        float startDelay = 0.f;
        float endDelay = 0.f;
        int randomStartRadius = 0;
        float orderDelay = 0.f;
        bool isDropCircle = false;
        float dropCircleRadius = -1.f;
        std::function<void()> endCallback;
        bool forceText = false;
        bool hideText = false;

        Data() = default;
        Data(std::string nameId, int amount, engine::Vector2 from) : name_id(std::move(nameId)), count(amount), start(from) {}
    };

    // One gain, as its caller describes it.
    struct DataList {
        engine::Vector3 position{};
        int exp = 0;
        std::vector<MainManager::Item> items;
        engine::Vector2 endPositionOffset = defaultEndPositionOffset;
        bool isQueue = true;
        bool noAddItems = false;
        bool noAddXp = false;
        // Coins fly as one icon carrying the amount instead of a shower.
        bool noDisappearedIcons = false;
        bool isDelayXP = false;
        bool isTotalQueue = true;
        float queueOrderDelay = 0.f;
        bool isDropCircle = false;
        float dropCircleRadius = -1.f;
        std::function<void()> endCallback;
        bool forceText = false;
        bool hideText = false;
        bool hide1Text = false;
        float endDelay = 0.f;

        DataList() = default;
        DataList(engine::Vector3 at, int xp) : position(at), exp(xp) {}
        DataList(engine::Vector3 at, int xp, std::vector<MainManager::Item> goods)
            : position(at), exp(xp), items(std::move(goods)) {}
        // The drops rolled from the resources replace the items.
        void SetItemsFromResources(const std::vector<MainManager::Resource>& resources, int drop_number, int add);
    };

    static constexpr engine::Vector2 defaultEndPositionOffset{0.f, 0.f};

    // --- the icon template's tuning ------------------------------------------
    float timeMove = 0.6f;
    engine::AnimationCurve easyingMove = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    float radiusMin = 0.8f;
    float radiusMax = 1.6f;
    // Height of the drop's arc over the higher end, world units.
    float offset = 1.2f;
    // The drop and the pop, seconds.
    float time = 0.4f;
    float endDelay = 0.3f;
    float startOrderDelay = 0.1f;
    engine::AnimationCurve easying = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    engine::AnimationCurve easyingAlpha = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
    float alphaTime = 0.5f;
    float scaleOfWithoutCount = 0.6f;
    float alphaDelayOfWithoutCount = 0.05f;
    float speed = 2.f;
    // Delivery time follows the distance.
    bool isSpeed = false;

    // --- run-time state ---------------------------------------------------------
    std::string resourceNameId;
    int resourceCount = 0;
    int createAtLevel = 0;
    bool isOnSpread = false;
    bool isStartAddToHUD = false;
    bool isAddedToHUD = false;

    enum class Phase { None, Pop, Wait, Held, Flight, Landed };

    // Called once, right after the icon is made: starts everything.
    void Set(const Data& data);
    // Takes the icon away (once).
    void Remove();
    const std::string& GetResourceId() const { return resourceNameId; }
    int GetResourceCount() const { return resourceCount; }

    const Data& data() const { return m_Data; }
    Phase phase() const { return m_Phase; }
    // "+count"; shown only when textVisible().
    const std::string& text() const { return m_Text; }
    bool textVisible() const { return m_TextVisible; }
    // Where the icon lands after its drop.
    engine::Vector3 landingPoint() const { return m_Landing; }
    // Where the map flight ends; zero when the icon went to the HUD.
    engine::Vector3 endPosition() const { return m_End; }
    // The uniform scale the pop ends at (the set scale when there is no pop).
    float targetScale() const { return m_TargetScale; }
    bool IsTreasureCollection() const;

    // Whether the icon may leave its landing point. A request that reports
    // the gain clears it when it sends and sets it when the answer arrives.
    bool endMove() const { return m_EndMove; }
    // A held icon sleeps until it is let go: it leaves in the routine stage of
    // the first frame that begins after the release (this frame's, when the
    // release comes before that stage; the next one's from the stage on),
    // if it is still let go when that stage reaches it.
    void SetEndMove(bool endMove);
    // SetEndMove of the live icon of that instance id; false when it is gone.
    static bool SetEndMove(std::uint64_t id, bool endMove);
    // The icons still on the map.
    static std::size_t LiveCount();
    // Destroys every flying drop icon at once.
    static void DestroyAllImmediate();
    static void ResetStaticParams() { state = State{}; }

    void OnDestroy() override;

private:
    struct State {
        std::unordered_map<std::uint64_t, engine::Ref<MovingObjectBehaviour>> live;
    };
    static State state;

    // What a held icon's routine waits on: nothing looks at it until
    // SetEndMove(true) queues it for the routine stage.
    struct Hold {
        MovingObjectBehaviour& icon;
        bool await_ready() const noexcept { return icon.m_EndMove; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> routine) {
            icon.Sleep(routine.promise().fiberId, routine);
        }
        void await_resume() const noexcept {}
    };
    void Sleep(std::uint64_t fiber, std::coroutine_handle<> routine);

    engine::Routine WaitLimit(float seconds);
    engine::Routine Drop(float startAfter, float dropInterval);
    engine::Routine Pop(float after, float from, float to);
    engine::Routine Fade(float duration);
    engine::Routine Deliver();
    // Moves the HUD counter once, as an arrival does.
    void CreditHud();

    Data m_Data;
    Phase m_Phase = Phase::None;
    std::string m_Text;
    bool m_TextVisible = false;
    bool m_Removed = false;
    bool m_IsRandomDrop = false;
    engine::Vector3 m_Landing{};
    engine::Vector3 m_Control{};
    engine::Vector3 m_End{};
    float m_TargetScale = 1.f;
    engine::Ref<engine::SpriteRenderer> m_Renderer;
    bool m_EndMove = true;
    // The held routine while it sleeps.
    std::uint64_t m_SleepingFiber = 0;
    std::coroutine_handle<> m_Sleeping;
};
inline MovingObjectBehaviour::State MovingObjectBehaviour::state;
