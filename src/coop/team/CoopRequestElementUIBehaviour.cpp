/*
 * Binds a pooled list row to an item request and carries out the two taps on it, donating to
 * another member and collecting what was donated to the player. OnVirtualNumberSet picks the
 * request from the panel's list and hands it to the request setter, which redraws the row. A tap
 * is checked locally, marked as pending and sent; items and counts change only when the server
 * accepts. Each answer compares the request captured at the tap with the one the row shows now,
 * because rows are rebound while calls are under way. The accepted change is applied either way,
 * but the pending marks and flying icons belong to a row still showing that request.
 */
#include "src/coop/team/CoopRequestElementUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatRowActions.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopInfo.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using coop_team::CurrentCoop;
using coop_team::kDonateTapGap;
using coop_team::MaxDonateCount;

// Size and duration for both messages that rise when a tap is turned down: the donation limit and
// the full storage.
constexpr int kRisingFontSize = 42;
constexpr float kRisingTime = 2.0f;

// Null while there is no UI manager or no HUD, so callers test the result before showing anything.
HudUIBehaviour* Hud() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

// Touches the object only when its state really changes, so a redraw of the same kind of row does
// not toggle its panels again.
void ShowRowPart(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

// Switches the whole object that carries the component, not just the component.
void ShowRowPart(engine::Component* part, bool shown) {
    if (part != nullptr) {
        ShowRowPart(&part->gameObject(), shown);
    }
}

void SetIcon(engine::Image* image, const std::string& item) {
    if (image != nullptr) {
        image->SetSprite(MainManager::LoadSpriteIcon(item));
    }
}

// The localised name of the storage that cannot take the item.
std::string FullStorageName(const MainManager::Item& item) {
    // The building's own name is preferred; without a building the storage's id serves as the text
    // key, and with neither the name is empty.
    const std::shared_ptr<StorageEntity> storage = ProfileManager::FullStorage(item);
    const engine::Ref<StorageBehaviour> building = storage ? storage->storageBehaviour() : engine::Ref<StorageBehaviour>();
    if (building) {
        return LocalizationManager::GetTextByNameId(building->name_id);
    }
    return storage && storage->storageId ? LocalizationManager::GetTextByNameId(*storage->storageId) : std::string();
}

// What a collect the server accepted changes, whether or not its row still
// shows. The server says how many items it paid ("collected") and where the
// request stands now: the local counts follow it, so a donation line that
// claimed more than was given never pays more than the server holds. A
// resent copy answered as already done carries neither: what the first copy
// paid is not known here, so the holdings are read again from the server
// rather than guessed. Returns the items credited.
int ApplyAcceptedCollect(CoopHouseBehaviour::Request& request, const engine::JSONNode& answer) {
    const engine::JSONNode server = answer.IsObject() ? answer["request"] : engine::JSONNode();
    // Both keys are required, because both local counts are overwritten from this object further
    // down.
    const bool held = server.IsObject() && server.HasKey("donated") && server.HasKey("collected");
    const bool paid = answer.IsObject() && answer.HasKey("collected");
    int taken = 0;
    if (!paid && !held) {
        // Everything donated so far is marked as collected, so the row stops offering it; taken
        // stays 0, so nothing is credited here and the caller shows no flight.
        request.collectedCount = request.donatedCount;
        if (UIManager* ui = UIManager::Singleton()) {
            ui->StartHiddenSync();
        }
    } else {
        // Without a paid amount, the payment is the growth of the server's total: with 2 collected
        // locally and 5 on the server, 3 were paid. This has to be worked out before
        // collectedCount is overwritten below.
        taken = paid ? answer["collected"].AsInt() : server["collected"].AsInt() - request.collectedCount;
        // A server total below the local one would give a negative amount; it counts as nothing
        // paid.
        taken = std::max(0, taken);
        if (held) {
            request.donatedCount = server["donated"].AsInt();
            request.collectedCount = server["collected"].AsInt();
        } else {
            // Only the paid amount is known here, so the local total grows by it but never passes
            // what was donated: 2 collected plus 4 paid with 5 donated gives 5.
            request.collectedCount = std::min(request.collectedCount + taken, request.donatedCount);
        }
        if (taken > 0) {
            ProfileManager::AddItem(request.sname, taken);
        }
    }
    // Sent after the counts are settled, so the command carries the new collected total. It goes
    // out even when nothing was credited.
    CoopHouseBehaviour::SendCommand("collect", {request.sname, std::to_string(request.requestedCount),
                                                std::to_string(request.collectedCount)});
    return taken;
}

// Starts from the current window rather than from a row, so it also works for answers whose row is
// gone or shows another request. With no window there is nothing to refresh.
void RefreshPanelAndBadge() {
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    if (window == nullptr) {
        return;
    }
    if (CoopUnlockedRequestsPanelUIBehaviour* panel = window->requestsPanel.Get()) {
        panel->UpdateDonatedCount(false);
    }
    window->UpdateRequestIndicator();
}

}  // namespace

// The click handlers hold a Ref instead of a bare pointer and look the row up at each click, so a
// click that finds no row does nothing. The button captions and the title are set once here; the
// request setter does not touch them.
void CoopRequestElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    const engine::Ref<CoopRequestElementUIBehaviour> self(this);
    if (engine::Button* button = collectButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (CoopRequestElementUIBehaviour* row = self.Get()) {
                row->CollectClick();
            }
        }));
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_COLLECT_BUTTON"));
    }
    if (engine::Button* button = donateButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (CoopRequestElementUIBehaviour* row = self.Get()) {
                row->DonateClick();
            }
        }));
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_DONATE_BUTTON"));
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_TITLE"));
}

// Found through the hierarchy: the panel component must sit on the parent of the list's object.
// Null when the row has no list or the parent has no such component.
CoopUnlockedRequestsPanelUIBehaviour* CoopRequestElementUIBehaviour::Panel() const {
    ScrollRectUIBehaviour* list = scrollRectUI();
    engine::GameObject* holder = list != nullptr ? list->gameObject().parent() : nullptr;
    return holder != nullptr ? holder->GetComponent<CoopUnlockedRequestsPanelUIBehaviour>() : nullptr;
}

void CoopRequestElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    CoopUnlockedRequestsPanelUIBehaviour* panel = Panel();
    if (panel == nullptr) {
        return;
    }
    const auto& list = panel->mainScrollRequestList;
    const int index = realNumber();
    // A row number outside the list binds no request, which hides both halves of the row.
    request(index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr);
}

// Undoes the SetUserInfo made when another member's request was bound, so that the user's record
// lets go of this row's name text. It reads the uid from m_Request and so must run before that is
// replaced.
void CoopRequestElementUIBehaviour::UnbindName() {
    if (m_Request && m_Request->user) {
        if (const auto record = MainManager::UserData::GetUserData(m_Request->user->uid)) {
            record->UnsetUserInfo(farmNameText.Get(), nullptr);
        }
    }
}

// Passing the request already shown is a plain redraw: the name stays bound and the pending
// donations are kept. Only a different request releases the name and starts the pending count
// anew.
void CoopRequestElementUIBehaviour::request(RequestPtr value) {
    if (value != m_Request) {
        UnbindName();
        // Pending donations were counted against the request the row showed.
        waitDonateCount = 0;
    }
    m_Request = std::move(value);
    isOnCollect = false;
    if (!m_Request) {
        ShowRowPart(myRequestPanel.Get(), false);
        ShowRowPart(coopUserRequestPanel.Get(), false);
        return;
    }
    const auto& data = CoopHouseBehaviour::data;
    const auto me = data != nullptr ? data->CurrentCoopUser() : nullptr;
    // Ownership is decided by comparing user objects. The null test matters when the current user
    // is unknown too, as two nulls would otherwise match and show the request as the player's own.
    const bool mine = m_Request->user != nullptr && m_Request->user == me;
    ShowRowPart(myRequestPanel.Get(), mine);
    ShowRowPart(coopUserRequestPanel.Get(), !mine);
    const CoopHouseBehaviour::Request& r = *m_Request;
    const std::string progress = LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_PROGRESS_TEXT",
                                                              r.donatedCount, r.requestedCount);
    if (mine) {
        SetIcon(iconMyRequest.Get(), r.sname);
        // With 5 donated and 2 collected, the row offers the remaining 3; once the two counts are
        // equal, the text and the button disappear.
        const bool ready = r.collectedCount < r.donatedCount;
        ShowRowPart(requestTextMyRequest.Get(), ready);
        ShowRowPart(collectButton.Get(), ready);
        BuiltInLook::SetText(requestTextMyRequest.Get(),
                             LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_COUNT_TEXT",
                                                          r.donatedCount - r.collectedCount));
        BuiltInLook::SetText(donateTextMyRequest.Get(), progress);
        BuiltInLook::SetText(collectTextMyRequest.Get(),
                             LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_COLLECTED_TEXT",
                                                          r.collectedCount));
        return;
    }
    SetIcon(iconCoopUserRequest.Get(), r.sname);
    const auto record = r.user != nullptr ? MainManager::UserData::GetUserData(r.user->uid) : nullptr;
    if (record) {
        BuiltInLook::SetText(levelText.Get(), std::to_string(record->lvl()));
        record->SetUserInfo(farmNameText.Get(), nullptr);
    } else {
        // A pooled row must not keep the last member's name and level.
        BuiltInLook::SetText(levelText.Get(), std::string());
        BuiltInLook::SetText(farmNameText.Get(), std::string());
    }
    BuiltInLook::SetText(donateTextUserRequest.Get(), progress);
    const int stock = StoragesManager::ItemCount(r.sname);
    BuiltInLook::SetText(haveTextUserRequest.Get(),
                         LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_HAVE_TEXT", stock));
    if (engine::Button* button = donateButton.Get()) {
        // Only the stock decides whether the button reacts. The remaining need and the player's
        // donation limit are checked at the tap, where the limit can be explained with a message.
        button->SetInteractable(stock > 0);
    }
}

// Built from the icon in the player's own half of the row, since the flight starts from a collect.
// Without that image the item name is still given, with no starting rectangle.
std::optional<HudUIBehaviour::Icon> CoopRequestElementUIBehaviour::icon() const {
    if (!m_Request) {
        return std::nullopt;
    }
    engine::Image* image = iconMyRequest.Get();
    return HudUIBehaviour::Icon(m_Request->sname, image != nullptr ? &image->rectTransform() : nullptr);
}

void CoopRequestElementUIBehaviour::DonateClick() {
    if (!m_Request || !m_Request->user) {
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // A negative time means no tap was accepted yet, so the first one passes. Tap times are stored
    // only for accepted taps, so those turned down do not lengthen the wait.
    if (lastDonateButtonClickTime >= 0.0 && now - lastDonateButtonClickTime < kDonateTapGap) {
        return;
    }
    const std::string item = m_Request->sname;
    // Donations still waiting for an answer count against both the stock and the remaining need,
    // since this method changes neither. With 10 requested, 8 donated and 2 pending, 8 + 2 reaches
    // 10 and the tap is ignored; the same happens with 3 in stock and 3 pending.
    if (waitDonateCount >= ProfileManager::ItemCount(item) ||
        waitDonateCount + m_Request->donatedCount >= m_Request->requestedCount) {
        return;
    }
    const auto coop = CurrentCoop();
    if (!coop) {
        return;
    }
    const int limit = MaxDonateCount();
    // Pending donations use up the player's limit as well: with a limit of 20, 17 donated and 3
    // pending, 0 are left and the tap is refused. Unlike the silent refusals above, this one tells
    // the player why.
    if (limit - coop->GetUserDonatedCount(WWWRequestManager::myUID) - waitDonateCount < 1) {
        HudUIBehaviour* hud = Hud();
        if (hud != nullptr && donateButton) {
            hud->InstateFlyingWithOffset(
                LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_CANT_MORE_DONATE_MESSAGE", limit),
                &donateButton->gameObject(), kRisingFontSize, kRisingTime);
        }
        return;
    }
    // Counted before the call is sent, so the next tap already sees it and the answer has a mark
    // to take back.
    ++waitDonateCount;
    lastDonateButtonClickTime = now;
    const engine::Ref<CoopRequestElementUIBehaviour> self(this);
    // The captured pointer keeps the request alive until the answer and is what the callbacks
    // compare with the row's current request.
    const RequestPtr request = m_Request;
    const std::string owner = request->user->uid;
    // The owner's own co-op id is used when it is set; zero or less falls back to the player's
    // current co-op.
    const int ownerCoop = request->user->coopId > 0 ? request->user->coopId : coop->coopId;
    WWWManager::Singleton().Coop_RequestDonate(
        ownerCoop, owner, item,
        [self, request, item, owner](const engine::JSONNode& answer) {
            CoopRequestElementUIBehaviour* row = self.Get();
            if (row != nullptr && row->m_Request == request) {
                row->OnDonate(answer);
                return;
            }
            // The row shows another request by now, whose pending count began
            // anew at the rebind: the donation still counts, for its own request.
            CoopChatRowActions::ApplyAcceptedDonation(*request, item, owner);
            RefreshPanelAndBadge();
        },
        [self, request](const engine::JSONNode&) {
            // A row that shows another request needs nothing undone, because the rebind already
            // cleared its pending count.
            CoopRequestElementUIBehaviour* row = self.Get();
            if (row != nullptr && row->m_Request == request) {
                row->OnDonateRefused();
            }
        });
}

void CoopRequestElementUIBehaviour::OnDonate(const engine::JSONNode& /*answer*/) {
    // One answer frees one pending mark. The floor at zero keeps the count from going negative and
    // loosening the checks in DonateClick.
    waitDonateCount = std::max(0, waitDonateCount - 1);
    if (!m_Request || !m_Request->user) {
        return;
    }
    // The local copy keeps the request alive through the calls below, even if one of them rebinds
    // the row. The bonus is read before the donation is applied, so the flight shows the amount
    // from before that call.
    const RequestPtr request = m_Request;
    const int bonus = request->bonusXP;
    CoopChatRowActions::ApplyAcceptedDonation(*request, request->sname, request->user->uid);
    HudUIBehaviour* hud = Hud();
    if (bonus >= 1 && hud != nullptr && donateButton) {
        hud->InstateMovingWithSize("xp", bonus, &donateButton->rectTransform(), true, false);
    }
    if (CoopUnlockedRequestsPanelUIBehaviour* panel = Panel()) {
        panel->UpdateDonatedCount(false);
    }
}

void CoopRequestElementUIBehaviour::OnDonateRefused() {
    // The pending mark is freed; nothing was taken, credited or posted.
    waitDonateCount = std::max(0, waitDonateCount - 1);
    // Handing the setter its own request redraws the row without resetting the donations that are
    // still pending.
    request(m_Request);
}

void CoopRequestElementUIBehaviour::CollectClick() {
    // A collect asks for everything that is ready, so a second tap before the answer would ask for
    // the same items again.
    if (isOnCollect || !m_Request || !m_Request->user) {
        return;
    }
    const int count = m_Request->donatedCount - m_Request->collectedCount;
    if (count < 1) {
        return;
    }
    const MainManager::Item item(m_Request->sname, count);
    // Checked for the whole amount before anything is sent: if 3 items are ready and they do not
    // fit, none are requested and the message names the full storage.
    if (!ProfileManager::HasPlaces(item, false)) {
        if (HudUIBehaviour* hud = Hud()) {
            hud->InstateFlyingWithOffset(LocalizationManager::GetText("INVENTORY_NOTIFICATION_WINDOW_TITLE",
                                                                      FullStorageName(item)),
                                         &gameObject(), kRisingFontSize, kRisingTime);
        }
        return;
    }
    // Set before sending; the answer, a refusal or a call of the request setter clears it.
    isOnCollect = true;
    const engine::Ref<CoopRequestElementUIBehaviour> self(this);
    const RequestPtr request = m_Request;
    const int coopId = request->user->coopId;
    WWWManager::Singleton().Coop_RequestCollect(
        coopId,
        [self, request](const engine::JSONNode& answer) {
            CoopRequestElementUIBehaviour* row = self.Get();
            if (row != nullptr && row->m_Request == request) {
                row->OnCollect(answer);
                return;
            }
            // The row has moved on, but the server has paid: the items are credited to the
            // captured request without a flight. The collect mark is left alone, as it now belongs
            // to the request the row shows.
            ApplyAcceptedCollect(*request, answer);
            RefreshPanelAndBadge();
        },
        item,
        [self, request](const engine::JSONNode&) {
            CoopRequestElementUIBehaviour* row = self.Get();
            if (row != nullptr && row->m_Request == request) {
                row->OnCollectRefused();
            }
        });
}

void CoopRequestElementUIBehaviour::OnCollect(const engine::JSONNode& answer) {
    isOnCollect = false;
    if (!m_Request) {
        return;
    }
    // The starting point and the item name are copied before the collect is applied, so the flight
    // does not depend on what the row shows afterwards.
    const std::optional<HudUIBehaviour::Icon> from = icon();
    const std::string item = m_Request->sname;
    const int taken = ApplyAcceptedCollect(*m_Request, answer);
    // The flight shows what was credited, so it leaves only once the server paid.
    HudUIBehaviour* hud = Hud();
    if (taken > 0 && hud != nullptr && from) {
        hud->InstateMovingWithSize(*from, taken, true, false, false, 0.0f, false, {});
    }
    // Runs even when nothing was credited, since the counts may still have changed to match the
    // server.
    RefreshPanelAndBadge();
}

void CoopRequestElementUIBehaviour::OnCollectRefused() {
    // Nothing was credited: the donations still wait for the next tap.
    isOnCollect = false;
    request(m_Request);
}

void CoopRequestElementUIBehaviour::OnDestroy() {
    // Released before the base class tears the row down, so the user's record does not keep a text
    // that is going away.
    UnbindName();
    ScrollRectElementUIBehaviour::OnDestroy();
}
