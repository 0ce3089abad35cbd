#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace engine {
class Text;
}  // namespace engine

class FishingSpotBehaviour;
class RubyApproveBehaviour;

// The HUD's small panel over a fishing spot or an island's treasure: the
// target's name, the time left and a ruby price; the ruby button's second tap
// finishes the wait. It is open exactly while it shows a target, closes
// itself when the time runs out or after a purchase, and the HUD and the tap
// router close it whenever the player does something else.
class SpeedUpUIBehaviour : public engine::Component {
public:
    enum class SpeedupType { Fishing = 0, Treasure = 1 };

    // Called once by the HUD when it starts: the ruby button's second tap buys.
    void Initialize();

    // Opens the panel over the spot; null closes it.
    void fishingSpotBehaviour(FishingSpotBehaviour* spot);
    // Opens the panel over the island's treasure; null closes it. The data
    // belongs to the trade islands and outlives the panel's showing of it.
    void IslandData(TreasureIslandBehaviour::Data* data);
    // Closes it, whichever target it shows.
    void Close();
    bool isOpen() const;

    // Set in the editor; a panel made without its template builds its own.
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> costText;

    SpeedupType speedupType = SpeedupType::Fishing;
    int speedupCost = 0;
    // Server time (seconds) at which the wait ends.
    int estTime = 0;
    engine::Ref<FishingSpotBehaviour> m_FishingSpotBehaviour;
    TreasureIslandBehaviour::Data* m_IslandData = nullptr;

    // Screen units the panel stands above its target's point.
    static constexpr float kRaise = 200.0f / 3.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildLook();
    void Open(bool open);
    void Buy();
    void ShowName(const std::string& key);
    void PlaceOver(engine::Vector3 world);
    double LeftTime() const;
};
