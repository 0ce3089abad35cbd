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
class InputField;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;
class TargetUIBehaviour;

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
    // The player whose farm is being visited; "" on the own farm.
    static std::string VisitedUid();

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
    // The HUD's social button counts the invitations waiting, on the farm
    // scene, whether the window is open or not.
    static void UpdateSocialIndicator();
    // The community list's stored copy: read at start-up, kept valid for the
    // reload interval.
    static void LoadCommunityListFromPrefs();
    static void CheckCommunityList();
    // Whole server seconds the copy is still valid for (0: not valid).
    static int CommunityListLeftSeconds();
    static int communityLoadTime() { return state.communityLoadTime; }
    static const Records& m_CommunityUserDatas();
    // The social network's part: its start, the player's friends there (by
    // their social-network ids) and the neighbours asked with them.
    static void CheckFBInit();
    static void OnFBInit();
    static void LoadFBFriends();
    static void OnLoadFriends(const std::string& text);
    static const std::vector<std::string>& fbUIDs() { return state.fbUIDs; }

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    SelectedTab selectedTab() const { return m_SelectedTab; }
    void selectedTab(SelectedTab value);
    // With `keep` the rows of these lists stay where the player scrolled them.
    void UpdateNeighborsScrollRect(bool keep = false);
    void UpdateNeedHelpNeighbors(bool keep = false);
    // The neighbours who sent the player a gift since the cold start.
    void UpdateRecentGifterNeighbors(bool keep = false);
    // The gifts still to send in the running period, on both gift tabs.
    void UpdateGiftLeftCount();
    void UpdateCommunityScrollRect();
    // With `keep` the rows stay where the player scrolled them.
    void UpdateMailScrollRect(bool keep = false);
    void CheckCommunityFriendsCount();
    // On each opening, at most once per interval: the neighbours' levels and
    // help marks again, updated in place.
    void StartUpdateNeighborsData();
    void OnLoadNeighborsHandler(const engine::JSONNode& answer);
    // The gift left count and the three neighbour lists again, each list
    // where the player scrolled it.
    void UpdateNeighborsList();
    // A neighbour row's gift: sent, then the neighbour lists follow.
    void SendGift(const std::string& uid);
    bool isRefreshingNeighbours() const { return isWaitNeighborsListData; }
    void LoadCommunityList();
    void LoadCommunityHandler(const engine::JSONNode& answer);
    void CheckLoadCommunityList();
    void ShowUpdatedCommunityList();
    void RemoveNeighbor(const MainManager::UserData::Ptr& record);
    void ChangeMail(const MainManager::UserData::Ptr& record, bool accept);
    // The search by a player's code, as the window's buttons run it.
    void ApplySearch();
    void CancelSearch();
    void SearchHandler(const engine::JSONNode& answer);
    void UpdateInputFieldButtons();
    void UpdateInputFieldButton(const std::string& value);
    // The invite button: a share of the game's poster when logged in to the
    // social network, else the settings window to log in there.
    void InviteFriends();
    // The records the community and mail rows are bound to.
    const Records& mainScrollRectUserDatas() const { return m_MainScrollRectUserDatas; }
    const Records& needHelpUserDatas() const { return m_NeedHelpUserDatas; }
    const Records& recentGifterUserDatas() const { return m_RecentGifterUserDatas; }
    bool isSearchActive() const { return m_SearchUserDatas.has_value(); }
    bool isCommunityListLoading() const { return m_IsCommunityListLoading; }

    engine::Ref<BaseUIBehaviour> baseUI;
    bool openByTutorial = false;
    int communityFriendCount = 0;
    int communityFriendCountMax = 50;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> friendCountText;
    float showAcceptedInviteTime = 0.5f;
    engine::Ref<engine::Text> codeText;
    engine::Ref<engine::Text> communityFriendLimitReachedText;
    engine::Ref<engine::Text> communityUpdateTimeText;
    engine::Ref<engine::Text> noNeedHelpFriendText, noRecentFriendText, recentFriendTabText;
    engine::Ref<engine::Text> neighborPanelGiftLeftText, recentPanelGiftLeftText;
    engine::Ref<engine::Text> neighborPanelGiftDescText, recentPanelGiftDescText;
    engine::Ref<TargetUIBehaviour> neighborPanelGiftTargetUI, recentPanelGiftTargetUI;
    engine::Ref<engine::GameObject> neighborPanelGiftHintPanel, recentPanelGiftHintPanel;
    engine::Ref<engine::Button> neighborsButton, communityButton, needHelpButton, giftSenderButton, mailButton;
    engine::Ref<engine::Text> mailCountText;
    engine::Ref<ScrollRectUIBehaviour> neighboursScrollRect, needHelpNeighboursScrollRect,
        recentGifterNeighboursScrollRect, communityScrollRect, mailScrollRect;
    engine::Ref<engine::GameObject> neighborsPanel, communityPanel, needHelpPanel, giftSenderPanel, mailPanel;
    engine::Ref<engine::GameObject> waitCommunityListImage, communitySearchBar;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> applyButton, cancelButton;
    engine::Ref<engine::Button> inviteButton;

protected:
    void Update() override;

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
    void WireButtons();
    void OnShow();
    void UpdateCommunityTimeText();
    void TakeOutAcceptedInvites(bool animate);
    // Pressing a tab's gift picture raises its hint: the panel shows a few
    // frames later and stays for the configured time after the finger lifts.
    void NeighborGiftImagePointerDown();
    void RecentGiftImagePointerDown();
    struct GiftHint {
        double startTime = 0;
        int waitFrame = 0;
    };
    static void StartGiftHint(GiftHint& hint, engine::GameObject* panel);
    static void UpdateGiftHint(GiftHint& hint, engine::GameObject* panel);
    static void RemoveNeighborsFromList(Records& list);
    static void SaveCommunityListToPrefs(const engine::JSONNode& list);

    SelectedTab m_SelectedTab = SelectedTab::None;
    // The selected tab button's state graphic, put back to Normal when another tab is chosen.
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;
    Records m_MainScrollRectUserDatas;
    Records m_NeedHelpUserDatas;
    Records m_RecentGifterUserDatas;
    GiftHint neighborGiftHint;
    GiftHint recentGiftHint;
    std::optional<Records> m_SearchUserDatas;
    bool isWaitCommunitylist = false;
    bool m_IsCommunityListLoading = false;
    double lastSendRequestCommunitylist = 0;
    bool isMailScrollRectDirty = false;
    double mailScrollRectUpdateTime = 0;
    Records mailInvitesToRemoveList;
    bool isWaitNeighborsListData = false;
    double startWaitNeighborsListDataTime = 0;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_PerSecond;
};
