/*
 * Shows one item with its amount, icon, name and price, and handles buying it, its tooltip and the
 * way to where it is obtained. SetItem is the centre: it stores the item, fills whichever parts
 * are bound, and works out the ruby price and the tap permission that Buy and OnItemClick use
 * later. SetResourcePack goes through it after storing the pack, whose name id then replaces the
 * item's for the name and the price. Icons come from loaded sprites first and otherwise arrive
 * through a coroutine. Initialize connects the buttons and the long press to these reactions.
 */
#include "src/ui/ItemCountElementUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/BankManager.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/services/TextUtil.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {

// Ids refused as a target for "where to get it", both in SetItem and in CanShowById.
bool IsWalletCurrency(const std::string& id) {
    return id == "coins" || id == "ruby" || id == "envelop";
}

}  // namespace

// --- shared with the progress element ---------------------------------------------------

void ItemCountElementUIBehaviour::LoadIcon(engine::Image* image, const std::string& id,
                                           const std::string& folder, bool islandIcon) {
    if (image == nullptr) {
        return;
    }
    // The placeholder also serves as a mark: LoadIconFromPartition writes its sprite only while
    // the image still shows it.
    image->SetSprite(MainManager::nullSprite());
    // Sources are tried in order, and each later one is asked only if no real sprite was found
    // before: built-in look, `folder`, then the island icon.
    MainManagerSprites::SpritePtr sprite = BuiltInLook::SceneIcon(id, true);
    if (!MainManager::IsRealSprite(sprite) && !folder.empty()) {
        sprite = MainManager::LoadSpriteBase(id, folder, true);
    }
    if (!MainManager::IsRealSprite(sprite) && islandIcon) {
        sprite = MainManager::LoadSpriteIcon("island_" + id, true);
    }
    if (MainManager::IsRealSprite(sprite)) {
        image->SetSprite(sprite);
    } else if (!id.empty()) {
        // Not among the bundles loaded: a partition brings it over frames,
        // or the content is told what it lacks.
        LoadIconFromPartition(engine::Ref<engine::Image>(image), id);
    }
}

// Image reference and id are taken by value because the coroutine outlives the call that started
// it; a reference to the caller's string could dangle after the wait.
engine::Task<void> ItemCountElementUIBehaviour::LoadIconFromPartition(engine::Ref<engine::Image> image,
                                                                       std::string id) {
    engine::Task<MainManagerSprites::SpritePtr> lookup =
        MainManagerSprites::LoadSpriteBaseAsync(id, "Icons", std::string(), true);
    const MainManagerSprites::SpritePtr sprite = co_await lookup;
    // A row bound to something else meanwhile shows what it was bound to.
    if (!image || image->sprite() != MainManager::nullSprite()) {
        co_return;
    }
    if (MainManager::IsRealSprite(sprite)) {
        image->SetSprite(sprite);
    } else if (image->gameObject().activeInHierarchy()) {
        // Only a placeholder the player sees is a miss: a window filled
        // while it warms up hidden asks for nothing.
        MissingContent::ReportPicture("Images/Icons/" + id);
    }
}

bool ItemCountElementUIBehaviour::CanShowById(const std::string& id, bool current) {
    if (IsWalletCurrency(id)) {
        return false;
    }
    // A prefix test: rfind from position 0 can match only at the start of the id.
    if (id.rfind("material", 0) == 0) {
        return MainManager::materials_objects.count(id) > 0;
    }
    // Other ids have no rule of their own and keep the caller's answer.
    return current;
}

// --- filling ----------------------------------------------------------------------

std::string ItemCountElementUIBehaviour::IconId(const MainManager::Item& value) const {
    std::string id = value.name_id;
    if (extendedRubiesIcons && id == "ruby") {
        // The index counts from 0 and the icon names from 1, so index 2 gives "ruby_3".
        id = "ruby_" + std::to_string(1 + BankManager::GetRubyCountClosestIndex(value.amount()));
    }
    // An id that already contains "adult" is left alone, so the suffix is not doubled.
    if (MainManager::GetNameType(id) == "animal" && id.find("adult") == std::string::npos) {
        id += "_adult";
    }
    if (id == "material_balloon_seller_point" || id == "material_postman_point") {
        // These two icons are named without the prefix: "material_postman_point" becomes
        // "postman_point".
        id = id.substr(std::string("material_").size());
    }
    return id;
}

// For 5 without a key the result is "+5" with `plusses`, which wins over `muteX`, then "5" with
// `muteX`, else "x5". With a key, the number is passed into the localised text, and an empty text
// falls back to the key itself.
std::string ItemCountElementUIBehaviour::AmountText(int amount) const {
    const std::string number = split ? MainManager::SplitBy3(amount) : std::to_string(amount);
    if (countKey.empty()) {
        if (plusses) {
            return "+" + number;
        }
        return muteX ? number : "x" + number;
    }
    const std::string text = LocalizationManager::GetText(countKey, number);
    return text.empty() ? countKey : text;
}

void ItemCountElementUIBehaviour::SetItem(const std::optional<MainManager::Item>& value) {
    // Cleared before the check, so a hidden element reports no item and Buy, the tap and the hint
    // find nothing to act on.
    m_Item.reset();
    if (!value) {
        gameObject().SetActive(false);
        return;
    }
    m_Item = value;
    const MainManager::Item& it = *m_Item;
    if (instant) {
        // Price per piece times amount: 3 rubies for 4 pieces gives 12. Buy charges this stored
        // sum, so it matches the price shown; an item without a price gives 0.
        m_Rubies = ItemElementPrices::FirstAmount(StoreManager::GetInstantPrice(it.name_id)) * it.amount();
    }

    LoadIcon(itemImage.Get(), IconId(it), "Sanctuary");

    if (engine::Text* text = countText.Get()) {
        TextUtil::SetText(text, AmountText(it.amount()));
        // Runs after the default amount is written, so the listener can replace it. Without a
        // count text it is not called.
        if (OnUpdateText) {
            OnUpdateText(*this, it);
        }
    }
    if (engine::Text* text = nameText.Get()) {
        TextUtil::SetText(text, LocalizationManager::GetTextByNameId(nameId()));
    }
    if (engine::Text* text = buyText.Get()) {
        const int price =
            instant ? m_Rubies
                    : ItemElementPrices::FirstAmount(StoreManager::GetCostPrice(nameId(), false, 0));
        TextUtil::SetText(text, std::to_string(price));
    }
    if (itemButton) {
        // The tap permission is worked out only for elements with an icon button; the others keep
        // the value they had.
        if (!show || IsWalletCurrency(it.name_id)) {
            m_CanShow = false;
        } else {
            // On the farm the way to an item leads over the farm itself.
            m_CanShow = MainManager::IsOnMainScene() ? (CameraManager::Singleton() != nullptr &&
                                                      CameraManager::Singleton()->cameraLocation ==
                                                          CameraManager::CameraLocation::Base) : true;
            if (m_CanShow) {
                // The id can only narrow the answer here: a material nobody on the map produces
                // turns it off.
                m_CanShow = CanShowById(it.name_id, m_CanShow);
            }
        }
        if (show) {
            if (engine::Image* background = itemBackground.Get()) {
                background->SetEnabled(m_CanShow);
            }
            // Read back from the image, so a missing button background counts as off. The plain
            // background is then on and the search icon off; otherwise the search icon goes with
            // the button background.
            const bool backgroundOn = itemBackground && itemBackground->enabled();
            if (engine::Image* other = itemBackgroundNotButton.Get()) {
                other->SetEnabled(!backgroundOn);
            }
            if (engine::Image* search = searchIconImage.Get()) {
                search->SetEnabled(backgroundOn);
            }
        }
    }
    // Brings back an object that an earlier call without an item had hidden.
    gameObject().SetActive(true);
}

void ItemCountElementUIBehaviour::SetResourcePack(const std::optional<StoreManager::ResourcePack>& pack) {
    // Stored before SetItem, which reads nameId() for the name and the price and would otherwise
    // use the previous pack.
    m_ResourcePack = pack;
    SetItem(pack ? std::optional<MainManager::Item>(pack->resource) : std::nullopt);
    if (engine::Text* text = countText.Get()) {
        text->gameObject().SetActive(true);
    }
}

std::string ItemCountElementUIBehaviour::nameId() const {
    if (m_ResourcePack) {
        return m_ResourcePack->name_id;
    }
    return m_Item ? m_Item->name_id : std::string();
}

// The start point is null when no item image is bound, while the item's id is still given.
std::optional<HudUIBehaviour::Icon> ItemCountElementUIBehaviour::icon() const {
    if (!m_Item) {
        return std::nullopt;
    }
    return HudUIBehaviour::Icon(m_Item->name_id, itemImage ? &itemImage->rectTransform() : nullptr);
}

void ItemCountElementUIBehaviour::ShowAppearAnimation() {
    if (engine::Animation* animation = appearAnimation.Get()) {
        // Stopping rewinds it; the clip then plays from its start.
        animation->Stop();
        animation->Play();
    }
}

// --- wiring and reactions ------------------------------------------------------------

void ItemCountElementUIBehaviour::Start() {
    Initialize();
}

// Adds subscriptions without clearing earlier ones, so it is meant to run once per element, and
// Start already does that. The callbacks hold a reference to the element and test it before use.
void ItemCountElementUIBehaviour::Initialize() {
    engine::Ref<ItemCountElementUIBehaviour> self(this);
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (self) {
                self->Buy();
            }
        });
    }
    if (engine::Button* button = buyButton.Get()) {
        subscriptions_.push_back(button->onClick().Subscribe([self] {
            if (self) {
                self->Buy();
            }
        }));
    }
    if (engine::Button* button = itemButton.Get()) {
        subscriptions_.push_back(button->onClick().Subscribe([self] {
            if (self) {
                self->OnItemClick();
            }
        }));
    }
    if (TargetUIBehaviour* state = itemTargetUIBehaviour.Get()) {
        state->OnHintShow = [self] {
            if (self) {
                self->OnHintShowHandler();
            }
        };
    }
}

void ItemCountElementUIBehaviour::ShowWhereToGet(const std::string& name_id) {
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Hide(0);
    }
    TutorialManager::ShowHelp(name_id);
}

void ItemCountElementUIBehaviour::OnItemClick() {
    // The first click after a hint only clears the flag, so a long press does not also close the
    // window and lead the player away.
    if (m_IsHint) {
        m_IsHint = false;
        return;
    }
    if (OnClick) {
        OnClick();
    }
    // The item is checked after OnClick, which may have changed or cleared it.
    if (m_CanShow && m_Item) {
        ItemCountElementUIBehaviour::ShowWhereToGet(m_Item->name_id);
    }
}

void ItemCountElementUIBehaviour::OnHintShowHandler() {
    // For an ignored id the flag stays unset, so the following click works as a normal tap.
    if (!m_Item || std::find(ignoreHintForNameIdList.begin(), ignoreHintForNameIdList.end(),
                             m_Item->name_id) != ignoreHintForNameIdList.end()) {
        return;
    }
    m_IsHint = true;
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    TargetUIBehaviour* state = itemTargetUIBehaviour.Get();
    if (hint != nullptr && state != nullptr) {
        hint->Activate(m_Item->name_id, &state->rectTransform(), canEmptyHint, dontShowDescription);
    }
}

// There are two ways to buy. Without `instant` the store handles the purchase and reports back
// through the callback, and this method closes nothing. With `instant` the rubies are taken here,
// the item is added at once, and the window is hidden whether or not the payment succeeded.
void ItemCountElementUIBehaviour::Buy() {
    if (!m_Item) {
        return;
    }
    if (!instant) {
        engine::Ref<ItemCountElementUIBehaviour> self(this);
        StoreManager::BuyBaseUI(
            nameId(), itemImage ? &itemImage->rectTransform() : nullptr,
            [self] {
                // The purchase may finish after the element is gone, so both the element and its
                // listener are tested.
                if (self && self->OnBuy) {
                    self->OnBuy();
                }
            },
            false);
        return;
    }
    if (ProfileManager::TryTakeItem("ruby", m_Rubies, false)) {
        // With `merge` no purchase request is sent from here, though rubies and item still change
        // locally.
        if (!merge) {
            WWWManager::Singleton().Buy({*m_Item});
            // Read straight after sending, before another request can replace the last id.
            ProfileManager::lastRubyRequestId = WWWRequestManager::lastRequestId;
        }
        ProfileManager::AddItem(*m_Item);
        if (OnBuy) {
            OnBuy();
        }
    } else {
        if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->bankUI) {
            ui->bankUI->Show("ruby");
        }
        // Set before the Hide below, so the flag is already in place when the window closes.
        MainManager::block_curtain_hide = true;
    }
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Hide(0);
    }
}

// A part is looked up only while its reference is empty, so repeated calls return the same element
// with its bindings intact. On a newly added element the name, price and button parts stay
// unbound, and SetItem passes over them.
ItemCountElementUIBehaviour* ItemCountElementUIBehaviour::OfTemplateCell(engine::GameObject& cell) {
    auto* element = cell.GetComponent<ItemCountElementUIBehaviour>();
    if (element == nullptr) {
        element = cell.AddComponent<ItemCountElementUIBehaviour>();
    }
    if (!element->itemImage) {
        element->itemImage = BaseWindowPrefabUIBehaviour::PartOf<engine::Image>(cell, "Icon");
    }
    if (!element->countText) {
        element->countText = BaseWindowPrefabUIBehaviour::PartOf<engine::Text>(cell, "Count");
    }
    if (!element->itemBackground) {
        element->itemBackground = BaseWindowPrefabUIBehaviour::PartOf<engine::Image>(cell, "Background");
    }
    return element;
}
