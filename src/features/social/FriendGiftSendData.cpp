#include "src/features/social/FriendGiftSendData.h"

#include <algorithm>
#include <cmath>

#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/features/social/FriendGiftInfo.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"

namespace {

int Now() { return static_cast<int>(std::floor(TimeManager::time())); }

bool Holds(const std::vector<std::string>& list, const std::string& uid) {
    return std::find(list.begin(), list.end(), uid) != list.end();
}

}  // namespace

bool FriendGiftSendData::PeriodRunning() {
    return Now() < state.lastStartSendTime + FriendGiftInfo::sendIntervalTime();
}

void FriendGiftSendData::UpdateFromProfile(const engine::JSONNode& answer) {
    const engine::JSONNode gifts = answer["profile"]["gifts"];
    if (!gifts.IsObject()) {
        return;
    }
    // Answers to sends made in one burst come back in any order, each with the
    // count as the server had it then: within one period the count only goes
    // down, so an older answer never hands back a gift already sent.
    const int leftBefore = state.giftLeftCount;
    const bool samePeriod = !gifts["reset"].IsNumber() || gifts["reset"].AsInt() == state.lastStartSendTime ||
                            (state.periodOpenedHere && PeriodRunning());
    // A send that is neither answered nor on its way any more was refused or
    // failed: the count lowered for it is the client's guess, the server's
    // count stands.
    const bool sendFailed = std::erase_if(state.sendsUnanswered, [](const std::string& uid) {
                                return !IsGiftSendInFlight(uid);
                            }) > 0;
    if (gifts["left"].IsNumber()) {
        const int left = gifts["left"].AsInt();
        state.giftLeftCount = samePeriod && !sendFailed ? std::min(state.giftLeftCount, left) : left;
    }
    if (gifts["reset"].IsNumber()) {
        state.lastStartSendTime = gifts["reset"].AsInt();
        state.periodOpenedHere = false;
    }
    if (gifts["vov"].IsNumber() && gifts["vov"].AsInt() == 1) {
        state.isTutorialGiftSent = true;
    }
    for (const auto& [uid, unused] : gifts["sent"].Children()) {
        if (!uid.empty() && !Holds(state.sendUidList, uid)) {
            state.sendUidList.push_back(uid);
        }
    }
    IsSendGiftTimerFinish();
    // The open neighbours window shows the count and which rows may still send.
    const UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->isInitialized() && state.giftLeftCount != leftBefore) {
        if (SocialUIBehaviour* window = SocialUIBehaviour::Current()) {
            window->UpdateNeighborsList();
        }
    }
}

bool FriendGiftSendData::IsSendGiftTimerFinish() {
    if (state.lastStartSendTime + FriendGiftInfo::sendIntervalTime() >= Now()) {
        return false;
    }
    state.sendUidList.clear();
    state.giftLeftCount = FriendGiftInfo::sendLimit();
    return true;
}

bool FriendGiftSendData::SendGift(const std::string& uid) {
    IsSendGiftTimerFinish();
    if (uid.empty() || Holds(state.sendUidList, uid)) {
        return false;
    }
    // Past the limit the server refuses anyway; counting below zero would
    // only show the player a negative number.
    if (state.giftLeftCount <= 0) {
        return false;
    }
    // The check above already emptied the list of a period that ended.
    if (state.lastStartSendTime + FriendGiftInfo::sendIntervalTime() < Now()) {
        state.lastStartSendTime = Now();
        state.periodOpenedHere = true;
    }
    state.sendUidList.push_back(uid);
    state.sendsUnanswered.push_back(uid);
    --state.giftLeftCount;
    WWWManager::Singleton().SendGiftToNeighbor(uid, [](const std::string& sent) { OnSendGift(sent); });
    return true;
}

void FriendGiftSendData::OnSendGift(const std::string& uid) {
    std::erase(state.sendsUnanswered, uid);
    if (!Holds(state.sendUidListResponse, uid)) {
        state.sendUidListResponse.push_back(uid);
    }
}

int FriendGiftSendData::GiftLeftToSend() {
    const int left = PeriodRunning() ? state.giftLeftCount : FriendGiftInfo::sendLimit();
    return std::max(0, left);
}

bool FriendGiftSendData::IsGiftSent(const std::string& uid) { return PeriodRunning() && Holds(state.sendUidList, uid); }

bool FriendGiftSendData::IsGiftSentResponse(const std::string& uid) {
    return PeriodRunning() && Holds(state.sendUidListResponse, uid);
}

bool FriendGiftSendData::IsRecentGifter(const std::string& uid) {
    return !uid.empty() && FriendGiftReceiveData::receiveUidList().count(uid) > 0;
}

bool FriendGiftSendData::IsTutorialCompleted() {
    const int questId = FriendGiftInfo::friendSendGiftQuestId();
    if (state.isTutorialGiftSent || (MainManager::myUserInfo && MainManager::myUserInfo->friend_send_gift_tutorial) ||
        QuestsManager::IsQuestRewarded(questId)) {
        return true;
    }
    const QuestsManager::QuestPtr quest = QuestsManager::FindQuestById(questId);
    return quest != nullptr && (quest->isCompleted || IsGiftSent(WWWManager::VIRTUAL_NEIGHBOR_UID));
}

bool FriendGiftSendData::IsGiftSendInFlight(const std::string& uid) {
    return WWWRequestManager::Singleton().CountOfActiveResponseByTag(WWWManager::GiftSendTag(uid), 0) > 0;
}

void FriendGiftSendData::ResetParams() {
    const bool sent = state.isTutorialGiftSent;
    state = State{};
    state.giftLeftCount = FriendGiftInfo::sendLimit();
    state.isTutorialGiftSent = sent;
}
