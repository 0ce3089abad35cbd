#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class LayoutElement;
class RawImage;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine

// One row of the co-op chat list: one chat line drawn in the style of its
// kind (the player's own line, another member's, an event note, a help call
// with its visit button, a resource request with its donation panel). A tap
// on another member's row opens the member actions popup.
//
// Every text a row draws is drawn as typed: other players' names and lines
// never reach the text as markup, and the names the row shows take the
// bracket replacement the chat's display texts use.
class CoopChatElementUIBehaviour : public CoopChatUIBehaviour::ChatRow {
public:
    // The row's kinds, as the row decides them from its line.
    enum class Kind { Own, Member, Event, Help, Request };

    // --- set by the row template ----------------------------------------------
    engine::Ref<engine::Animation> tapAnimation;
    engine::Ref<engine::Image> backgroundImage;
    std::shared_ptr<const engine::Sprite> messageNormalSprite, messageOwnSprite, messageLeaderSprite,
        messageSpecialSprite;
    engine::Color messageOwnMainColor{1, 1, 1, 1};
    engine::Color messageOwnSecColor{1, 1, 1, 1};
    engine::Color messageOtherMainColor{1, 1, 1, 1};
    engine::Color messageOtherSecColor{1, 1, 1, 1};
    engine::Ref<engine::RawImage> playerAvatar;
    engine::Ref<engine::GameObject> playerAvatarFrame;
    engine::Ref<engine::Text> playerName, coopMembershipType, messageTimeText;
    // One of the two exists: the rich variant keeps emoji, the simple one
    // strips them.
    engine::Ref<engine::Text> messageTMP, messageTextSimple;
    engine::Ref<engine::Text> coopEventText;
    engine::Ref<engine::Button> backgroundButton, visitButton, donateButton;
    engine::Ref<engine::Text> visitButtonText, donateButtonText;
    engine::Ref<engine::GameObject> requestPanel;
    engine::Ref<engine::Image> requestMaterialImage;
    engine::Ref<engine::Text> haveText;
    engine::Ref<engine::GameObject> barnIcon, siloIcon;
    engine::Ref<engine::Text> donatedText;
    engine::Ref<engine::Slider> requestDonateProgress;
    engine::Ref<engine::RectTransform> mainPanel;
    // The row's height follows its width by the panel aspect of its kind.
    engine::Ref<engine::LayoutElement> aspectRatioFitter;
    float rowWidth = 1000.f;
    float defaultPanelAspect = 5.f;
    float largePanelAspect = 3.f;
    float systemPanelAspect = 10.f;
    engine::Vector2 messagePositionDefault{}, messageSizeDeltaDefault{}, messagePositionHelp{},
        messageSizeDeltaHelp{};

    // Shows a line; called once, right after the row is made.
    void Initialize(const CoopChatUIBehaviour::Data& line) override;
    void SetUpText();
    void SetMessageText(const std::string& text);
    void SetMessageTextColor(engine::Color colour);
    engine::RectTransform* GetMessageTextRectTransform() const;
    // Shows or hides the donation panel; `isLast` tells whether the line is
    // its member's newest request line.
    void UpdateRequestData(bool isLast) override;
    void UpdateRequestPanel();
    // The role title again, after member changes.
    void UpdateDataElement() override;
    void UpdateElement();
    void DonateClick();
    void OnDonate(const engine::JSONNode& answer);
    void VisitHandler();
    static std::string DecodeHTML(const std::string& text);

    const CoopChatUIBehaviour::Data& data() const override { return currentData; }
    engine::RectTransform* MainPanel() const override { return mainPanel.Get(); }
    Kind kind() const;
    int waitDonateCount() const { return m_WaitDonateCount; }
    bool isOnVisit() const { return m_IsOnVisit; }
    // The author's current request the panel shows, or null.
    const std::shared_ptr<CoopHouseBehaviour::Request>& request() const { return m_Request; }
    float panelAspect() const { return m_Aspect; }

protected:
    void OnDestroy() override;

private:
    bool IsOwn() const;
    bool IsOtherRequestLine() const;
    void SetAspect(float aspect);
    void SetUpRequestPanel();
    void SubscribeDonateCount();
    void OnBackgroundClick();
    void VisitClick();
    void OnDonateRefused();
    std::string RoleTitle() const;

    CoopChatUIBehaviour::Data currentData;
    std::shared_ptr<CoopHouseBehaviour::Request> m_Request;
    int m_WaitDonateCount = 0;
    double m_LastDonateButtonClickTime = -1.0;
    bool m_IsOnVisit = false;
    float m_Aspect = 0.f;
    engine::Subscription m_BackgroundClick, m_VisitClick, m_DonateClick, m_DonateCount;
};
