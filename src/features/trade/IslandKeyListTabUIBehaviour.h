#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class IslandKeyListUIBehaviour;
class TargetUIBehaviour;

// One island's tab of the key exchange: the island's key and how many of it
// the player holds. A locked island's tab cannot be selected by a tap.
class IslandKeyListTabUIBehaviour : public engine::Component {
public:
    void Initialize(IslandKeyListUIBehaviour& window, int position);
    void UpdateTab();
    void OnClick();

    int index = 0;
    TreasureIslandBehaviour::Data* islandData = nullptr;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<TargetUIBehaviour> targetUI;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> keyCountText;
    engine::Ref<engine::Image> keyImage;

private:
    engine::Ref<IslandKeyListUIBehaviour> m_Window;
    engine::Subscription m_Click;
};
