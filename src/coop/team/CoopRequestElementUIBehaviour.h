#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class CoopUnlockedRequestsPanelUIBehaviour;

// A row of the requests tab: the player's own request (what is ready to
// collect, the progress, what he collected, the collect button) or another
// member's (who asks, his level, the progress, the player's own stock, the
// donate button). Pending donations and a pending collect belong to the row
// as it shows: a rebind clears the collect mark.
class CoopRequestElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using RequestPtr = std::shared_ptr<CoopHouseBehaviour::Request>;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    const RequestPtr& request() const { return m_Request; }
    void request(RequestPtr value);
    // Where the flying item leaves from; none without a request.
    std::optional<HudUIBehaviour::Icon> icon() const;

    void DonateClick();
    void OnDonate(const engine::JSONNode& answer);
    void CollectClick();
    void OnCollect(const engine::JSONNode& answer);

    engine::Ref<engine::GameObject> myRequestPanel;
    engine::Ref<engine::Image> iconMyRequest;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> requestTextMyRequest, donateTextMyRequest, collectTextMyRequest;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::GameObject> coopUserRequestPanel;
    engine::Ref<engine::Image> iconCoopUserRequest;
    engine::Ref<engine::Text> farmNameText, levelText;
    engine::Ref<engine::Text> donateTextUserRequest, haveTextUserRequest;
    engine::Ref<engine::Button> donateButton;
    RequestPtr m_Request;
    bool isOnCollect = false;
    int waitDonateCount = 0;
    // Real seconds since start of the last accepted donate tap; none yet.
    double lastDonateButtonClickTime = -1.0;

protected:
    void OnDestroy() override;

private:
    CoopUnlockedRequestsPanelUIBehaviour* Panel() const;
    void OnDonateRefused();
    void OnCollectRefused();
    void UnbindName();

    std::vector<engine::Subscription> m_Subscriptions;
};
