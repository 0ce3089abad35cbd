/*
 * Sorts the texts that arrive on the web socket, hands them to the HUD, market stand, co-op and
 * event code, and keeps the chat's lines, unread badge and room up to date. UpdateMessages
 * classifies a text with KindOf, then drops it, holds it or passes it to Route; AddLines ends the
 * path in the window or, without one, in the shared static state. SetCurrentCoop and the close and
 * error handlers lead to CheckConnection, which reaches ConnectToChat at once or when OnOpen
 * fires. The last seen stamp and co-op id sit in stored settings, so unread counting carries over
 * a restart.
 */
#include "src/coop/team/CoopChatUIBehaviour.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/net/Url.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/ClientWebSocket.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/core/TimeManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// The header's static references (m_CurrentCoopId, lastRequestList and others) are bound to
// members of this one object. Resets therefore assign a new value into it, which keeps those
// references valid.
CoopChatUIBehaviour::State CoopChatUIBehaviour::state;

namespace {

// Looks at the first character alone, so a text with leading white space counts as not JSON.
// KindOf and Route share this test and so agree on which texts get parsed.
bool LooksLikeJson(const std::string& text) { return !text.empty() && (text.front() == '[' || text.front() == '{'); }

// A co-op line object (words, or a system line carrying a command), or an
// array holding one: read without reading the lines, which numbers them and
// registers their help calls.
bool HasChatLine(const engine::JSONNode& json) {
    const auto isChat = [](const engine::JSONNode& node) {
        if (!node.IsObject()) {
            return false;
        }
        const std::string type = node["type"].Value();
        return type == "chat" || type == "system";
    };
    if (!json.IsArray()) {
        return isChat(json);
    }
    // One chat or system line is enough to accept the whole array; the other elements may be of
    // different types.
    for (std::size_t i = 0; i < json.Count(); ++i) {
        if (isChat(json[i])) {
            return true;
        }
    }
    return false;
}

// The start of a text for a log line; chat content is not the log's business.
std::string Excerpt(const std::string& text) {
    // The limit counts bytes: a text of 32 is logged whole, one of 40 as its first 32 followed by
    // three dots.
    constexpr std::size_t kMax = 32;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

}  // namespace

// The tests run from the most definite form to the least. A text opening with a bracket is judged
// as JSON and nothing else, so "type=market" inside a chat message cannot make it a market text.
// The help reader comes last, and what it does not recognise is Unknown.
CoopChatUIBehaviour::SocketTextKind CoopChatUIBehaviour::KindOf(const std::string& text) {
    if (LooksLikeJson(text)) {
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (!json.IsObject() && !json.IsArray()) {
            return SocketTextKind::Malformed;
        }
        if (HasChatLine(json) || CoopEventBehaviour::SocketMessage::IsRaceMessage(json)) {
            return SocketTextKind::Json;
        }
        return SocketTextKind::Unknown;
    }
    if (text.find("type=market") != std::string::npos) {
        // The marker alone is not enough: a text that carries it but which the stand's own reader
        // cannot take in is Malformed, and is not tried as a help text.
        return MarketStandBehaviour::SocketMessage(text).isInited ? SocketTextKind::Market : SocketTextKind::Malformed;
    }
    if (HudUIBehaviour::SocketMessageHelp(text).HasHelp()) {
        return SocketTextKind::Help;
    }
    return SocketTextKind::Unknown;
}

// Both conditions are needed: the main scene can be active before its manager exists or has
// finished setting up, and texts arriving in that gap must be held.
bool CoopChatUIBehaviour::IsFarmReady() {
    if (!MainManager::IsOnMainScene()) {
        return false;
    }
    const MainManager* main = MainManager::Singleton();
    return main && main->isInited;
}

void CoopChatUIBehaviour::UpdateMessages(ClientWebSocket&, const std::string& text) { UpdateMessages(text); }

void CoopChatUIBehaviour::UpdateMessages(const std::string& text) {
    // Classifying comes before the farm check, so a text to be dropped does not take up a place in
    // the bounded queue or push out a useful one.
    const SocketTextKind kind = KindOf(text);
    if (kind == SocketTextKind::Unknown || kind == SocketTextKind::Malformed) {
        ++droppedSocketTexts;
        engine::Log::Warning("socket text dropped (", kind == SocketTextKind::Unknown ? "unknown kind" : "malformed",
                             ", ", text.size(), " bytes): ", Excerpt(text));
        return;
    }
    if (!IsFarmReady()) {
        // Room is made before the new text is added, so the queue peaks at the bound: with 256
        // held, the oldest goes and the count is 256 again. The loss is counted together with the
        // unrecognised texts.
        if (deferredSocketMessageList.size() >= MAX_DEFERRED_SOCKET_MESSAGES) {
            ++droppedSocketTexts;
            engine::Log::Warning("socket: more than ", MAX_DEFERRED_SOCKET_MESSAGES,
                                 " texts held, the oldest is dropped");
            deferredSocketMessageList.pop_front();
        }
        deferredSocketMessageList.push_back(text);
        return;
    }
    // Texts held after the last replay (they came while the farm finished
    // setting up) go first, so nothing waits for the next return from an
    // adventure and the order stays that of arrival.
    if (!deferredSocketMessageList.empty()) {
        HandleDeferredSocketMessageList();
    }
    Route(text);
}

// Expects a text that UpdateMessages has already classified and a farm that is ready. Receivers
// that do not exist yet are skipped, and the text is not kept for them.
void CoopChatUIBehaviour::Route(const std::string& text) {
    UIManager* ui = UIManager::Singleton();
    if (ui && ui->hudUI) {
        ui->hudUI->OnGetSocketStringMessages(text);
    }
    // The stand reads its own texts and passes over the rest.
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    if (objects && objects->marketStandBehaviour) {
        objects->marketStandBehaviour->OnGetSocketMessages(text);
    }
    if (!LooksLikeJson(text)) {
        return;
    }
    const engine::JSONNode json = engine::JSONNode::Parse(text);
    if (!json.IsObject() && !json.IsArray()) {
        return;
    }
    // The lines are read first but added last, so the co-op and event receivers have handled this
    // text before its lines reach the kept list or the window.
    const std::vector<Data> lines = Data::ParseArray(json);
    CoopHouseBehaviour::CoopData::OnGetChatMessage(json);
    CoopEventBehaviour::SocketMessage::OnGetSocketMessage(json);
    AddLines(lines);
}

void CoopChatUIBehaviour::AddLines(const std::vector<Data>& lines) {
    if (lines.empty()) {
        return;
    }
    if (CoopChatUIBehaviour* window = Singleton()) {
        window->AddNewMessages(lines);
    } else {
        AddMessageList(lines);
    }
}

// Works receiver by receiver, unlike Route, which works text by text. With A and B held, the HUD
// gets A and B, then the stand gets A and B, and so on; each receiver still sees arrival order.
// Chat lines are added after the other receivers have had the whole batch.
void CoopChatUIBehaviour::HandleDeferredSocketMessageList() {
    // Swapped, not cleared: a text arriving during the replay is routed or
    // held anew, never lost or replayed twice.
    std::deque<std::string> held;
    held.swap(deferredSocketMessageList);
    if (held.empty()) {
        return;
    }
    const std::vector<std::string> texts(held.begin(), held.end());
    UIManager* ui = UIManager::Singleton();
    if (ui && ui->hudUI) {
        ui->hudUI->AddNewHelpFromSockets(texts);
    }
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    if (objects && objects->marketStandBehaviour) {
        objects->marketStandBehaviour->OnGetDeferredSocketMessages(texts);
    }
    CoopHouseBehaviour::CoopData::OnGetDeferredSocketMessage(texts);
    CoopEventBehaviour::SocketMessage::OnGetDeferredSocketMessage(texts);
    for (const std::string& text : texts) {
        if (!LooksLikeJson(text)) {
            continue;
        }
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (json.IsObject() || json.IsArray()) {
            AddLines(Data::ParseArray(json));
        }
    }
}

// --- help requests ----------------------------------------------------------------------

void CoopChatUIBehaviour::AddHelpMessage(const std::string& uid, const std::string& id, bool isTrees) {
    if (uid.empty() || id.empty()) {
        return;
    }
    auto& requests = (isTrees ? state.messagesHelpTrees : state.messagesHelpShip)[uid];
    // A request once marked done stays done: a late copy of the asking line
    // never reopens it.
    requests.emplace(id, false);
}

// True means the request is known and marked done; an unknown author or id gives false, the same
// as an open request. Lookups use find, so asking does not create entries.
bool CoopChatUIBehaviour::CheckRemoveHelpMessage(const std::string& uid, const std::string& id, bool isTrees) {
    if (uid.empty() || id.empty()) {
        return false;
    }
    const auto& byAuthor = isTrees ? state.messagesHelpTrees : state.messagesHelpShip;
    const auto author = byAuthor.find(uid);
    if (author == byAuthor.end()) {
        return false;
    }
    const auto request = author->second.find(id);
    return request != author->second.end() && request->second;
}

bool CoopChatUIBehaviour::CheckRemoveHelpMessage(const std::string& uid, const std::string& id) {
    // A caller such as UnreadCount has an id without knowing the kind of help, so both maps are
    // asked. An ordinary line with an empty id gives false and stays countable.
    return CheckRemoveHelpMessage(uid, id, true) || CheckRemoveHelpMessage(uid, id, false);
}

void CoopChatUIBehaviour::RemoveHelpMessage(const std::string& uid, const std::string& id, bool isTrees) {
    // The mark is set even for a request that was not registered before. If the asking line is
    // read later, the emplace in AddHelpMessage finds the entry and leaves it done.
    if (uid.empty() || id.empty()) {
        return;
    }
    (isTrees ? state.messagesHelpTrees : state.messagesHelpShip)[uid][id] = true;
    // The rows are made again: the line stays in the open list, out of the count.
    if (CoopChatUIBehaviour* window = Singleton()) {
        window->DestroyRows();
        window->ShowOldMessages();
    } else {
        IndicatorSetValue(UnreadCount());
    }
}

// --- the connection -------------------------------------------------------------------

void CoopChatUIBehaviour::CheckConnection(bool force) {
    auto& manager = SocketConnectionManager::Singleton();
    if (force || !manager.currentWS || !manager.currentWS->IsOpen()) {
        // The chat's handlers are dropped before the manager closes the old socket. Otherwise a
        // closed event raised by that step would reach OnSocketClosed, which forces another
        // reconnect from inside this one. BindSocket has to follow Initialize, because it
        // subscribes to the socket the manager then holds.
        CloseSockets();
        manager.CloseSockets();
        manager.Initialize();
        BindSocket();
        m_IsSocketBinded = false;
    }
    // Enters the room here when the socket is already open, for example when the co-op changes
    // from 5 to 8 on a live connection. A socket still opening is left to the OnOpen handler bound
    // above.
    if (manager.currentWS && manager.currentWS->IsOpen() && (force || m_CurrentCoopId != m_ConnectedCoopId)) {
        ConnectToChat(*manager.currentWS);
    }
}

void CoopChatUIBehaviour::BindSocket() {
    const auto& socket = SocketConnectionManager::Singleton().webSocket;
    if (!socket) {
        return;
    }
    // Each handler once: the old subscriptions went with CloseSockets.
    socketHandlers_.push_back(socket->OnOpen.Subscribe([](ClientWebSocket& s) { ConnectToChat(s); }));
    socketHandlers_.push_back(
        socket->OnMessage.Subscribe([](ClientWebSocket& s, const std::string& text) { UpdateMessages(s, text); }));
    socketHandlers_.push_back(socket->OnClosed.Subscribe(
        [](ClientWebSocket& s, int code, const std::string& reason) { OnSocketClosed(s, code, reason); }));
    socketHandlers_.push_back(
        socket->OnError.Subscribe([](ClientWebSocket& s, const std::string& error) { OnSocketError(s, error); }));
}

// Ends the chat's subscriptions and nothing more; the connection itself is closed by the manager.
void CoopChatUIBehaviour::CloseSockets() { socketHandlers_.clear(); }

void CoopChatUIBehaviour::ConnectToChat(ClientWebSocket&) {
    // A (re)opened socket watches no stand until told again.
    MarketStandBehaviour::CheckSocketConnection();
    // A player without a co-op sends no enter command. The connected id then becomes 0 as well,
    // which equals the current one, so CheckConnection sees no room left to enter.
    if (m_CurrentCoopId > 0) {
        SocketConnectionManager::Singleton().SendText("coop_room_enter=1&coop_id=" + std::to_string(m_CurrentCoopId));
    }
    m_ConnectedCoopId = m_CurrentCoopId;
    // The flag is cleared for a new connection and set here, so the button is refreshed once per
    // connection and not on later room changes.
    if (!m_IsSocketBinded && SocketConnectionManager::Singleton().currentWS) {
        UpdateCoopChatButton();
        m_IsSocketBinded = true;
    }
}

void CoopChatUIBehaviour::OnSocketClosed(ClientWebSocket&, int, const std::string&) {
    // The room was lost with the socket. With 0 here, a player in co-op 5 shows a mismatch until
    // ConnectToChat runs again, so even an unforced check would enter the room.
    m_ConnectedCoopId = 0;
    CheckConnection(true);
}

void CoopChatUIBehaviour::OnSocketError(ClientWebSocket&, const std::string&) {
    m_ConnectedCoopId = 0;
    CheckConnection(true);
}

// --- the player's co-op and the badge -------------------------------------------------

void CoopChatUIBehaviour::SetCurrentCoop(int coopId, bool isCheckConnection) {
    // Confirming the same co-op leaves the stored marks and the badge alone and at most checks the
    // connection.
    if (coopId == m_CurrentCoopId) {
        if (isCheckConnection) {
            CheckConnection(false);
        }
        return;
    }
    // Set before CheckConnection runs, since ConnectToChat builds the enter command from this
    // value.
    m_CurrentCoopId = coopId;
    // Compared with the stored id, not the one in memory, which starts at 0 in a fresh process. A
    // member of co-op 5 who restarts finds 5 stored, so the seen stamp stays and lines posted
    // meanwhile still count as unread.
    if (lastCoopId() != coopId) {
        // Lines posted before the player joined never count as unread.
        ts(static_cast<int>(TimeManager::currentTime()));
        lastCoopId(coopId);
    }
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->hudUI && ui->hudUI->coopChatButton) {
        UpdateCoopChatButton();
    }
    if (isCheckConnection) {
        CheckConnection(false);
    }
    if (CoopChatUIBehaviour* window = Singleton()) {
        window->UpdateIndicator();
    } else {
        IndicatorSetValue(UnreadCount());
    }
}

void CoopChatUIBehaviour::UpdateCoopChatButton() {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    engine::Button* button = hud != nullptr ? hud->coopChatButton.Get() : nullptr;
    if (button == nullptr) {
        return;
    }
    const bool shown = hud->buttonsHideType() == HudUIBehaviour::ButtonsHideType::None && hud->hudActiveBase() &&
                       m_CurrentCoopId > 0;
    button->gameObject().SetActive(shown);
}

engine::Text* CoopChatUIBehaviour::indicatorText() {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    return hud != nullptr ? hud->chatIndicatorText.Get() : nullptr;
}

void CoopChatUIBehaviour::IndicatorSetValue(int count) {
    engine::Text* text = indicatorText();
    if (text == nullptr) {
        return;
    }
    text->SetText(std::to_string(count));
    // The number sits inside the badge object, so switching the parent hides both together at a
    // count of 0.
    if (engine::GameObject* badge = text->gameObject().parent()) {
        badge->SetActive(count > 0);
    }
}

// The comparison with the seen stamp is strict: with 100 seen, another member's lines stamped 100
// and 101 give a count of 1. The player's own lines, lines of another co-op and help requests
// already done are left out.
int CoopChatUIBehaviour::UnreadCount() {
    const int seen = ts();
    int count = 0;
    for (const Data& line : state.m_Msg) {
        if (line.uid != WWWRequestManager::myUID && line.ts > seen && line.coop_id == m_CurrentCoopId &&
            !CheckRemoveHelpMessage(line.uid, line.helpRequestID)) {
            ++count;
        }
    }
    return count;
}

// Takes the largest stamp among the first 100 kept lines instead of trusting the top one, because
// the list is ordered by arrival, not by time. An empty list gives 0.
int CoopChatUIBehaviour::GetLatestTS() {
    int latest = 0;
    const std::size_t n = std::min<std::size_t>(state.m_Msg.size(), 100);
    for (std::size_t i = 0; i < n; ++i) {
        latest = std::max(latest, state.m_Msg[i].ts);
    }
    return latest;
}

int CoopChatUIBehaviour::ts() {
    return ParseStored(engine::StoredSettings::GetString(KEY));
}

void CoopChatUIBehaviour::ts(int value) {
    // The seen stamp only moves forward, so a late or older value cannot turn read lines back into
    // unread ones. It also spares a save when nothing changes.
    if (value <= ts()) {
        return;
    }
    engine::StoredSettings::SetString(KEY, std::to_string(value));
    engine::StoredSettings::Save();
}

int CoopChatUIBehaviour::lastCoopId() { return ParseStored(engine::StoredSettings::GetString(KEY_COOP_ID)); }

void CoopChatUIBehaviour::lastCoopId(int value) {
    engine::StoredSettings::SetString(KEY_COOP_ID, std::to_string(value));
    engine::StoredSettings::Save();
}

// The whole text must be one number that fits an int. Empty text, "12a" and an overflowing value
// all read as 0, which callers take as nothing seen or no co-op.
int CoopChatUIBehaviour::ParseStored(const std::string& text) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

// --- kept lines ---------------------------------------------------------------------------

std::vector<CoopChatUIBehaviour::Data>& CoopChatUIBehaviour::msg() { return state.m_Msg; }

void CoopChatUIBehaviour::AddMessageList(const std::vector<Data>& lines) {
    const int limit = MessagesLimit();
    auto& kept = state.m_Msg;
    for (const Data& line : lines) {
        // With a limit of 30, a list of 31 loses its last, earliest line and returns to 31 after
        // the insert. The size is cast before the subtraction so that an empty list gives -1 and
        // not a huge unsigned number. Inserting at the front puts the last line of the batch on
        // top.
        if (static_cast<int>(kept.size()) - 1 >= limit) {
            kept.pop_back();
        }
        kept.insert(kept.begin(), line);
    }
    UpdateRequestsList(lines);
}

void CoopChatUIBehaviour::UpdateRequestsList(const std::vector<Data>& lines) {
    // Goes from the end of the batch, where a member's latest request normally stands, so earlier
    // ones fail the index test and are not copied. Of requests numbered 7 and 9 by one member, 9
    // is stored and 7 passed over.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!it->isRequest) {
            continue;
        }
        const auto found = lastRequestList.find(it->uid);
        if (found == lastRequestList.end() || found->second.messageOrderIndex < it->messageOrderIndex) {
            lastRequestList[it->uid] = *it;
        }
    }
}

CoopChatUIBehaviour* CoopChatUIBehaviour::Singleton() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->coopChatUIBehaviour.Get() : nullptr;
}

void CoopChatUIBehaviour::ResetStaticParams() {
    // Texts held for the previous session are not replayed into a new one;
    // the help already given stays given across the restart.
    auto trees = std::move(state.messagesHelpTrees);
    auto ships = std::move(state.messagesHelpShip);
    // Everything else returns to its defaults, including the socket subscriptions, the current
    // co-op and the memory threshold, so InitStaticParams has to run again for a configured
    // threshold to apply.
    state = State{};
    state.messagesHelpTrees = std::move(trees);
    state.messagesHelpShip = std::move(ships);
}

void CoopChatUIBehaviour::ResetProcessParams() { state = State{}; }

void CoopChatUIBehaviour::InitStaticParams(const engine::JSONNode& settings) {
    // Without a "coop_chat" object the threshold keeps its current value.
    const engine::JSONNode section = settings["coop_chat"];
    if (section.IsObject()) {
        memorySizeForTMPText = JSONUtilities::GetIntFromJson(section, "memory_size_tmp_text", memorySizeForTMPText);
    }
}

bool CoopChatUIBehaviour::isMessagesGot() { return state.isMessagesGot; }

void CoopChatUIBehaviour::GetChatMessages() {
    WWWManager::Singleton().LoadLastChatMessages([](const engine::JSONNode& answer) {
        // The window is looked up when the answer arrives, not when it is requested, since it may
        // appear or go away in between.
        if (CoopChatUIBehaviour* window = Singleton()) {
            window->BaseHandler(answer);
        } else {
            // No window yet: the history becomes the kept lines.
            state.isMessagesGot = true;
            // A null answer still counts as received but leaves the kept lines in place. Any other
            // answer replaces them, including lines that came over the socket during the wait.
            if (!answer.IsNull()) {
                state.m_Msg.clear();
                AddMessageList(Data::ParseArray(answer["history"]));
            }
        }
    });
}

void CoopChatUIBehaviour::InitByStaticParams() {
    // Set even without a window, so isMessagesGot then reports true with no history request made
    // here.
    state.isMessagesGot = true;
    if (CoopChatUIBehaviour* window = Singleton()) {
        window->DestroyRows();
        window->ShowOldMessages();
        window->isNewMessageMine = false;
    }
}
