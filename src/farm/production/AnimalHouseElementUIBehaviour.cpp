/*
 * Drives one row of the animal house window, which stands for one slot: it shows the animal living
 * there, a button to the shop, or a lock cover with a level requirement or a ruby price.
 * Initialize() gives the row its number, creates missing widgets and connects the clicks;
 * UpdateValues() then works out the row's state from the house and the window's animal count. The
 * price found there is kept for OnRubyApproved(), which pays, upgrades the house and has the
 * window update its elements. Rows share the window's requireShown flag, so the order in which
 * they are updated matters.
 */
#include "src/farm/production/AnimalHouseElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AnimalHouseUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

// Skips SetActive when the state already matches, so repeated updates do not toggle objects
// needlessly; a null object is ignored.
void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

template <typename T>
void Show(const engine::Ref<T>& widget, bool shown) {
    if (T* part = widget.Get()) {
        Show(&part->gameObject(), shown);
    }
}

engine::GameObject* SizedPart(engine::GameObject& parent, const char* name, engine::Vector2 size) {
    engine::GameObject* object = parent.CreateChild(name);
    engine::RectTransform::Of(*object)->SetSizeDelta(size);
    return object;
}

}  // namespace

// Fills in only widgets that are not set yet, so calling it again adds no duplicates. The
// requirement text and ruby button are created as children of a cover made here, and so are hidden
// along with it.
void AnimalHouseElementUIBehaviour::MakeParts() {
    engine::GameObject& row = gameObject();
    if (!itemImage) {
        itemImage = SizedPart(row, "Item", {120.f, 120.f})->AddComponent<engine::Image>();
    }
    if (!button) {
        engine::GameObject* shop = SizedPart(row, "ShopButton", {120.f, 120.f});
        shop->AddComponent<engine::Image>();
        button = shop->AddComponent<engine::Button>();
    }
    if (!lockCover) {
        engine::GameObject* cover = SizedPart(row, "Lock", {140.f, 140.f});
        cover->AddComponent<engine::Image>();
        SizedPart(*cover, "LockIcon", {60.f, 60.f})->AddComponent<engine::Image>();
        lockCover = cover;
        if (!requireText) {
            requireText = SizedPart(*cover, "Require", {140.f, 60.f})->AddComponent<engine::Text>();
        }
        if (!rubyApproveBehaviour) {
            engine::GameObject* ruby = SizedPart(*cover, "RubyButton", {120.f, 50.f});
            ruby->AddComponent<engine::Image>();
            auto* rubyButton = ruby->AddComponent<engine::Button>();
            rubyApproveBehaviour = ruby->AddComponent<RubyApproveBehaviour>();
            // Set here because Initialize() on the approval component runs after the parts are
            // made.
            rubyApproveBehaviour->button = rubyButton;
            if (!priceText) {
                priceText = SizedPart(*ruby, "Price", {80.f, 40.f})->AddComponent<engine::Text>();
            }
        }
    }
}

// Prefers the window registered with the UI manager and falls back to one above this row in the
// hierarchy. Callers must handle null.
AnimalHouseUIBehaviour* AnimalHouseElementUIBehaviour::animalHouseUI() const {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->animalHouseUI.Get() : nullptr;
    if (window != nullptr) {
        if (auto* feature = window->gameObject().GetComponent<AnimalHouseUIBehaviour>()) {
            return feature;
        }
    }
    return gameObject().GetComponentInParent<AnimalHouseUIBehaviour>();
}

void AnimalHouseElementUIBehaviour::Initialize(int number) {
    m_Number = number;
    // Comes before the subscriptions and the material capture below, which skip any widget that
    // does not exist yet.
    MakeParts();
    const engine::Ref<AnimalHouseElementUIBehaviour> self(this);
    if (engine::Button* shop = button.Get()) {
        m_ButtonClick = shop->onClick().Subscribe([self] {
            if (AnimalHouseElementUIBehaviour* row = self.Get()) {
                row->OnShopClick();
            }
        });
    }
    if (RubyApproveBehaviour* ruby = rubyApproveBehaviour.Get()) {
        ruby->Initialize([self] {
            if (AnimalHouseElementUIBehaviour* row = self.Get()) {
                row->OnRubyApproved();
            }
        });
    }
    // The confirmation starts over each time the window opens again.
    if (AnimalHouseUIBehaviour* window = animalHouseUI(); window != nullptr && window->baseUI) {
        m_WindowHide = window->baseUI->HideAction.Subscribe([self] {
            AnimalHouseElementUIBehaviour* row = self.Get();
            if (row != nullptr && row->rubyApproveBehaviour) {
                row->rubyApproveBehaviour->ResetState();
            }
        });
    }
    // The two lists are filled in step, so index i in both means the same graphic. A null entry
    // marks a graphic without its own material, and SetGrey() hands that null back when grey is
    // turned off.
    m_Graphics.clear();
    m_OwnMaterials.clear();
    if (engine::GameObject* cover = lockCover.Get()) {
        for (engine::Graphic* graphic : cover->GetComponentsInChildren<engine::Graphic>(true)) {
            m_Graphics.emplace_back(graphic);
            m_OwnMaterials.push_back(graphic->hasOwnMaterial() ? graphic->material() : nullptr);
        }
    }
}

void AnimalHouseElementUIBehaviour::SetGrey(bool value) {
    grey = value;
    UIManager* ui = UIManager::Singleton();
    const std::shared_ptr<const engine::Material> greyMaterial = ui != nullptr ? ui->grayscaleMaterial : nullptr;
    for (std::size_t i = 0; i < m_Graphics.size(); ++i) {
        if (engine::Graphic* graphic = m_Graphics[i].Get()) {
            graphic->SetMaterial(value ? greyMaterial : m_OwnMaterials[i]);
        }
    }
}

// Without a window or a bound house, the row keeps what it last showed.
void AnimalHouseElementUIBehaviour::UpdateValues() {
    AnimalHouseUIBehaviour* window = animalHouseUI();
    const AnimalHouseBehaviour* house = window != nullptr ? window->animalHouseBehaviour.Get() : nullptr;
    if (window == nullptr || house == nullptr) {
        return;
    }
    const AnimalHouseBehaviour::Info& info = house->info();
    const int k = m_Number;
    const int slots = house->slots();
    const int maxSlots = info.slots.maxSlots();
    const int level = ProfileManager::level();
    const int animals = window->animalsCount;

    requiredLevel = info.RequiredLevel(k);
    // With 3 slots, a maximum of 9 and 2 animals, rows 0 and 1 show animals, row 2 the shop
    // button, row 3 is next to buy and row 4 onwards is locked. Once slots reach the maximum, no
    // row is next.
    const bool open = k < slots && k < maxSlots;
    const bool next = k == slots && k < maxSlots;
    kind = open ? Kind::Open : next ? Kind::Next : Kind::Locked;

    if (k < animals) {
        if (engine::Image* image = itemImage.Get()) {
            image->SetSprite(MainManagerSprites::LoadSpriteIcon(window->animalsNameId, true));
        }
    }
    bool requirement = false;
    // The flag belongs to the window, so only the first row updated with too high a requirement
    // shows the text. Rows therefore have to be updated in ascending order for the nearest
    // requirement to appear. This method only raises the flag.
    if (!window->requireShown && level < requiredLevel) {
        if (engine::Text* text = requireText.Get()) {
            text->SetText(
                LocalizationManager::GetText("RARE_ANIMAL_BUILDING_WINDOW_NODE_BLOCK_BY_LEVEL_TEXT", requiredLevel));
        }
        window->requireShown = true;
        requirement = true;
    }
    buyable = next && level >= requiredLevel;
    // Cleared on every update, so a row that is no longer buyable cannot be paid for at an old
    // price.
    m_Price.reset();
    if (buyable) {
        // The cast is needed because the accessor may add the component and so is not const. Only
        // the first item of the step is used as the price, which matches the single ruby item the
        // house record stores per slot.
        const auto price = const_cast<AnimalHouseBehaviour*>(house)->upgradableBehaviour().upgradeItems();
        if (price && !price->empty()) {
            m_Price = price->front();
            if (engine::Text* text = priceText.Get()) {
                text->SetText(std::to_string(m_Price->amount()));
            }
        } else {
            // A missing or empty price step withdraws the offer, so the ruby button stays hidden.
            buyable = false;
        }
    }
    if (engine::Button* shop = button.Get()) {
        shop->SetInteractable(open && k >= animals);
    }
    Show(button, open && k >= animals);
    Show(itemImage, open && k < animals);
    Show(requireText, requirement);
    if (RubyApproveBehaviour* ruby = rubyApproveBehaviour.Get()) {
        Show(&ruby->gameObject(), buyable);
    }
    Show(lockCover.Get(), !open);
    // Greys only rows beyond the next one whose level is not reached. The next row keeps its
    // normal materials even when the level is too low, and so does a locked row whose level is
    // already met.
    SetGrey(kind == Kind::Locked && level < requiredLevel);
}

void AnimalHouseElementUIBehaviour::OnShopClick() {
    AnimalHouseUIBehaviour* window = animalHouseUI();
    if (window == nullptr) {
        return;
    }
    // The search target is set before the shop is shown, so it is in place when the shop opens.
    ShopUIBehaviour::search_name_id = window->animalsNameId;
    ShopUIBehaviour::search_arrow = true;
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->shopUI) {
        ui->Show(ui->shopUI->gameObject().name());
    }
    // Raised before Hide(), so the flag is already set while this window closes.
    MainManager::block_curtain_hide = true;
    if (window->baseUI) {
        window->baseUI->Hide();
    }
}

// Does nothing unless the last update left a price, meaning the row was buyable then.
void AnimalHouseElementUIBehaviour::OnRubyApproved() {
    AnimalHouseUIBehaviour* window = animalHouseUI();
    AnimalHouseBehaviour* house = window != nullptr ? window->animalHouseBehaviour.Get() : nullptr;
    if (house == nullptr || !m_Price) {
        return;
    }
    // Payment comes first because MakeUpgrade() takes no price itself. The window then updates its
    // elements, since the purchase opens this slot and makes the following one next.
    if (ProfileManager::TryTakeItem(*m_Price, false)) {
        house->MakeUpgrade();
        window->UpdateElements();
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->bankUI) {
        // When the item could not be taken, the bank opens for the currency of the price and this
        // window closes; the house stays unchanged.
        ui->bankUI->Show(m_Price->name_id);
    }
    MainManager::block_curtain_hide = true;
    if (window->baseUI) {
        window->baseUI->Hide();
    }
}
