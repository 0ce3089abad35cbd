#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// The friend gifts' configuration (social); answers neutrally until that
// subsystem is built, but for the task kind of sending a gift, which the
// quest rows read.
class FriendGiftInfo {
public:
    static void InitConfig(const engine::JSONNode& settings);
    static void ResetParams();
    // The task kind of sending a gift to a friend.
    static const std::string& friendSendGiftTask() { return state.friendSendGiftTask; }

private:
    // The class-level state, as a fresh process has it; ResetParams replaces it whole.
    struct State {
        std::string friendSendGiftTask = "friend_send_gift";
    };
    static State state;
};
inline FriendGiftInfo::State FriendGiftInfo::state;
