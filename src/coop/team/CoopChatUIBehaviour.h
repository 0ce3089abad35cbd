#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

class ClientWebSocket;

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class ObjectTemplate;
class RectTransform;
class RichInputField;
class ScrollRect;
class Text;
}  // namespace engine

// The co-op chat: the window, and the keeper of the player's chat room on the
// shared web socket.
//
// Class-level, it keeps the co-op's recent lines (newest first) so that
// lines arriving while the window is closed, or before there is one, are not
// lost; it counts the unread lines for the HUD chat button's badge; it
// re-enters the chat room whenever the socket is re-created or the player's
// co-op changes.
//
// It is also the router of every text that arrives on the web socket: a
// text is routed at once while the farm scene is active and initialised, and
// held otherwise, then replayed once, in arrival order, when the farm is set
// up. Every text is offered to each receiver (HUD help bubbles, market stand,
// co-op chat, co-op commands, co-op event), which recognises its own. A text
// no receiver can recognise, or a JSON text that does not parse, is dropped
// with a log line and never held.
//
// The window shows one row per kept line, the newest on top, and keeps the
// reader's place when lines arrive while he reads older ones. The player's
// own line is not shown when sent: it comes back from the server like any
// other, so a line the server did not take is never shown.
class CoopChatUIBehaviour : public engine::Component,
                            public BaseUIBehaviour::IPrepareToInitialize,
                            public BaseUIBehaviour::IPreInitialize,
                            public BaseUIBehaviour::IInitialize {
public:
    // One chat line, as the history and the socket deliver it, read once and
    // never changed afterwards.
    class Data {
    public:
        static constexpr const char* TYPE_PARTICIPATING = "participating";
        static constexpr const char* TYPE_TASK_COMPLETE = "task_complete";
        static constexpr const char* TYPE_MILESTONE_REACHED = "milestone_reached";

        Data() = default;
        // Reads one line object; missing numbers read 0, missing texts empty.
        explicit Data(const engine::JSONNode& json);

        int ts = 0;
        std::string message;
        std::string uid;
        // The line's co-op; a line that names none belongs to the player's.
        int coop_id = 0;
        // The author's role as the server names it ("owner", ...), and its
        // localised title (empty for any other name).
        std::string member_type;
        std::string membership_type;
        int player_level = 0;
        std::string player_name;
        std::string type;
        // The line asks the author's co-op to help on the author's farm.
        bool isHelp = false;
        // The line announces a resource request of that item and count.
        bool isRequest = false;
        std::string requestSname;
        int requestCount = 0;
        // Later lines have larger numbers (one per line read, kept or not).
        int messageOrderIndex = 0;
        // Which help the line asks for: a ship order's trip arrival and slot
        // joined by "_", or a tree's server id.
        std::string helpRequestID;
        // The ship whose order the author wants help with (its name id).
        std::string helpID;
        // The tree the author wants help with (its server id; 0 for none).
        std::uint64_t helpSID = 0;
        // A system note drawn in the event style (no author, role or time).
        bool isCoopEvent = false;

        // The chat lines of a JSON array of line objects, or of one line
        // object: only "chat" lines, command lines turned into their display
        // texts, a help line dropped once its help was given.
        static std::vector<Data> ParseArray(const engine::JSONNode& json);
        // The line as the chat shows it: a command line the chat knows reads
        // as its display text and carries its request or help flags.
        static Data ParseSystemMessage(Data line);
        // A player's name as the chat's texts show it: no tag of rich text can
        // come in through a name.
        static std::string DisplayName(const std::string& name);
    };

    // --- class level ---------------------------------------------------------

    // Reads "coop_chat" of the game settings.
    static void InitStaticParams(const engine::JSONNode& settings);
    static void ResetStaticParams();
    // A fresh process: the help marks go too.
    static void ResetProcessParams();
    // The window in the scene, or null.
    static CoopChatUIBehaviour* Singleton();
    // The kept lines, newest first.
    static std::vector<Data>& msg();
    // The HUD's chat badge text, or null while there is no HUD.
    static engine::Text* indicatorText();

    // The player's co-op changed or was confirmed.
    static void SetCurrentCoop(int coopId, bool isCheckConnection);
    // Shows the HUD chat button only over the full farm HUD of a co-op member.
    static void UpdateCoopChatButton();
    // Asks for the history and opens the window when it comes.
    static void Show();
    // Asks for the history and applies it (start-up, resume).
    static void GetChatMessages();
    // A history answer has been applied (or came back empty).
    static bool isMessagesGot();
    // Rebuilds the rows from the kept lines on a new farm scene.
    static void InitByStaticParams();

    // Stores lines while there is no window; at most the configured limit
    // plus one are kept.
    static void AddMessageList(const std::vector<Data>& lines);
    static void UpdateRequestsList(const std::vector<Data>& lines);
    // The stamp of the newest line the player has seen, and the co-op it
    // belongs to (the device's stored settings).
    static int ts();
    static void ts(int value);
    static int lastCoopId();
    static void lastCoopId(int value);
    static constexpr const char* KEY = "coop_chat_ui_data";
    static constexpr const char* KEY_COOP_ID = "coop_chat_ui_last_coop_id";

    enum class SocketTextKind { Help, Market, Json, Unknown, Malformed };
    // What a text from the socket is, as far as any receiver can tell.
    static SocketTextKind KindOf(const std::string& text);

    // Held texts at most; beyond it the oldest is dropped.
    static constexpr std::size_t MAX_DEFERRED_SOCKET_MESSAGES = 256;
    // Lines kept when the co-op configuration gives no limit.
    static constexpr int DEFAULT_CHAT_MESSAGES_LIMIT = 30;

    // Routes one text now or holds it.
    static void UpdateMessages(ClientWebSocket& socket, const std::string& text);
    static void UpdateMessages(const std::string& text);
    // Replays the held texts once, in arrival order.
    static void HandleDeferredSocketMessageList();

    // Makes a new connection when forced or when there is no open one, binds
    // the chat's handlers to the socket made, and enters the co-op's room.
    static void CheckConnection(bool force);
    static void CloseSockets();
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

    // --- chat rows (c5) ---

    // What the list asks of a row, whatever its kind: it is made under the
    // list's content for one line, told whether it shows its member's newest
    // request, asked to refresh its role title, and read for the place of
    // its main panel (to keep the reader's place).
    class ChatRow : public engine::Component {
    public:
        virtual void Initialize(const Data& line) = 0;
        virtual const Data& data() const = 0;
        virtual void UpdateRequestData(bool isLast) { (void)isLast; }
        virtual void UpdateDataElement() {}
        virtual engine::RectTransform* MainPanel() const = 0;
    };
    // Makes the row for `line` on `row` (a fresh object under the list's
    // content), of the kind the line asks for, with the window's text
    // variant; the row is not yet initialised. Defined with the rows
    // (CoopChatUIBehaviourRows.cpp); the list calls it once per line.
    static ChatRow& MakeRow(engine::GameObject& row, const Data& line, bool isTMPText);
    // The row from the world's row template, made as the list's last child
    // and set up; null, nothing left behind, when the template does not make one.
    static ChatRow* MakeRowFromTemplate(const engine::ObjectTemplate& rowTemplate, engine::GameObject& list,
                                        bool isTMPText);

    // The templates of the window's text variant: the row's and the input
    // line's, as the world has them ("CoopChatElementUITMP" and
    // "CoopChatInputFieldUITMP", or the "...Simple" pair); the built-in look
    // stands in for one the world lacks.
    static const char* RowTemplateName(bool isTMPText);
    static const char* InputTemplateName(bool isTMPText);
    // The input line built in code, as the field templates lay it out.
    static engine::GameObject& BuildInputField(engine::Image& container, bool isTMPText);

    // --- the window ----------------------------------------------------------

    void PrepareToInitialize(BaseUIBehaviour& window) override;
    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    void ShowHandler(const engine::JSONNode& answer);
    void BaseHandler(const engine::JSONNode& answer);
    void ReturnedFromPause(double seconds);
    // Adds lines on top, dropping the earliest past the limit.
    void AddMessage(const std::vector<Data>& lines);
    // The same, keeping the reader's place.
    void AddNewMessages(const std::vector<Data>& lines);
    void ShowOldMessages();
    void UpdateIndicator();
    static void IndicatorSetValue(int count);
    static int GetLatestTS();
    void CheckRequests(const std::vector<Data>& lines);
    void CheckRequestsToUpdateCoopData();
    void OnUpdateCoopData();
    void UpdateChatElements();

    std::string GetInputFieldText() const;
    void SetInputFieldText(const std::string& text);
    void ActivateInputField();
    void DeactivateInputField();
    void SendMessageButtonClick();
    void SendChatMessage();
    // What the player typed, with every copy of the command separator
    // broken: typed words never pose as a command or a notice.
    static std::string AsWords(const std::string& text);
    void DropUserActions();
    static engine::Vector2 GetSize(const engine::RectTransform& rect);

    // The window's parts (built in code when the scene brings none).
    engine::Ref<engine::Text> titleText, placeholderText;
    engine::Ref<engine::RectTransform> inputFieldContainer;
    engine::Ref<engine::RichInputField> inputFieldTMP;
    engine::Ref<engine::InputField> inputFieldSimple;
    engine::Ref<engine::Button> sendButton;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollRectTransform;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::shared_ptr<const engine::ObjectTemplate> rowTemplate, inputTemplate;

    bool isKeyboardShown = false;
    bool isTMPText = true;
    float defaultScrollDiff = 25.0f;
    float scrollViewportHeight = 0.0f;
    bool isNewMessageMine = false;
    float firstMessagePrevY = 0, firstMessageNewY = 0, prevContentHeight = 0, newContentHeight = 0,
          prevContentPosY = 0, newContentPosY = 0;

    // The rows, the newest (position 0) first.
    const std::vector<engine::Ref<ChatRow>>& rows() const { return m_Rows; }
    // The list's content: the rows' parent.
    engine::RectTransform* content() const;
    // The window is shown (or in a transition).
    bool IsShown() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams
    // replaces it whole.
    struct State {
        std::deque<std::string> deferredSocketMessageList;
        int droppedSocketTexts = 0;
        std::vector<Data> m_Msg;
        std::map<std::string, Data> lastRequestList;
        int memorySizeForTMPText = 1024;
        int lastMessageIndex = 0;
        int m_CurrentCoopId = 0;
        int m_ConnectedCoopId = 0;
        bool m_IsSocketBinded = false;
        bool isMessagesGot = false;
        std::vector<engine::Subscription> socketHandlers_;
        // Help requests by author and request id, true once the help was
        // given: one map for tree help, one for ship help.
        std::map<std::string, std::map<std::string, bool>> messagesHelpTrees;
        std::map<std::string, std::map<std::string, bool>> messagesHelpShip;
        // The pending help target of a chat help's visit button; kept across
        // the scene change of the visit and cleared once the visited farm stands.
        std::string helpID;
        std::uint64_t helpSID = 0;
    };
    static State state;

public:
    static inline std::deque<std::string>& deferredSocketMessageList = state.deferredSocketMessageList;
    // Texts dropped as malformed or of an unknown kind, or at the bound.
    static inline int& droppedSocketTexts = state.droppedSocketTexts;
    // Each member's newest request line.
    static inline std::map<std::string, Data>& lastRequestList = state.lastRequestList;
    // Above this much device memory (MB) the rich text variants are used.
    static inline int& memorySizeForTMPText = state.memorySizeForTMPText;
    static inline int& lastMessageIndex = state.lastMessageIndex;
    static inline int& m_CurrentCoopId = state.m_CurrentCoopId;
    // The co-op whose room was last entered on the current socket (0: none).
    static inline int& m_ConnectedCoopId = state.m_ConnectedCoopId;
    static inline bool& m_IsSocketBinded = state.m_IsSocketBinded;
    static inline std::string& helpID = state.helpID;
    static inline std::uint64_t& helpSID = state.helpSID;

private:
    static bool IsFarmReady();
    static void Route(const std::string& text);
    static void AddLines(const std::vector<Data>& lines);
    static void BindSocket();
    // The configured limit of kept lines; `configured` false without a
    // co-op configuration.
    static int MessagesLimit(bool* configured = nullptr);
    // The player's co-op as the membership record has it (0 for none);
    // `hasRecord` false while there is no record.
    static int MembershipCoopId(bool* hasRecord = nullptr);
    static std::string CurrentCoopTitle();
    // The chat's scroll threshold as the configuration gives it.
    static float ScrollDiff();
    // Reloads the player's co-op (cache bypassed) when its members were read
    // before `ts`, and runs `done` once it has come.
    static void ReloadCoopMembersBefore(int ts, std::function<void()> done);
    // The kept lines that count for the badge.
    static int UnreadCount();
    static int ParseStored(const std::string& text);
    void BuildLook(BaseUIBehaviour& window);
    void DestroyRows();
    void AddRow(const Data& line);
    void ScrollToStart();
    void RebuildList();
    // The vertical place of a row's main panel in the content.
    float RowY(const ChatRow& row) const;
    void OnHidden();
    void OnInputSubmit();
    static inline std::vector<engine::Subscription>& socketHandlers_ = state.socketHandlers_;

    std::vector<engine::Ref<ChatRow>> m_Rows;
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<engine::RectTransform> m_Panel;
    // The content's layout, switched on only while the list is laid out
    // again: rows change when lines come, not every frame.
    engine::Ref<engine::Component> m_ListLayout, m_ListFitter;
    std::vector<engine::Subscription> m_Subscriptions;
    bool m_Wired = false;
    // The simple field's keyboard whose done was acted on.
    const void* m_KeyboardHandled = nullptr;
};
