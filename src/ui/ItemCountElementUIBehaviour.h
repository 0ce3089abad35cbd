#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine

class RubyApproveBehaviour;
class TargetUIBehaviour;

// One item with an amount inside a window (a reward, a price, a pack's
// contents) and optionally a buy button. A tap on the icon closes the window
// and shows where the item is obtained; a long press opens the item tooltip.
// Adventure windows derive their elements from it.
class ItemCountElementUIBehaviour : public engine::Component {
public:
    ItemCountElementUIBehaviour() = default;

    // Fills the element; none hides its object.
    virtual void SetItem(const std::optional<MainManager::Item>& value);
    virtual const std::optional<MainManager::Item>& item() const { return m_Item; }
    // Wires the buttons; runs when the component starts.
    virtual void Initialize();
    virtual void Buy();

    // Keeps the pack and shows its resource item (none for no pack).
    void SetResourcePack(const std::optional<StoreManager::ResourcePack>& pack);
    const std::optional<StoreManager::ResourcePack>& resourcePack() const { return m_ResourcePack; }
    // The pack's name id, else the item's; empty without either.
    std::string nameId() const;
    // The start point of flying icons; none without an item.
    std::optional<HudUIBehaviour::Icon> icon() const;
    void ShowAppearAnimation();

    // The icon button's tap and the state graphic's hint.
    void OnItemClick();
    void OnHintShowHandler();

    // Set in the editor.
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<TargetUIBehaviour> itemTargetUIBehaviour;
    bool plusses = false;
    bool muteX = false;
    bool show = false;
    bool extendedRubiesIcons = false;
    bool split = false;
    bool canEmptyHint = false;
    bool dontShowDescription = false;
    bool merge = false;
    bool instant = false;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> itemBackground;
    engine::Ref<engine::Image> itemBackgroundNotButton;
    engine::Ref<engine::Image> searchIconImage;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> buyText;
    std::string countKey;
    std::vector<std::string> ignoreHintForNameIdList;
    engine::Ref<engine::Animation> appearAnimation;

    std::function<void()> OnBuy;
    std::function<void()> OnClick;
    std::function<void(ItemCountElementUIBehaviour&, const MainManager::Item&)> OnUpdateText;

    int rubies() const { return m_Rubies; }
    bool canShow() const { return m_CanShow; }
    bool isHint() const { return m_IsHint; }
    // The icon id the element shows for an item ("ruby_3", an adult animal...).
    std::string IconId(const MainManager::Item& value) const;
    // The amount as the element writes it.
    std::string AmountText(int amount) const;

    // Shared with the progress element: the placeholder first, then the
    // icon of the id, else the sprite of that id in `folder` ("Sanctuary"),
    // else, with `islandIcon`, "island_" + id; a missing icon leaves the
    // placeholder.
    static void LoadIcon(engine::Image* image, const std::string& id, const std::string& folder,
                         bool islandIcon = false);
    // The icon from a partition bundle over frames, onto an image still
    // showing the placeholder; a miss there is reported.
    static engine::Task<void> LoadIconFromPartition(engine::Ref<engine::Image> image, std::string id);
    // Whether a tap may point to where the item is obtained, by its id alone:
    // never for the wallet's currencies, and for a material only when some
    // map object produces it.
    static bool CanShowById(const std::string& id, bool current);
    // The element of a cell in a body built from data, added on first use:
    // its "Icon" picture over its "Count" text, with an optional
    // "Background". Parts already bound are kept.
    static ItemCountElementUIBehaviour* OfTemplateCell(engine::GameObject& cell);
    // Closes the window of the default queue, so that the tutorial's
    // guidance to where the item is obtained can be seen, and asks for it.
    static void ShowWhereToGet(const std::string& name_id);

protected:
    void Start() override;

    std::optional<MainManager::Item> m_Item;
    std::optional<StoreManager::ResourcePack> m_ResourcePack;
    int m_Rubies = 0;
    bool m_CanShow = false;
    bool m_IsHint = false;

private:
    std::vector<engine::Subscription> subscriptions_;
};

// Shared with the progress element, which prices its instant fill the same
// way: the folder's sources are compiled together in batches, so the helper
// is kept once here rather than in each source's anonymous namespace.
namespace ItemElementPrices {

// The amount of a price's first item; no price, or an empty one, is 0.
inline int FirstAmount(const std::optional<std::vector<MainManager::Item>>& price) {
    return price && !price->empty() ? price->front().amount() : 0;
}

}  // namespace ItemElementPrices
