#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/Item.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The co-op event window's ranking reward panel: after a race the co-op's
// final place with its cup, what the co-op's league pays for that place,
// and the button that collects it once.
class CoopEventLadderRewardPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();
    void OnCollectButtonClick();
    // The server paid (or a resent copy was answered as already paid: no
    // answer). Credits the reward once and flies it to the HUD.
    void OnCollectReward(const engine::JSONNode& jsonNode);

    // The outline colours of the first three places.
    static engine::Color PlaceOutlineColour(int place);

    engine::Ref<engine::Text> titleText, rewardText, positionText;
    engine::Ref<engine::Image> positionImage;
    engine::Ref<engine::Button> collectButton;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    std::shared_ptr<CoopEventBehaviour::Data> currentEvent;
    std::optional<std::vector<MainManager::Item>> rewardList;
    // A collect request is under way.
    bool isWaitCollectRewardResponse = false;

private:
    // The server refused: nothing was paid and the button works again.
    void OnCollectRefused();
    // Pays a collect the server confirmed, once per record, whether or not
    // the panel still exists.
    static void CreditOnce(const std::shared_ptr<CoopEventBehaviour::Data>& record,
                           const std::optional<std::vector<MainManager::Item>>& items, bool toUI);

    std::vector<engine::Subscription> m_Subscriptions;
};
