#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

// A flying drop icon: pops up near where the goods appeared, waits its turn
// in the queue, is held while a request that took it waits for its answer,
// then flies to its target and lands. It shows a gain already credited; it
// credits nothing itself. Everything runs on the frame clock.
class MovingObjectBehaviour : public engine::Component {
public:
    // One icon.
    struct Data {
        std::string name_id;
        int count = 0;
        engine::Vector2 start{};
        engine::Vector2 endPositionOffset{};
        // Its place in the queue: a queued icon starts order x orderDelay later.
        int order = 0;
        bool isQueue = true;
        float startDelay = 0.f;
        float endDelay = 0.f;
        float randomStartRadius = 0.f;
        float orderDelay = 0.f;
        bool isDropCircle = false;
        float dropCircleRadius = -1.f;
        std::function<void()> endCallback;
        bool forceText = false;
        bool hideText = false;

        Data() = default;
        Data(std::string nameId, int amount, engine::Vector2 from) : name_id(std::move(nameId)), count(amount), start(from) {}
    };

    // A drop batch: where the goods appear, the xp and the goods.
    struct DataList {
        engine::Vector3 position{};
        int exp = 0;
        std::vector<MainManager::Item> items;
        engine::Vector2 endPositionOffset = defaultEndPositionOffset;
        bool isQueue = true;
        bool isTotalQueue = true;
        float queueOrderDelay = 0.f;
        bool noAddItems = false;
        bool noAddXp = false;
        bool noDisappearedIcons = false;
        bool isDelayXP = false;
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
    };

    static constexpr engine::Vector2 defaultEndPositionOffset{0.f, 0.f};
    // Radius of the circle icons pop around when their record asks for one.
    static constexpr float defaultDropCircleRadius = 1.f;
    // The pop, the wait before the flight and the flight, in seconds.
    static constexpr float popTime = 0.25f;
    static constexpr float waitTime = 0.3f;
    static constexpr float flightTime = 0.5f;

    enum class Phase { None, Pop, Wait, Held, Flight, Landed };

    // Starts the icon.
    void Set(const Data& data);
    const Data& data() const { return m_Data; }
    Phase phase() const { return m_Phase; }
    // The "+count" text the icon shows; empty when it shows none.
    const std::string& text() const { return m_Text; }
    engine::Vector3 endPosition() const { return m_End; }

    // Cleared by a request that took the icon: the flight holds until its
    // answer sets it again.
    bool endMove = true;

    // Sets the end-of-flight mark of the icon of that instance id; false when
    // the icon is gone.
    static bool SetEndMove(std::uint64_t id, bool endMove);
    // Destroys every flying drop icon at once.
    static void DestroyAllImmediate();
    static void ResetStaticParams() { state = State{}; }

    void OnDestroy() override;

private:
    struct State {
        std::unordered_map<std::uint64_t, engine::Ref<MovingObjectBehaviour>> live;
    };
    static State state;

    engine::Routine Fly();
    engine::Vector3 Target() const;

    Data m_Data;
    Phase m_Phase = Phase::None;
    std::string m_Text;
    engine::Vector3 m_End{};
    engine::RoutineHandle m_Routine;
};
inline MovingObjectBehaviour::State MovingObjectBehaviour::state;
