// The co-op's command lines. A member whose action changes what the others
// see posts a line to the co-op chat; the server hands it to every client in
// the co-op's room, and each client applies it to its cached copy of the
// co-op until the next load of the co-op, which the server answers with the
// truth.
//
// A line speaks for the player who sent it, whom the server names; the text
// never does. So a line changes only what its sender may change: his own
// membership, requests, donations and tasks, and the members below his rank.
// A field that names the acting player (the donor, the helper, the task's
// holder) must be the sender. A line stamped with another co-op than the one
// it would change is that co-op's business, not ours.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfo.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/MessageData.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using CoopData = CoopHouseBehaviour::CoopData;
using MessageData = CoopHouseBehaviour::MessageData;
using User = CoopHouseBehaviour::User;
using UserRoles = CoopHouseBehaviour::UserRoles;

enum class Command {
    Join,
    Leave,
    Kick,
    Promote,
    Demote,
    InviteSend,
    DeclineRequestToJoin,
    UpdateCoopInfo,
    Request,
    Donate,
    Collect,
    TaskTake,
    TaskCancel,
    TaskSpeedup,
    TaskRemove,
    TaskComplete,
    HelpTreeRemove,
    OwnHelpToTree,
    FriendHelpToTree,
    HelpOrderShip,
    OwnHelpToShip,
    FriendHelpToShip,
    RemoveCoop,
    Participating,
    MilestoneReached,
};

// One command: its name, the fields a client posts, the parts a line needs
// to be read at all, whether it goes as a system line, and whether the
// replay of held lines applies it.
struct CommandRow {
    std::string_view name;
    Command command;
    std::size_t fields;
    std::size_t parts;
    bool system;
    bool replayed;
};

constexpr CommandRow kCommands[] = {
    {"join", Command::Join, 3, 5, false, true},
    {"leave", Command::Leave, 2, 3, false, true},
    {"kick", Command::Kick, 2, 3, false, true},
    {"promote", Command::Promote, 2, 3, true, true},
    {"demote", Command::Demote, 2, 3, true, true},
    {"invite_send", Command::InviteSend, 1, 3, true, true},
    {"decline_request_to_join", Command::DeclineRequestToJoin, 2, 4, true, true},
    {"update_coop_info", Command::UpdateCoopInfo, 1, 2, true, false},
    {"request", Command::Request, 3, 5, false, true},
    {"donate", Command::Donate, 5, 7, true, true},
    {"collect", Command::Collect, 3, 5, true, true},
    {"task_take", Command::TaskTake, 3, 4, true, false},
    {"task_cancel", Command::TaskCancel, 3, 4, true, false},
    {"task_speedup", Command::TaskSpeedup, 3, 4, true, false},
    {"task_remove", Command::TaskRemove, 3, 4, true, false},
    {"task_complete", Command::TaskComplete, 4, 4, false, false},
    {"help_tree_remove", Command::HelpTreeRemove, 1, 2, false, false},
    {"own_help_to_tree", Command::OwnHelpToTree, 2, 5, true, false},
    {"friend_help_to_tree", Command::FriendHelpToTree, 3, 6, true, false},
    {"help_order_ship", Command::HelpOrderShip, 3, 2, false, false},
    {"own_help_to_ship", Command::OwnHelpToShip, 3, 6, true, false},
    {"friend_help_to_ship", Command::FriendHelpToShip, 4, 7, true, false},
    // The server's own lines: no client posts them.
    {"remove_coop", Command::RemoveCoop, 1, 3, true, true},
    {"participating", Command::Participating, 0, 2, true, false},
    {"milestone_reached", Command::MilestoneReached, 1, 2, true, false},
};

const CommandRow* FindCommand(std::string_view name) {
    for (const CommandRow& row : kCommands) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// A whole decimal integer, nothing before or after it.
std::optional<int> WholeInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool IsMe(std::string_view uid) {
    return !uid.empty() && uid == WWWRequestManager::myUID;
}

// Where a line is applied: live, windows refreshed as it goes, or during the
// replay of the lines held while the farm loaded, when no window is open and
// only the records and the farm's buildings follow.
enum class Mode { Live, Replay };

// A player's standing in a co-op as the member cache has it: his role when
// the cache places him in that co-op, none otherwise. A smaller number is a
// higher rank; a player without a role ranks below every member.
UserRoles RoleIn(std::string_view uid, int coopId) {
    const auto user = User::FindUser(std::string(uid));
    if (!user || coopId < 1 || user->coopId != coopId) {
        return UserRoles::None;
    }
    return user->roleType();
}

int Rank(UserRoles role) {
    return CoopHouseBehaviour::UserRole::IsCoopUser(role) ? static_cast<int>(role) : 1000;
}

bool Outranks(UserRoles sender, UserRoles target) {
    return CoopHouseBehaviour::UserRole::IsCoopUser(sender) && Rank(sender) < Rank(target);
}

bool CanInvite(std::string_view uid, int coopId) {
    const auto user = User::FindUser(std::string(uid));
    return user && coopId >= 1 && user->coopId == coopId && user->CanInviteUsers();
}

// --- what the windows and the farm show -------------------------------------------------

// The co-op window's refreshes once a line changed the co-op it may show:
// the my co-op tab's member list, the whole tab, the tab buttons with both
// badges, the requests tab and its badge. Nothing before the farm's
// interface has the window.
void RefreshMemberList(int coopId) {
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    if (window && window->myCoopPanel) {
        window->myCoopPanel->UpdateList(coopId, true);
    }
}
void RefreshMyCoopPanel(int coopId) {
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    if (window && window->myCoopPanel) {
        window->myCoopPanel->UpdatePanelOnline(coopId);
    }
}
void RefreshTabsAndBadges(bool kickFromCoop) {
    if (CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current()) {
        window->UpdateTabs(kickFromCoop);
        window->UpdateInboxIndicator();
        window->UpdateRequestIndicator();
    }
}
// A member's line shows the requests tab anew from its start. The echo of
// the player's own line keeps the place he scrolled to, as the answer to
// his own action already did.
void RefreshRequests(bool ownLine) {
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    if (!window || !window->requestsPanel) {
        return;
    }
    if (ownLine) {
        window->requestsPanel->UpdateDonatedCount(false);
        window->requestsPanel->UpdateRequests();
    } else {
        window->requestsPanel->Set();
    }
}
void RefreshRequestBadge() {
    if (CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current()) {
        window->UpdateRequestIndicator();
    }
}

// The house on the farm shows the player's co-op; skipped while the farm
// has none (between two scenes).
void UpdateHouseState() {
    if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
        house->UpdateHouseState();
    }
}
void KickFromCoop(int coopId) {
    CoopHouseBehaviour::Data::KickFromCoop(coopId);
}

// The player's own membership changed under a line: the records follow, and
// live the windows; the house and the event pier follow in both cases.
void AfterOwnMembershipChanged(Mode mode, int coopId, bool kicked) {
    CoopHouseBehaviour::data->SyncFromCoopUser();
    if (mode == Mode::Live) {
        CoopSearchPanelUIBehaviour::isNeedToScrollToStart() = true;
        RefreshMyCoopPanel(coopId);
        RefreshTabsAndBadges(kicked);
    }
    UpdateHouseState();
    CoopEventBehaviour::ResetMapObjectState();
    if (mode == Mode::Live) {
        UIManager* ui = UIManager::Singleton();
        if (ui && ui->coopEventUI && ui->coopEventUI->isActive()) {
            ui->coopEventUI->Hide();
        }
    }
}

// --- applying one line ---------------------------------------------------------------

class LineApplier {
public:
    LineApplier(const MessageData& message, const CommandRow& row, Mode mode,
                const CoopHouseBehaviour::CoopDataPtr& coop)
        : message_(message),
          parts_(message.messageParts),
          row_(row),
          mode_(mode),
          coop_(coop),
          coopId_(coop ? coop->coopId : -2) {}

    void Apply();

private:
    const std::string& Part(std::size_t index) const {
        static const std::string none;
        return index < parts_.size() ? parts_[index] : none;
    }
    bool SentBy(std::string_view uid) const { return !message_.uid.empty() && message_.uid == uid; }

    void Join();
    void LeaveOrKick(bool kick);
    void PromoteOrDemote(bool promote);
    void DeclineRequestToJoin();
    void UpdateCoopInfo();
    void Request();
    void Donate();
    void Collect();
    void Task();
    void FriendHelpToTree();
    void FriendHelpToShip();
    void RemoveCoop();

    const MessageData& message_;
    const std::vector<std::string>& parts_;
    const CommandRow& row_;
    Mode mode_;
    CoopHouseBehaviour::CoopDataPtr coop_;
    int coopId_;
};

void LineApplier::Apply() {
    switch (row_.command) {
        case Command::Join:
            Join();
            return;
        case Command::Leave:
            LeaveOrKick(false);
            return;
        case Command::Kick:
            LeaveOrKick(true);
            return;
        case Command::Promote:
            PromoteOrDemote(true);
            return;
        case Command::Demote:
            PromoteOrDemote(false);
            return;
        case Command::InviteSend:
            if (coop_ && CanInvite(message_.uid, coopId_)) {
                coop_->AddUserToInvitedList(Part(2));
            }
            return;
        case Command::DeclineRequestToJoin:
            DeclineRequestToJoin();
            return;
        case Command::UpdateCoopInfo:
            UpdateCoopInfo();
            return;
        case Command::Request:
            Request();
            return;
        case Command::Donate:
            Donate();
            return;
        case Command::Collect:
            Collect();
            return;
        case Command::TaskTake:
        case Command::TaskCancel:
        case Command::TaskSpeedup:
        case Command::TaskRemove:
        case Command::TaskComplete:
            Task();
            return;
        case Command::OwnHelpToTree:
            if (SentBy(Part(2))) {
                CoopChatUIBehaviour::RemoveHelpMessage(Part(2), Part(3), true);
            }
            return;
        case Command::FriendHelpToTree:
            FriendHelpToTree();
            return;
        case Command::OwnHelpToShip:
            if (SentBy(Part(2))) {
                CoopChatUIBehaviour::RemoveHelpMessage(Part(2), Part(3) + "_" + Part(4), false);
            }
            return;
        case Command::FriendHelpToShip:
            FriendHelpToShip();
            return;
        case Command::RemoveCoop:
            RemoveCoop();
            return;
        case Command::HelpTreeRemove:
        case Command::HelpOrderShip:
        case Command::Participating:
        case Command::MilestoneReached:
            // The chat shows them; they change no record.
            return;
    }
}

void LineApplier::Join() {
    const std::optional<int> lineCoopId = WholeInt(Part(4));
    if (!lineCoopId) {
        return;
    }
    const std::string& joining = Part(2);
    const bool me = IsMe(joining);
    // Held while the farm loaded, the player's own join stands for the co-op
    // it names whatever the current one; any other join only for this co-op.
    const int target = (mode_ == Mode::Replay && me) ? *lineCoopId : coopId_;
    if (*lineCoopId != target || target < 1) {
        return;
    }
    if (!SentBy(joining) && !CanInvite(message_.uid, target)) {
        return;
    }
    // A newcomer the client never met gets his record here, as any player
    // the co-op names does.
    User::GetUser(joining);
    CoopData::AddUserToCoop(target, joining, UserRoles::Member);
    if (message_.player_level > 0) {
        if (const auto record = MainManager::UserData::GetUserData(joining); record && record->lvl() == 0) {
            record->SetLevel(message_.player_level);
        }
    }
    if (me) {
        if (mode_ == Mode::Live) {
            CoopHouseBehaviour::data->SyncFromCoopUser();
            CoopSearchPanelUIBehaviour::isNeedToScrollToStart() = true;
            RefreshMyCoopPanel(target);
            RefreshTabsAndBadges(false);
        } else {
            AfterOwnMembershipChanged(mode_, target, false);
        }
    } else if (mode_ == Mode::Live) {
        RefreshMemberList(target);
    }
}

void LineApplier::LeaveOrKick(bool kick) {
    if (coopId_ < 1) {
        return;
    }
    const std::string& leaving = Part(2);
    const UserRoles role = RoleIn(leaving, coopId_);
    const bool allowed = kick ? Outranks(RoleIn(message_.uid, coopId_), role) : SentBy(leaving);
    if (!allowed) {
        return;
    }
    if (role == UserRoles::Owner && coop_) {
        // Without its owner the server hands the co-op on: only a load says to whom.
        coop_->CheckToLoadDataAndCallback(nullptr, true, true);
    }
    CoopData::RemoveUserFromCoop(coopId_, leaving);
    if (!IsMe(leaving)) {
        if (mode_ == Mode::Live) {
            RefreshMemberList(coopId_);
        }
        return;
    }
    AfterOwnMembershipChanged(mode_, coopId_, kick);
    if (kick) {
        KickFromCoop(coopId_);
    }
}

void LineApplier::PromoteOrDemote(bool promote) {
    // Without a current co-op (a held line) the ranks are judged within the
    // co-op the sender's record places him in.
    const auto sender = User::FindUser(message_.uid);
    const int coopId = coopId_ >= 1 ? coopId_ : (sender ? sender->coopId : 0);
    const std::string& uid = Part(2);
    const auto target = User::FindUser(uid);
    if (!target || coopId < 1 || target->coopId != coopId) {
        return;
    }
    const UserRoles senderRole = RoleIn(message_.uid, coopId);
    if (!Outranks(senderRole, RoleIn(uid, coopId))) {
        return;
    }
    // A line without a role field, or with an empty one, means the command's
    // usual step. Taking the empty field as the new role would leave a member
    // of the co-op with no role at all, a state no co-op record can hold: he
    // would lose his title and rights and sort below everyone until the next
    // load.
    std::string roleName = parts_.size() > 3 ? Part(3) : std::string();
    if (roleName.empty()) {
        roleName = CoopHouseBehaviour::UserRole::SnameOf(promote ? UserRoles::Deputy : UserRoles::Member);
    }
    const auto newRole = CoopHouseBehaviour::UserRole::GetBySname(roleName);
    // Nobody raises a member to his own rank or above it, and a role the
    // co-op does not have leaves the member as he is.
    if (!newRole || !CoopHouseBehaviour::UserRole::IsCoopUser(newRole->role) ||
        !Outranks(senderRole, newRole->role)) {
        return;
    }
    target->roleRaw = roleName;
    if (mode_ == Mode::Live) {
        RefreshMemberList(coopId);
    }
}

void LineApplier::DeclineRequestToJoin() {
    if (coopId_ < 1 || Part(3) != std::to_string(coopId_)) {
        return;
    }
    const std::string& applicant = Part(2);
    if (!SentBy(applicant) && !CanInvite(message_.uid, coopId_)) {
        return;
    }
    // An applicant waits outside the co-op: a member is never removed by it.
    if (!CoopHouseBehaviour::UserRole::IsCoopUser(RoleIn(applicant, coopId_))) {
        CoopData::RemoveUserFromCoop(coopId_, applicant);
    }
    if (coop_) {
        coop_->RemoveUserFromJoinList(applicant);
    }
}

void LineApplier::UpdateCoopInfo() {
    if (!coop_) {
        return;
    }
    const int coopId = coopId_;
    coop_->CheckToLoadDataAndCallback([coopId] { RefreshMyCoopPanel(coopId); }, true, true);
}

void LineApplier::Request() {
    if (!coop_) {
        return;
    }
    const std::optional<int> count = WholeInt(Part(3));
    const std::optional<int> bonus = WholeInt(Part(4));
    const auto sender = User::GetUser(message_.uid);
    if (!count || !bonus || !sender || Part(2).empty()) {
        return;
    }
    const auto request = coop_->GetRequest(sender);
    request->StartNewRequest(MainManager::Item(Part(2), *count));
    request->bonusXP = *bonus;
    if (mode_ == Mode::Live) {
        RefreshRequests(IsMe(message_.uid));
    }
}

void LineApplier::Donate() {
    if (!coop_) {
        return;
    }
    const std::optional<int> requested = WholeInt(Part(4));
    const std::optional<int> donated = WholeInt(Part(5));
    const std::string& donor = Part(6);
    // The donor is the one who says so.
    if (!requested || !donated || !SentBy(donor)) {
        return;
    }
    const auto requester = User::GetUser(Part(2));
    if (requester) {
        const auto request = coop_->GetRequest(requester);
        // No donation goes past what was asked for.
        if (request->sname == Part(3) && request->requestedCount == *requested &&
            request->collectedCount < *donated && *donated <= *requested) {
            request->donatedCount = std::max(request->donatedCount, *donated);
            if (!IsMe(donor)) {
                coop_->UpdateUserDonateCount(donor, 1);
            }
            if (CoopHouseBehaviour::data->OnUpdateDonateCount) {
                CoopHouseBehaviour::data->OnUpdateDonateCount();
            }
        }
    }
    if (mode_ == Mode::Live) {
        RefreshRequests(IsMe(donor));
        RefreshRequestBadge();
    }
}

void LineApplier::Collect() {
    if (!coop_) {
        return;
    }
    const std::optional<int> requested = WholeInt(Part(3));
    const std::optional<int> collected = WholeInt(Part(4));
    const auto sender = User::GetUser(message_.uid);
    if (!requested || !collected || !sender) {
        return;
    }
    const auto request = coop_->GetRequest(sender);
    if (request->sname == Part(2) && request->requestedCount == *requested &&
        request->collectedCount < *collected && *collected <= *requested) {
        request->collectedCount = *collected;
    }
    if (mode_ == Mode::Live) {
        RefreshRequests(IsMe(message_.uid));
    }
}

void LineApplier::Task() {
    const auto& event = CoopEventBehaviour::data;
    const std::string& holder = Part(2);
    if (!event) {
        return;
    }
    // A task line names its actor in its own text: only that member's own
    // line speaks for him.
    const bool member = !coop_ || !coop_->memberList || coop_->HasMember(holder);
    if (!SentBy(holder) || !member) {
        engine::Log::Warning("co-op task line \"", row_.name, "\" naming ", holder, " from ", message_.uid,
                             member ? " is not its author's" : " names no member", ": dropped");
        return;
    }
    int time = message_.ts;
    if (parts_.size() >= 6 && !Part(4).empty()) {
        const std::optional<int> given = WholeInt(Part(4));
        if (!given) {
            return;
        }
        time = *given;
    }
    const std::string& task = Part(3);
    switch (row_.command) {
        case Command::TaskTake:
            event->OnTakeTask(holder, task, time);
            break;
        case Command::TaskCancel:
            event->OnCancelTask(task, holder, time);
            break;
        case Command::TaskSpeedup:
            event->OnSpeedupTask(task, holder, time);
            break;
        case Command::TaskRemove:
            event->OnRemoveTask(task, holder, time);
            break;
        default:
            event->OnCompleteTask(holder, task, time);
            break;
    }
}

void LineApplier::FriendHelpToTree() {
    const std::string& helper = Part(2);
    if (!SentBy(helper)) {
        return;
    }
    const MainManager* main = MainManager::Singleton();
    // The bubble goes over the player's own tree, never over a visited farm's.
    if (IsMe(Part(3)) && main && !main->visitingSomebody()) {
        UIManager* ui = UIManager::Singleton();
        if (ui && ui->hudUI) {
            engine::JSONNode tree = engine::JSONNode::Object();
            tree["id"] = engine::JSONNode(Part(4));
            tree["help"] = engine::JSONNode(helper);
            ui->hudUI->AddNewHelpToTree(HelpUIBehaviour::Data(tree, true));
        }
    }
    CoopChatUIBehaviour::RemoveHelpMessage(Part(3), Part(4), true);
}

void LineApplier::FriendHelpToShip() {
    const std::string& helper = Part(2);
    if (Part(5).empty() || !SentBy(helper)) {
        return;
    }
    // The pier takes it only for the player's own current trip, at home.
    ShipOrdersBehaviour::ApplyFriendHelp(message_.uid, helper, Part(3), Part(4), Part(5));
    CoopChatUIBehaviour::RemoveHelpMessage(Part(3), Part(4) + "_" + Part(5), false);
}

void LineApplier::RemoveCoop() {
    const std::optional<int> removed = WholeInt(Part(2));
    if (!removed || *removed < 1 || coopId_ < 1) {
        return;
    }
    // Anyone can type the line into the chat: a co-op is taken as gone only
    // once its own load, from the server, shows it without members.
    const Mode mode = mode_;
    const int id = *removed;
    if (id == CoopHouseBehaviour::data->coopId) {
        CoopHouseBehaviour::Data::EndMembershipIfCoopRemoved(
            id, [mode, id] { AfterOwnMembershipChanged(mode, id, false); });
        return;
    }
    if (!CoopData::IsCoopCached(id)) {
        return;
    }
    const CoopHouseBehaviour::CoopDataPtr target = CoopData::GetCoopData(id);
    const std::weak_ptr<CoopData> weak = target;
    target->CheckToLoadDataAndCallback(
        [weak, id] {
            const auto coop = weak.lock();
            if (coop && (coop->isRemoved || !coop->memberList || coop->memberList->empty())) {
                CoopData::RemoveUsersFromCoop(id);
            }
        },
        true, true);
}

// The co-op a line would change, and whether the line may change it: a line
// the server stamped with another co-op belongs to that co-op's room.
bool StampedForOtherCoop(const MessageData& message, int coopId) {
    return message.coop_id > 0 && coopId >= 1 && message.coop_id != coopId;
}

void ApplyLine(const MessageData& message, Mode mode, const CoopHouseBehaviour::CoopDataPtr& coop) {
    const std::vector<std::string>& parts = message.messageParts;
    if (parts.size() < 2 || parts[1].empty()) {
        return;
    }
    const CommandRow* row = FindCommand(parts[1]);
    if (row == nullptr || parts.size() < row->parts || (mode == Mode::Replay && !row->replayed)) {
        return;
    }
    const bool ownReplayedJoin =
        mode == Mode::Replay && row->command == Command::Join && parts.size() > 2 && IsMe(parts[2]);
    if (!ownReplayedJoin && StampedForOtherCoop(message, coop ? coop->coopId : -2)) {
        return;
    }
    LineApplier(message, *row, mode, coop).Apply();
}

}  // namespace

// --- the separator and the lines the client posts ---------------------------------------

std::vector<std::string> CoopHouseBehaviour::SplitMessage(const std::string& text,
                                                          const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
}

std::string CoopHouseBehaviour::CommandLine(std::string_view command,
                                            const std::vector<std::string>& fields) {
    const std::string_view separator = MESSAGE_SEPARATOR;
    std::string line(separator);
    line += command;
    for (const std::string& field : fields) {
        line += separator;
        // A name that happens to spell the separator would split the line
        // anew: its first letter goes percent-encoded, as names are read.
        std::size_t start = 0;
        for (std::size_t found = field.find(separator); found != std::string::npos;
             found = field.find(separator, found + 1)) {
            line.append(field, start, found - start);
            constexpr char kHex[] = "0123456789ABCDEF";
            const auto letter = static_cast<unsigned char>(field[found]);
            line += '%';
            line += kHex[letter >> 4];
            line += kHex[letter & 0x0F];
            start = found + 1;
        }
        line.append(field, start, std::string::npos);
    }
    line += separator;
    return line;
}

bool CoopHouseBehaviour::SendCommand(std::string_view command, const std::vector<std::string>& fields,
                                     std::function<void()> sent) {
    const CommandRow* row = FindCommand(command);
    if (row == nullptr || row->fields != fields.size()) {
        engine::Log::Error("co-op command \"", command, "\" with ", fields.size(), " fields is not sent");
        return false;
    }
    WWWManager::Singleton().SendChatMessages(CommandLine(command, fields), row->system, std::move(sent));
    return true;
}

bool CoopHouseBehaviour::IsSystemLine(const std::string& text) {
    const std::vector<std::string> parts = SplitMessage(text, MESSAGE_SEPARATOR);
    if (parts.size() < 3 || !parts.front().empty() || !parts.back().empty()) {
        return false;
    }
    const CommandRow* row = FindCommand(parts[1]);
    return row != nullptr && row->system;
}

// --- the record of a pushed message ---------------------------------------------------

CoopHouseBehaviour::MessageData::MessageData(const engine::JSONNode& json) {
    ts = JSONUtilities::GetIntFromJson(json, "ts", 0);
    message = json["message"].Value();
    uid = json["uid"].Value();
    coop_id = JSONUtilities::GetIntFromJson(json, "coop_id", 0);
    membership_type = UserRole::DefaultTitle(json["membership_type"].Value());
    player_level = JSONUtilities::GetIntFromJson(json, "player_level", 0);
    player_name = json["player_name"].Value();
    type = json["type"].Value();
    if (json.HasKey("message") && !json["message"].IsNull()) {
        messageParts = SplitMessage(message, MESSAGE_SEPARATOR);
    }
}

std::vector<CoopHouseBehaviour::MessageData> CoopHouseBehaviour::MessageData::ParseArray(
    const engine::JSONNode& json) {
    std::vector<MessageData> messages;
    if (json.IsArray()) {
        messages.reserve(json.Count());
        for (std::size_t i = 0; i < json.Count(); ++i) {
            messages.emplace_back(json[i]);
        }
    } else {
        messages.emplace_back(json);
    }
    return messages;
}

const std::string& CoopHouseBehaviour::MessageData::command() const {
    static const std::string none;
    return messageParts.size() >= 2 ? messageParts[1] : none;
}

// --- live lines ----------------------------------------------------------------------

void CoopHouseBehaviour::CoopData::OnGetChatMessage(const engine::JSONNode& json) {
    OnGetChatMessages(MessageData::ParseArray(json));
}

void CoopHouseBehaviour::CoopData::OnGetChatMessages(const std::vector<MessageData>& messages) {
    if (!CoopHouseBehaviour::data || !CoopHouseBehaviour::data->CurrentCoop()) {
        return;
    }
    for (const MessageData& message : messages) {
        // A line may end the membership: the ones after it are not the
        // player's business any more.
        const CoopDataPtr coop = CoopHouseBehaviour::data->CurrentCoop();
        if (!coop) {
            return;
        }
        coop->OnGetChatMessage(message);
    }
}

void CoopHouseBehaviour::CoopData::OnGetChatMessage(const MessageData& message) {
    ApplyLine(message, Mode::Live, shared_from_this());
}

// --- held lines ----------------------------------------------------------------------

void CoopHouseBehaviour::CoopData::OnGetDeferredSocketMessage(const std::vector<std::string>& messageList) {
    // Every held text's records in one batch, so that the co-op is loaded
    // once however many texts asked for it.
    std::vector<MessageData> messages;
    for (const std::string& text : messageList) {
        if (text.empty() || (text.front() != '[' && text.front() != '{')) {
            continue;
        }
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (!json.IsObject() && !json.IsArray()) {
            continue;
        }
        std::vector<MessageData> records = MessageData::ParseArray(json);
        messages.insert(messages.end(), std::make_move_iterator(records.begin()),
                        std::make_move_iterator(records.end()));
    }
    OnGetDeferredSocketMessages(messages);
}

void CoopHouseBehaviour::CoopData::OnGetDeferredSocketMessages(const std::vector<MessageData>& messages) {
    if (!CoopHouseBehaviour::data) {
        return;
    }
    bool reload = false;
    for (const MessageData& message : messages) {
        if (message.messageParts.size() <= 1) {
            continue;
        }
        if (message.command() == "update_coop_info") {
            reload = true;
        } else {
            HandleDeferredSocketMessage(message);
        }
    }
    if (!reload) {
        return;
    }
    if (const CoopDataPtr coop = CoopHouseBehaviour::data->CurrentCoop()) {
        coop->CheckToLoadDataAndCallback(&OnGetCoopData, true, true);
    }
}

void CoopHouseBehaviour::CoopData::HandleDeferredSocketMessage(const MessageData& message) {
    ApplyLine(message, Mode::Replay,
              CoopHouseBehaviour::data ? CoopHouseBehaviour::data->CurrentCoop() : nullptr);
}

void CoopHouseBehaviour::CoopData::OnGetCoopData() {
    if (!MainManager::IsOnMainScene()) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (ui && ui->hudUI) {
        ui->hudUI->UpdateCoopEventRefuseButton();
    }
}
