#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class DragDropElementUIBehaviour;
class ProductionElementUIBehaviour2;
class RubyApproveBehaviour;
class ScrollRectUIBehaviour;

// The window of a built production building: its recipes in a horizontal
// list, the shown recipe with its ingredients and time, and the building's
// queue slots. The ingredient train dragged onto the building starts the
// recipe; the ruby button buys what is missing and starts it at once. The
// queue, its timers and its requests stay the building's; the window shows
// them and calls them.
//
// A placement runs from the accepted drop (or the confirmed purchase) until
// the recipe's icon has landed in its slot; meanwhile the back button, the
// ruby buttons and new drags are refused. It is bound to the building the
// drop was made on: a building gone first gets nothing, a window closed
// before the start request went out drops the placement, and one closed
// after it places at once, so the queue never misses a product the server
// holds. A flight that never lands is waited for a bounded time.
class ProductionUIBehaviour : public engine::Component,
                              public BaseUIBehaviour::IPreInitialize,
                              public BaseUIBehaviour::IInitialize {
public:
    // Ingredient and slot elements of the built-in body.
    static constexpr int kIngredients = 3;
    static constexpr int kSlots = 5;
    // Seconds past a flight's own time after which a placement goes on
    // without its landing.
    static constexpr double kFlightGrace = 1.0;

    // The registered window (on UIManager::productionUI), none before the
    // interface is built.
    static ProductionUIBehaviour* Registered();
    // What an error window's reset does: binds no building.
    static void ClearBaseProductionBehaviour();
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::string search_name_id;
    };
    static State state;

public:
    // A recipe to show at the next binding (the tutorial's guidance); cleared
    // after each binding.
    static inline std::string& search_name_id = state.search_name_id;
    static void ResetStaticParams() { state = State{}; }
    // A recipe's production time as the window shows it, with the
    // building's time upgrade when bought.
    static int ProductionTime(int time, const BaseProductionBehaviour::UpgradeInfo* upgrades);

    // --- set in the window's body --------------------------------------------------
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::RectTransform> placeStartArea;
    engine::Ref<engine::GameObject> upgradePanel;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Button> gotoStorybookButton;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    float dropIncrease = 0.2f;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::RectTransform> animatedArrowPanel;
    engine::Ref<engine::GameObject> missingPanel;
    engine::Ref<engine::Text> missingText, buyText;
    engine::Ref<engine::Text> titleText, nameText, descDefaultText, descLockedText, ownText;
    engine::Ref<engine::Image> clockImage;
    engine::Ref<engine::GameObject> flagYellow, flagViolet, flagBlue;
    // Where the dragged train is dropped: over the building, which the
    // camera brings to the middle of the screen.
    engine::Ref<engine::RectTransform> dropArea;
    float flyRecipeTime = 0.75f;

    engine::Ref<BaseUIBehaviour> baseUI;

    // The built-in body: what the scene's author gives the window.
    void BuildLook(BaseUIBehaviour& window);
    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // --- binding and showing -------------------------------------------------------
    BaseProductionBehaviour* baseProductionBehaviour() const { return m_BaseProductionBehaviour.Get(); }
    // Binds the window to the building and opens it, or (none) unbinds it.
    void baseProductionBehaviour(BaseProductionBehaviour* building);
    // Shows the recipe unless the list is in its scripted move or it is shown.
    void product(const std::optional<ProductBehaviour::Info>& recipe);
    const std::optional<ProductBehaviour::Info>& product() const { return m_Product; }
    void SetProduct(const std::optional<ProductBehaviour::Info>& recipe);
    void RefreshProduct() { SetProduct(m_Product); }
    void RefreshRecipes();
    void RefreshSlots();
    void OnChange(bool speedUp, bool isAuto);
    // The building has a free slot; else the full text rises and false.
    bool hasEmptySlot();
    // The level suffices; else the level text rises and false.
    bool IsBlockByLevel();
    bool isPlacing() const { return m_Placing; }

    // --- the ingredient train --------------------------------------------------------
    bool CheckHandler() const;
    void BeginHandler(DragDropElementUIBehaviour& element);
    void DragHandler(DragDropElementUIBehaviour& element);
    bool EndHandler(DragDropElementUIBehaviour& element);
    void MoveHandler();
    // The start request and the recipe's flight into its slot.
    void PlaceBase(bool bought);
    void PlaceBaseCallback(std::uint64_t placement);
    // The ruby button's confirmed tap: buys what is missing and starts.
    void BuyMissing();

    // --- other buttons -------------------------------------------------------------------
    void OnUpgradeClick();
    void OnStorybookClick();
    void Hide();

    // --- read by the tutorial, the slots and tests --------------------------------------
    ProductionElementUIBehaviour2* firstSlot() const;
    DragDropElementUIBehaviour* GetElementByNumber(int j) const;
    const std::vector<std::string>& mainScrollRectNameIds() const { return m_MainScrollRectNameIds; }
    const std::vector<engine::Ref<DragDropElementUIBehaviour>>& itemsElements() const { return m_ItemsElements; }
    const std::vector<engine::Ref<ProductionElementUIBehaviour2>>& slotElements() const { return m_SlotElements; }
    int rubies() const { return m_Rubies; }
    bool hasLvl() const { return m_HasLvl; }
    bool isNotBlockByStorybook() const { return m_IsNotBlockByStorybook; }
    bool productDec() const { return m_ProductDec; }
    int emptySlot() const { return m_EmptySlot; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Placement {
        std::uint64_t id = 0;
        engine::Ref<BaseProductionBehaviour> building;
        std::string recipe;
        bool bought = false;
        bool sent = false;
        double deadline = 0;
    };

    void Unbind();
    void OnHide();
    void ChooseRecipe(BaseProductionBehaviour& building);
    void ShowFlyingText(const std::string& text, int fontSize);
    void ResetRubyButtons();
    void EndPlacement();
    void SetPlacing(bool placing);
    engine::RectTransform* SlotImageRect(int slot) const;

    engine::Ref<BaseProductionBehaviour> m_BaseProductionBehaviour;
    std::optional<ProductBehaviour::Info> m_Product;
    std::vector<std::string> m_MainScrollRectNameIds;
    std::vector<engine::Ref<DragDropElementUIBehaviour>> m_ItemsElements;
    std::vector<engine::Ref<ProductionElementUIBehaviour2>> m_SlotElements;
    bool m_HasLvl = false;
    bool m_IsNotBlockByStorybook = false;
    int m_Rubies = 0;
    bool m_ProductDec = false;
    bool m_Placing = false;
    std::optional<Placement> m_Placement;
    std::uint64_t m_LastPlacement = 0;
    int m_EmptySlot = -1;
    engine::Vector3 m_EmptySlotDefaultScale{1.0f, 1.0f, 1.0f};
    float m_TempOrthographicSize = 0.0f;
    engine::Ref<engine::RectTransform> m_ProductsPanel;
    engine::Vector2 m_ProductsPanelDefaultPosition{};
    engine::Vector2 m_AnimatedArrowPanelDefaultPosition{};
    engine::Ref<engine::Animation> m_ArrowAnimation;
    bool m_Wired = false;
    engine::Subscription m_OnChanged;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline ProductionUIBehaviour::State ProductionUIBehaviour::state;
