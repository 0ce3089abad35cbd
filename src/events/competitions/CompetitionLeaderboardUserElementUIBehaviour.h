#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/MainManager.h"
#include "src/events/competitions/CompetitionLeaderboardBaseElementUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardUserData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

// A place of the leaderboard list: the place with its medal, the player on
// it (avatar, name, level), his points, how far he moved since the list
// last showed, and a tap that visits his farm (the player's own row leads
// home while visiting).
class CompetitionLeaderboardUserElementUIBehaviour : public CompetitionLeaderboardBaseElementUIBehaviour {
public:
    // Pictures of our own in the icons' bundle.
    static constexpr const char* kMedalIconPrefix = "competition_leaderboard_medal_";
    static constexpr const char* kAvatarFrameIcon = "competition_leaderboard_avatar_frame";
    static constexpr const char* kVisitIcon = "competition_leaderboard_visit";

    bool HasData() const override;
    bool IsMyElement() const override;
    // Finds the widgets by their template names and wires the visit button.
    virtual void Initialize();
    virtual void SetPointsImage(const std::string& spriteName);
    // Shows the entry; none hides the row. needBlockVisit: no visits (the
    // results are due).
    virtual void SetUserData(std::shared_ptr<CompetitionLeaderboardUserData> data, bool needBlockVisit);
    virtual void UpdateMyPosition(int position);

    bool CanVisit() const;
    void Visit();
    void VisitHandler();

    void OnDestroy() override;

    engine::Ref<engine::RawImage> userImage;
    engine::Ref<engine::Image> pointsImage;
    engine::Ref<engine::GameObject> levelImage;
    engine::Ref<engine::GameObject> trophyRank1;
    engine::Ref<engine::GameObject> trophyRank2;
    engine::Ref<engine::GameObject> trophyRank3;
    engine::Ref<engine::Text> positionText;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Text> positionUpText;
    engine::Ref<engine::Text> positionDownText;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> backgroundMy;
    engine::Ref<engine::GameObject> avatarPanel;
    engine::Ref<engine::RectTransform> positionFixedTransform;
    engine::Ref<engine::RectTransform> positionUpTransform;
    engine::Ref<engine::RectTransform> positionDownTransform;
    engine::Ref<engine::Button> buttonVisit;

    std::shared_ptr<CompetitionLeaderboardUserData> userData;
    std::string pointSname;
    bool isOnVisit = false;
    // Runs when a tap starts a visit, before the windows hide.
    std::function<void()> onVisitStarted;

private:
    // The record the name, avatar and level widgets are bound to.
    std::shared_ptr<MainManager::UserData> m_BoundRecord;
    bool m_NeedBlockVisit = false;
    // Whose farm the tap asked for.
    std::string m_VisitUid;
    engine::Subscription m_VisitClick;
    bool m_Wired = false;
};
