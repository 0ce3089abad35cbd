/*
 * Fills one leaderboard row from an entry and turns a tap on it into a visit. Initialize finds the
 * widgets and subscribes to the button; SetUserData then detaches the previous record, resets the
 * row and binds the new entry, so a row can be reused for another player. A tap goes through
 * Visit, which checks the row again, hides the windows and passes on a continuation that ends in
 * GoTo. The continuation carries its own copy of the uid, so the trip does not depend on the row
 * still existing.
 */
#include "src/events/competitions/CompetitionLeaderboardUserElementUIBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/UserData.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {

using competitions::Visiting;

// Fills only an empty reference, so one that is already set survives a repeated Initialize.
template <typename T>
void Find(engine::Ref<T>& part, engine::GameObject& root, const char* name) {
    if (!part) {
        part = EventWindowParts::Find<T>(root, name);
    }
}

void FindObject(engine::Ref<engine::GameObject>& part, engine::GameObject& root, const char* name) {
    if (!part) {
        part = EventWindowParts::FindObject(root, name);
    }
}

void Shown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

// Takes the component references; a GameObject reference goes to the overload above, since a
// non-template function wins an equal match.
template <typename T>
void Shown(const engine::Ref<T>& part, bool shown) {
    BuiltInLook::SetShown(part.Get(), shown);
}

// Accepts null, so the result of a failed lookup can be passed straight in.
void Icon(engine::GameObject* object, const std::string& name) {
    if (object != nullptr) {
        (void)BuiltInLook::SetIcon(object->GetComponent<engine::Image>(), name);
    }
}

const std::string& MyId() { return WWWRequestManager::myUID; }

// Starts the visit a row asked for, also when the row went with its window.
void GoTo(const std::string& uid) {
    MainManager* main = MainManager::Singleton();
    if (main == nullptr) {
        return;
    }
    // The player's own uid means going home: the current visit is ended instead of a new one being
    // started.
    if (uid == MyId()) {
        main->CancellVisitingPlayer();
    } else {
        main->StartVisitingPlayer(uid, false);
    }
}

}  // namespace

bool CompetitionLeaderboardUserElementUIBehaviour::HasData() const { return userData != nullptr; }

// An empty own id matches no row; otherwise a record with an empty uid would pass for the
// player's.
bool CompetitionLeaderboardUserElementUIBehaviour::IsMyElement() const {
    return userData && userData->userData && !MyId().empty() && userData->userData->uid() == MyId();
}

// May run again: lookups and icons are repeated, while m_Wired limits the click subscription to
// the first call.
void CompetitionLeaderboardUserElementUIBehaviour::Initialize() {
    Rect();
    engine::GameObject& root = gameObject();
    Find(userImage, root, "Avatar");
    Find(pointsImage, root, "PointsIcon");
    FindObject(levelImage, root, "LevelBadge");
    FindObject(trophyRank1, root, "Medal1");
    FindObject(trophyRank2, root, "Medal2");
    FindObject(trophyRank3, root, "Medal3");
    Find(positionText, root, "Place");
    Find(userNameText, root, "Name");
    Find(levelText, root, "Level");
    Find(pointsText, root, "Points");
    Find(positionUpText, root, "UpText");
    Find(positionDownText, root, "DownText");
    FindObject(background, root, "Background");
    FindObject(backgroundMy, root, "BackgroundMy");
    FindObject(avatarPanel, root, "AvatarPanel");
    Find(positionFixedTransform, root, "PositionFixed");
    Find(positionUpTransform, root, "PositionUp");
    Find(positionDownTransform, root, "PositionDown");
    Find(buttonVisit, root, "VisitButton");
    Icon(trophyRank1.Get(), std::string(kMedalIconPrefix) + "1");
    Icon(trophyRank2.Get(), std::string(kMedalIconPrefix) + "2");
    Icon(trophyRank3.Get(), std::string(kMedalIconPrefix) + "3");
    Icon(EventWindowParts::FindObject(root, "AvatarFrame"), kAvatarFrameIcon);
    Icon(positionFixedTransform ? &positionFixedTransform->gameObject() : nullptr, "competition_leaderboard_same");
    Icon(positionUpTransform ? &positionUpTransform->gameObject() : nullptr, "competition_leaderboard_up");
    Icon(positionDownTransform ? &positionDownTransform->gameObject() : nullptr, "competition_leaderboard_down");
    if (engine::Button* button = buttonVisit.Get()) {
        Icon(&button->gameObject(), kVisitIcon);
        // The button's own picture takes its state's tint: greyed while the
        // row cannot be visited.
        if (button->targetGraphic() == nullptr) {
            button->SetTargetGraphic(button->gameObject().GetComponent<engine::Image>());
        }
    }
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (engine::Button* button = buttonVisit.Get()) {
        // The handler holds a reference instead of a bare this, and checks it, because a click
        // could arrive when the row is gone.
        const engine::Ref<CompetitionLeaderboardUserElementUIBehaviour> self(this);
        m_VisitClick = button->onClick().Subscribe([self] {
            if (CompetitionLeaderboardUserElementUIBehaviour* row = self.Get()) {
                row->Visit();
            }
        });
    }
}

void CompetitionLeaderboardUserElementUIBehaviour::SetPointsImage(const std::string& spriteName) {
    if (spriteName == pointSname) {
        return;
    }
    // The name is remembered only once a real sprite has been set, so a picture that could not be
    // loaded yet is tried again on the next call with the same name.
    MainManagerSprites::SpritePtr sprite = MainManagerSprites::LoadSpriteIcon(spriteName, true);
    if (engine::Image* image = pointsImage.Get(); image != nullptr && MainManagerSprites::IsRealSprite(sprite)) {
        image->SetSprite(std::move(sprite));
        image->SetPreserveAspect(true);
        // The tint goes back to white so the sprite shows its own colours, while the image keeps
        // its current alpha.
        image->SetColor({1.0f, 1.0f, 1.0f, image->color().a});
        pointSname = spriteName;
    }
}

void CompetitionLeaderboardUserElementUIBehaviour::SetUserData(std::shared_ptr<CompetitionLeaderboardUserData> data,
                                                               bool needBlockVisit) {
    gameObject().SetActive(data != nullptr);
    // Detaching goes through m_BoundRecord and not through the old entry, whose record may have
    // been replaced since (SetUserUid does that). It must come before the new binding, which uses
    // the same widgets.
    if (m_BoundRecord) {
        m_BoundRecord->UnsetUserDataFromUI(userNameText.Get(), userImage.Get(), levelImage.Get(), levelText.Get());
        m_BoundRecord.reset();
        Shown(levelImage, false);
    }
    // Everything that depends on the entry starts from a neutral state, so nothing of the previous
    // player remains; the branches below switch on only what applies.
    Shown(positionFixedTransform, false);
    Shown(positionUpTransform, false);
    Shown(positionDownTransform, false);
    Shown(background, true);
    Shown(backgroundMy, false);
    Shown(pointsImage, false);
    Shown(pointsText, false);
    Shown(avatarPanel, false);

    // Stored before the button is set up, since CanVisit reads userData.
    userData = std::move(data);
    m_NeedBlockVisit = needBlockVisit;
    if (engine::Button* button = buttonVisit.Get()) {
        const bool can = userData && !needBlockVisit && CanVisit();
        // A row that cannot be visited keeps its button in sight, greyed and
        // deaf, so every row lines up the same.
        button->gameObject().SetActive(true);
        button->SetInteractable(can);
    }
    if (!userData) {
        return;
    }
    const int place = userData->positionCurrent;
    // Places 1 to 3 light one medal each, and from place 4 on all three are off.
    Shown(trophyRank1, place == 1);
    Shown(trophyRank2, place == 2);
    Shown(trophyRank3, place == 3);
    BuiltInLook::SetText(positionText.Get(), std::to_string(place));
    BuiltInLook::SetText(pointsText.Get(), std::to_string(userData->points));

    // An entry without a record keeps its place number and movement mark, but its avatar panel and
    // points stay hidden and its name is blank.
    if (const std::shared_ptr<MainManager::UserData>& record = userData->userData) {
        Shown(avatarPanel, true);
        Shown(pointsImage, true);
        Shown(pointsText, true);
        record->SetUserDataToUI(userNameText.Get(), userImage.Get(), levelImage.Get(), levelText.Get());
        m_BoundRecord = record;
        if (!MyId().empty() && record->uid() == MyId()) {
            Shown(background, false);
            Shown(backgroundMy, true);
        }
    } else {
        BuiltInLook::SetText(userNameText.Get(), "");
    }

    // A previous place of 0 or below is the record's "not ranked before"
    // (-1 until the first merge): a first showing has moved nowhere.
    const int previous = userData->positionPrev;
    // A larger number is a worse place. From 5 to 8 shows the down mark with "-3", from 5 to 2 the
    // up mark with "+3"; an equal or unknown previous place shows the fixed mark.
    if (previous > 0 && previous < place) {
        Shown(positionDownTransform, true);
        BuiltInLook::SetText(positionDownText.Get(), "-" + std::to_string(place - previous));
    } else if (previous > 0 && place < previous) {
        Shown(positionUpTransform, true);
        BuiltInLook::SetText(positionUpText.Get(), "+" + std::to_string(previous - place));
    } else {
        Shown(positionFixedTransform, true);
    }
}

// Changes the number alone; the entry, the medals and the movement mark keep the state SetUserData
// gave them.
void CompetitionLeaderboardUserElementUIBehaviour::UpdateMyPosition(int position) {
    if (IsMyElement()) {
        BuiltInLook::SetText(positionText.Get(), std::to_string(position));
    }
}

bool CompetitionLeaderboardUserElementUIBehaviour::CanVisit() const {
    if (!userData || !userData->userData || userData->userData->uid().empty()) {
        return false;
    }
    const std::string& uid = userData->userData->uid();
    const MainManager* main = MainManager::Singleton();
    const bool visiting = Visiting();
    // At home the player's own row leads nowhere. During a visit it becomes the way back, and the
    // row of the farm being visited is refused instead.
    if (uid == MyId() && !visiting) {
        return false;
    }
    return !(visiting && main != nullptr && uid == main->visiting_uid);
}

void CompetitionLeaderboardUserElementUIBehaviour::Visit() {
    // The tap may come after the row's state changed (the results fell due,
    // a visit began): the row is asked again.
    if (isOnVisit || m_NeedBlockVisit || !CanVisit()) {
        return;
    }
    // Blocks further taps until VisitHandler clears it, so a double tap while the windows hide
    // starts one visit.
    isOnVisit = true;
    if (onVisitStarted) {
        onVisitStarted();
    }
    // The uid is kept twice: in the row for VisitHandler, and in the lambda for the case where the
    // row has gone by the time it runs.
    m_VisitUid = userData->userData->uid();
    const std::string uid = m_VisitUid;
    const engine::Ref<CompetitionLeaderboardUserElementUIBehaviour> self(this);
    auto then = [self, uid] {
        if (CompetitionLeaderboardUserElementUIBehaviour* row = self.Get()) {
            row->VisitHandler();
            return;
        }
        GoTo(uid);
    };
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Hide(0, std::move(then), false);
    } else {
        // With no UI manager there are no windows to wait for, so the visit starts at once.
        then();
    }
}

void CompetitionLeaderboardUserElementUIBehaviour::VisitHandler() {
    isOnVisit = false;
    if (!m_VisitUid.empty()) {
        // The exchange empties m_VisitUid before GoTo runs, so a second call of the handler finds
        // nothing to start.
        GoTo(std::exchange(m_VisitUid, std::string()));
    }
}

// The record is shared and can outlive the row, so it is detached from these widgets before they
// go.
void CompetitionLeaderboardUserElementUIBehaviour::OnDestroy() {
    if (m_BoundRecord) {
        m_BoundRecord->UnsetUserDataFromUI(userNameText.Get(), userImage.Get(), levelImage.Get(), levelText.Get());
        m_BoundRecord.reset();
    }
}
