/*
 * Keeps the wheel's configuration and the player's current cycle as class-wide state, and drives
 * the map building that opens the wheel's window. Profile nodes, whether from the start of the
 * game, another server answer or the fetch in StartUpdate, all go through
 * Data::UpdateDataFromProfile, which brings the spin records up to date and then the building's
 * stage. A per-second tick watches the reset time and asks for the next cycle once it has come.
 * The quest rules weigh the same configuration and cycle against timestamps in the user record.
 * The configuration has to be set before a profile is applied, because the number of records and
 * the reset time are worked out from it.
 */
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/bank/AdManager.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"

using Wheel = OutmapFortuneWheelBehaviour;

namespace {

constexpr const char* kTextAsset = "TextAssets/outmap_fortune_wheel";
constexpr const char* kNoVideosText = "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_TEXT";
constexpr const char* kNoVideosButton = "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_BUTTON";
// A fetch whose answer never came blocks the next one this long.
constexpr double kFetchHoldSeconds = 30.0;

// The class-wide state, as a fresh process has it; a cold start replaces it whole.
struct State {
    Wheel::Info info;
    // Never null, so data() can dereference it freely. A reset destroys this object, so a
    // reference taken from data() must not be kept across ResetStaticParams.
    std::unique_ptr<Wheel::Data> data = std::make_unique<Wheel::Data>();
    // Raised by every reset, so an answer to a fetch of the old cycle
    // record finds no one to apply to.
    std::uint64_t generation = 0;
    // The indicator name last refused, logged once.
    std::string refusedIndicatorName;
};

// Built on first use, so code that runs early still finds a complete state.
State& Slot() {
    static State state;
    return state;
}

double Now() { return TimeManager::currentTime(); }

MainManager::UserInfo* Record() { return MainManager::myUserInfo.get(); }

void SendRecord() { WWWManager::Singleton().SendUser(); }

// The value passes through a double, exact for whole seconds up to 2^53; a fraction is cut off, so
// 1700.9 is read as 1700.
std::int64_t ReadTs(const engine::JSONNode& node, const char* key, std::int64_t current) {
    return static_cast<std::int64_t>(JSONUtilities::GetDoubleFromJson(node, key, static_cast<double>(current)));
}

// The template's name is a key among the loaded templates; a name that could
// step out of the template folder is not one.
bool IsPlainTemplateName(const std::string& name) {
    // An empty name fails too, and any double dot counts, so "a..b" is refused just as "../a" is.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The configured node, or the text asset's when none was given.
engine::JSONNode ConfigurationNode(const engine::JSONNode& given) {
    // A given node is the wheel's section itself, while the text asset holds that section under a
    // key of its own. A null node as the result tells the Info constructor to keep its defaults.
    if (given.IsObject()) {
        return given;
    }
    const auto asset = MainManagerAssetLoaders::LoadTextAsset(kTextAsset, ".txt");
    if (!asset) {
        return engine::JSONNode();
    }
    const engine::JSONNode node = engine::JSONNode::Parse(asset->text)["outmap_fortune_wheel"];
    return node.IsObject() ? node : engine::JSONNode();
}

// Whether the side quest is one to offer at all: never completed, or due again.
bool IsQuestCandidate(const Wheel::Info& info, const MainManager::UserInfo& record, double now) {
    // A completion stamp below 1 means never completed. Completed at 1000 with an interval of 500,
    // the quest is due again after 1500. With a stamp of 0 the second test passes as soon as the
    // clock exceeds the interval, so needShowQuestOther alone can also offer the first quest.
    const double completed = record.fortune_wheel_last_quest_complete_ts;
    return (info.needShowQuestFirst && completed < 1) ||
           (info.needShowQuestOther && completed + info.otherQuestInterval < now);
}

// The due spin unknown again and every record open and unread: the next
// profile builds the list anew.
void ForgetRecords(Wheel::Data& cycle) {
    // This flag is what sends UpdateDataFromProfile down its rebuilding branch. The records are
    // changed in place, so whoever still holds a SpinPtr sees them reopened.
    cycle.isInited = false;
    if (cycle.wheelSpinRewardList) {
        for (const Wheel::SpinPtr& spin : *cycle.wheelSpinRewardList) {
            spin->isRewardCollected = false;
            spin->isRewardsInited = false;
        }
    }
}

}  // namespace

// --- configuration ----------------------------------------------------------------------

OutmapFortuneWheelBehaviour::Info::Info() = default;

// Nearly every read passes the field's present value as its fallback, so a key that is left out
// keeps the built-in setting.
OutmapFortuneWheelBehaviour::Info::Info(const engine::JSONNode& given) {
    const engine::JSONNode node = ConfigurationNode(given);
    // Emptied before the early return, so a missing section leaves no ignored indices.
    rubyIgnoredIndices.clear();
    if (node.IsNull()) {
        return;
    }
    active = JSONUtilities::GetBoolFromJson(node, "active", active);
    if (const engine::JSONNode requirement = node["unlock"]; requirement.IsObject()) {
        if (!unlock) {
            unlock.emplace();
        }
        unlock->UpdateFromJson(requirement);
    }
    // The list is replaced whole, never merged: an empty array clears the built-in items, and an
    // entry without a count gets 0.
    if (const engine::JSONNode bonus = node["bonus_items"]; bonus.IsArray() || bonus.IsObject()) {
        std::vector<MainManager::Item> items;
        for (const auto& [key, element] : bonus.Children()) {
            items.emplace_back(MainManager::Item::ToClientNameId(element["name_id"].Value()),
                               JSONUtilities::GetIntFromJson(element, "count", 0));
        }
        bonusItems = std::move(items);
    }
    // A section that leaves out the cycle's size keeps the built-in one: a
    // cycle of no spins, or one that may always be reset, is no wheel.
    totalSpinCount = JSONUtilities::GetIntFromJson(node, "total_spin_amount", totalSpinCount);
    spinResetInterval = JSONUtilities::GetIntFromJson(node, "spin_reset_interval", spinResetInterval);
    rewardCountInWheel = JSONUtilities::GetIntFromJson(node, "reward_count_in_wheel", rewardCountInWheel);
    if (const engine::JSONNode ignored = node["ruby_ignored_list"]; ignored.IsArray()) {
        for (const auto& [key, element] : ignored.Children()) {
            if (element.IsNumber()) {
                rubyIgnoredIndices.push_back(element.AsInt());
            }
        }
    }
    const engine::JSONNode questNode = node["quest"];
    QuestEntity::Info questInfo(questNode, false, false);
    // The key is turned into text once, while the configuration is read; an empty key leaves the
    // title that the quest's own Info took from the node.
    if (const std::string titleKey = questNode["title"].Value(); !titleKey.empty()) {
        questInfo.title = LocalizationManager::GetText(titleKey);
    }
    quest = std::make_shared<QuestEntity>(std::move(questInfo));
    if (const engine::JSONNode params = node["quest_params"]; params.IsObject()) {
        needShowQuestFirst = JSONUtilities::GetBoolFromJson(params, "show_first", needShowQuestFirst);
        needShowQuestOther = JSONUtilities::GetBoolFromJson(params, "show_next", needShowQuestOther);
        otherQuestInterval = JSONUtilities::GetIntFromJson(params, "show_interval", otherQuestInterval);
        questCompleteParam = JSONUtilities::GetIntFromJson(params, "complete_progress", questCompleteParam);
        questShowTime = JSONUtilities::GetIntFromJson(params, "show_time", questShowTime);
        questHideTime = JSONUtilities::GetIntFromJson(params, "hide_time", questHideTime);
        // Unlike the fields above, this one has no fallback to its present value: quest_params
        // without a complete_type sets Reward.
        questCompleteType = ParseQuestCompleteType(params["complete_type"].Value());
    }
    if (const engine::JSONNode rotation = node["wheel_rotation_params"]; rotation.IsObject()) {
        // Cleared even if the section has no steps; GetWheelRotationStepParams then answers with
        // default parameters.
        wheelRotationSteps.clear();
        for (const auto& [key, element] : rotation["steps"].Children()) {
            WheelRotationStepParams step;
            // In a spin, wait_time is how long the wheel keeps turning before it is told to stop,
            // start_time serves both the starting turn and the steady ones, and stop_time is the
            // length of the last one.
            step.wheelRotationWaitTime = JSONUtilities::GetFloatFromJson(element, "wait_time", step.wheelRotationWaitTime);
            step.wheelRotationRotateTime =
                JSONUtilities::GetFloatFromJson(element, "start_time", step.wheelRotationRotateTime);
            step.wheelRotationSpeed = JSONUtilities::GetFloatFromJson(element, "speed", step.wheelRotationSpeed);
            step.wheelRotationStopTime = JSONUtilities::GetFloatFromJson(element, "stop_time", step.wheelRotationStopTime);
            // The section's order is kept, with no sorting. GetWheelRotationStepParams takes the
            // first step that is fast enough, so the speeds have to be listed in ascending order.
            wheelRotationSteps.push_back(step);
        }
        // The window's timings sit beside the steps; a section that keeps
        // them at its top level is read the same way.
        const auto readFloat = [&](const char* key, float& field) {
            // The inner value wins, then the top-level one, then the built-in one. Top-level
            // values count only when wheel_rotation_params is an object, since this whole block is
            // skipped otherwise.
            field = JSONUtilities::GetFloatFromJson(rotation, key, JSONUtilities::GetFloatFromJson(node, key, field));
        };
        readFloat("change_delay", wheelElementsChangeDelayOn);
        readFloat("change_time_on", wheelElementsChangeTimeOn);
        readFloat("change_time_off", wheelElementsChangeTimeOff);
        readFloat("hand_show_delay", spinHandShowDelay);
        defaultRotate = JSONUtilities::GetBoolFromJson(
            rotation, "default_rotate", JSONUtilities::GetBoolFromJson(node, "default_rotate", defaultRotate));
        readFloat("drag_speed", wheelDragSpeed);
    }
    // Tested by key and not by content, so a section can set an empty name, for which
    // CreateIndicator makes no indicator.
    if (node.HasKey("indicator_prefab_name")) {
        mapObjectIndicatorPrefabName = node["indicator_prefab_name"].Value();
    }
    mapObjectIndicatorLocalPosition =
        JSONUtilities::GetVector3FromJson(node, "indicator_position", mapObjectIndicatorLocalPosition);
}

OutmapFortuneWheelBehaviour::Info::QuestCompleteType OutmapFortuneWheelBehaviour::Info::ParseQuestCompleteType(
    const std::string& text) {
    if (text == "time") {
        return QuestCompleteType::Time;
    }
    if (text == "bonus") {
        return QuestCompleteType::Bonus;
    }
    if (text == "reward_and_time") {
        return QuestCompleteType::RewardAndTime;
    }
    // Unknown and missing texts both end here.
    return QuestCompleteType::Reward;
}

// Picks the first step whose speed reaches the given one. With steps of 100, 300 and 600, a speed
// of 250 takes the 300 step and a speed of 900 falls back to the last, 600. The speed is expected
// without its sign: AnimateSpinWheel negates a backward one before asking.
OutmapFortuneWheelBehaviour::Info::WheelRotationStepParams OutmapFortuneWheelBehaviour::Info::GetWheelRotationStepParams(
    float speed) const {
    if (wheelRotationSteps.empty()) {
        return {};
    }
    for (const WheelRotationStepParams& step : wheelRotationSteps) {
        if (step.wheelRotationSpeed >= speed) {
            return step;
        }
    }
    return wheelRotationSteps.back();
}

// More than a getter: it may stamp the user record and send it, opening an offer, closing one
// whose time is over or starting a new show window. Null means there is nothing to offer now.
std::shared_ptr<QuestEntity> OutmapFortuneWheelBehaviour::Info::GetQuest() {
    const Info& config = info();
    const Data& cycle = data();
    MainManager::UserInfo* record = Record();
    if (!config.active || !IsUnlockedByLevel() || record == nullptr || !config.quest) {
        return nullptr;
    }
    const double now = Now();
    if (!IsQuestCandidate(config, *record, now)) {
        return nullptr;
    }
    bool reshow = false;
    switch (config.questCompleteType) {
        case QuestCompleteType::Reward:
            // Enough spins are made, so the offer stops here; the completion itself is stamped by
            // CheckCompleteQuest.
            if (cycle.spinCount >= config.questCompleteParam) {
                return nullptr;
            }
            break;
        case QuestCompleteType::Bonus:
            if (cycle.isBonusCollected) {
                return nullptr;
            }
            break;
        case QuestCompleteType::Time: {
            // A show stamp later than the completion stamp marks an open offer. Shown at 1000 with
            // a parameter of 600, the quest is offered up to and including 1600 and is closed by
            // the first call after that.
            const double shown = record->fortune_wheel_last_quest_show_ts;
            if (shown > record->fortune_wheel_last_quest_complete_ts && now > shown + config.questCompleteParam) {
                // Its time is over: it completes without being offered.
                record->fortune_wheel_last_quest_complete_ts = now;
                SendRecord();
                return nullptr;
            }
            break;
        }
        case QuestCompleteType::RewardAndTime: {
            // The quest shows for questShowTime, then hides for questHideTime before a new window
            // opens. For a start of 1000, a show time of 100 and a hide time of 50, the window
            // ends at 1100 and the next can open after 1150. A spin made within the window can
            // stretch both limits, as the tests below work out.
            const double windowStart = record->fortune_wheel_start_quest_show_ts;
            const double lastSpin = record->fortune_wheel_last_spin_ts;
            const double windowEnd = windowStart + config.questShowTime;
            if (cycle.spinCount >= config.questCompleteParam) {
                // A spin inside the show window moves the window to it.
                if (windowStart < lastSpin && lastSpin < windowEnd) {
                    // Start and last spin are now equal, so the strict comparison above fails on
                    // the next call and the record is not sent again for the same spin.
                    record->fortune_wheel_start_quest_show_ts = lastSpin;
                    SendRecord();
                }
                return nullptr;
            }
            if (now <= windowEnd) {
                break;
            }
            // With a window end of 1100 and a hide time of 50, a call at 1151 opens a new window
            // if the last spin is long past or came after 1100. A spin at 1080 with a show time of
            // 100 delays this until after 1230, which is 1080 + 100 + 50.
            if (now > windowEnd + config.questHideTime &&
                (windowEnd < lastSpin || lastSpin + config.questShowTime + config.questHideTime < now)) {
                record->fortune_wheel_start_quest_show_ts = now;
                reshow = true;
                break;
            }
            // Between windows only a late spin keeps the offer alive: with the window over at
            // 1100, a spin at 1080 and a show time of 100, the quest stays until 1180. With no
            // recent spin, or one made after the window, it is hidden.
            if (lastSpin + config.questShowTime < now || lastSpin > windowEnd) {
                return nullptr;
            }
            break;
        }
    }
    // No offer is open, which includes a new player with both stamps at 0, so one opens now. Later
    // calls find the show stamp ahead and send nothing. This single send also carries a window
    // start moved above.
    if (record->fortune_wheel_last_quest_complete_ts >= record->fortune_wheel_last_quest_show_ts) {
        record->fortune_wheel_last_quest_show_ts = now;
        SendRecord();
    } else if (reshow) {
        SendRecord();
    }
    return config.quest;
}

// Answers true only for the call that completes the quest. It stamps the record but leaves the
// sending to its caller.
bool OutmapFortuneWheelBehaviour::Info::CheckCompleteQuest() {
    const Info& config = info();
    const Data& cycle = data();
    MainManager::UserInfo* record = Record();
    if (!IsUnlockedByLevel() || record == nullptr) {
        return false;
    }
    const double now = Now();
    if (!IsQuestCandidate(config, *record, now)) {
        return false;
    }
    switch (config.questCompleteType) {
        case QuestCompleteType::Time:
            // A timed quest is completed by the clock inside GetQuest, never by a spin or a bonus.
            return false;
        case QuestCompleteType::Bonus:
            if (!cycle.isBonusCollected) {
                return false;
            }
            break;
        case QuestCompleteType::Reward:
        case QuestCompleteType::RewardAndTime:
            if (cycle.spinCount < config.questCompleteParam) {
                return false;
            }
            break;
    }
    // Only an offered quest can complete. The stamp below closes the offer, so a second call stops
    // here until GetQuest opens another.
    if (record->fortune_wheel_last_quest_show_ts <= record->fortune_wheel_last_quest_complete_ts) {
        return false;
    }
    record->fortune_wheel_last_quest_complete_ts = now;
    if (config.quest) {
        QuestsManager::QuestRemove(config.quest);
        // Offered again later, it counts that cycle's spins from none.
        config.quest->ResetProgress();
    }
    return true;
}

// --- the player's cycle -------------------------------------------------------------------

OutmapFortuneWheelBehaviour::Data::~Data() = default;

// A player below the level gets neither records nor a fetch here; CheckInited can start the fetch
// once the level is reached. StartUpdate runs even after a profile was applied, because that
// profile may have lacked the due spin's layout.
void OutmapFortuneWheelBehaviour::Data::InitOnGameStart(const engine::JSONNode& profile) {
    if (!IsUnlockedByLevel()) {
        return;
    }
    if (!profile.IsNull()) {
        UpdateDataFromProfile(profile["fortune_wheel"], false);
    }
    StartUpdate();
}

void OutmapFortuneWheelBehaviour::Data::InitByStaticParams() {
    if (isInited) {
        SubscribePerSecond();
        // Ticks at once, so the time left is right without waiting for the next second.
        OnPerSecondUpdate();
    }
}

// StartUpdate does not test the level itself, so the tick and a click on the building come through
// here.
void OutmapFortuneWheelBehaviour::Data::CheckInited(int /*level*/) {
    if (IsUnlockedByLevel()) {
        StartUpdate();
    }
}

void OutmapFortuneWheelBehaviour::Data::StartUpdate() {
    const double now = Now();
    // Nothing to fetch while the known cycle still runs, nor when it is over but no spin was made,
    // as there is no progress to renew.
    if (isInited && (now <= static_cast<double>(resetTs) || spinCount <= 0)) {
        return;
    }
    // A fetch begun at 100 blocks another up to and including 130. After that it is repeated only
    // with an internet connection.
    if (m_IsDataLoading && (now - dataLoadingLastStartTime <= kFetchHoldSeconds || !CheckInternetManager::hasInternet)) {
        return;
    }
    // The cycle's gate holds only once the due spin is known: a player whose
    // profile brought no stacks mid-cycle must still fetch them, and the
    // answer itself keeps a cycle the window still shows.
    if (isInited && !CanReset()) {
        return;
    }
    dataLoadingLastStartTime = now;
    // Raised before the request goes out: raised afterwards, it would stay up if the answer
    // arrived during the call.
    m_IsDataLoading = true;
    const std::uint64_t generation = Slot().generation;
    // The generation is captured instead of this, because a reset may have destroyed this Data by
    // the time the answer arrives.
    WWWManager::Singleton().FortuneWheel_Get([generation](const engine::JSONNode& answer) {
        if (Slot().generation == generation) {
            data().OnLoadData(answer);
        }
    });
}

void OutmapFortuneWheelBehaviour::Data::OnLoadData(const engine::JSONNode& answer) {
    // Lowered before the answer is looked at, so one without a profile does not hold back the next
    // fetch.
    m_IsDataLoading = false;
    if (answer.HasKey("profile")) {
        UpdateDataFromProfile(answer["profile"]["fortune_wheel"], true);
    }
}

// Reads the counters first, then settles whether the cycle has changed, and only then touches the
// records, which depend on both. fromGetData marks the answer to StartUpdate's own fetch. A null
// node changes no progress but still refreshes the building once the cycle is known.
void OutmapFortuneWheelBehaviour::Data::UpdateDataFromProfile(const engine::JSONNode& node, bool fromGetData) {
    // Taken before anything can clear the flag: a reset followed by a successful rebuild counts as
    // no change and keeps the present subscription.
    const bool wasInited = isInited;
    if (!node.IsNull()) {
        // A negative amount would become a huge size in the reserve below.
        const int total = std::max(0, info().totalSpinCount);
        const std::int64_t knownStart = startSpinTs;
        spinCount = JSONUtilities::GetIntFromJson(node, "spins", spinCount);
        startSpinTs = ReadTs(node, "ts", startSpinTs);
        // The reset time is derived, not sent: a start of 1000 and an interval of 3600 give 4600.
        resetTs = startSpinTs + info().spinResetInterval;
        // A bonus counts only if taken after this cycle began: with a start of 1000, a stamp of
        // 1500 counts and 900 belongs to an earlier cycle. A node without the stamp means not
        // collected, whatever was known before.
        isBonusCollected = node.HasKey("bonus_ts") && startSpinTs < ReadTs(node, "bonus_ts", 0);
        if (CanReset()) {
            // Overrides the count just read, which belongs to a finished cycle, and clears
            // isInited, so the records are rebuilt below.
            ResetProgress();
        } else if (wheelSpinRewardList && startSpinTs != knownStart) {
            // The server has begun another cycle than the records belong to
            // (its new start puts the reset time ahead, so the test above
            // cannot see it): the records are rebuilt from this node, or the
            // old cycle's collected flags would stand over the new spins.
            ForgetRecords(*this);
        }
        // The due spin counts as known once its stacks are read, and, from a
        // profile of another answer, only with a layout to show.
        const auto knowsTheDueSpin = [fromGetData](const WheelSpinRewardsData& spin) {
            return spin.isRewardsInited && (fromGetData || !spin.rewardList.empty());
        };
        // With every spin made, no record has the order spinCount (with 5 spins the orders end at
        // 4), so the last record is read from the node in its place.
        const bool cycleDone = spinCount == total;
        // Known records are updated in place; those after the due spin are left alone.
        if (wheelSpinRewardList && isInited) {
            for (const SpinPtr& spin : *wheelSpinRewardList) {
                if (spin->orderInList == spinCount) {
                    spin->UpdateDataFromProfile(node);
                    if (knowsTheDueSpin(*spin)) {
                        isInited = true;
                    }
                } else if (spin->orderInList < spinCount) {
                    spin->isRewardCollected = true;
                    // Every spin made: the last wheel stays on show.
                    if (spin->orderInList + 1 == total && cycleDone) {
                        spin->UpdateDataFromProfile(node);
                        isInited = true;
                    }
                }
            }
        } else {
            std::vector<SpinPtr> spins;
            spins.reserve(static_cast<std::size_t>(total));
            for (int order = 0; order < total; ++order) {
                if (order == spinCount) {
                    auto spin = std::make_shared<WheelSpinRewardsData>(&node, order);
                    if (knowsTheDueSpin(*spin)) {
                        isInited = true;
                    }
                    spins.push_back(std::move(spin));
                    continue;
                }
                auto spin = std::make_shared<WheelSpinRewardsData>(nullptr, order);
                // The due order was handled above, so this marks just the earlier ones. With 5
                // spins and a count of 2, orders 0 and 1 are collected, 2 was read from the node,
                // and 3 and 4 stay open.
                spin->isRewardCollected = spinCount >= order;
                if (order + 1 == total && cycleDone) {
                    spin->UpdateDataFromProfile(node);
                    isInited = true;
                }
                spins.push_back(std::move(spin));
            }
            wheelSpinRewardList = std::move(spins);
        }
    }
    if (isInited != wasInited) {
        SubscribePerSecond();
        // May itself start a fetch, if the time left is already used up.
        OnPerSecondUpdate();
    }
    if (isInited) {
        UpdateStageOnMap();
    }
}

// Local progress only: startSpinTs and resetTs keep the old cycle's values until a profile brings
// a new start.
void OutmapFortuneWheelBehaviour::Data::ResetProgress() {
    ForgetRecords(*this);
    spinCount = 0;
    isBonusCollected = false;
}

// True once the clock is strictly past the reset time, except for a player with the window open
// who has at most one spin left. With 5 spins that means a count of 4 or more, and the bonus
// decides. A missing manager or window counts as closed.
bool OutmapFortuneWheelBehaviour::Data::CanReset() const {
    if (Now() <= static_cast<double>(resetTs)) {
        return false;
    }
    // A player in the window at the last spin keeps the cycle until the bonus is taken.
    const UIManager* ui = UIManager::Singleton();
    const BaseUIBehaviour* window = ui != nullptr ? ui->fortuneWheelUI.Get() : nullptr;
    if (window != nullptr && window->isActive() && spinCount >= info().totalSpinCount - 1) {
        return isBonusCollected;
    }
    return true;
}

// Finds the record to show and to spin for: the first uncollected one, or its predecessor while
// its stacks are unread. With 0 and 1 collected and 2 unread, the answer is 1. Null comes back
// when there is no list or it is empty, and AnimateSpinWheel then ends without turning the wheel.
OutmapFortuneWheelBehaviour::SpinPtr OutmapFortuneWheelBehaviour::Data::GetCurrentSpinData() const {
    if (!wheelSpinRewardList || wheelSpinRewardList->empty()) {
        return nullptr;
    }
    const std::vector<SpinPtr>& spins = *wheelSpinRewardList;
    for (std::size_t at = 0; at < spins.size(); ++at) {
        const SpinPtr& spin = spins[at];
        if (spin->isRewardCollected) {
            continue;
        }
        // The previous spin's wheel stays on show until the next one is known.
        if (spin->isRewardsInited || spin->orderInList == 0 || at == 0) {
            return spin;
        }
        return spins[at - 1];
    }
    // Reached only when every record is collected, so the last wheel stays on show.
    return spins.back()->isRewardCollected ? spins.back() : nullptr;
}

void OutmapFortuneWheelBehaviour::Data::OnPerSecondUpdate() {
    const double left = static_cast<double>(resetTs) - Now();
    const TimeManager* clock = TimeManager::Singleton();
    m_LeftTime = clock != nullptr ? clock->GetLeftTime(static_cast<double>(resetTs)) : std::max(0.0, left);
    // True on each tick until a new cycle arrives; the gates in StartUpdate keep this from
    // becoming a request every second.
    if (m_LeftTime <= 0) {
        CheckInited();
    }
}

void OutmapFortuneWheelBehaviour::Data::OnWatchVideo() {
    if (MainManager::UserInfo* record = Record()) {
        record->fortune_wheel_last_video_ts = Now();
        // Counts grants: GrantVideoReward comes here through WatchAdSuccess even when watched is
        // false.
        record->fortune_wheel_total_video_count += 1;
    }
    SendRecord();
}

// AnimateSpinWheel calls this after the wheel has come to rest, so the stamp marks the end of the
// spin. GetQuest measures its show window against it. The spin count is not raised here; it comes
// with the profile.
void OutmapFortuneWheelBehaviour::Data::OnSpinWheel() {
    if (MainManager::UserInfo* record = Record()) {
        record->fortune_wheel_last_spin_ts = Now();
    }
    SendRecord();
}

void OutmapFortuneWheelBehaviour::Data::OnCollectReward(const SpinPtr& spinData, bool isResponseGot) {
    // An answer that came has already updated the records.
    if (spinData && !isResponseGot) {
        spinData->isRewardCollected = true;
    }
    if (MainManager::UserInfo* record = Record()) {
        record->fortune_wheel_last_reward_ts = Now();
        record->fortune_wheel_total_reward_count += 1;
    }
    UpdateStageOnMap();
    // The result can be ignored because the record is sent next in any case, carrying a completion
    // stamp if there is one.
    Info::CheckCompleteQuest();
    SendRecord();
}

void OutmapFortuneWheelBehaviour::Data::OnCollectBonus(bool isResponseGot) {
    if (!isResponseGot) {
        // Set before the quest check, which reads this flag for a quest of the Bonus type.
        isBonusCollected = true;
    }
    if (Info::CheckCompleteQuest()) {
        SendRecord();
    }
    UpdateStageOnMap();
}

void OutmapFortuneWheelBehaviour::Data::PrepareDestroy() { m_PerSecond.Unsubscribe(); }

void OutmapFortuneWheelBehaviour::Data::SubscribePerSecond() {
    // Dropping the old subscription first keeps it to one tick per second, however often this is
    // called.
    m_PerSecond.Unsubscribe();
    if (TimeManager* clock = TimeManager::Singleton()) {
        // The record leaves the tick before it goes (PrepareDestroy, or its
        // own subscription's end), so the handler never outlives it.
        m_PerSecond = clock->UpdatePerSecondAction.Subscribe([this] { OnPerSecondUpdate(); });
    }
}

// --- class-wide state -------------------------------------------------------------------

OutmapFortuneWheelBehaviour::Info& OutmapFortuneWheelBehaviour::info() { return Slot().info; }
// Replaces the settings alone. The records and the reset time already worked out stay as they are
// until the next profile is applied.
void OutmapFortuneWheelBehaviour::info(Info value) { Slot().info = std::move(value); }
OutmapFortuneWheelBehaviour::Data& OutmapFortuneWheelBehaviour::data() { return *Slot().data; }

// The tick has to be left while the old Data still exists, since its handler holds a pointer to
// it. The generation is carried over and raised, as a fresh State would start again at 0: after
// going from 3 to 4, an answer to a fetch sent under 3 is dropped.
void OutmapFortuneWheelBehaviour::ResetStaticParams() {
    State& state = Slot();
    state.data->PrepareDestroy();
    const std::uint64_t generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

void OutmapFortuneWheelBehaviour::UpdateProfileData(const engine::JSONNode& answer) {
    if (answer.IsNull()) {
        return;
    }
    const engine::JSONNode node = answer["profile"]["fortune_wheel"];
    if (node.IsNull()) {
        return;
    }
    // Passed as not coming from the wheel's own fetch, so the due spin counts as known only if the
    // node brings its layout.
    data().UpdateDataFromProfile(node, false);
}

std::optional<UnlockUIBehaviour::Info> OutmapFortuneWheelBehaviour::UnlockRequirement() { return info().unlock; }

bool OutmapFortuneWheelBehaviour::IsUnlockedByLevel() {
    const auto& unlock = info().unlock;
    // With no requirement configured the answer is false. A requirement of level 10 is met at 10
    // itself.
    return unlock.has_value() && ProfileManager::level() >= unlock->lvl;
}

// --- the building -------------------------------------------------------------------

void OutmapFortuneWheelBehaviour::HandleClick() {
    // The checks run from the most lasting obstacle to the most passing one: level, finished
    // cycle, ad service. Each that applies ends the click, so the window opens only when none
    // does.
    const Info& config = info();
    Data& cycle = data();
    if (config.unlock && ProfileManager::level() < config.unlock->lvl) {
        const std::string text = LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", config.unlock->lvl);
        UnlockInfoUIBehaviour::ShowLocked(kNameId, text, gameObject());
        return;
    }
    UIManager* ui = UIManager::Singleton();
    // A taken bonus closes the wheel until the reset time, so the click leads to a countdown or,
    // once that is over, to a fetch.
    if (cycle.isBonusCollected) {
        if (cycle.leftTime() <= 0) {
            // The cycle is over: fetch the next one; nothing shows.
            cycle.CheckInited();
            return;
        }
        MessageDialogByDataUIBehaviour* dialog = ui != nullptr ? ui->messageDialogByDataUIBlocker.Get() : nullptr;
        if (dialog == nullptr) {
            engine::Log::Warning("fortune wheel: no blocking message dialog for the countdown");
            return;
        }
        MessageDialogByDataUIBehaviour::Data notice;
        notice.description =
            LocalizationManager::GetText(kNoVideosText, MainManager::SecondsAuto2MaxNoLeadingZeroes(cycle.leftTime()));
        notice.okText = LocalizationManager::GetText(kNoVideosButton);
        notice.curtain = true;
        notice.hasTimer = true;
        notice.timerEndTime = static_cast<double>(cycle.resetTs);
        notice.localeTimeString = kNoVideosText;
        dialog->SetData(std::move(notice));
        return;
    }
    // The ad service shows its own block notice when it refuses ads for now.
    if (AdManager* ads = AdManager::Singleton(); ads != nullptr && !ads->CheckShowBeforeLoadAd()) {
        return;
    }
    BaseUIBehaviour* window = ui != nullptr ? ui->fortuneWheelUI.Get() : nullptr;
    if (window == nullptr) {
        engine::Log::Warning("fortune wheel: no window to show");
        return;
    }
    // The manager needs no null check here: without it the window would be null too, and the click
    // would have ended above.
    ui->Show(window->gameObject().name());
}

void OutmapFortuneWheelBehaviour::UpdateStage() {
    const MainManager* main = MainManager::Singleton();
    // With no main manager the player counts as being at home.
    const bool onOwnFarm = main == nullptr || !main->visitingSomebody();
    const bool activeStage = onOwnFarm && !data().isBonusCollected && IsUnlockedByLevel();
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->SetAnimatorParameterInteger(BaseMapObjectBehaviour::animatorStageI_ID, activeStage ? 1 : 0);
    }
    if (activeStage) {
        CreateIndicator();
    } else {
        RemoveIndicator();
    }
}

// Does nothing while there is no map or no wheel on it, so the cycle's code can call it after any
// change.
void OutmapFortuneWheelBehaviour::UpdateStageOnMap() {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    if (OutmapFortuneWheelBehaviour* wheel = map != nullptr ? map->fortuneWheel.Get() : nullptr) {
        wheel->UpdateStage();
    }
}

engine::Task<> OutmapFortuneWheelBehaviour::InitializeContent() {
    // The building may be destroyed during the wait below, so afterwards it is reached through
    // this reference and not through this.
    const engine::Ref<OutmapFortuneWheelBehaviour> self(this);
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    engine::GameObject& building = base != nullptr ? base->gameObject() : gameObject();
    // Set before the wait, so a wheel that is switched off does not stay visible while its content
    // loads.
    building.SetActive(info().active);
    engine::Task<> content = OutmapKindContent::Initialize(baseMapObjectBehaviour);
    co_await content;
    if (OutmapFortuneWheelBehaviour* wheel = self.Get()) {
        // Last, because the stage may need an animator or a sprite that the content brings.
        wheel->UpdateStage();
    }
}

void OutmapFortuneWheelBehaviour::CreateIndicator() {
    // UpdateStage runs after every applied profile, so a standing indicator has to be left as it
    // is.
    if (indicatorGO) {
        return;
    }
    const std::string& name = info().mapObjectIndicatorPrefabName;
    if (!IsPlainTemplateName(name)) {
        // Compared with the last refused name, so repeated stage updates do not fill the log; a
        // different bad name is reported again.
        if (std::string& refused = Slot().refusedIndicatorName; refused != name) {
            refused = name;
            engine::Log::Warning("fortune wheel: the indicator name \"", name, "\" is no template name; no indicator");
        }
        return;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(name);
    // Nothing is remembered about a failed load or build, so the next stage update tries again.
    if (!objectTemplate) {
        return;
    }
    const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(*objectTemplate, &cachedTransform().gameObject());
    if (built.root == nullptr) {
        return;
    }
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    const engine::SpriteRenderer* buildingSprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    if (buildingSprite != nullptr) {
        // The indicator's root and its first child take the building's sorting order; deeper or
        // further children keep the template's own.
        const int order = buildingSprite->sortingOrder();
        if (auto* sprite = built.root->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetSortingOrder(order);
        }
        if (engine::GameObject* child = built.root->childCount() > 0 ? built.root->GetChild(0) : nullptr) {
            if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) {
                sprite->SetSortingOrder(order);
            }
        }
    }
    engine::Transform::Of(*built.root)->SetLocalPosition(info().mapObjectIndicatorLocalPosition);
    indicatorGO = built.root;
}

void OutmapFortuneWheelBehaviour::RemoveIndicator() {
    if (engine::GameObject* indicator = indicatorGO.Get()) {
        engine::Object::Destroy(indicator);
    }
    // Emptied at once, so that CreateIndicator can build a new one without depending on when the
    // old object really goes.
    indicatorGO = {};
}

engine::Transform& OutmapFortuneWheelBehaviour::cachedTransform() {
    // Looked up on first use and kept for later calls.
    if (!m_Transform) {
        m_Transform = engine::Transform::Of(gameObject());
    }
    return *m_Transform;
}
