#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopLeague.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The window that tells the player once per race that his co-op moved into
// another league (UIManager::coopChangeLeagueUI): the new league's title and
// emblem. Leaving it opens the co-op event window it was shown in front of.
class CoopChangeLeagueUIBehaviour : public engine::Component,
                                    public BaseUIBehaviour::IPreInitialize,
                                    public BaseUIBehaviour::IInitialize {
public:
    static constexpr const char* kWindowName = "default_coop_change_league";

    // The registry's window, or null before the farm's interface is built.
    static CoopChangeLeagueUIBehaviour* Current();

    void Initialize(BaseUIBehaviour& window) override;
    void PreInitialize(BaseUIBehaviour& window) override;

    // Fills the window for the race group's event `eid` and the co-op's new
    // league, stores `eid` as the race the player was told of, and queues
    // the window. A rise and a fall read alike.
    void Set(const std::string& eid, const CoopHouseBehaviour::CoopLeague::Ptr& league,
             CoopHouseBehaviour::CoopLeagueChangeType type);
    // Closes the window and opens the co-op event window in its place.
    void Hide();

    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Image> leagueImage;
    // The window's body, scaled down on short screens.
    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Text> m_OkButtonText;

private:
    std::vector<engine::Subscription> m_Subscriptions;
    bool m_Wired = false;
};
