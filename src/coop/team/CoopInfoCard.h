#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CoopTrophiesItemElementUIBehaviour;
class ScrollRectUIBehaviour;

// One co-op's public card as both info windows show it: logo, name,
// description, minimum level, language, admission type, member count, the
// three cup totals and the member list. The windows hold it beside their own
// parts; the member rows read the list it shows by their position.
class CoopInfoCard {
public:
    using UserPtr = CoopHouseBehaviour::UserPtr;

    // The fixed labels, the cup widgets among the card's children (hidden
    // ones included), the body's scale for the canvas, and a press or drag
    // on the member list or a tap on the background closing the member popup.
    void InitializeCard(engine::GameObject& root);
    // Fills the card from the co-op: every part but the my co-op tab's
    // loading state, which only the info window opened from the race clears.
    void SetCard(const CoopHouseBehaviour::CoopDataPtr& coopData);

    static void CloseMemberPopupAtOnce();

    const CoopHouseBehaviour::CoopDataPtr& coopData() const { return m_CoopData; }
    const std::vector<UserPtr>& mainScrollRectUserList() const { return m_MainScrollRectUserList; }

    engine::Ref<engine::Image> logoImage;
    engine::Ref<ScrollRectUIBehaviour> membersScrollRect;
    engine::Ref<engine::RectTransform> mainPanel;
    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::Text> coopTitleText, coopDescriptionText, minLevelText;
    engine::Ref<engine::Text> languageTitleText, languageValueText;
    engine::Ref<engine::Text> typeTitleText, typeValueText;
    engine::Ref<engine::Text> memberCountTitleText, memberCountValueText;
    std::vector<engine::Ref<CoopTrophiesItemElementUIBehaviour>> m_Elements;
    // The rows mark the members' part in the previous or finished event too.
    bool needShowParticipanceInEvent = false;

protected:
    void ShowMainPanel(bool shown);

    std::vector<UserPtr> m_MainScrollRectUserList;
    CoopHouseBehaviour::CoopDataPtr m_CoopData;

private:
    bool m_CardWired = false;
    std::vector<engine::Subscription> m_CardSubscriptions;
};
