#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// The neighbours window and the keeper of the player's social lists: the
// neighbours (the profile's community plus the virtual neighbour, first),
// the players proposed for an invitation and the invitations received. The
// lists are class-level, so they outlive the window and a scene reload; the
// window shows them in tabs of recycling rows.
class SocialUIBehaviour : public engine::Component,
                          public BaseUIBehaviour::IPreInitialize,
                          public BaseUIBehaviour::IInitialize {
public:
    using Records = std::vector<MainManager::UserData::Ptr>;
    enum class SelectedTab { None = 0, Neighbors = 1, Community = 2, NeedHelp = 3, GiftSender = 4, Mail = 5 };

    static constexpr const char* KEY_LIST = "community_reload_list";
    static constexpr const char* KEY_TIME = "community_reload_last_time";

    // The window's component, or null.
    static SocialUIBehaviour* Current();

    static void SetMaxWaitNeighborsListDataInterval(float seconds);
    // Once per cold start, after the player data arrived: the neighbours'
    // uids from the profile's community node (may be missing), then their
    // records and the invitations from the server.
    static void LoadSocialData(const engine::JSONNode& community);
    static bool IsDataInited();
    static void InitByStaticParams();
    static void ResetStaticParams();
    // The neighbours' public records, the virtual neighbour first.
    static const Records& m_NeighboursUserDatas();
    static const Records& m_MailUserDatas();
    static const std::vector<std::string>& m_CommunityUIDs();
    static std::vector<std::string> neighboursUIDs();
    static MainManager::UserData::Ptr GetNeighboursUserData(const std::string& uid);
    static bool IsNeighbor(const std::string& uid);
    // While visiting: the visited neighbour's help mark follows the farm's help bubbles.
    static void UpdateMark();
    // Builds the neighbour list from a "Top/show" answer (null: none came).
    static void LoadNeighborsHandler(const engine::JSONNode& answer);
    static void LoadMailHandler(const engine::JSONNode& answer);
    static void UpdateSocialIndicator();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    SelectedTab selectedTab() const { return m_SelectedTab; }
    void selectedTab(SelectedTab value);
    void UpdateNeighborsScrollRect();
    void CheckCommunityFriendsCount();
    // The records the community and mail rows are bound to.
    const Records& mainScrollRectUserDatas() const { return m_MainScrollRectUserDatas; }

    engine::Ref<BaseUIBehaviour> baseUI;
    bool openByTutorial = false;
    int communityFriendCount = 0;
    int communityFriendCountMax = 50;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> friendCountText;
    engine::Ref<engine::Button> neighborsButton;
    engine::Ref<ScrollRectUIBehaviour> neighboursScrollRect;
    engine::Ref<engine::GameObject> neighborsPanel;

private:
    struct State {
        std::vector<std::string> communityUIDs;
        std::vector<std::string> fbUIDs;
        std::optional<Records> neighbours = Records{};
        std::optional<Records> community = Records{};
        std::optional<Records> communitySaved = Records{};
        std::optional<Records> mail = Records{};
        int communityLoadTime = 0;
        float maxWaitNeighborsListDataInterval = 10.0f;
    };
    static State state;

    void BuildLook(BaseUIBehaviour& window);
    void OnShow();
    static void RemoveNeighborsFromList(Records& list);

    SelectedTab m_SelectedTab = SelectedTab::None;
    Records m_MainScrollRectUserDatas;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
