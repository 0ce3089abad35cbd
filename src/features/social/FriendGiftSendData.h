#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// What the player has sent in the running gift period: at most the
// configuration's limit, one gift to each friend. The server's profile
// ("gifts") is the truth; the client keeps its own sends until it answers.
class FriendGiftSendData {
public:
    // Reads "profile" -> "gifts" of any answer.
    static void UpdateFromProfile(const engine::JSONNode& answer);
    // True when the period is over; the period's list and count then start again.
    static bool IsSendGiftTimerFinish();
    // Sends a gift to a friend: once per friend per period, and only while
    // gifts are left. False when nothing was sent.
    static bool SendGift(const std::string& uid);
    // The server took the gift to this friend.
    static void OnSendGift(const std::string& uid);
    static int GiftLeftToSend();
    static bool IsGiftSent(const std::string& uid);
    static bool IsGiftSentResponse(const std::string& uid);
    // The friend sent the player a gift since the last cold start.
    static bool IsRecentGifter(const std::string& uid);
    // The gift lesson needs no more teaching: the virtual neighbour had its
    // gift, the lesson's mark is stored, or the gift quest is rewarded, done
    // or its gift sent.
    static bool IsTutorialCompleted();
    // The gift's request to the friend has not ended yet (answered or given
    // up): sent, waiting for its answer, or queued to be sent again.
    static bool IsGiftSendInFlight(const std::string& uid);

    static int lastStartSendTime() { return state.lastStartSendTime; }
    static int giftLeftCount() { return state.giftLeftCount; }
    static const std::vector<std::string>& sendUidList() { return state.sendUidList; }
    static bool isTutorialGiftSent() { return state.isTutorialGiftSent; }

    // The cold start: a fresh period (the virtual neighbour's gift stays known).
    static void ResetParams();
    // A fresh process: nothing known of the virtual neighbour's gift either.
    static void ResetProcessParams() { state.isTutorialGiftSent = false; }

private:
    struct State {
        int lastStartSendTime = 0;
        int giftLeftCount = 5;
        std::vector<std::string> sendUidList;
        std::vector<std::string> sendUidListResponse;
        bool isTutorialGiftSent = false;
        // A period this client opened with a send, whose start the server has
        // not named yet: its first answer names it, on the server's clock.
        bool periodOpenedHere = false;
        // Friends sent a gift from here whose answer has not come.
        std::vector<std::string> sendsUnanswered;
    };
    static State state;
    static bool PeriodRunning();
};
inline FriendGiftSendData::State FriendGiftSendData::state;
