#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

// The signed-in player's membership, kept in step with every answer's
// profile "coop" section.
class CoopHouseBehaviour::Data {
public:
    Data() = default;

    // The player's member-cache record; null before his uid is known.
    UserPtr CurrentCoopUser() const;
    UserRole::Ptr CurrentRole() const;
    // The role's enumeration member; None without a role.
    UserRoles CurrentRoleType() const;
    // A co-op id of 1 or more with an owner's, deputy's, elder's or member's role.
    bool HasCoop() const;
    // The player's co-op record, or null. Reading it makes sure the co-op is
    // loaded; it sends nothing while the co-op is loaded and unchanged, and a
    // change of co-op forces a fresh load.
    CoopDataPtr CurrentCoop();
    // Copies the player's member-cache record into the membership.
    void SyncFromCoopUser();

    // -1 before any profile arrived, 0 without a co-op.
    int coopId = -1;
    int requestCoopId = 0;
    std::string roleRaw;
    // Raised when another member's donation is applied from a command line.
    std::function<void()> OnUpdateDonateCount;
    CoopDataPtr m_CurrentCoop;

    // --- the house (c2) ---
    // A membership made from a profile "coop" section.
    explicit Data(const engine::JSONNode& section) { UpdateData(section); }
    // Applies a profile "coop" section; one about a membership older than
    // the player's last leave or kicked notice changes nothing.
    void UpdateData(const engine::JSONNode& section);
    // The player joined a co-op or a profile confirms him in one.
    static void JoinToCoop();
    // The leave request is being sent; its answer arrived.
    static void PrepareLeaveFromCoop();
    static void LeaveFromCoop(int coopId);
    // After each profile section: a membership gone without a leave request
    // is a removal, noticed once.
    static void CheckShowKickFromCoop();
    static void KickFromCoop(int coopId);
    // A line says the player's co-op was removed: the co-op is loaded afresh
    // and, only when the server's record shows it without members, the
    // membership ends and `onEnded` runs. Nothing for another co-op.
    static void EndMembershipIfCoopRemoved(int coopId, std::function<void()> onEnded);

private:
    // The join and leave history the kick detection reads.
    struct State {
        int lastJoinCoopId = 0;
        double lastLeaveSendRequestTime = 0;
        double lastLeaveTime = 0;
        int lastLeaveCoopId = 0;
        int lastShowKickCoopId = 0;
    };
    static State state;

public:
    static inline int& lastJoinCoopId = state.lastJoinCoopId;
    static inline double& lastLeaveSendRequestTime = state.lastLeaveSendRequestTime;
    static inline double& lastLeaveTime = state.lastLeaveTime;
    static inline int& lastLeaveCoopId = state.lastLeaveCoopId;
    static inline int& lastShowKickCoopId = state.lastShowKickCoopId;
    static void ResetStaticParams() { state = State{}; }
};
