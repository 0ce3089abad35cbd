#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine
class IslandListUIBehaviour;
class TargetUIBehaviour;

// One island on the chart: its picture, its name and, while it is locked or
// its chains have not fallen yet, five chains over it.
class IslandListElementUIBehaviour : public engine::Component {
public:
    static constexpr const char* kWaitVisitingClip = "island_wait_visiting";
    static constexpr const char* kUnlockChainClip = "island_unlock_chain";
    // The unlock window has closed and the chart is back when the chains go.
    static constexpr float kChainDelay = 0.7f;
    static constexpr float kChainFallTime = 0.6f;

    void Initialize(IslandListUIBehaviour& window);
    TreasureIslandBehaviour::Data* data() const { return m_Data; }
    void data(TreasureIslandBehaviour::Data* value);
    // The chains' fall has ended.
    void OnUnlockEnd();
    void OnClick();
    // A paid unlock: the chart again, the island open, the chains falling
    // after a moment.
    void OnUnlock(bool bought);
    bool chained() const;

    TreasureIslandBehaviour::Data* m_Data = nullptr;
    bool isWaitAnimation = false;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Image> islandImage;
    std::array<engine::Ref<engine::Image>, 5> chainImages;
    engine::Ref<engine::Text> islandText;
    engine::Ref<engine::Animation> animationChain;
    engine::Ref<engine::Button> nodeButton;
    engine::Ref<TargetUIBehaviour> targetUI;

protected:
    void Update() override;

private:
    void ShowChains(bool shown);

    // Frame-clock seconds at which the chains fall, and at which their fall ends (0: none running).
    double m_ChainAt = 0.0;
    double m_FallEndAt = 0.0;

    engine::Ref<IslandListUIBehaviour> m_Window;
    std::array<engine::Vector2, 5> m_ChainHome{};
    bool m_ChainHomeKept = false;
    engine::Subscription m_Click;
};
