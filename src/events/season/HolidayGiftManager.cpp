/*
 * Turns the configuration and the profile into a list of gifts, picks the first due one that has a
 * usable look, and waits frame by frame for a free screen to open its window. InitConfig fills the
 * class-wide state and calls CheckShowWindow, which starts StartShowWindow on the farm hub; that
 * routine hands the gift to HolidayGiftUIBehaviour. Two flags carry the progress:
 * isWindowWaitToShow says a gift was chosen, isWindowChecked says the start-up decision has been
 * made. If the manager is destroyed before the routine decides, OnDestroy closes the check in its
 * place.
 */
#include "src/events/season/HolidayGiftManager.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/bank/BankManager.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/HolidayGiftUIBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/JSONUtilities.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Entries of a list that are strings; the others close up.
std::vector<std::string> Strings(const engine::JSONNode& list) {
    std::vector<std::string> out;
    if (!list.IsArray()) {
        return out;
    }
    for (const auto& [key, entry] : list.Children()) {
        static_cast<void>(key);
        // Places in the result shift when an entry is skipped: ["a", 5, "b"] gives "b" index 1,
        // and the window body matches texts to its parts by that index.
        if (entry.IsString()) {
            out.push_back(entry.Value());
        }
    }
    return out;
}

bool TutorialRuns() { return TutorialManager::m_IsTutorial(); }

}  // namespace

std::optional<HolidayGiftManager::GiftData> HolidayGiftManager::GiftData::FromJson(const engine::JSONNode& node,
                                                                                    const engine::JSONNode& profile) {
    if (!node.IsObject()) {
        return std::nullopt;
    }
    GiftData gift;
    gift.id = JSONUtilities::GetStringFromJson(node, "gift_id", "");
    // The id is the key into both "gifts_to_prefab" and the profile's "holiday", so an entry
    // without one could be neither shown nor marked as taken.
    if (gift.id.empty()) {
        return std::nullopt;
    }
    gift.startShowTime = JSONUtilities::GetDoubleFromJson(node, "ts", 0.0);
    // A missing "ts_end" reads as 0, which leaves the gift out for good: IsDue asks for now <=
    // expireTime.
    gift.expireTime = JSONUtilities::GetDoubleFromJson(node, "ts_end", 0.0);
    gift.minLevel = JSONUtilities::GetIntFromJson(node, "show_from_level", 0);
    gift.maxLevel = JSONUtilities::GetIntFromJson(node, "show_to_level", 200);
    gift.bonusItems = MainManager::Item::ParserArray(node["bonus_items"]);
    // The profile holds a number per gift id; above 0 means taken, and a gift it doesn't mention
    // counts as not taken.
    gift.isGiftCollected = JSONUtilities::GetIntFromJson(profile["holiday"], gift.id, 0) > 0;
    return gift;
}

bool HolidayGiftManager::GiftData::IsDue(double now, int level) const {
    // Both ranges include their ends: with levels 5 to 10, a player at 5 or 10 passes and one at
    // 11 does not.
    return !isGiftCollected && minLevel <= level && level <= maxLevel && startShowTime <= now && now <= expireTime;
}

HolidayGiftManager::WindowConfig HolidayGiftManager::WindowConfig::FromJson(const engine::JSONNode& node) {
    WindowConfig look;
    look.isInited = node.IsObject();
    if (!look.isInited) {
        return look;
    }
    if (const engine::JSONNode texts = node["text_configs"]; texts.IsArray()) {
        for (const auto& [key, entry] : texts.Children()) {
            static_cast<void>(key);
            if (entry.IsObject()) {
                look.textConfigs.emplace_back(entry);
            }
        }
    }
    look.textLocales = Strings(node["text_locales"]);
    look.textStrings = Strings(node["text_strings"]);
    look.screenHeight = JSONUtilities::GetFloatFromJson(node, "min_screen_size", 0.0f);
    look.windowScale = JSONUtilities::GetFloatFromJson(node, "window_scale", 1.0f);
    look.isWindowBeforeOffers = JSONUtilities::GetBoolFromJson(node, "is_before_offers", false);
    look.animationTime = JSONUtilities::GetFloatFromJson(node, "bonus_animation_time", 1.0f);
    return look;
}

bool HolidayGiftManager::IsBodyName(const std::string& name) {
    // Comparing the name with its own file name refuses a folder part: for "a/b" the two differ.
    // The empty name is refused first.
    return !name.empty() && engine::AssetPath::IsSafeRelative(name) && engine::AssetPath::FileName(name) == name;
}

void HolidayGiftManager::InitConfig(const engine::JSONNode& config, const engine::JSONNode& profile) {
    // Without the node, or with a null one, the former lists stay as they are; the start-up check
    // below still follows.
    if (const engine::JSONNode node = config[kConfigNode]; node.Exists() && !node.IsNull()) {
        std::map<std::string, WindowConfig> looks;
        for (const auto& [name, entry] : node["prefabs"].Children()) {
            // The name becomes an asset name inside the bundle: a path is
            // never one, whatever the configuration says.
            if (!IsBodyName(name)) {
                engine::Log::Warning("holiday gifts: the body name \"", name, "\" is not a plain name; dropped");
                continue;
            }
            WindowConfig look = WindowConfig::FromJson(entry);
            look.prefabName = name;
            if (look.isInited) {
                looks.emplace(name, std::move(look));
            }
        }
        std::map<std::string, std::string> bodies;
        for (const auto& [giftId, body] : node["gifts_to_prefab"].Children()) {
            // A body that is not a string reads as empty and is left out, so its gift ends up
            // without a look. The name needs no IsBodyName test here: GetWindowConfig accepts it
            // only as a key of windowConfigDict, and those keys have passed the test.
            const std::string bodyName = body.IsString() ? body.Value() : std::string();
            if (!giftId.empty() && !bodyName.empty()) {
                bodies.emplace(giftId, bodyName);
            }
        }
        std::vector<GiftData> gifts;
        if (const engine::JSONNode list = node["gifts"]; list.IsArray()) {
            for (const auto& [key, entry] : list.Children()) {
                static_cast<void>(key);
                if (std::optional<GiftData> gift = GiftData::FromJson(entry, profile)) {
                    gifts.push_back(std::move(*gift));
                }
            }
        }
        // The three collections are replaced together, after everything was read, so gifts are not
        // matched against the looks of an earlier configuration.
        state.windowConfigDict = std::move(looks);
        state.giftToPrefabDict = std::move(bodies);
        state.giftsList = std::move(gifts);
    }
    if (UIManager::Singleton() != nullptr) {
        CheckShowWindow();
    }
}

// Goes from gift id to body name, then from body name to look. The result is a copy, so a caller
// may keep it across a later InitConfig or ResetStaticParams.
std::optional<HolidayGiftManager::WindowConfig> HolidayGiftManager::GetWindowConfig(const GiftData& gift) {
    if (gift.id.empty() || !state.giftToPrefabDict || !state.windowConfigDict) {
        return std::nullopt;
    }
    const auto body = state.giftToPrefabDict->find(gift.id);
    if (body == state.giftToPrefabDict->end() || body->second.empty()) {
        return std::nullopt;
    }
    const auto look = state.windowConfigDict->find(body->second);
    if (look == state.windowConfigDict->end() || !look->second.isInited) {
        return std::nullopt;
    }
    return look->second;
}

void HolidayGiftManager::CheckShowWindow() {
    // Cleared first, so that a repeated check doesn't carry over the flag of an earlier choice.
    state.isWindowWaitToShow = false;
    if (state.windowConfigDict && state.giftToPrefabDict) {
        const double now = TimeManager::currentTime();
        const int level = ProfileManager::level();
        // The order of the configuration decides between several due gifts. A due gift without a
        // look is passed over and the search goes on to the next.
        for (const GiftData& gift : state.giftsList) {
            if (!gift.IsDue(now, level)) {
                continue;
            }
            std::optional<WindowConfig> look = GetWindowConfig(gift);
            if (!look) {
                continue;
            }
            state.currentGift = gift;
            state.isWindowWaitToShow = true;
            // Has to be read before the look is moved into the routine below.
            isWindowBeforeOffersKept = look->isWindowBeforeOffers;
            if (MainManager* hub = MainManager::Singleton()) {
                hub->StartRoutine(StartShowWindow(gift, std::move(*look)));
                // Leaves isWindowChecked unset on purpose: the check stays open until the routine
                // or OnDestroy closes it.
                return;
            }
            // No farm hub to wait on: nothing can open the window this start.
            state.isWindowWaitToShow = false;
            break;
        }
    }
    state.isWindowChecked = true;
}

// Each condition can only say no; StartShowWindow asks them all anew every frame, so a no means
// "not yet".
bool HolidayGiftManager::ScreenIsFree(bool isBeforeOffers) {
    const UIManager* ui = UIManager::Singleton();
    if (ui == nullptr || !ui->emptyAndNotShowing() || !DailyBonus5DayUIBehaviour::isDailyBonusInited()) {
        return false;
    }
    if (HudUIBehaviour* hud = ui->hudUI.Get()) {
        if (ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get(); tools != nullptr && tools->mapObjectBehaviour()) {
            return false;
        }
    }
    // The farm has finished its start (the first run's terms shown by then).
    const MainManager* main = MainManager::Singleton();
    if (main == nullptr || main->visitingSomebody() || !main->isInited || main->isLoading) {
        return false;
    }
    // A gift that goes after the offers also needs the bank ready and both offer windows decided;
    // for a gift before the offers none of the three is asked.
    if (!isBeforeOffers && (!BankManager::IsInitialized() || !OfferRandomUIBehaviour::isWindowChecked() ||
                            !OfferWithTimerUIBehaviour::isWindowChecked())) {
        return false;
    }
    // The update reward goes first: its window opens over a free screen too.
    const auto& user = MainManager::myUserInfo;
    const auto& settings = MainManager::settings;
    // A missing user or missing settings count as no update reward pending, so they don't hold the
    // gift back.
    return !(user && user->main_tutorial && settings && settings->release_version == MainManager::VERSION_CODE &&
             settings->release_update_reward);
}

// Both parameters are taken by value: the routine lives across frames, and a reference into
// giftsList would dangle once InitConfig replaces the list.
engine::Routine HolidayGiftManager::StartShowWindow(GiftData gift, WindowConfig windowConfig) {
    while (true) {
        if (ScreenIsFree(windowConfig.isWindowBeforeOffers)) {
            // A season tutorial due at this start takes it, also once it ended.
            if (SeasonEventManager::wasStartTutorialDue) {
                state.isWindowWaitToShow = false;
            } else if (state.isWindowWaitToShow && HolidayGiftUIBehaviour::Current() != nullptr) {
                // Asks for the waiting flag again because ResetStaticParams may have cleared it
                // during the wait; the last branch then closes the check without a window.
                HolidayGiftUIBehaviour::Current()->Set(gift, windowConfig);
            } else {
                state.isWindowWaitToShow = false;
            }
            // Set on both ways out of the routine, as the other pop-ups wait for it.
            state.isWindowChecked = true;
            co_return;
        }
        if (SeasonEventManager::wasStartTutorialDue || TutorialRuns()) {
            // A tutorial has the screen: the gift waits for the next start.
            state.isWindowWaitToShow = false;
            state.isWindowChecked = true;
            co_return;
        }
        // Gives the frame back; without this the loop would spin and the conditions could not
        // change.
        co_await engine::NextFrame();
    }
}

// Tests neither dates, level nor whether the gift was taken. For a taken gift the body's button
// only closes the window.
void HolidayGiftManager::ShowWindow(const GiftData& gift) {
    const std::optional<WindowConfig> look = GetWindowConfig(gift);
    HolidayGiftUIBehaviour* window = HolidayGiftUIBehaviour::Current();
    if (look && window != nullptr) {
        window->Set(gift, *look);
    }
}

void HolidayGiftManager::MarkCollected(const std::string& giftId) {
    // Runs through the whole list, so entries sharing the id are all marked.
    for (GiftData& gift : state.giftsList) {
        if (gift.id == giftId) {
            gift.isGiftCollected = true;
        }
    }
    // currentGift is a copy of the list's entry and has to be marked separately.
    if (state.currentGift && state.currentGift->id == giftId) {
        state.currentGift->isGiftCollected = true;
    }
}

void HolidayGiftManager::ResetStaticParams() {
    // Both dictionaries become empty optionals, so no gift can be chosen until InitConfig fills
    // them again, and both flags fall back to false.
    state = State{};
}

HolidayGiftManager* HolidayGiftManager::Singleton() {
    // The scene is searched only while the reference is empty. If nothing is found the result is
    // null and the next call searches again.
    if (!m_Singleton) {
        m_Singleton = engine::SceneManager::FindObjectOfType<HolidayGiftManager>();
    }
    return m_Singleton.Get();
}

void HolidayGiftManager::Awake() {
    // The first manager to wake keeps the place; a second one doesn't replace it.
    if (!m_Singleton) {
        m_Singleton = this;
    }
}

void HolidayGiftManager::OnDestroy() {
    // Only the registered manager clears the reference, so the end of a spare one leaves it
    // intact.
    if (m_Singleton.Get() == this) {
        m_Singleton.Reset();
    }
    // The waiting routine ends with the farm scene (a trip to an adventure):
    // undecided, it would hold the other pop-ups back for the rest of the
    // run. The gift waits for the next start instead.
    if (!state.isWindowChecked && state.isWindowWaitToShow) {
        state.isWindowWaitToShow = false;
        state.isWindowChecked = true;
    }
}
