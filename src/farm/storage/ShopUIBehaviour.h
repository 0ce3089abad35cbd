#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/ui/PointerEventData.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Collator;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;
class ShopElementUIBehaviour;
class TargetUIBehaviour;

// The building shop: seven tabs of catalogue things shown as cards in a
// scrolling grid. Dragging a card out of the window hides it and starts the
// purchase, which usually puts the thing into the farm's placing mode. Each
// tab's badge counts what became available since the player last looked;
// the badges and the thing each tab scrolls to next are kept on the device
// ("shop_ui_data"), and the HUD's shop button shows their total.
//
// A card that is not open to buying (locked by level, at its limit) is
// never bought by a drag: its drag only scrolls the grid. Only while the
// main tutorial runs, when every card is open, does a card's first drag
// event buy it.
class ShopUIBehaviour : public engine::Component,
                        public BaseUIBehaviour::IInitialize,
                        public BaseUIBehaviour::IPreInitialize {
public:
    enum class SelectedTab { None = 0, Plants = 1, Trees = 2, Animals = 3, Production = 4, Decorations = 5,
                             AnimalsHouses = 6, ResourcePacks = 7 };

    // The stored record: per tab the badge count and the new thing to scroll to.
    struct Data {
        static constexpr const char* KEY = "shop_ui_data";
        int crops = 0, trees = 0, animals = 0, productions = 0, decorationsAnimals = 0, rareAnimals = 0;
        std::optional<std::string> crop_sname, trees_sname, animals_sname, productions_sname, decorations_sname,
            rareAnimalBuildings_sname;

        // The twelve keys in field order; a missing name is "".
        std::string ToJson() const;
        // Zeros and no names for text that is no such object; missing keys keep their defaults.
        static Data FromJson(const std::string& text);
        // value = the text's integer, 0 when it does not read as one.
        static void Set(const std::string& text, int& value);
    };

    static constexpr float kCardHeight = 235.0f;
    static constexpr float kCardWidth = 300.0f;

    // The window the farm's interface carries, none outside the farm.
    static ShopUIBehaviour* Registered();
    // Rows the grid keeps for a canvas this high.
    static int GridRows(float canvasHeight);
    // Sizes the grid to the screen; the window's start-up reaches it first.
    static void PreInitialize();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::optional<std::string> search_name_id;
        // Value-initialised (false) with the rest of the state.
        bool search_arrow;
    };
    static inline State state;

public:
    // The item the shop is opened to find, or none.
    static inline std::optional<std::string>& search_name_id = state.search_name_id;
    // The shop points at the item it finds.
    static inline bool& search_arrow = state.search_arrow;
    static void ResetStaticParams() { state = State{}; }

    // --- set in the window's body --------------------------------------------------------
    Data currentPrefData;
    engine::Ref<engine::Text> nameText;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    engine::Ref<engine::RectTransform> dropArea;
    engine::Ref<engine::Button> cropsButton, treesButton, animalsButton, productionButton, decorationsButton,
        rareAnimalsBuildingsButton, consumablesButton;
    engine::Ref<engine::Image> cropsIcon, treesIcon, animalsIcon, productionIcon, decorationsIcon,
        rareAnimalsBuildingsIcon, consumablesIcon;
    engine::Ref<engine::Text> m_CropsText, m_TreesText, m_AnimalsText, m_ProductionsText, m_DecorationsText,
        m_RareAnimalsBuildingsText;
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;
    std::vector<std::string> mainScrollRectNameIds;
    engine::Ref<BaseUIBehaviour> baseUI;

    void BuildLook(BaseUIBehaviour& window);
    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // --- tabs ------------------------------------------------------------------------------
    SelectedTab selectedTab() const { return m_SelectedTab; }
    void selectedTab(SelectedTab value);
    // The tab that shows the searched thing's kind (Plants without a search).
    static SelectedTab TabOf(const std::optional<std::string>& name_id);
    // The order of the rare-animal tab: -1, 0 or 1.
    static int CompareRareAnimalsAndBuildings(const std::string& c1, const std::string& c2);
    // The rare animals and their houses in that order, by the given collation.
    static std::vector<std::string> SortedRareAnimalsAndBuildings(const engine::Collator& collator);
    // The tab's cards as the window lists them (hidden ones out).
    static std::vector<std::string> TabNameIds(SelectedTab tab);

    // --- badges ----------------------------------------------------------------------------
    void newItems(const std::vector<std::string>& ids);
    void SaveData();
    void LoadData();
    void IndicatorSetValue(engine::Text* badge, std::optional<std::string>& name, int value);
    void IndicatorIncValue(engine::Text* badge, std::optional<std::string>& name, const std::string& newSname);
    static int BadgeValue(const engine::Text* badge);

    // --- dragging a card out -----------------------------------------------------------------
    // What one drag event of a card tells the window; lengths in screen units times k.
    struct DragFacts {
        // The grid has not yet decided how to treat this drag.
        bool deciding = true;
        bool inDrop = false;
        bool startInDrop = false;
        bool startInCard = false;
        bool inCard = false;
        // The card is open to buying (its blocker catches the pointer).
        bool open = true;
        float dx = 0.0f, dy = 0.0f, distance = 0.0f;
        float pictureWidth = 0.0f;
        float threshold = 80.0f;
        BaseUIBehaviour::Effect::Side side = BaseUIBehaviour::Effect::Side::Left;
        bool tutorial = false;
        bool mainTutorial = false;
        bool scrolledByDrag = false;
    };
    struct DragDecision {
        bool decided = false;
        bool buy = false;
        bool operator==(const DragDecision&) const = default;
    };
    static DragDecision Decide(const DragFacts& facts);
    // The factor k that turns screen lengths into the drag's lengths: with
    // mouse and keyboard controls canvas units (1 / the canvas scale factor),
    // else the screen's own.
    static float DragScale(bool pcControl, float scaleFactor);
    DragFacts FactsOf(const engine::PointerEventData& data, const ShopElementUIBehaviour& card) const;
    void DragAction(const engine::PointerEventData& data, ShopElementUIBehaviour& card);

    engine::Routine ShowCoroutine(int search_index, bool arrow);
    int gridRows() const { return m_Rows; }

protected:
    void OnDestroy() override;

private:
    void ApplyGridSize();
    void OnShown();
    void SetTabLook(SelectedTab tab);

    SelectedTab m_SelectedTab = SelectedTab::None;
    bool m_Wired = false;
    bool m_Sized = false;
    int m_Rows = 0;
    std::vector<engine::Subscription> m_Subscriptions;
};
