#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class CoopSearchPanelUIBehaviour;

// A co-op's row in the search tab: its logo, title, admission type, member
// count and minimum level; a tap opens its details in the my co-op panel.
class CoopSearchPanelElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using CoopPtr = std::shared_ptr<CoopHouseBehaviour::CoopData>;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    const CoopPtr& coopData() const { return m_CoopData; }
    // The row's tap: the co-op's details, back to the search.
    void OpenCoop();

    engine::Ref<engine::GameObject> languageIcon;
    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::Text> titleText, coopType, membersText, lvlText;

private:
    CoopSearchPanelUIBehaviour* Panel() const;

    CoopPtr m_CoopData;
    engine::Ref<engine::Button> m_Button;
    std::vector<engine::Subscription> m_Subscriptions;
};
