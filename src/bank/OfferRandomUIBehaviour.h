#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/bank/BankManager.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The random offer: once a run of the game the farm may greet the player
// with one discounted target offer or one target pack of the bank, picked at
// random, in one of the layouts the game settings give. The window has one
// fixed set of parts; a layout moves, sizes, re-skins, hides and re-colours
// them. Its buy button sells the offer through the bank.
class OfferRandomUIBehaviour : public engine::Component,
                               public IBankElement,
                               public BaseUIBehaviour::IPreInitialize,
                               public BaseUIBehaviour::IInitialize {
public:
    // --- layout records ---------------------------------------------------------
    // Placement and picture of one part.
    struct UIElementConfig {
        engine::Vector2 size{};  // (0, 0): keep the part's size
        engine::Vector2 pos{};
        std::string imageName;  // empty: keep the part's picture
        bool isHiddenImage = false;
        bool haveAnchors = false;
        engine::Vector2 anchorMin{};
        engine::Vector2 anchorMax{};

        UIElementConfig() = default;
        explicit UIElementConfig(const engine::JSONNode& node) { UpdateParams(node); }
        // A missing node resets the placement: size and position (0, 0), no
        // picture, anchors off.
        void UpdateParams(const engine::JSONNode& node);
        // Moves the rectangle (nothing without one); with an image, shows it
        // unless hidden and gives it the named window background when found.
        void Apply(engine::RectTransform* rect, engine::Image* image) const;
    };

    // The placement of a text and of an image that belongs to it.
    struct UITextElementConfig : UIElementConfig {
        engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color strokeColor{1.0f, 1.0f, 1.0f, 1.0f};
        int fontSize = 0;    // 0: keep the text's size
        int strokeSize = 0;  // 0: no outline

        UITextElementConfig() = default;
        explicit UITextElementConfig(const engine::JSONNode& node) { UpdateParams(node); }
        void UpdateParams(const engine::JSONNode& node);
        void Apply(engine::Text* text, engine::Image* image) const;
    };

    // One layout of the whole window. Records a layout object lacks are
    // built with the defaults; the discount's four exist only with
    // "discount", the big offer's only with "offer_big".
    struct WindowConfig {
        bool isInited = false;
        std::optional<UIElementConfig> backgroundImage;
        std::optional<UITextElementConfig> titleText;
        std::optional<UITextElementConfig> descriptionText;
        std::optional<UIElementConfig> buyButton;
        std::optional<UITextElementConfig> buyButtonText;  // read, not applied
        std::optional<UIElementConfig> closeButton;
        std::optional<UIElementConfig> titlePanel;
        bool isBackgroundOverTitle = false;
        std::optional<UIElementConfig> discountMask;
        std::optional<UIElementConfig> discountPanel;
        std::optional<UIElementConfig> discountImage;
        std::optional<UITextElementConfig> discountText;
        // Slot placements by number of items.
        std::map<int, std::vector<UIElementConfig>> elementsPack;
        std::map<int, std::vector<UIElementConfig>> elementsOffer;
        std::optional<UITextElementConfig> elementCountText;
        std::optional<UIElementConfig> elementBackgroundImage;
        bool isOfferBigConfigInited = false;
        std::optional<UIElementConfig> backgroundImageForOfferBig;
        std::optional<UIElementConfig> plusImageForOfferBig;
        std::optional<UIElementConfig> discountMaskForOfferBig;
        std::optional<UITextElementConfig> elementCountTextForOfferBig;
        std::optional<UITextElementConfig> elementCountTextForOfferBigFirstElement;

        WindowConfig() = default;
        // A missing node leaves the layout uninitialised, every record absent.
        explicit WindowConfig(const engine::JSONNode& node);
    };

    // --- class-level ------------------------------------------------------------
    // Reads the layouts and the start packs of the game settings, then
    // decides on the registry's window.
    static void InitConfig(const engine::JSONNode& config);
    // Decides whether and what to show; starts the wait for the moment.
    static void CheckShowWindow();
    static void ResetStaticParams();
    // The random offer has been decided for this run (shown, skipped or
    // given up); the start-up pop-ups after it wait for this.
    static bool isWindowChecked();
    static const std::optional<std::vector<WindowConfig>>& windowConfigList() { return state.windowConfigList; }
    static const std::vector<std::string>& startPackIdList() { return state.startPackIdList; }
    // The registry's window, or null.
    static OfferRandomUIBehaviour* Current();

    // Rubies first, then coins, then the other items by name, one name's
    // stacks by count downwards: negative puts a first. A strict order, so
    // the window's row is the same whatever order the server sent.
    static int Sort(const MainManager::Item& a, const MainManager::Item& b);
    static void SortItems(std::vector<MainManager::Item>& items);
    // The window's scale: 0.95 for a big offer on a canvas at most 900 high.
    static float WindowScale(bool big, float canvasHeight);
    // The offers the pick draws from, in order: visible target offers with a
    // discount, then visible target packs but sold-out limited ones still
    // resting at `now`.
    static std::vector<BankManager::Target> Candidates(double now);

    // The daily bonus collected while the window waits puts it off this long.
    static constexpr double kDailyBonusDelay = 0.8;
    static constexpr float kBigScale = 0.95f;
    static constexpr float kBigScaleMaxCanvasHeight = 900.0f;

    // --- the window -----------------------------------------------------------------
    // The routine (on the farm's root object, so it runs while the window is
    // off) that waits for the farm's free moment, then Set.
    static engine::Routine StartShowWindow(BankManager::Target target, WindowConfig layout);
    // Fills, lays out and shows the window; stores the time it was shown.
    // False when the layout has no slots for the offer's number of items:
    // nothing shown, nothing stored.
    bool Set(const BankManager::Target& target, const WindowConfig& layout);
    void Hide(bool delayed);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    std::string GetOfferId() override { return offerData ? offerData->storeId : std::string(); }
    std::string storeId() { return GetOfferId(); }
    void OnPurchaseSuccess() override;
    bool IsVisible() override;

    // Whether the last Set laid the window out as a big offer.
    bool isBig() const { return m_IsBig; }

    // The parts the layouts move.
    engine::Ref<engine::Text> titleText, descriptionText, discountText;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::RectTransform> titlePanel;
    engine::Ref<engine::Image> titleImage;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> elementsPanel;
    engine::Ref<engine::Image> discountMaskImage;
    engine::Ref<engine::RectTransform> discountContentPanel;
    engine::Ref<engine::Image> discountImage, discountBackground;
    engine::Ref<engine::Image> plusImage;             // may be absent
    engine::Ref<engine::RectTransform> windowPanel;  // may be absent

    engine::Ref<BaseUIBehaviour> m_BaseUI;
    engine::Ref<engine::Text> m_ButtonText;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    std::optional<BankManager::Target> offerData;

private:
    // The window's built-in parts, when the scene brings none.
    void BuildLook(BaseUIBehaviour& window);
    // Step 7 of Set: the layout's records on the parts. False without slot
    // placements for `count` items.
    bool ApplyLayout(const WindowConfig& layout, bool big, bool isPack, std::size_t count);

    struct State {
        std::optional<std::vector<WindowConfig>> windowConfigList;
        bool isWindowChecked = false;
        std::vector<std::string> startPackIdList;
        // A wait for the moment runs: a second decision is not begun.
        bool isWaiting = false;
        // Bumped by each reset: a wait begun before it ends without a word.
        int generation = 0;
    };
    static State state;

    bool m_IsBig = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
