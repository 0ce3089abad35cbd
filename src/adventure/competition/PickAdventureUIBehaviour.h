#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/ui/BaseUIBehaviour.h"

namespace Adventures {
class AdventureInfo;
}  // namespace Adventures

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

// The farm's adventure pick window, opened by the HUD's compass: the campaign
// islands by their texts in the list's order, the timed adventure on offer
// with its remaining time, islands not ready yet greyed out. The rows scroll
// when there are more than the view holds. A tap on an open island asks the
// bound travel to take the player there.
//
// A campaign island whose play ended (its completion time is set) stays open
// for the close time (MAX_TIMESTAMP_DIFF) with a countdown, until the server
// closes it or the time runs out; then it shows as explored. The timed
// island's time counts down on the clock's second tick while the window is
// open; once it has ended it leaves the list, the items still in its
// backpack going to the farm's completion window.
class PickAdventureUIBehaviour : public engine::Component,
                                 public BaseUIBehaviour::IPreInitialize,
                                 public BaseUIBehaviour::IInitialize {
public:
    // What one row shows, worked out from the adventure list.
    struct RowData {
        std::string id;
        std::string title;
        // The group's caption, the timed adventure's remaining time.
        std::string subtitle;
        int level = 0;
        bool isLimited = false;
        bool isUnderConstruction = false;
        bool completed = false;
        // Open to travel now (level reached, ready, not finished).
        bool available = false;
        // Server seconds at which the row's countdown ends (the timed
        // island's end, a closing island's close); 0 without one.
        std::int64_t countdownEnd = 0;
    };

    // One island's row in the window's list.
    class Row {
    public:
        RowData data;
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> subtitleText;
        engine::Ref<engine::Text> stateText;
    };

    // The component on the registry's pick window, or null.
    static PickAdventureUIBehaviour* Current();

    // Set once the adventure list has loaded (the list's load says so).
    static bool& OnLoadParamsFired();

    // The travel check and travel the rows' taps use; the farm's by default.
    static void Bind(bool (*checkTravel)(std::string_view), bool (*travel)(std::string_view));
    // The bound travel check and travel.
    static bool CheckTravel(std::string_view id);
    static bool Travel(std::string_view id);
    // The window is open.
    static bool isActive();
    // Fills the rows from the adventure list and shows the window.
    static void Show();
    // The window's list, or null before the window is in.
    static Adventures::AdventurePickUI* adventurePickUI();

    // The rows the list gives at `now` (server seconds): campaign islands in
    // the list's order, then the timed adventure the player can sail to.
    static std::vector<RowData> BuildRows(std::int64_t now);
    // A row's tap: the bound travel for an available island; false otherwise.
    // While another island played to its end is still open on the server,
    // the tap picks the island and first offers that island's bonus (the
    // complete-bonus window, or the close alone for an empty backpack); the
    // close's answer sails on to the pick.
    static bool OnRowTap(const RowData& row);
    // The campaign island played to its end and not closed yet, other than
    // `except`; null when none.
    static std::shared_ptr<Adventures::AdventureInfo> IslandToClose(std::string_view except);
    // Opens the bonus of that island over the farm (its backpack known and
    // holding something), else asks for the close at once. False without the window.
    static bool OfferCompleteBonus(const std::shared_ptr<Adventures::AdventureInfo>& island,
                                   bool timedEnd = false);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // Lays the rows out again from the list.
    void Refresh();
    // The shown row of that island, scrolled into the view; null without one.
    Row* ScrollTo(std::string_view id);

    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Text> headerText;
    // The list's view (it clips the rows) and the content the rows lie on.
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> rowsContent;
    // One per island of the last refresh; the shown ones first.
    std::vector<std::unique_ptr<Row>> rows;
    std::size_t shownRows = 0;
    // The list the tutorials point into.
    Adventures::AdventurePickUI pickUI;

    static void ResetStaticParams();

private:
    void BuildBody();
    Row& AddRow();
    void FillRow(Row& row);
    // The second's tick while the window is open: the countdowns' texts, and
    // what a countdown that ran out leads to.
    void OnSecond();
    void WatchTheClock();

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_PerSecond;
};
