#include "src/coop/team/CoopChatUIBehaviour.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/ClientWebSocket.h"
#include "src/net/SocketConnectionManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/core/NotInClient.h"

CoopChatUIBehaviour::State CoopChatUIBehaviour::state;

namespace {

bool LooksLikeJson(const std::string& text) { return !text.empty() && (text.front() == '[' || text.front() == '{'); }


// A player's name as the chat's texts show it: no tag of the rich text can
// come in through a name.
std::string DisplayName(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        if (c == '<') {
            shown += "\u3008";
        } else if (c == '>') {
            shown += "\u3009";
        } else {
            shown += c;
        }
    }
    return shown;
}

void AddChatLine(const engine::JSONNode& node, std::vector<CoopChatUIBehaviour::Data>& lines) {
    if (!node.IsObject()) {
        return;
    }
    CoopChatUIBehaviour::Data line;
    line.uid = node["uid"].Value();
    line.message = node["message"].Value();
    line.coop_id = node["coop_id"].Value();
    line.ts = JSONUtilities::GetDoubleFromJson(node, "ts", 0.0);
    line.player_level = JSONUtilities::GetIntFromJson(node, "player_level", 0);
    line.player_name = node["player_name"].Value();
    line.membership_type = JSONUtilities::GetIntFromJson(node, "membership_type", 0);
    // Read before the type check: a help request is registered even from a
    // line that is not kept.
    line = CoopChatUIBehaviour::Data::ParseSystemMessage(std::move(line));
    if (node["type"].Value() != "chat") {
        return;
    }
    if (line.isHelp && CoopChatUIBehaviour::CheckRemoveHelpMessage(line.uid, line.helpRequestID)) {
        return;
    }
    lines.push_back(std::move(line));
}

// The start of a text for a log line; chat content is not the log's business.
std::string Excerpt(const std::string& text) {
    constexpr std::size_t kMax = 32;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

}  // namespace

std::vector<CoopChatUIBehaviour::Data> CoopChatUIBehaviour::Data::ParseArray(const engine::JSONNode& json) {
    std::vector<Data> lines;
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            AddChatLine(json[i], lines);
        }
    } else {
        AddChatLine(json, lines);
    }
    return lines;
}

CoopChatUIBehaviour::Data CoopChatUIBehaviour::Data::ParseSystemMessage(Data line) {
    if (line.message.empty()) {
        return line;
    }
    const std::vector<std::string> parts = CoopHouseBehaviour::SplitMessage(line.message, CoopHouseBehaviour::MESSAGE_SEPARATOR);
    if (parts.size() < 2) {
        return line;
    }
    const std::string& command = parts[1];
    if (command == "help_order_ship") {
        // The request is the author's own: it is registered under the line's
        // author, whom the server names, never under a name the text gives.
        line.isHelp = true;
        if (parts.size() >= 6) {
            line.helpID = parts[2];
            line.helpRequestID = parts[3] + "_" + parts[4];
            AddHelpMessage(line.uid, line.helpRequestID, false);
        }
        line.message = LocalizationManager::GetText("COOP_CHAT_NODE_HELP_SHIP_TEXT", DisplayName(line.player_name));
    }
    return line;
}

CoopChatUIBehaviour::SocketTextKind CoopChatUIBehaviour::KindOf(const std::string& text) {
    if (LooksLikeJson(text)) {
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (!json.IsObject() && !json.IsArray()) {
            return SocketTextKind::Malformed;
        }
        if (!Data::ParseArray(json).empty() || CoopEventBehaviour::SocketMessage::IsRaceMessage(json)) {
            return SocketTextKind::Json;
        }
        return SocketTextKind::Unknown;
    }
    if (text.find("type=market") != std::string::npos) {
        return MarketStandBehaviour::SocketMessage(text).isInited ? SocketTextKind::Market : SocketTextKind::Malformed;
    }
    if (HudUIBehaviour::SocketMessageHelp(text).HasHelp()) {
        return SocketTextKind::Help;
    }
    return SocketTextKind::Unknown;
}

bool CoopChatUIBehaviour::IsFarmReady() {
    if (!MainManager::IsOnMainScene()) {
        return false;
    }
    const MainManager* main = MainManager::Singleton();
    return main && main->isInited;
}

void CoopChatUIBehaviour::UpdateMessages(ClientWebSocket&, const std::string& text) { UpdateMessages(text); }

void CoopChatUIBehaviour::UpdateMessages(const std::string& text) {
    const SocketTextKind kind = KindOf(text);
    if (kind == SocketTextKind::Unknown || kind == SocketTextKind::Malformed) {
        ++droppedSocketTexts;
        engine::Log::Warning("socket text dropped (", kind == SocketTextKind::Unknown ? "unknown kind" : "malformed",
                             ", ", text.size(), " bytes): ", Excerpt(text));
        return;
    }
    if (!IsFarmReady()) {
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
    const std::vector<Data> lines = Data::ParseArray(json);
    CoopHouseBehaviour::CoopData::OnGetChatMessage(json);
    CoopEventBehaviour::SocketMessage::OnGetSocketMessage(json);
    AddLines(lines);
}

void CoopChatUIBehaviour::AddLines(const std::vector<Data>& lines) {
    if (lines.empty()) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (!ui || !ui->coopChatUIBehaviour) {
        AddMessageList(lines);
    } else {
        AddNewMessages(*ui->coopChatUIBehaviour, lines);
    }
}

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
    return CheckRemoveHelpMessage(uid, id, true) || CheckRemoveHelpMessage(uid, id, false);
}

void CoopChatUIBehaviour::RemoveHelpMessage(const std::string& uid, const std::string& id, bool isTrees) {
    if (uid.empty() || id.empty()) {
        return;
    }
    (isTrees ? state.messagesHelpTrees : state.messagesHelpShip)[uid][id] = true;
}

void CoopChatUIBehaviour::AddMessageList(const std::vector<Data>& lines) {
    messageList.insert(messageList.begin(), lines.begin(), lines.end());
    if (messageList.size() > CHAT_HISTORY_LIMIT) {
        messageList.resize(CHAT_HISTORY_LIMIT);
    }
}

void CoopChatUIBehaviour::AddNewMessages(CoopChatUIBehaviour& window, const std::vector<Data>& lines) {
    window.shownMessages.insert(window.shownMessages.end(), lines.begin(), lines.end());
}

// --- the connection -------------------------------------------------------------------

void CoopChatUIBehaviour::CheckConnection(bool force) {
    auto& manager = SocketConnectionManager::Singleton();
    if (force || !manager.currentWS || !manager.currentWS->IsOpen()) {
        socketHandlers_.clear();
        manager.CloseSockets();
        if (const auto socket = manager.Initialize()) {
            socketHandlers_.push_back(socket->OnOpen.Subscribe([](ClientWebSocket& s) { ConnectToChat(s); }));
            socketHandlers_.push_back(socket->OnMessage.Subscribe(
                [](ClientWebSocket& s, const std::string& text) { UpdateMessages(s, text); }));
            socketHandlers_.push_back(socket->OnClosed.Subscribe(
                [](ClientWebSocket& s, int code, const std::string& reason) { OnSocketClosed(s, code, reason); }));
            socketHandlers_.push_back(socket->OnError.Subscribe(
                [](ClientWebSocket& s, const std::string& error) { OnSocketError(s, error); }));
        }
    }
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    const bool coopChanged = (coop ? std::to_string(coop->coopId) : std::string()) != connectedCoopId;
    if (manager.currentWS && manager.currentWS->IsOpen() && (force || coopChanged)) {
        ConnectToChat(*manager.currentWS);
    }
}

void CoopChatUIBehaviour::ConnectToChat(ClientWebSocket&) {
    // A (re)opened socket watches no stand until told again.
    MarketStandBehaviour::CheckSocketConnection();
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    if (!coop || coop->coopId < 1) {
        connectedCoopId.clear();
        return;
    }
    const std::string id = std::to_string(coop->coopId);
    SocketConnectionManager::Singleton().SendText("coop_room_enter=1&coop_id=" + engine::Url::Encode(id));
    connectedCoopId = id;
}

void CoopChatUIBehaviour::OnSocketClosed(ClientWebSocket&, int, const std::string&) {
    connectedCoopId.clear();
    CheckConnection(true);
}

void CoopChatUIBehaviour::OnSocketError(ClientWebSocket&, const std::string&) {
    connectedCoopId.clear();
    CheckConnection(true);
}

void CoopChatUIBehaviour::ResetStaticParams() {
    // Texts held for the previous session are not replayed into a new one.
    state = State{};
}

void CoopChatUIBehaviour::InitStaticParams(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("CoopChatUIBehaviour::InitStaticParams");
}

void CoopChatUIBehaviour::GetChatMessages() {
    NotInClient::Reached("CoopChatUIBehaviour::GetChatMessages");
}

bool CoopChatUIBehaviour::isMessagesGot() {
    NotInClient::Reached("CoopChatUIBehaviour::isMessagesGot");
    return true;
}

void CoopChatUIBehaviour::InitByStaticParams() {
    NotInClient::Reached("CoopChatUIBehaviour::InitByStaticParams");
}

void CoopChatUIBehaviour::UpdateCoopChatButton() { NotInClient::Reached("CoopChatUIBehaviour::UpdateCoopChatButton"); }

void CoopChatUIBehaviour::Show() { NotInClient::Reached("CoopChatUIBehaviour::Show"); }
