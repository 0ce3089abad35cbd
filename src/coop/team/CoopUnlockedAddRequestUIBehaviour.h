#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class CoopUnlockedAddRequestElementUIBehaviour;
class ScrollRectUIBehaviour;
class TargetUIBehaviour;

// The co-op window's tab where a member asks his co-op for one item: the silo
// or the barn list, the tapped item with the count its category allows, the
// time until the next free request and the ruby price of asking earlier.
// The class-level tables of requestable items live here too; the wallet, the
// storages and the map's icons read its fish, mine and random-drop lists.
class CoopUnlockedAddRequestUIBehaviour : public engine::Component {
public:
    // The categories of requestable items; the keys of the co-op's count limits.
    enum class AddRequestElementItemType { Crops = 0, Trees = 1, Animals = 2, Recipes_1 = 3, Recipes_2 = 4, Recipes_3 = 5, Fish = 6, Ore = 7, Other = 8 };
    enum class SelectedTab { None = 0, Silo = 1, Barn = 2 };

    class AddRequestElementItem {
    public:
        using Ptr = std::shared_ptr<AddRequestElementItem>;

        std::string sname;
        int level = 0;
        int storageNumber = 0;
        AddRequestElementItemType type = AddRequestElementItemType::Crops;

    private:
        // The class-level state, as a fresh process has it.
        struct State {
            bool inited = false;
            std::vector<std::string> nameList;
            std::optional<std::vector<Ptr>> silo;
            std::optional<std::vector<Ptr>> barn;
            engine::JSONNode cachedJsonNode;
            std::map<std::string, Ptr, std::less<>> itemDictionary;
            // Fish name id -> the fishing unlock level.
            std::map<std::string, int, std::less<>> fishList;
            // The materials the mine gives; absent until the tables are first built.
            std::optional<std::vector<std::string>> mineResourceList;
            // The materials that drop at random; absent until the tables are first built.
            std::optional<std::vector<std::string>> randomDropResourceList;
        };
        static State state;

    public:
        static inline bool& inited = state.inited;
        static inline std::vector<std::string>& nameList = state.nameList;
        static inline std::optional<std::vector<Ptr>>& silo = state.silo;
        static inline std::optional<std::vector<Ptr>>& barn = state.barn;
        static inline engine::JSONNode& cachedJsonNode = state.cachedJsonNode;
        static inline std::map<std::string, Ptr, std::less<>>& itemDictionary = state.itemDictionary;
        static inline std::map<std::string, int, std::less<>>& fishList = state.fishList;
        static inline std::optional<std::vector<std::string>>& randomDropResourceList = state.randomDropResourceList;
        static inline std::optional<std::vector<std::string>>& mineResourceList = state.mineResourceList;

        // The category of a requestable item; none for an item never registered.
        static std::optional<AddRequestElementItemType> TypeOf(const std::string& nameId);

        // A cold start builds the tables again from the catalogue; the mine
        // and random-drop lists, filled once, keep their values for the
        // readers outside the tab.
        static void ResetStaticParams() {
            state.inited = false;
            state.itemDictionary = {};
            state.fishList = {};
            state.cachedJsonNode = engine::JSONNode();
        }
        // A new process: the lists a cold start keeps go too.
        static void ResetProcessParams() { state = State{}; }
        // Keeps the catalogue's root until the tables are built from it.
        static void InitFromJson(const engine::JSONNode& node);
        // Builds the two lists and the fish table from the kept catalogue;
        // nothing once both lists came out non-empty.
        static void PostInitFromJson();
        // Every fish of the fishing configuration into `fishList`, at the
        // fishing pier's unlock level; a fish already there keeps its own.
        static void AddFish();
        // The entry of a name id, registered on first use, its level, storage
        // and (for crops and fruit) category read afresh.
        static Ptr CreateAndGet(const std::string& sname);
        // A category key of the limits configuration; Other for none.
        static AddRequestElementItemType ParseType(const std::string& category);
        // The names one list shows at the player's level, least stock first
        // (storage 1 the barn, any other the silo); the same list every call.
        static std::vector<std::string>& GetList(int storage);
        // The list order: negative when `a` comes first.
        static int Compare(const std::string& a, const std::string& b);
    };

    // The ruby price of a request with `left` seconds before the next free
    // one, from the configured list by the whole hours left: the list's
    // first entry with as many hours left as it has entries less one, its
    // last in the final hour; 0 when free or earlier than the list reaches.
    static int PriceFor(double left, const std::vector<int>& prices);

    void Initialize();
    void Set();

    CoopUnlockedAddRequestElementUIBehaviour* selectedElement() const { return m_SelectedElement.Get(); }
    void selectedElement(CoopUnlockedAddRequestElementUIBehaviour* value);
    SelectedTab selectedTab() const { return m_SelectedTab; }
    void selectedTab(SelectedTab value);

    // The time left and the price, what the buttons show: every frame while
    // the tab shows, and once when it is selected.
    void Refresh();
    void RequestClick();
    void RequestAcceptClick();
    void OnRequestCreate(const engine::JSONNode& answer);

    const std::vector<std::string>& listNameIds() const { return mainScrollRectNameIds; }
    // Seconds until the next free request; 0 or less when it is free.
    double leftTime() const;
    // The price the refresh shows now.
    int currentPrice() const;

    engine::Ref<engine::Text> timeText;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    engine::Ref<engine::Button> siloButton, barnButton;
    engine::Ref<engine::Button> requestButton;
    engine::Ref<engine::Button> requestForRubyButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemCount, itemName;
    std::optional<std::string> name_id;
    int speedupPrice = 0;
    bool isOnCreate = false;
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;
    std::vector<std::string> mainScrollRectNameIds;

protected:
    void Update() override;

private:
    // The count shown for the selected item.
    int shownCount() const;
    void RequestRefused();

    // The item and count of the request on its way.
    MainManager::Item m_SentItem;
    SelectedTab m_SelectedTab = SelectedTab::None;
    engine::Ref<CoopUnlockedAddRequestElementUIBehaviour> m_SelectedElement;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::State
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::state;
