#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/ui/UITextElementConfig.h"

// The holiday gifts: free presents offered once per player at start-up. The
// game settings' "holiday_gift_config" lists the gifts (dates, levels,
// contents) and the window bodies of the bundle "holiday_gift" that present
// them; the profile's "holiday" tells which were taken. At each start the
// first due gift that has a window waits for a free screen and for the
// start-up pop-ups before it, then opens its window; the other pop-ups and
// the safe tutorial start wait for `isWindowChecked`.
//
// The state is class-wide (it outlives scene reloads); the component on the
// farm scene is the manager other parts find through Singleton.
class HolidayGiftManager : public engine::Component {
public:
    static constexpr const char* kBundle = "holiday_gift";
    static constexpr const char* kConfigNode = "holiday_gift_config";

    // One configured gift.
    struct GiftData {
        std::string id;
        // Unix seconds: offered from startShowTime up to and including expireTime.
        double startShowTime = 0.0;
        double expireTime = 0.0;
        int minLevel = 0;
        int maxLevel = 200;
        std::vector<MainManager::Item> bonusItems;
        bool isGiftCollected = false;

        // A "gifts" entry with the profile's "holiday"; none without an id.
        static std::optional<GiftData> FromJson(const engine::JSONNode& node, const engine::JSONNode& profile);
        // Not taken, the level within its range and now within its dates.
        bool IsDue(double now, int level) const;
    };

    // The look of one gift window body.
    struct WindowConfig {
        bool isInited = false;
        std::string prefabName;
        std::vector<ConfigData::UITextElementConfig> textConfigs;
        std::vector<std::string> textLocales;
        std::vector<std::string> textStrings;
        float screenHeight = 0.0f;
        float windowScale = 1.0f;
        bool isWindowBeforeOffers = false;
        float animationTime = 1.0f;

        // isInited only for a JSON object.
        static WindowConfig FromJson(const engine::JSONNode& node);
    };

    // Reads the configuration and the profile's taken gifts, then, when the
    // window registry exists, makes the start-up check.
    static void InitConfig(const engine::JSONNode& config, const engine::JSONNode& profile);
    // Chooses the first due gift with a window and starts its waiting
    // routine on the farm hub; without one the check is over at once.
    static void CheckShowWindow();
    // The gift's window look: none without an id, a body name or an
    // initialised look of that name.
    static std::optional<WindowConfig> GetWindowConfig(const GiftData& gift);
    // The waiting routine: once per frame until the screen is free and the
    // pop-ups before it are decided, then opens the window (or gives up
    // for a tutorial).
    static engine::Routine StartShowWindow(GiftData gift, WindowConfig windowConfig);
    // Opens the gift's window at once when it has a look and the window exists.
    void ShowWindow(const GiftData& gift);
    // The gift was taken here: it is offered no more in this run.
    static void MarkCollected(const std::string& giftId);
    static void ResetStaticParams();
    // The farm scene's manager, or null; a new scene finds its own.
    static HolidayGiftManager* Singleton();

    // A body name as the bundle's manifest may hold it: one plain name,
    // never a path into the bundle or out of it.
    static bool IsBodyName(const std::string& name);
    // Whether every start-up condition for the gift window holds now.
    static bool ScreenIsFree(bool isBeforeOffers);

    // --- class-wide state, by the names the other pop-ups read ---------------
    static bool isWindowChecked() { return state.isWindowChecked; }
    static void isWindowChecked(bool value) { state.isWindowChecked = value; }
    static bool isWindowWaitToShow() { return state.isWindowWaitToShow; }
    static bool isWindowBeforeOffers() { return isWindowBeforeOffersKept; }
    static const std::optional<std::map<std::string, WindowConfig>>& windowConfigDict() {
        return state.windowConfigDict;
    }
    static const std::optional<std::map<std::string, std::string>>& giftToPrefabDict() {
        return state.giftToPrefabDict;
    }
    static const std::vector<GiftData>& giftsList() { return state.giftsList; }
    static const std::optional<GiftData>& currentGift() { return state.currentGift; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct State {
        std::optional<std::map<std::string, WindowConfig>> windowConfigDict;
        std::optional<std::map<std::string, std::string>> giftToPrefabDict;
        std::vector<GiftData> giftsList;
        std::optional<GiftData> currentGift;
        bool isWindowChecked = false;
        bool isWindowWaitToShow = false;
    };
    static State state;
    // Outlives the reset: the offers keep their order behind a waiting gift.
    static inline bool isWindowBeforeOffersKept = false;
    // The scene's own component, found again after a scene change.
    static inline engine::Ref<HolidayGiftManager> m_Singleton;
};
inline HolidayGiftManager::State HolidayGiftManager::state;
