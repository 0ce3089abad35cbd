/*
 * Builds and runs the popup of actions on a co-op member: visit, promote, demote, refuse the co-op
 * event and kick. Set is the way in: it builds the objects on first use, stores the member, the
 * viewer's role and two callbacks, then shows the buttons that ButtonsFor allows. Apart from
 * visiting, a click goes through OpenConfirm, which hands a question to CoopUserActionConfirmUI
 * and closes the popup; the action runs once that question is accepted. The actions therefore work
 * on m_User while the popup is hidden, and closing must leave m_User and the callbacks in place.
 * Role changes and kicks alter the cached co-op before the server answers, and a refusal has the
 * co-op read again.
 */
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/net/Url.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopUserActionConfirmUI.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/RectTransformChangeListenerBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {

using coop_team::ShowObject;
using engine::Color;
using engine::kWhite;
using engine::Vector2;
using UserRoles = CoopHouseBehaviour::UserRoles;
using ActionType = CoopUserActionConfirmUI::ActionType;

constexpr Color kVisit{0.30f, 0.56f, 0.86f, 1.0f};
constexpr Color kPromote{0.40f, 0.74f, 0.24f, 1.0f};
constexpr Color kDemote{0.80f, 0.45f, 0.10f, 1.0f};
constexpr Color kRefuse{0.56f, 0.38f, 0.74f, 1.0f};
constexpr Color kKick{0.86f, 0.22f, 0.24f, 1.0f};

// BuildPopup creates the objects with these measures and LayOutColumn computes positions from
// them, so a changed value must suit both.
constexpr float kColumnWidth = 420.f;
constexpr float kHeaderHeight = 110.f;
constexpr float kActionHeight = 84.f;
constexpr float kGap = 12.f;

// An answer the server accepted; the already-executed answer (none) counts as done.
bool ActionRefused(const engine::JSONNode& answer) {
    if (answer.IsNull()) {
        return false;
    }
    // An answer that is not an object counts as refused, and so does an object with an "error" key
    // or a false "status". An object with neither key passes, as does one with a true "status" and
    // no error.
    return !answer.IsObject() || answer.HasKey("error") || (answer.HasKey("status") && !answer["status"].AsBool());
}

bool IsSelf(const CoopHouseBehaviour::User& user) { return user.uid == WWWRequestManager::myUID; }

// Empty when there is no manager or nobody is being visited, so the comparison in Set then matches
// no member who has a uid.
std::string VisitedUid() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visitingSomebody() ? main->visiting_uid : std::string();
}

// Touches the object only when its own switch differs from the wanted state, and skips a button
// that does not exist. LayOutColumn later reads the same switch to decide which buttons get a
// place.
void Shown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* control = button.Get(); control != nullptr && control->gameObject().activeSelf() != shown) {
        control->gameObject().SetActive(shown);
    }
}

// The popup coming and going: it grows from, and shrinks towards, its row.
std::shared_ptr<const engine::AnimationClip> ScaleClip(const std::string& name, float from, float to) {
    // The last key's time and the clip's length are both 0.15 and have to stay equal: CloseWindow
    // waits for the length of the hide clip before it deactivates the popup, so a shorter length
    // would cut the shrinking off.
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->length = 0.15f;
    const engine::AnimationCurve scale{{0.0f, from, 0.0f, 0.0f}, {0.15f, to, 0.0f, 0.0f}};
    for (const auto property :
         {engine::AnimationClip::Property::LocalScaleX, engine::AnimationClip::Property::LocalScaleY}) {
        clip->curves.push_back(engine::AnimationClip::Curve{"", property, scale});
    }
    return clip;
}

// Buttons start at the column's centre and get their real place from LayOutColumn. The width
// leaves 20 on either side of the column: 420 - 40 = 380. A null caption means that no reference
// to the text is kept; Initialize then finds it by name.
engine::Button* ColumnButton(engine::GameObject& column, const std::string& name, Color colour,
                             engine::Ref<engine::Text>* caption) {
    return BuiltInLook::LabelledButton(column, name, {0.f, 0.f}, {kColumnWidth - 40.f, kActionHeight}, colour,
                                       caption, 34);
}

// Runs once, from Set, while popupRectTransform is still empty. The popup object is the small
// anchor that is moved to the row; arrows and column hang from it, so the column can shift without
// taking the arrows along. It ends with the owner inactive, and Set switches it on.
void BuildPopup(CoopUserActionsPopupUIBehaviour& owner) {
    engine::GameObject* popup = &BuiltInLook::PopupIn(owner.gameObject());
    owner.popupRectTransform = BuiltInLook::Place(*popup, {0.f, 0.f}, {10.f, 10.f});

    // Half the column plus half an arrow: 210 + 26 = 236. An arrow 52 wide then reaches from 210
    // to 262, with its inner edge on the column's edge.
    const float arrowX = kColumnWidth / 2.f + 26.f;
    engine::Image* left = BuiltInLook::Image(*popup, "ArrowLeft", {-arrowX, 0.f}, {52.f, 80.f}, kWhite);
    // The image itself is fully transparent; what the player sees of the arrow is the text sign
    // placed in it.
    left->SetColor({1.f, 1.f, 1.f, 0.f});
    BuiltInLook::AddText(left->gameObject(), "Sign", {0.f, 0.f}, {52.f, 80.f}, 60, BuiltInLook::kParchment)
        ->SetText("\xE2\x97\x80");
    owner.arrowLeft = &left->gameObject();
    engine::Image* right = BuiltInLook::Image(*popup, "ArrowRight", {arrowX, 0.f}, {52.f, 80.f}, kWhite);
    right->SetColor({1.f, 1.f, 1.f, 0.f});
    BuiltInLook::AddText(right->gameObject(), "Sign", {0.f, 0.f}, {52.f, 80.f}, 60, BuiltInLook::kParchment)
        ->SetText("\xE2\x96\xB6");
    owner.arrowRight = &right->gameObject();

    engine::Image* column =
        BuiltInLook::Image(*popup, "Container", {0.f, 0.f}, {kColumnWidth, 400.f}, BuiltInLook::kParchment, true);
    owner.containerRectTransform = &column->rectTransform();
    engine::GameObject& content = column->gameObject();
    owner.containerRectTransformListener = content.AddComponent<RectTransformChangeListenerBehaviour>();

    // LayOutColumn looks this child up by the name "Header", so the two must change together.
    engine::GameObject& header = *content.CreateChild("Header");
    BuiltInLook::Place(header, {0.f, 0.f}, {kColumnWidth - 24.f, kHeaderHeight});
    owner.coopLogoBkgImage = BuiltInLook::Image(header, "LogoBackground", {-140.f, 0.f}, {84.f, 96.f}, kWhite);
    owner.coopLogoImage = BuiltInLook::Image(header, "Logo", {-140.f, 4.f}, {64.f, 64.f}, kWhite);
    owner.farmNameText = BuiltInLook::AddText(header, "FarmName", {50.f, 0.f}, {270.f, 80.f}, 38,
                                              BuiltInLook::kTitleInk);

    owner.visitButton = ColumnButton(content, "VisitButton", kVisit, nullptr);
    owner.promoteButton = ColumnButton(content, "PromoteButton", kPromote, &owner.promoteButtonText);
    owner.demoteButton = ColumnButton(content, "DemoteButton", kDemote, &owner.demoteButtonText);
    owner.refuseCoopEventParticipatingButton = ColumnButton(content, "RefuseCoopEventButton", kRefuse, nullptr);
    owner.kickUserButton = ColumnButton(content, "KickUserButton", kKick, nullptr);

    // The clips sit on the popup object and not on the owner, so the scaling takes in arrows and
    // column together.
    auto* clips = popup->AddComponent<engine::Animation>();
    clips->AddClip(CoopUserActionsPopupUIBehaviour::POPUP_SHOW_ANIMATION,
                   ScaleClip(CoopUserActionsPopupUIBehaviour::POPUP_SHOW_ANIMATION, 0.8f, 1.0f),
                   engine::Animation::WrapMode::Once);
    clips->AddClip(CoopUserActionsPopupUIBehaviour::POPUP_HIDE_ANIMATION,
                   ScaleClip(CoopUserActionsPopupUIBehaviour::POPUP_HIDE_ANIMATION, 1.0f, 0.6f),
                   engine::Animation::WrapMode::Once);
    owner.popupAnimation = clips;
    owner.gameObject().SetActive(false);
}

// The column holds the header and the shown buttons top to bottom; its
// height follows what is shown.
void LayOutColumn(CoopUserActionsPopupUIBehaviour& owner) {
    engine::RectTransform* column = owner.containerRectTransform.Get();
    if (column == nullptr) {
        return;
    }
    std::vector<engine::RectTransform*> shown;
    for (const auto* button : {&owner.visitButton, &owner.promoteButton, &owner.demoteButton,
                               &owner.refuseCoopEventParticipatingButton, &owner.kickUserButton}) {
        if (engine::Button* control = button->Get(); control != nullptr && control->gameObject().activeSelf()) {
            shown.push_back(engine::RectTransform::Of(control->gameObject()));
        }
    }
    // Each button brings the gap above it, and the last term is the gap under the column's
    // content. With three buttons the height is 12 + 110 + 3 * 96 + 12 = 422; with none it is 134.
    const float height = kGap + kHeaderHeight + static_cast<float>(shown.size()) * (kActionHeight + kGap) + kGap;
    column->SetSizeDelta(Vector2{kColumnWidth, height});
    // Positions count from the column's centre, upwards positive. For a height of 422 the top
    // starts at 199, the header's centre lies at 144 and the buttons at 35, -61 and -157; the last
    // one ends at -199, which leaves 12 to the lower edge at -211.
    float top = height / 2.f - kGap;
    if (engine::GameObject* header = column->gameObject().FindChild("Header")) {
        engine::RectTransform::Of(*header)->SetAnchoredPosition(Vector2{0.f, top - kHeaderHeight / 2.f});
    }
    top -= kHeaderHeight + kGap;
    for (engine::RectTransform* rect : shown) {
        rect->SetAnchoredPosition(Vector2{0.f, top - kActionHeight / 2.f});
        top -= kActionHeight + kGap;
    }
}

// The chat's visible lines show the members' roles as they stand now.
void RefreshChatLines() {
    UIManager* ui = UIManager::Singleton();
    if (CoopChatUIBehaviour* chat = ui != nullptr ? ui->coopChatUIBehaviour.Get() : nullptr) {
        chat->UpdateChatElements();
    }
}

// The co-op window's member list and the chat's lines, as the co-op now reads.
void RefreshShownMembers(int coopId) {
    // The window and its panel may both be absent, and then the chat alone is refreshed. This is
    // used after a refused action, when the cached co-op has been read again.
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    if (window && window->myCoopPanel) {
        window->myCoopPanel->UpdateList(coopId, true);
    }
    RefreshChatLines();
}

}  // namespace

// Decides from its arguments alone, without touching the popup. A Deputy looking at an Elder while
// not on his farm gets visit, promote, demote and kick; an Elder looking at another Elder there
// gets just visit. The promote and demote flags must agree with StepRole, or a button would lead
// to a step that does not exist.
CoopUserActionsPopupUIBehaviour::Buttons CoopUserActionsPopupUIBehaviour::ButtonsFor(UserRoles viewer,
                                                                                     UserRoles member, bool self,
                                                                                     bool onMembersFarm, bool mayBar) {
    Buttons buttons;
    buttons.visit = !self && !onMembersFarm;
    const bool memberOrElder = member == UserRoles::Member || member == UserRoles::Elder;
    switch (viewer) {
        case UserRoles::Owner:
            buttons.promote = memberOrElder;
            buttons.demote = member == UserRoles::Elder || member == UserRoles::Deputy;
            // The Owner may kick whatever role the other has, so he himself has to be excluded by
            // name. The Deputy and Elder branches need no such test, because they admit only roles
            // below the viewer's own.
            buttons.kick = !self;
            buttons.refuseCoopEvent = mayBar;
            break;
        case UserRoles::Deputy:
            buttons.promote = memberOrElder;
            buttons.demote = member == UserRoles::Elder;
            buttons.kick = memberOrElder;
            break;
        case UserRoles::Elder:
            buttons.promote = member == UserRoles::Member;
            buttons.kick = member == UserRoles::Member;
            break;
        default:
            break;
    }
    return buttons;
}

// One step on the ladder Member, Elder, Deputy. The Owner is neither reached nor left this way,
// and a step past either end gives no value, which ChangeRole treats as nothing to do.
std::optional<CoopHouseBehaviour::UserRoles> CoopUserActionsPopupUIBehaviour::StepRole(UserRoles role,
                                                                                       bool promote) {
    if (promote) {
        if (role == UserRoles::Member) return UserRoles::Elder;
        if (role == UserRoles::Elder) return UserRoles::Deputy;
        return std::nullopt;
    }
    if (role == UserRoles::Elder) return UserRoles::Member;
    if (role == UserRoles::Deputy) return UserRoles::Elder;
    return std::nullopt;
}

// How far to shift a column with centre p and half height b so that it stays within a canvas of
// height h centred on zero. With b = 290 and h = 1080, p = -300 puts the lower edge at -590 and
// gives 50; p = 400 puts the upper edge at 690 and gives -150.
float CoopUserActionsPopupUIBehaviour::ColumnOffset(float p, float b, float h) {
    float d = 0.0f;
    if (p - b < -h / 2.0f) {
        d = b - p - h / 2.0f;
    }
    // Tested second and with d included, so the upper edge wins when the column is taller than the
    // canvas. For p = 0, b = 600, h = 1080 the first test gives 60 and this one replaces it with
    // -60: the top sits at 540 and the overflow is at the bottom.
    if (d + p + b > h / 2.0f) {
        d = h / 2.0f - b - p;
    }
    return d;
}

CoopUserActionsPopupUIBehaviour* CoopUserActionsPopupUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->coopUserActionsPopupUI.Get() : nullptr;
}

void CoopUserActionsPopupUIBehaviour::Set(UserPtr user, UserRoles role, Action onUpdateUserData, Action onKickUser,
                                          engine::RectTransform* row, bool useLeftArrow) {
    if (!popupRectTransform) {
        BuildPopup(*this);
    }
    // The row gives only the height, taken in world space because row and popup have different
    // parents; the sideways place is then one of two fixed values. Without a row the popup keeps
    // its height.
    if (engine::RectTransform* popup = popupRectTransform.Get()) {
        if (row != nullptr) {
            const engine::Vector3 at = popup->position();
            popup->SetPosition(engine::Vector3{at.x, row->position().y, at.z});
        }
        popup->SetAnchoredPosition(Vector2{useLeftArrow ? xPosCoop : xPosChat, popup->anchoredPosition().y});
    }
    ShowObject(arrowLeft, useLeftArrow);
    ShowObject(arrowRight, !useLeftArrow);
    // Has to follow BuildPopup: Initialize skips references that are still empty, and a button
    // missed there would get no click handler.
    if (!isInitialized) {
        Initialize();
    }
    // While a visit is being started the popup takes no new member. VisitButtonClick lifts this
    // once the visit callback has run.
    if (isOnVisit) {
        return;
    }
    UserPtr previous = std::move(m_User);
    m_User = std::move(user);
    viewerRole = role;
    OnUpdateUserDataAction = std::move(onUpdateUserData);
    OnKickUserAction = std::move(onKickUser);
    isOnVisit = false;
    // Cancels a hide animation still under way: its delayed callback finds the flag down and
    // leaves the reopened popup alone.
    isClosing = false;

    Buttons buttons;
    if (m_User) {
        const auto& stance = m_User->participation;
        buttons = ButtonsFor(viewerRole, m_User->roleType(), IsSelf(*m_User), VisitedUid() == m_User->uid,
                             stance != nullptr && !stance->declineByUser);
    }
    Shown(visitButton, buttons.visit);
    Shown(promoteButton, buttons.promote);
    Shown(demoteButton, buttons.demote);
    Shown(kickUserButton, buttons.kick);
    Shown(refuseCoopEventParticipatingButton, buttons.refuseCoopEvent);

    // The former member's record gives up the name text before ShowMember hands that text to the
    // new one. Objects are compared, not uids, so the same member object set again skips this.
    if (previous && previous != m_User) {
        if (const auto record = MainManager::UserData::GetUserData(previous->uid)) {
            record->UnsetUserInfo(farmNameText.Get(), nullptr);
        }
    }
    ShowMember();

    // Switching off first makes a popup that is already open go through a fresh activation as
    // well. The clip is played after that, on an active object.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    if (engine::Animation* clips = popupAnimation.Get(); clips != nullptr && clips->HasClip(POPUP_SHOW_ANIMATION)) {
        clips->Play(POPUP_SHOW_ANIMATION);
    }
    LayOutColumn(*this);
    UpdateSizesAndPositions();
    // With nothing to offer, for instance when a Member looks at himself, the popup closes again
    // within the same call.
    if (!buttons.Any()) {
        CloseWindow(true);
    }
}

void CoopUserActionsPopupUIBehaviour::ShowMember() {
    if (!m_User) {
        return;
    }
    if (const auto record = MainManager::UserData::GetUserData(m_User->uid)) {
        record->SetUserInfo(farmNameText.Get(), nullptr);
    }
    const auto coop = m_User->coop();
    const std::string logo = coop ? coop->logo.localeTitle : std::string();
    for (const auto& [image, suffix] : {std::pair{coopLogoImage.Get(), "_sign"}, std::pair{coopLogoBkgImage.Get(), "_tapestry"}}) {
        if (image == nullptr) {
            continue;
        }
        // The suffix is added only to a logo name that exists, so that a co-op without one does
        // not ask for a bare suffix. Without a real sprite the image loses its old picture and is
        // disabled, so the last member's logo does not linger.
        auto sprite = MainManagerSprites::LoadSpriteIcon(logo.empty() ? std::string() : logo + suffix);
        const bool real = MainManagerSprites::IsRealSprite(sprite);
        image->SetSprite(real ? std::move(sprite) : nullptr);
        image->SetPreserveAspect(true);
        image->SetEnabled(real);
    }
}

// Called once from Set, guarded by isInitialized. The handlers hold a Ref instead of a bare
// pointer and do nothing when the popup is gone by the time they are called.
void CoopUserActionsPopupUIBehaviour::Initialize() {
    isInitialized = true;
    m_Subscriptions.clear();
    const engine::Ref<CoopUserActionsPopupUIBehaviour> self(this);
    const auto wire = [&](const engine::Ref<engine::Button>& button, void (CoopUserActionsPopupUIBehaviour::*click)()) {
        if (engine::Button* control = button.Get()) {
            m_Subscriptions.push_back(control->onClick().Subscribe([self, click] {
                if (CoopUserActionsPopupUIBehaviour* popup = self.Get()) {
                    (popup->*click)();
                }
            }));
        }
    };
    wire(kickUserButton, &CoopUserActionsPopupUIBehaviour::KickUserButtonClick);
    wire(promoteButton, &CoopUserActionsPopupUIBehaviour::PromoteButtonClick);
    wire(demoteButton, &CoopUserActionsPopupUIBehaviour::DemoteButtonClick);
    wire(visitButton, &CoopUserActionsPopupUIBehaviour::VisitButtonClick);
    wire(refuseCoopEventParticipatingButton, &CoopUserActionsPopupUIBehaviour::RefuseCoopEventButtonClick);
    // Finds the text through the child named "Caption", because only the promote and demote
    // buttons keep a reference to theirs.
    const auto label = [](const engine::Ref<engine::Button>& button, const std::string& text) {
        engine::Button* control = button.Get();
        engine::GameObject* caption = control != nullptr ? control->gameObject().FindChild("Caption") : nullptr;
        BuiltInLook::SetText(caption != nullptr ? caption->GetComponent<engine::Text>() : nullptr, text);
    };
    label(kickUserButton, LocalizationManager::GetText("COOP_USER_ACTIONS_WINDOW_KICK_USER_BUTTON"));
    label(promoteButton, LocalizationManager::GetText("COOP_USER_ACTIONS_WINDOW_PROMOTE_BUTTON"));
    label(demoteButton, LocalizationManager::GetText("COOP_USER_ACTIONS_WINDOW_DEMOTE_BUTTON"));
    label(visitButton, LocalizationManager::GetText("COOP_USER_ACTIONS_WINDOW_VISIT_BUTTON"));
    std::string restrict = LocalizationManager::GetText("COOP_USER_ACTIONS_WINDOW_RESTRICT_PARTICIPATE_BUTTON");
    // toupper takes values in the range of unsigned char, so each byte is read as unsigned before
    // the call; a negative char would be undefined behaviour.
    std::transform(restrict.begin(), restrict.end(), restrict.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    label(refuseCoopEventParticipatingButton, restrict);
    // A change in the column's size, such as the one LayOutColumn makes, has the column fitted to
    // the canvas again.
    if (RectTransformChangeListenerBehaviour* listener = containerRectTransformListener.Get()) {
        listener->OnRectTransformDimensionsChangeAction = [self] {
            if (CoopUserActionsPopupUIBehaviour* popup = self.Get()) {
                popup->UpdateSizesAndPositions();
            }
        };
    }
}

CoopUserActionsPopupUIBehaviour::CoopUserActionsPopupUIBehaviour()
    : m_BackKeyLayer(gameObject(), [this] {
          CloseWindow(true);
          return true;
      }) {}

// Closes at once when asked to or when there is no hide clip to wait for; otherwise it plays the
// clip and leaves the rest to a delayed call. An inactive popup is left as it is, so repeated
// calls do no harm to its state.
void CoopUserActionsPopupUIBehaviour::CloseWindow(bool immediate) {
    if (!gameObject().activeSelf()) {
        return;
    }
    engine::Animation* clips = popupAnimation.Get();
    const float length = clips != nullptr ? clips->GetClipLength(POPUP_HIDE_ANIMATION) : 0.0f;
    if (immediate || length <= 0.0f) {
        OnCloseWindow();
        return;
    }
    isClosing = true;
    clips->Play(POPUP_HIDE_ANIMATION);
    const engine::Ref<CoopUserActionsPopupUIBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            // Opened again for another member in the meantime: it stays.
            if (CoopUserActionsPopupUIBehaviour* popup = self.Get(); popup != nullptr && popup->isClosing) {
                popup->OnCloseWindow();
            }
        },
        length));
}

void CoopUserActionsPopupUIBehaviour::OnCloseWindow() {
    isClosing = false;
    // The clip is stopped before the scale is reset, so it cannot write over the reset. The hide
    // clip ends at 0.6, and without the reset the popup could come back at that size if no show
    // clip ran.
    if (engine::Animation* clips = popupAnimation.Get()) {
        clips->Stop();
    }
    if (engine::RectTransform* popup = popupRectTransform.Get()) {
        popup->SetLocalScale(engine::Vector3{1.f, 1.f, 1.f});
    }
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
}

// Moves the column inside the popup and leaves the popup itself, so the arrow stays level with the
// row. It writes a position but no size: the size listener calls it, and a new size here could
// call it back.
void CoopUserActionsPopupUIBehaviour::UpdateSizesAndPositions() {
    BuiltInLook::SetText(promoteButtonText.Get(), LocalizationManager::GetText("COOP_USER_ACTIONS_WINDOW_PROMOTE_BUTTON"));
    BuiltInLook::SetText(demoteButtonText.Get(), LocalizationManager::GetText("COOP_USER_ACTIONS_WINDOW_DEMOTE_BUTTON"));
    engine::RectTransform* popup = popupRectTransform.Get();
    engine::RectTransform* column = containerRectTransform.Get();
    if (popup == nullptr || column == nullptr) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    const engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    // Without a canvas there is nothing to fit into, and the column stays centred on the popup.
    const float d = canvas != nullptr ? ColumnOffset(popup->anchoredPosition().y, column->rect().height / 2.0f,
                                                     canvas->rect().height)
                                      : 0.0f;
    column->SetAnchoredPosition(Vector2{column->anchoredPosition().x, d});
}

// --- the actions ------------------------------------------------------------------------

void CoopUserActionsPopupUIBehaviour::VisitButtonClick() {
    if (isOnVisit || !m_User) {
        return;
    }
    // Raised before anything else, so a second click or a call to Set in the meantime is turned
    // away. The uid and the viewer's standing are copied out because the visit may start later,
    // from the callback given to Hide.
    isOnVisit = true;
    CloseWindow(true);
    const std::string uid = m_User->uid;
    const bool asFriend = viewerRole != UserRoles::Visitor;
    const engine::Ref<CoopUserActionsPopupUIBehaviour> self(this);
    const auto visit = [self, uid, asFriend] {
        if (MainManager* main = MainManager::Singleton()) {
            main->StartVisitingPlayer(uid, asFriend);
        }
        if (CoopUserActionsPopupUIBehaviour* popup = self.Get()) {
            popup->isOnVisit = false;
        }
    };
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Hide(0, visit);
    } else {
        visit();
    }
}

// Carries the pointer to the action through the question. The callback puts the member asked about
// back into m_User, since the actions read their target from there. With no confirm window or no
// member, nothing is asked and the popup merely closes.
void CoopUserActionsPopupUIBehaviour::OpenConfirm(int type, void (CoopUserActionsPopupUIBehaviour::*confirmed)()) {
    UIManager* ui = UIManager::Singleton();
    CoopUserActionConfirmUI* confirm = ui != nullptr ? ui->coopUserActionConfirmUI.Get() : nullptr;
    if (confirm != nullptr && m_User) {
        const engine::Ref<CoopUserActionsPopupUIBehaviour> self(this);
        const UserPtr member = m_User;
        confirm->SetUserAction(
            [self, member, confirmed] {
                if (CoopUserActionsPopupUIBehaviour* popup = self.Get()) {
                    // The question was about this member, whoever the popup showed since.
                    popup->m_User = member;
                    (popup->*confirmed)();
                }
            },
            m_User, static_cast<ActionType>(type));
    }
    CloseWindow(true);
}

void CoopUserActionsPopupUIBehaviour::PromoteButtonClick() {
    OpenConfirm(static_cast<int>(ActionType::Promote), &CoopUserActionsPopupUIBehaviour::PromoteUser);
}

void CoopUserActionsPopupUIBehaviour::DemoteButtonClick() {
    OpenConfirm(static_cast<int>(ActionType::Demote), &CoopUserActionsPopupUIBehaviour::DemoteUser);
}

void CoopUserActionsPopupUIBehaviour::RefuseCoopEventButtonClick() {
    OpenConfirm(static_cast<int>(ActionType::BlockCoopEventParticipating),
                &CoopUserActionsPopupUIBehaviour::RefuseCoopEventUser);
}

void CoopUserActionsPopupUIBehaviour::KickUserButtonClick() {
    OpenConfirm(static_cast<int>(ActionType::Kick), &CoopUserActionsPopupUIBehaviour::KickUser);
    RefreshChatLines();
}

void CoopUserActionsPopupUIBehaviour::PromoteUser() { ChangeRole(true); }

void CoopUserActionsPopupUIBehaviour::DemoteUser() { ChangeRole(false); }

void CoopUserActionsPopupUIBehaviour::ChangeRole(bool promote) {
    if (!m_User) {
        return;
    }
    // The step is taken from the role held at confirmation, not when the question was asked. A
    // member who has become a Deputy by then has no step up, so nothing is sent and the chat lines
    // are just redrawn.
    const std::optional<UserRoles> target = StepRole(m_User->roleType(), promote);
    const std::string sname = target ? CoopHouseBehaviour::UserRole::SnameOf(*target) : std::string();
    if (sname.empty()) {
        RefreshChatLines();
        return;
    }
    const int coopId = m_User->coopId;
    const std::string uid = m_User->uid;
    const engine::Ref<CoopUserActionsPopupUIBehaviour> self(this);
    const UserRoles to = *target;
    WWWManager::Singleton().Coop_Promote(coopId, uid, sname, [self, to, coopId](const engine::JSONNode& answer) {
        if (CoopUserActionsPopupUIBehaviour* popup = self.Get()) {
            popup->OnRoleAnswer(answer, to, coopId);
        }
    });
    CoopHouseBehaviour::SendCommand(promote ? "promote" : "demote", {uid, sname});
    // Written without waiting for the answer, and before the refresh below, so the chat lines are
    // redrawn from the new role. OnRoleAnswer deals with a refusal.
    m_User->roleRaw = sname;
    CloseWindow(true);
    RefreshChatLines();
}

void CoopUserActionsPopupUIBehaviour::OnRoleAnswer(const engine::JSONNode& answer, UserRoles target, int coopId) {
    if (ActionRefused(answer)) {
        // The role was written into the cached co-op before the answer: the
        // co-op is read again as the server holds it, and the caller's rows,
        // the member list and the chat lines follow once it is in.
        if (const auto coop = CoopHouseBehaviour::CoopData::GetCoopData(coopId)) {
            const engine::Ref<CoopUserActionsPopupUIBehaviour> self(this);
            coop->CheckToLoadDataAndCallback(
                [self, coopId] {
                    if (CoopUserActionsPopupUIBehaviour* popup = self.Get(); popup && popup->OnUpdateUserDataAction) {
                        popup->OnUpdateUserDataAction();
                    }
                    RefreshShownMembers(coopId);
                },
                true, true);
        }
        return;
    }
    // ChangeRole has already stored the new role, so an accepted answer only has to run the
    // caller's update callback.
    switch (target) {
        case UserRoles::Elder:
            // An Elder is reached by promoting a Member or demoting a Deputy.
            OnPromoteToElder();
            break;
        case UserRoles::Deputy:
            OnPromoteToDeputy();
            break;
        case UserRoles::Member:
            OnDemoteToMember();
            break;
        default:
            break;
    }
}

void CoopUserActionsPopupUIBehaviour::OnPromoteToElder() {
    if (OnUpdateUserDataAction) OnUpdateUserDataAction();
}

void CoopUserActionsPopupUIBehaviour::OnPromoteToDeputy() {
    if (OnUpdateUserDataAction) OnUpdateUserDataAction();
}

void CoopUserActionsPopupUIBehaviour::OnDemoteToMember() {
    if (OnUpdateUserDataAction) OnUpdateUserDataAction();
}

void CoopUserActionsPopupUIBehaviour::OnDemoteToElder() {
    if (OnUpdateUserDataAction) OnUpdateUserDataAction();
}

void CoopUserActionsPopupUIBehaviour::RefuseCoopEventUser() {
    if (!m_User) {
        return;
    }
    // A member may change his own stance, and the Owner may change anyone's. Others, or a member
    // without a stance, just get the popup closed and nothing is sent.
    const bool self = IsSelf(*m_User);
    auto& stance = m_User->participation;
    if ((!self && viewerRole != UserRoles::Owner) || stance == nullptr) {
        CloseWindow(true);
        return;
    }
    // This is a toggle, and the request carries the opposite sense: when declineByUser goes from
    // false to true, the server is told false for taking part. The flag is flipped first because
    // the request reads the new value.
    stance->declineByUser = !stance->declineByUser;
    // The members are told to read the co-op again once the server has the
    // new stance: told earlier, their reading (and this client's, on the
    // line's echo) could overtake it and bring the old stance back.
    WWWManager::Action tell;
    // For one's own stance the action stays empty, so no command goes out to the others.
    if (!self) {
        tell = [coopId = m_User->coopId] {
            CoopHouseBehaviour::SendCommand("update_coop_info", {std::to_string(coopId)});
        };
    }
    WWWManager::Singleton().Coop_ParticipateInRegatta(m_User->coopId, m_User->uid, !stance->declineByUser,
                                                      std::move(tell));
    if (OnUpdateUserDataAction) {
        OnUpdateUserDataAction();
    }
    CloseWindow(true);
}

void CoopUserActionsPopupUIBehaviour::KickUser() {
    if (!m_User) {
        return;
    }
    const std::string uid = m_User->uid;
    const auto record = MainManager::UserData::GetUserData(uid);
    const std::string name = record ? record->username() : std::string();
    // The other members hear of it first; the request follows.
    CoopHouseBehaviour::SendCommand("kick", {uid, engine::Url::Encode(name)});
    const int coopId = m_User->coopId;
    // The callback keeps only the co-op's id, so a refusal is handled even if the popup no longer
    // exists.
    WWWManager::Singleton().Coop_Kick(coopId, uid, [coopId](const engine::JSONNode& answer) {
        if (!ActionRefused(answer)) {
            return;
        }
        // The member left the cached co-op before the answer: the co-op is
        // read again as the server holds it, and the shown members with it.
        if (const auto coop = CoopHouseBehaviour::CoopData::GetCoopData(coopId)) {
            coop->CheckToLoadDataAndCallback([coopId] { RefreshShownMembers(coopId); }, true, true);
        }
    });
    if (const auto current = CoopHouseBehaviour::data ? CoopHouseBehaviour::data->CurrentCoop() : nullptr) {
        CoopHouseBehaviour::CoopData::RemoveUserFromCoop(current->coopId, uid);
    }
    // Called after the removal, so a caller that rebuilds its list from the cached co-op no longer
    // finds the member there.
    if (OnKickUserAction) {
        OnKickUserAction();
    }
}
