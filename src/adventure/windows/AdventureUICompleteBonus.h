#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/adventure/story/AdventureInventory.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Adventures::UIComponents {

// The bonus window of a played island (and, with its own title, of a timed
// adventure that ended): the items left in the island's backpack, the coins
// each brings and their sum. Its button asks the server to close the island
// (AdventureCompleteBonus::GatherBonusAndStart); the coins come with the
// server's answer, and their icons fly to the coin counter then. The same
// window serves the farm (over the pick window) and the island.
class AdventureUICompleteBonus : public engine::Component {
public:
    // The window's kinds: a campaign island played to its end, a timed
    // adventure whose time ran out.
    enum class Kind { Island, TimedEnd };

    // A hidden window under `parent` (a screen canvas).
    static AdventureUICompleteBonus* Create(engine::GameObject& parent);

    // Shows the island's leftovers and their bonus.
    void Set(const std::string& adventureId, const std::map<std::string, AdventureInventory::InventoryItem>& items,
             Kind kind);
    // Hides the window (the answer's follow-up does it on the farm; the
    // island's close does it before its request).
    void Close();
    bool isActive() const;
    // The panel goes at once and the dark curtain stays, so that the farm
    // stays covered until the next window's own curtain is up; Close ends it.
    void CloseKeepingCurtain();
    // The close was refused: the window is the player's again, to collect
    // once more or (on the farm) to leave for later.
    void Reopen();
    // The button's press: grants the close and asks for it.
    void OnCollect();
    // The close beside it on the farm: the island stays open, nothing is picked.
    void OnLater();
    // The coins the server paid (its answer's, not the window's estimate)
    // as icons, from the window's coin icon to the coin counter; none for 0.
    // On the farm their flight's start and end tell the pick map when it
    // may come back.
    void FlyCoins(long long amount);

    // On screen with its panel: shown for the pick map or the island, from
    // Set (or Reopen) until the answer's follow-up closes it.
    bool isShown() const;
    std::string adventureId;
    long long bonus = 0;
    Kind kind = Kind::Island;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> collectText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> coinsIcon;
    // One per leftover item of the last Set; the shown ones first.
    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> countText;
        engine::Ref<engine::Text> coinsText;
    };
    std::vector<Row> rows;

    // The rows a window can show at once; the rest sum into the last.
    static constexpr std::size_t kMaxRows = 4;

private:
    void Build();
    Row& AddRow();
    engine::Subscription m_Collect;
    engine::Subscription m_Close;
    engine::Ref<engine::GameObject> m_Panel;
};

}  // namespace Adventures::UIComponents
