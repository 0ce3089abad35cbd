/*
 * Draws one chat line as a row and turns taps on it into visits, donations or the member popup.
 * Initialize stores the line first, since the kind tests, colours, panel and texts are derived
 * from it, and finishes with SetUpText. The donation panel lives as long as m_Request is set:
 * SetUpRequestPanel fills it, UpdateRequestData swaps or drops it, and the donate-count
 * subscription keeps its numbers current. Donations run from DonateClick through a server request
 * to OnDonate or OnDonateRefused, with m_WaitDonateCount holding the taps still unanswered.
 * Handlers reach the row through a Ref and check it for null on each call.
 */
#include "src/coop/team/CoopChatElementUIBehaviour.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatRowActions.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using coop_team::CurrentCoop;
using coop_team::kDonateTapGap;
using coop_team::MaxDonateCount;

constexpr int kCantMoreDonateFontSize = 42;

// A null part is accepted because the two row variants do not carry the same parts. SetActive runs
// only on a real change, so repeated refreshes do not toggle objects that are already right.
void ShowPart(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject().activeSelf() != shown) {
        part->gameObject().SetActive(shown);
    }
}

void ShowPart(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get(); object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

void Clear(engine::Text* text) {
    if (text != nullptr) {
        text->SetText(std::string());
    }
}

void Tint(engine::Graphic* graphic, engine::Color colour) {
    if (graphic != nullptr) {
        graphic->SetColor(colour);
    }
}

}  // namespace

// --- the kind of the row --------------------------------------------------------------------------

bool CoopChatElementUIBehaviour::IsOwn() const { return currentData.uid == WWWRequestManager::myUID; }

// The gate for the donation panel: event notes and the player's own requests do not pass, so the
// player is not offered a donation to themselves.
bool CoopChatElementUIBehaviour::IsOtherRequestLine() const {
    return currentData.isRequest && !IsOwn() && !currentData.isCoopEvent;
}

// The order of the tests decides lines that carry several flags: an event note stays Event even
// under the player's uid. A request counts as Request only while m_Request is set, so another
// member's request without a matching record falls through to Help or Member.
CoopChatElementUIBehaviour::Kind CoopChatElementUIBehaviour::kind() const {
    if (currentData.isCoopEvent) {
        return Kind::Event;
    }
    if (IsOwn()) {
        return Kind::Own;
    }
    if (currentData.isRequest && m_Request) {
        return Kind::Request;
    }
    if (currentData.isHelp) {
        return Kind::Help;
    }
    return Kind::Member;
}

// Height is width divided by aspect: with the header's defaults, 1000 / 5 gives 200 for a plain
// line, 1000 / 3 about 333 for a request and 1000 / 10 gives 100 for an event. An aspect of zero
// or less is stored but leaves the layout alone, which avoids the division. The layout element and
// the rectangle get the same height so that they agree.
void CoopChatElementUIBehaviour::SetAspect(float aspect) {
    m_Aspect = aspect;
    if (engine::LayoutElement* fitter = aspectRatioFitter.Get(); fitter != nullptr && aspect > 0.f) {
        fitter->SetPreferredHeight(rowWidth / aspect);
        fitter->SetMinHeight(rowWidth / aspect);
    }
    if (engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>(); rect != nullptr && aspect > 0.f) {
        rect->SetSizeDelta({rowWidth, rowWidth / aspect});
    }
}

// --- showing a line ----------------------------------------------------------------------------------

void CoopChatElementUIBehaviour::Initialize(const CoopChatUIBehaviour::Data& line) {
    // Blanks the template's own texts, so none of them shows through where this line has nothing
    // to write.
    Clear(visitButtonText.Get());
    Clear(donateButtonText.Get());
    for (engine::Text* text : {playerName.Get(), coopMembershipType.Get(), coopEventText.Get(), donatedText.Get(),
                               haveText.Get(), messageTimeText.Get()}) {
        Clear(text);
    }
    SetMessageText(std::string());
    const engine::Ref<CoopChatElementUIBehaviour> self(this);
    if (engine::Button* button = backgroundButton.Get()) {
        m_BackgroundClick = button->onClick().Subscribe([self] {
            if (CoopChatElementUIBehaviour* row = self.Get()) {
                row->OnBackgroundClick();
            }
        });
    }
    // Everything below depends on this copy: IsOwn, IsOtherRequestLine and the text setup read
    // currentData and not the argument.
    currentData = line;
    m_DonateCount = {};

    // Starts from the plain layout. The event, help and request branches further down override the
    // aspect or the text rectangle, so they have to come after it.
    SetAspect(defaultPanelAspect);
    if (engine::RectTransform* rect = GetMessageTextRectTransform()) {
        rect->SetAnchoredPosition(messagePositionDefault);
        rect->SetSizeDelta(messageSizeDeltaDefault);
    }
    ShowPart(messageTMP.Get(), true);
    ShowPart(messageTextSimple.Get(), true);

    const bool event = currentData.isCoopEvent;
    ShowPart(playerName.Get(), !event);
    ShowPart(playerAvatar.Get(), !event);
    ShowPart(playerAvatarFrame, !event);
    ShowPart(coopMembershipType.Get(), !event);
    ShowPart(messageTimeText.Get(), !event);
    ShowPart(coopEventText.Get(), event && !currentData.isRequest);
    // The panel and the visit button start hidden and are shown only by the branches that have
    // checked the line for them.
    ShowPart(requestPanel, false);
    ShowPart(visitButton.Get(), false);

    if (engine::Button* button = donateButton.Get()) {
        m_DonateClick = button->onClick().Subscribe([self] {
            if (CoopChatElementUIBehaviour* row = self.Get()) {
                row->DonateClick();
            }
        });
    }

    // Colours and background by kind.
    const bool own = IsOwn() && !event;
    // The order sets the precedence: an event beats the player's own line, which beats the owner's
    // look. An owner therefore sees their own lines with the own background, while other members
    // see the leader one.
    std::shared_ptr<const engine::Sprite> background = messageNormalSprite;
    if (event) {
        background = messageSpecialSprite;
        SetAspect(systemPanelAspect);
    } else if (own) {
        background = messageOwnSprite;
    } else if (currentData.member_type == "owner") {
        background = messageLeaderSprite;
    }
    // Without a sprite for the kind, the image keeps the one it already has.
    if (engine::Image* image = backgroundImage.Get(); image != nullptr && background) {
        image->SetSprite(background);
    }
    // Since own is false for events, an event note takes the other members' colours even when its
    // uid is the player's.
    const engine::Color main = own ? messageOwnMainColor : messageOtherMainColor;
    const engine::Color secondary = own ? messageOwnSecColor : messageOtherSecColor;
    Tint(playerName.Get(), main);
    SetMessageTextColor(main);
    Tint(coopEventText.Get(), main);
    Tint(messageTimeText.Get(), secondary);
    Tint(coopMembershipType.Get(), secondary);

    // A help call by another member: the visit button, unless the player
    // stands on that member's farm already.
    if (currentData.isHelp && !IsOwn() && !event) {
        ShowPart(visitButton.Get(), true);
        if (engine::Button* button = visitButton.Get()) {
            m_VisitClick = button->onClick().Subscribe([self] {
                if (CoopChatElementUIBehaviour* row = self.Get()) {
                    row->VisitClick();
                }
            });
        }
        // Sets whether the button just shown can be pressed, from the farm the player is on at
        // this moment.
        UpdateElement();
        if (engine::RectTransform* rect = GetMessageTextRectTransform()) {
            rect->SetAnchoredPosition(messagePositionHelp);
            rect->SetSizeDelta(messageSizeDeltaHelp);
        }
    }

    // Has to run before the test below, which relies on m_Request being set here when the author's
    // current request matches this line.
    if (IsOtherRequestLine() && CurrentCoop()) {
        SetUpRequestPanel();
    }
    // An event shows its words in coopEventText and a live request shows its panel, so the message
    // text gives way. A request without a matching record keeps its text and reads as an ordinary
    // line.
    if (event || (IsOtherRequestLine() && m_Request)) {
        ShowPart(messageTMP.Get(), false);
        ShowPart(messageTextSimple.Get(), false);
    }
    // The message text is filled even when it was just hidden, so UpdateRequestData can bring it
    // back later by showing it alone.
    SetUpText();
}

void CoopChatElementUIBehaviour::SetUpRequestPanel() {
    const auto coop = CurrentCoop();
    // The record is looked up by author, not by line, and may by now be for another item. The item
    // names must match, or an old line would show the progress of a different request. Callers
    // learn the outcome from m_Request, which is null on a mismatch.
    m_Request = coop ? coop->GetRequest(CoopHouseBehaviour::User::GetUser(currentData.uid)) : nullptr;
    if (!m_Request || m_Request->sname != currentData.requestSname) {
        m_Request = nullptr;
        return;
    }
    SetAspect(largePanelAspect);
    if (engine::Image* icon = requestMaterialImage.Get()) {
        icon->SetSprite(MainManager::LoadSpriteIcon(currentData.requestSname));
    }
    if (engine::Slider* bar = requestDonateProgress.Get()) {
        bar->SetMinValue(0.f);
        // At least 1, so a requested count of 0 does not give the bar an empty range from 0 to 0.
        bar->SetMaxValue(static_cast<float>(std::max(1, m_Request->requestedCount)));
    }
    // Fills the numbers before the panel is shown, so it does not appear with the cleared texts.
    UpdateRequestPanel();
    ShowPart(requestPanel, true);
    SubscribeDonateCount();
}

void CoopChatElementUIBehaviour::SubscribeDonateCount() {
    const engine::Ref<CoopChatElementUIBehaviour> self(this);
    // Assigning replaces the subscription held before, so a row keeps one at most however often
    // its panel is set up.
    m_DonateCount = CoopChatRowActions::OnUpdateDonateCount([self] {
        if (CoopChatElementUIBehaviour* row = self.Get()) {
            row->UpdateRequestPanel();
        }
    });
}

// Decodes the one entity for a double quote and copies everything else as it stands, so say
// &#34;hi&#34; becomes say "hi" while other entities stay visible. It is a single pass: decoded
// output is not scanned again, and an entity cut off at the end of the text is copied character by
// character.
std::string CoopChatElementUIBehaviour::DecodeHTML(const std::string& text) {
    static const std::string kQuote = "&#34;";
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kQuote.size(), kQuote) == 0) {
            decoded += '"';
            i += kQuote.size();
        } else {
            decoded += text[i++];
        }
    }
    return decoded;
}

void CoopChatElementUIBehaviour::SetMessageText(const std::string& text) {
    if (engine::Text* rich = messageTMP.Get()) {
        rich->SetText(text);
    } else if (engine::Text* simple = messageTextSimple.Get()) {
        simple->SetText(TextUtil::RemoveEmoji(text));
    }
}

void CoopChatElementUIBehaviour::SetMessageTextColor(engine::Color colour) {
    if (engine::Text* rich = messageTMP.Get()) {
        rich->SetColor(colour);
    } else if (engine::Text* simple = messageTextSimple.Get()) {
        simple->SetColor(colour);
    }
}

// Looks for the rich text first, as the text and colour setters do, so position, colour and words
// land on the same object. Null when the row has neither.
engine::RectTransform* CoopChatElementUIBehaviour::GetMessageTextRectTransform() const {
    if (engine::Text* rich = messageTMP.Get()) {
        return rich->gameObject().GetComponent<engine::RectTransform>();
    }
    if (engine::Text* simple = messageTextSimple.Get()) {
        return simple->gameObject().GetComponent<engine::RectTransform>();
    }
    return nullptr;
}

std::string CoopChatElementUIBehaviour::RoleTitle() const {
    // The author's role as the co-op holds it now, so a promotion shows in
    // lines written before it.
    const auto coop = CurrentCoop();
    const auto author = CoopHouseBehaviour::User::FindUser(currentData.uid);
    // An author who is unknown, or now belongs to another co-op, has no current role here, so the
    // title saved with the line is used instead.
    if (coop && author && author->coopId == coop->coopId) {
        if (const auto role = author->role()) {
            // The configured title comes first, then the default one for the role's key, and last
            // the line's own membership_type.
            if (!role->localeTitle.empty()) {
                return role->title();
            }
            // A configuration without titles: the roles' own keys.
            if (std::string title = CoopHouseBehaviour::UserRole::DefaultTitle(role->sname); !title.empty()) {
                return title;
            }
        }
    }
    return currentData.membership_type;
}

void CoopChatElementUIBehaviour::SetUpText() {
    // Nothing is written once the row's object is destroyed.
    if (gameObject().IsDestroyed()) {
        return;
    }
    if (engine::Text* text = donateButtonText.Get()) {
        text->SetText(LocalizationManager::GetText("COOP_CHAT_WINDOW_NODE_DONATE_BUTTON"));
    }
    if (engine::Text* text = visitButtonText.Get()) {
        text->SetText(LocalizationManager::GetText("COOP_CHAT_WINDOW_NODE_VISIT_BUTTON"));
    }
    if (engine::Text* text = coopEventText.Get()) {
        text->SetText(currentData.message);
    }
    // Goes through the setter, which picks the variant and drops emoji for the simple one.
    SetMessageText(DecodeHTML(currentData.message));
    if (engine::Text* text = coopMembershipType.Get()) {
        text->SetText(RoleTitle());
    }
    // The name as the line gave it until the player's record says more; a
    // tag typed into a name never becomes markup.
    if (engine::Text* text = playerName.Get()) {
        text->SetText(TextUtil::RemoveEmoji(CoopChatUIBehaviour::Data::DisplayName(currentData.player_name)));
    }
    if (const auto record = MainManager::UserData::GetUserData(currentData.uid)) {
        const engine::Ref<CoopChatElementUIBehaviour> self(this);
        // The record keeps its callbacks until it loads: a strong hold on it
        // from one of them would keep both alive for ever.
        const std::weak_ptr<MainManager::UserData> weakRecord = record;
        // Hands the avatar image to the player's record, which OnDestroy takes back with the same
        // arguments. The callback may run after the row or the record is gone, so it checks both,
        // and an empty username leaves the name from the line in place.
        record->SetUserInfo(nullptr, playerAvatar.Get(), [self, weakRecord] {
            CoopChatElementUIBehaviour* row = self.Get();
            const auto record = weakRecord.lock();
            if (row != nullptr && record && !record->username().empty()) {
                if (engine::Text* text = row->playerName.Get()) {
                    text->SetText(TextUtil::RemoveEmoji(CoopChatUIBehaviour::Data::DisplayName(record->username())));
                }
            }
        });
    }
    if (engine::Text* text = messageTimeText.Get()) {
        // The age is held at 1 second or more, so a line stamped slightly ahead of the local clock
        // gets no negative age. At time 1000, a ts of 940 gives 60 and a ts of 1005 gives 1.
        const double age = std::max(1.0, TimeManager::currentTime() - static_cast<double>(currentData.ts));
        text->SetText(LocalizationManager::GetText("COOP_CHAT_WINDOW_NODE_TIME_TEXT", MainManager::SecondsAutoChat(age)));
    }
}

// The role is the part refreshed after member changes because RoleTitle reads it from the live
// membership.
void CoopChatElementUIBehaviour::UpdateDataElement() {
    if (engine::Text* text = coopMembershipType.Get()) {
        text->SetText(RoleTitle());
    }
}

void CoopChatElementUIBehaviour::UpdateElement() {
    // Releases the latch set by VisitClick, so the visit button responds again after a refresh.
    m_IsOnVisit = false;
    if (currentData.isHelp && !IsOwn()) {
        if (engine::Button* button = visitButton.Get()) {
            const MainManager* main = MainManager::Singleton();
            const bool onAuthorsFarm =
                main != nullptr && main->visitingSomebody() && main->visiting_uid == currentData.uid;
            // Pressing is blocked only while the player is visiting this very author; a visit to
            // another farm leaves the button usable.
            button->SetInteractable(!onAuthorsFarm);
        }
    }
    if (m_Request) {
        UpdateRequestPanel();
    }
}

// --- the donation panel --------------------------------------------------------------------------------

void CoopChatElementUIBehaviour::UpdateRequestData(bool isLast) {
    // Other kinds of line have no panel, and without a co-op there is no request record to
    // compare, so the row stays as it is.
    if (!IsOtherRequestLine() || !CurrentCoop()) {
        return;
    }
    const bool shown = m_Request != nullptr;
    const auto coop = CurrentCoop();
    const auto record = coop->GetRequest(CoopHouseBehaviour::User::GetUser(currentData.uid));
    // All three must hold: the author has a request, it is for this line's item, and this is their
    // newest request line. If a member asked for the same item twice, only the later line carries
    // the panel.
    if (record && record->sname == currentData.requestSname && isLast) {
        // A panel already open only takes the new record; its layout and subscription stay as they
        // are.
        if (shown) {
            m_Request = record;
            return;
        }
        SetUpRequestPanel();
        // SetUpRequestPanel can leave m_Request null, and then the message text must stay, or the
        // row would be empty.
        if (m_Request) {
            ShowPart(messageTMP.Get(), false);
            ShowPart(messageTextSimple.Get(), false);
        }
        return;
    }
    // Turns the row back into a plain line, undoing the panel, the text hiding and the height
    // together. m_WaitDonateCount is left alone because replies still on their way will lower it.
    ShowPart(requestPanel, false);
    ShowPart(messageTMP.Get(), true);
    ShowPart(messageTextSimple.Get(), true);
    SetAspect(defaultPanelAspect);
    m_DonateCount = {};
    m_Request = nullptr;
}

void CoopChatElementUIBehaviour::UpdateRequestPanel() {
    if (!m_Request || gameObject().IsDestroyed()) {
        return;
    }
    const std::string& item = currentData.requestSname;
    const int stock = StoragesManager::ItemCount(item);
    if (engine::Text* text = haveText.Get()) {
        text->SetText(std::to_string(stock));
    }
    // Storage number 0 is the silo; every other number shows the barn icon, so exactly one of the
    // two is on.
    const bool silo = StoragesManager::GetSiloBarnNumber(item) == 0;
    ShowPart(siloIcon, silo);
    ShowPart(barnIcon, !silo);
    if (engine::Text* text = donatedText.Get()) {
        text->SetText(LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_PROGRESS_TEXT",
                                                   m_Request->donatedCount, currentData.requestCount));
    }
    if (engine::Button* button = donateButton.Get()) {
        // Needs one item in stock, room in the request and a record for this same item. At 4 of 5
        // donated with 1 in stock the button is on; at 5 of 5 it is off whatever the stock.
        button->SetInteractable(stock >= 1 && m_Request->donatedCount < m_Request->requestedCount &&
                                m_Request->sname == item);
    }
    if (engine::Slider* bar = requestDonateProgress.Get()) {
        bar->SetValue(static_cast<float>(m_Request->donatedCount));
    }
}

void CoopChatElementUIBehaviour::DonateClick() {
    if (!m_Request) {
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // The time starts at -1, meaning no donation sent yet, so the first tap is not held back.
    // Later taps inside the gap are dropped silently, and only a tap that sends a request restarts
    // the gap.
    if (m_LastDonateButtonClickTime >= 0.0 && now - m_LastDonateButtonClickTime < kDonateTapGap) {
        return;
    }
    const std::string item = currentData.requestSname;
    // Unanswered taps count as already spent. With 2 in stock and 2 pending, a third tap is
    // dropped; so is one on a request at 3 of 5 with 2 pending, since 2 + 3 reaches 5.
    if (m_WaitDonateCount >= ProfileManager::ItemCount(item) ||
        m_WaitDonateCount + m_Request->donatedCount >= m_Request->requestedCount) {
        return;
    }
    const auto coop = CurrentCoop();
    if (!coop) {
        return;
    }
    const int limit = MaxDonateCount();
    // The player's own allowance, pending taps included: a limit of 10 with 8 donated and 2
    // pending leaves 0, and the player gets the message instead of a request being sent.
    const int left = limit - coop->GetUserDonatedCount(WWWRequestManager::myUID) - m_WaitDonateCount;
    if (left < 1) {
        UIManager* ui = UIManager::Singleton();
        engine::Button* button = donateButton.Get();
        if (ui != nullptr && ui->hudUI && button != nullptr) {
            ui->hudUI->InstateFlyingWithOffset(
                LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_CANT_MORE_DONATE_MESSAGE", limit),
                &button->gameObject(), kCantMoreDonateFontSize, 2.f);
        }
        return;
    }
    // Raised before sending, so the checks above already see this tap when the next one comes.
    // Each reply, accepted or refused, lowers it by one if the row still exists.
    ++m_WaitDonateCount;
    m_LastDonateButtonClickTime = now;
    const engine::Ref<CoopChatElementUIBehaviour> self(this);
    const auto author = CoopHouseBehaviour::User::GetUser(currentData.uid);
    // Uses the author's co-op when their record names one, and otherwise the player's current
    // co-op.
    const int authorCoop = author && author->coopId > 0 ? author->coopId : coop->coopId;
    // Keeps alive the record that was tapped, so an accepted donation is credited to it even if
    // the row is destroyed or moves to another record before the answer.
    const std::shared_ptr<CoopHouseBehaviour::Request> request = m_Request;
    WWWManager::Singleton().Coop_RequestDonate(
        authorCoop, currentData.uid, item,
        [self, request, item, uid = currentData.uid](const engine::JSONNode& answer) {
            CoopChatElementUIBehaviour* row = self.Get();
            // Compares the record itself, not the item: only a row still showing the tapped record
            // may run OnDonate, which credits whatever m_Request holds by then.
            if (row != nullptr && row->m_Request == request) {
                row->OnDonate(answer);
                return;
            }
            // The row lives but shows another record or none. OnDonate is skipped, so the pending
            // tap has to be freed here.
            if (row != nullptr) {
                row->m_WaitDonateCount = std::max(0, row->m_WaitDonateCount - 1);
            }
            CoopChatRowActions::ApplyAcceptedDonation(*request, item, uid);
        },
        [self](const engine::JSONNode&) {
            if (CoopChatElementUIBehaviour* row = self.Get()) {
                row->OnDonateRefused();
            }
        });
}

void CoopChatElementUIBehaviour::OnDonate(const engine::JSONNode& /*answer*/) {
    m_WaitDonateCount = std::max(0, m_WaitDonateCount - 1);
    if (!m_Request) {
        return;
    }
    // Changes the donated count and the stock, which UpdateRequestPanel reads, so the refresh has
    // to follow it.
    CoopChatRowActions::ApplyAcceptedDonation(*m_Request, currentData.requestSname, currentData.uid);
    // The XP has already been added to the profile by ApplyAcceptedDonation; the HUD is only
    // handed the amount and the button's rectangle.
    if (m_Request->bonusXP >= 1) {
        UIManager* ui = UIManager::Singleton();
        engine::Button* button = donateButton.Get();
        if (ui != nullptr && ui->hudUI && button != nullptr) {
            ui->hudUI->InstateMovingWithSize("xp", m_Request->bonusXP,
                                             button->gameObject().GetComponent<engine::RectTransform>(), true, false);
        }
    }
    UpdateRequestPanel();
}

void CoopChatElementUIBehaviour::OnDonateRefused() {
    // The pending count is freed; nothing was taken, credited or posted.
    m_WaitDonateCount = std::max(0, m_WaitDonateCount - 1);
    UpdateRequestPanel();
}

// --- taps ---------------------------------------------------------------------------------------------------

void CoopChatElementUIBehaviour::OnBackgroundClick() {
    // Comes before every check, so a tap on any row, even an event note, dismisses a popup that is
    // open.
    CoopChatRowActions::ClosePopup(false);
    if (currentData.isCoopEvent) {
        return;
    }
    engine::Image* background = backgroundImage.Get();
    // A row whose middle lies outside the usable part of the list does not open the popup.
    if (background == nullptr || !CoopChatRowActions::IsWithinList(*this, *background)) {
        return;
    }
    const auto coop = CurrentCoop();
    const auto author = CoopHouseBehaviour::User::GetUser(currentData.uid);
    // The popup is for fellow members: an author who has left for another co-op, or the player's
    // own line, ends the tap here.
    if (!coop || !author || author->coopId != coop->coopId || IsOwn()) {
        return;
    }
    // Stops the scrolling first, so the list does not carry the row away from the popup about to
    // be anchored to it.
    CoopChatRowActions::StopListMovement(*this);
    if (engine::Animation* animation = tapAnimation.Get()) {
        animation->Play();
    }
    CoopChatRowActions::OpenPopup(author, *background);
}

void CoopChatElementUIBehaviour::VisitClick() {
    // Further taps are ignored while the first one waits for the UI to hide; UpdateElement lifts
    // the block.
    if (m_IsOnVisit) {
        return;
    }
    m_IsOnVisit = true;
    const engine::Ref<CoopChatElementUIBehaviour> self(this);
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    // The visit starts from the callback of Hide, not from the tap itself.
    ui->Hide(0, [self] {
        if (CoopChatElementUIBehaviour* row = self.Get()) {
            row->VisitHandler();
        }
    });
}

void CoopChatElementUIBehaviour::VisitHandler() {
    // The help call's ids go into statics shared by the whole chat, and are set before the visit
    // starts so they are in place for whatever it triggers.
    CoopChatUIBehaviour::helpID = currentData.helpID;
    CoopChatUIBehaviour::helpSID = currentData.helpSID;
    CoopChatRowActions::ClosePopup(true);
    if (MainManager* main = MainManager::Singleton()) {
        main->StartVisitingPlayer(currentData.uid, true);
    }
}

void CoopChatElementUIBehaviour::OnDestroy() {
    // Drops the donate-count subscription, then withdraws the avatar from the player's record so
    // that a later load does not write to an image that is gone.
    m_DonateCount = {};
    if (engine::RawImage* avatar = playerAvatar.Get()) {
        if (const auto record = MainManager::UserData::GetUserData(currentData.uid)) {
            record->UnsetUserInfo(nullptr, avatar);
        }
    }
}
