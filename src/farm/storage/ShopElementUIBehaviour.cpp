/*
 * Fills one pooled shop card from a name id and passes its pointer events on to the grid and the
 * window. The grid assigns a number, OnVirtualNumberSet turns it into an id of the window's list,
 * and the full_name_id setter recomputes the whole card from that id: texts, lock, limit, price
 * and visibility. The lock and limit found there decide whether the blocker takes the pointer,
 * which the window later reads as permission to buy. Drag events go to the grid first and then
 * through DragAction to the window, which may answer by calling Buy.
 */
#include "src/farm/storage/ShopElementUIBehaviour.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/LimitsManager.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace {

void Shown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void Shown(engine::Component* part, bool shown) {
    if (part != nullptr) {
        part->gameObject().SetActive(shown);
    }
}

void SetX(engine::GameObject* object, float x) {
    if (object == nullptr) {
        return;
    }
    engine::RectTransform* rect = engine::RectTransform::Of(*object);
    engine::Vector2 at = rect->anchoredPosition();
    at.x = x;
    rect->SetAnchoredPosition(at);
}

}  // namespace

void ShopElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    const engine::Ref<ShopElementUIBehaviour> self(this);
    if (RubyApproveBehaviour* ruby = rubyApproveBehaviour.Get()) {
        // The callbacks hold the card through a Ref and check it when they run, so one that fires
        // after the card is gone does nothing.
        ruby->Initialize(
            [self] {
                if (ShopElementUIBehaviour* card = self.Get()) {
                    card->Buy();
                }
            },
            {}, {});
    }
    if (engine::GameObject* cost = costGameObject.Get()) {
        // Found parts are kept, so running Initialize again does not search the children a second
        // time.
        if (!m_PriceElement) {
            m_PriceElement = cost->GetComponentInChildren<ItemCountElementUIBehaviour>(true);
        }
        if (!m_TokenPriceElement) {
            m_TokenPriceElement = cost->GetComponentInChildren<ItemProgressElementUIBehaviour>(true);
        }
    }
    if (!m_RaycastBlockerUIBehaviour) {
        m_RaycastBlockerUIBehaviour = gameObject().GetComponentInChildren<RaycastBlockerUIBehaviour>(true);
    }
    if (ItemCountElementUIBehaviour* price = m_PriceElement.Get()) {
        // The price element calls back whenever it updates its text, so the card's own alignment
        // and width are put back after each update.
        price->OnUpdateText = [self](ItemCountElementUIBehaviour& element, const MainManager::Item& item) {
            if (ShopElementUIBehaviour* card = self.Get()) {
                card->ChangePositionOfTextByUpdatePriceItem(element, item);
            }
        };
    }
}

void ShopElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const ShopUIBehaviour* shop = window.Get();
    // An index outside the window's current list leaves the card with its former content. The
    // lower bound matters as well, since a negative number would turn into a huge index in the
    // cast below.
    if (shop == nullptr || m_RealNumber < 0 || m_RealNumber >= static_cast<int>(shop->mainScrollRectNameIds.size())) {
        return;
    }
    full_name_id(shop->mainScrollRectNameIds[static_cast<std::size_t>(m_RealNumber)]);
    if (RubyApproveBehaviour* ruby = rubyApproveBehaviour.Get()) {
        ruby->ResetState();
    }
}

void ShopElementUIBehaviour::ChangePositionOfTextByUpdatePriceItem(ItemCountElementUIBehaviour& itemElement,
                                                                   const MainManager::Item& /*item*/) {
    if (engine::Text* count = itemElement.countText.Get()) {
        count->SetAlignment(engine::TextAnchor::MiddleLeft);
        if (auto* outline = count->gameObject().GetComponent<engine::Outline>()) {
            outline->SetEnabled(false);
        }
        engine::RectTransform* rect = engine::RectTransform::Of(count->gameObject());
        rect->SetAnchoredPosition({18.0f, -4.0f});
    }
    // Only the width is fixed, at 80; the height stays as the element has it.
    engine::RectTransform* rect = engine::RectTransform::Of(itemElement.gameObject());
    rect->SetSizeDelta({80.0f, rect->sizeDelta().y});
}

// Fills everything the card shows, and must set every part on each call, because a pooled card
// still carries the texts, colours and visibility of the thing it showed before.
void ShopElementUIBehaviour::full_name_id(const std::string& value) {
    m_FullNameId = value;
    name_type = MainManager::GetNameType(value);
    const bool field = value == "field";
    const bool crop = name_type == "agro";
    const bool animal = name_type == "animal";
    const bool rareAnimal = name_type == "rareanimal";
    const bool production = name_type == "production";
    // For an animal, the name, level and limit are looked up by the id NameId returns, while the
    // icon and the price use the full id.
    const std::string n = animal ? BaseAnimalBehaviour::NameId(value) : value;

    // Layout.
    if (engine::Text* count = countText.Get()) {
        count->SetAlignment(crop ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter);
    }
    if (engine::RectTransform* panel = countPanel.Get()) {
        panel->SetAnchoredPosition(crop ? engine::Vector2{0.0f, -50.0f} : engine::Vector2{160.0f, 10.0f});
    }
    SetX(costGameObject.Get(), crop ? 70.0f : 0.0f);

    // Without an icon of its own the picture shows as a plain tile, still dimmed with the card; an
    // icon of a partition bundle arrives once that bundle has loaded.
    m_Icon.Load(itemImage.Get(), value);
    if (engine::Text* name = nameText.Get()) {
        name->SetText(LocalizationManager::GetTextByNameId(n));
    }

    const int level = StoreManager::GetLevel(n);
    // A profile level of 0 counts as 1, so a thing of level 1 is not locked for such a player.
    const int playerLevel = std::max(ProfileManager::level(), 1);
    m_Locked = playerLevel < level;
    m_RequireKey.clear();
    std::string require;
    if (m_Locked) {
        m_RequireKey = "SHOP_WINDOW_NODE_BLOCK_BY_LEVEL_TEXT";
        require = LocalizationManager::GetText(m_RequireKey, level);
    }
    const int limit = LimitsManager::GetLimit(n);
    const bool limited = limit != LimitsManager::NO_LIMIT;
    int owned = 0;
    int maxLimit = limit;
    m_AtLimit = false;
    std::string countLine;
    if (limited) {
        maxLimit = LimitsManager::GetMaxLimit(n);
        owned = LimitsManager::Exists(n, true);
        countLine = std::to_string(owned) + "/" + std::to_string(limit);
        // A limit of 0 also counts as reached: 0 owned is not less than 0. The rare animals' texts
        // below tell that case apart.
        m_AtLimit = owned >= limit;
    }
    if (engine::Image* picture = itemImage.Get()) {
        // A card at its limit or locked by level is dimmed to 100/255, about 0.39 opacity.
        picture->SetColor({1.0f, 1.0f, 1.0f, m_AtLimit || m_Locked ? 100.0f / 255.0f : 1.0f});
    }
    if (m_Locked && production && owned != limit) {
        // The level reason takes precedence: limit texts are chosen only for an unlocked card, so
        // a card that is both locked and full keeps the level text set above.
        countLine.clear();
    } else if (!m_Locked && m_AtLimit) {
        if (rareAnimal) {
            // A limit of 0 chooses the text about buying the building, any other reached limit the
            // text about being blocked. Both are filled with the name of the animal's house.
            m_RequireKey = limit != 0 ? "SHOP_WINDOW_NODE_RARE_ANIMAL_BLOCK_TEXT"
                                      : "SHOP_WINDOW_NODE_RARE_ANIMAL_BUY_BUILDING_TEXT";
            require = LocalizationManager::GetText(
                m_RequireKey, LocalizationManager::GetTextByNameId(MainManager::GetAnimalHouseNameId(n)));
        } else if (field) {
            m_RequireKey = "SHOP_WINDOW_NODE_PLOT_BLOCK_TEXT";
            require = LocalizationManager::GetText(m_RequireKey);
        } else {
            // The two texts tell a final limit from one that is below its maximum: 3 of 3 with a
            // maximum of 3 takes the first, 3 of 3 with a maximum of 5 the second.
            m_RequireKey = limit == maxLimit ? "SHOP_WINDOW_NODE_BLOCK_MAX_LIMIT_TEXT"
                                             : "SHOP_WINDOW_NODE_BLOCK_MAX_LVL_LIMIT_TEXT";
            require = LocalizationManager::GetText(m_RequireKey, std::string());
        }
    }
    if (engine::Text* text = requireText.Get()) {
        text->SetText(require);
    }

    const auto price = StoreManager::GetCostPrice(value, false, 0);
    std::optional<MainManager::Item> first;
    // A price can be present but empty. Then both price elements are cleared, yet the cost area
    // may still show, because its visibility tests only whether there is a price.
    if (price && !price->empty()) {
        first = price->front();
    }
    const bool token = first && first->name_id == "pet_token";
    if (ItemProgressElementUIBehaviour* tokens = m_TokenPriceElement.Get()) {
        // Exactly one of the two elements can receive the item and the other is cleared, so a
        // recycled card does not show an old price beside the new one. Only the first item of the
        // price is shown.
        tokens->SetItem(token ? first : std::nullopt);
    }
    if (ItemCountElementUIBehaviour* coins = m_PriceElement.Get()) {
        coins->SetItem(token ? std::nullopt : first);
    }

    if (crop) {
        if (const auto plant = StoreManager::plants_info.find(n); plant != StoreManager::plants_info.end()) {
            // The multiplied time is rounded down to whole seconds: 90 with a multiplier of 0.75
            // gives 67.5 and shows as 67.
            const double seconds = std::floor(plant->second.time * MapObjectsManager::GetTimeMultiplier(n));
            if (engine::Text* time = timeText.Get()) {
                time->SetText(MainManagerFormatters::SecondsAuto2MaxNoLeadingZeroes(seconds));
            }
        }
        // A crop shows how many the player has in stock, replacing any owned/limit line built
        // above.
        countLine = std::to_string(ProfileManager::ItemCount(n));
    }
    if (engine::Text* count = countText.Get()) {
        count->SetText(countLine);
    }

    // During a tutorial no card is open, even one that is neither locked nor full. The window
    // handles the main tutorial's purchase separately.
    const bool open = !m_AtLimit && !m_Locked && !TutorialManager::m_IsTutorial();
    if (RaycastBlockerUIBehaviour* blocker = m_RaycastBlockerUIBehaviour.Get()) {
        blocker->SetRaycastTarget(open);
    }

    // A production building shows its count only when it is unlocked and exactly full, such as
    // 2/2; at 1/2 the count stays hidden. Other things show it whenever they are unlocked and have
    // a nonzero limit, and crops whenever they are unlocked.
    const bool countShown = production ? !m_Locked && owned == limit
                                       : !m_Locked && ((limited && limit != 0) || crop);
    Shown(countPanel.Get(), countShown);
    Shown(requireText.Get(), m_AtLimit || m_Locked);
    Shown(costGameObject.Get(), !m_AtLimit && !m_Locked && price.has_value());
    if (RubyApproveBehaviour* ruby = rubyApproveBehaviour.Get()) {
        ruby->gameObject().SetActive(false);
    }
    Shown(timePanel.Get(), crop);
    Shown(siloImage.Get(), crop);
}

// Hands the purchase to StoreManager with the picture's rectangle as the start, or null without a
// picture. The callback holds the window and not the card, and skips a window that is already
// hiding, as after a drag out, where the window is hidden before this is called.
void ShopElementUIBehaviour::Buy() {
    ShopUIBehaviour* shop = window.Get();
    engine::Ref<BaseUIBehaviour> base = shop != nullptr ? shop->baseUI : engine::Ref<BaseUIBehaviour>();
    engine::RectTransform* start = nullptr;
    if (engine::Image* picture = itemImage.Get()) {
        start = engine::RectTransform::Of(picture->gameObject());
    }
    StoreManager::BuyBaseUI(m_FullNameId, start,
                            [base] {
                                if (BaseUIBehaviour* w = base.Get(); w != nullptr && !w->isHiding()) {
                                    w->Hide();
                                }
                            },
                            false);
}

bool ShopElementUIBehaviour::isRaycastTarget() const {
    const RaycastBlockerUIBehaviour* blocker = m_RaycastBlockerUIBehaviour.Get();
    // A card without a blocker counts as closed to buying.
    return blocker != nullptr && blocker->raycastTarget();
}

engine::Button* ShopElementUIBehaviour::m_Button() const {
    const RubyApproveBehaviour* ruby = rubyApproveBehaviour.Get();
    return ruby != nullptr ? ruby->button.Get() : nullptr;
}

void ShopElementUIBehaviour::OnBeginDrag(const engine::PointerEventData& data) {
    if (ScrollRectUIBehaviour* grid = scrollRectUI()) {
        // The grid handles the event first, so the start position and the cleared flag set below
        // override whatever it stored itself.
        grid->OnBeginDrag(data);
        // Every drag of a card is decided afresh from where it began, also
        // when the grid keeps out of it (during a tutorial it does not drag):
        // an earlier drag's decision must not decide this one.
        grid->dragStartPosition = data.position;
        grid->isDragActionInvoked = false;
    }
}

void ShopElementUIBehaviour::OnEndDrag(const engine::PointerEventData& data) {
    if (ScrollRectUIBehaviour* grid = scrollRectUI()) {
        grid->OnEndDrag(data);
    }
}

void ShopElementUIBehaviour::OnInitializePotentialDrag(const engine::PointerEventData& data) {
    if (ScrollRectUIBehaviour* grid = scrollRectUI()) {
        grid->OnInitializePotentialDrag(data);
    }
}

void ShopElementUIBehaviour::OnDrag(const engine::PointerEventData& data) {
    if (ScrollRectUIBehaviour* grid = scrollRectUI()) {
        // Set before the grid's OnDrag, so the grid can already see in this event that the drag
        // came from a card.
        grid->isDragFromElement = true;
        grid->OnDrag(data);
    }
    // Emitted after the grid has handled the event, so a decision the window makes here reaches
    // the grid with the next drag event. It is emitted even when there is no grid.
    DragAction.Emit(data, *this);
}
