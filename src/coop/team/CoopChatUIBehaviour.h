#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"

class ClientWebSocket;

// The co-op chat window (co-op team). The window's list, input and layout
// come with the co-op subsystem; today it keeps the lines it was given.
//
// Class-level, it is the router of every text that arrives on the web
// socket: a text is routed at once while the farm scene is active and
// initialised, and held otherwise, then replayed once, in arrival order, when
// the farm is set up. Every text is offered to each receiver (HUD help
// bubbles, market stand, co-op chat, co-op commands, co-op event), which
// recognises its own. A text no receiver can recognise, or a JSON text that
// does not parse, is dropped with a log line and never held.
//
// It also drives the socket's reconnection (CheckConnection) and binds the
// router to each new socket.
class CoopChatUIBehaviour : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void InitStaticParams(const engine::JSONNode& settings);
    static void GetChatMessages();
    static bool isMessagesGot();
    static void InitByStaticParams();
    // Shows or hides the HUD's co-op chat button; reached before the chat's HUD part is built.
    static void UpdateCoopChatButton();
    // Opens the co-op chat window.
    static void Show();

    // One chat line.
    class Data {
    public:
        std::string uid;
        std::string message;
        std::string coop_id;
        double ts = 0;
        int player_level = 0;
        std::string player_name;
        int membership_type = 0;
        // The line asks the author's co-op to help on the author's farm.
        bool isHelp = false;
        // The ship whose order the author wants help with (its name id).
        std::string helpID;
        // Which help the line asks for: for a ship order, its trip's arrival
        // time and the order's slot, joined by "_".
        std::string helpRequestID;

        // The chat lines of a JSON object or array: each object whose "type"
        // is "chat", command lines turned into their display texts, and a
        // help line dropped once its help was given.
        static std::vector<Data> ParseArray(const engine::JSONNode& json);
        // The line as the chat shows it: a command line the chat knows reads
        // as its display text and carries its help request.
        static Data ParseSystemMessage(Data line);
    };

    enum class SocketTextKind { Help, Market, Json, Unknown, Malformed };
    // What a text from the socket is, as far as any receiver can tell.
    static SocketTextKind KindOf(const std::string& text);

    // Held texts at most; beyond it the oldest is dropped.
    static constexpr std::size_t MAX_DEFERRED_SOCKET_MESSAGES = 256;
    static constexpr std::size_t CHAT_HISTORY_LIMIT = 30;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::deque<std::string> deferredSocketMessageList;
        std::vector<Data> messageList;
        int droppedSocketTexts = 0;
        std::string connectedCoopId;
        std::vector<engine::Subscription> socketHandlers_;
        // Help requests by author and request id, true once the help was
        // given: one map for tree help, one for ship help.
        std::map<std::string, std::map<std::string, bool>> messagesHelpTrees;
        std::map<std::string, std::map<std::string, bool>> messagesHelpShip;
        // The pending help target of a chat help's visit button: a tree's
        // server id, else an item name id; cleared once the visited farm stands.
        std::string helpID;
        std::uint64_t helpSID = 0;
    };
    static State state;

public:
    static inline std::deque<std::string>& deferredSocketMessageList = state.deferredSocketMessageList;
    // The kept chat history, newest first.
    static inline std::vector<Data>& messageList = state.messageList;
    // Texts dropped as malformed or of an unknown kind, or at the bound.
    static inline int& droppedSocketTexts = state.droppedSocketTexts;
    // The co-op whose chat room was last entered ("" for none).
    static inline std::string& connectedCoopId = state.connectedCoopId;
    static inline std::string& helpID = state.helpID;
    static inline std::uint64_t& helpSID = state.helpSID;

    // Routes one text now or holds it.
    static void UpdateMessages(ClientWebSocket& socket, const std::string& text);
    static void UpdateMessages(const std::string& text);
    // Replays the held texts once, in arrival order.
    static void HandleDeferredSocketMessageList();

    static void AddMessageList(const std::vector<Data>& lines);
    static void AddNewMessages(CoopChatUIBehaviour& window, const std::vector<Data>& lines);

    // Makes a new connection when forced or when there is no open one, and
    // binds the chat's handlers to the socket made.
    static void CheckConnection(bool force);
    static void ConnectToChat(ClientWebSocket& socket);
    static void OnSocketClosed(ClientWebSocket& socket, int code, const std::string& reason);
    static void OnSocketError(ClientWebSocket& socket, const std::string& error);

    // Help requests. A request is registered as open when its line is read
    // and marked done when the help is reported as given; a done request's
    // line no longer counts and is dropped whenever lines are read again.
    static void AddHelpMessage(const std::string& uid, const std::string& id, bool isTrees);
    static bool CheckRemoveHelpMessage(const std::string& uid, const std::string& id, bool isTrees);
    static bool CheckRemoveHelpMessage(const std::string& uid, const std::string& id);
    static void RemoveHelpMessage(const std::string& uid, const std::string& id, bool isTrees);

    // The open window's lines, in arrival order.
    std::vector<Data> shownMessages;

    static void ResetStaticParams();

private:
    static bool IsFarmReady();
    static void Route(const std::string& text);
    static void AddLines(const std::vector<Data>& lines);
    static inline std::vector<engine::Subscription>& socketHandlers_ = state.socketHandlers_;
};
