/*
 * Shows one upgrade as a card and sells it. upgradeData stores the record it is given and fills
 * the icons, texts and price line from it; a null record hides the card. A click on the buy button
 * reaches Upgrade, which takes the price from the player's profile, reports the result through
 * OnBuy or OnFailedBuy, and redraws the card as bought. Create builds the body in code and
 * connects the button last, once the parts exist.
 */
#include "src/farm/production/ProductionUpgradeElementUIBehaviour.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using engine::Vector2;

// Default stream formatting drops trailing zeros, so 10.0 is written as "10" and 12.5 as "12.5";
// std::to_string would give "10.000000".
std::string GeneralText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void SetIcon(engine::Image* image, const std::string& name_id) {
    if (image != nullptr) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(name_id, false));
    }
}

// Anchors and pivot all sit at the centre, so `at` is the offset of the part's middle from the
// parent's middle, and `size` is its full width and height.
engine::GameObject* Part(engine::GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    engine::GameObject* made = parent.CreateChild(name);
    engine::RectTransform& rect = *engine::RectTransform::Of(*made);
    rect.SetAnchorMin(Vector2{0.5f, 0.5f});
    rect.SetAnchorMax(Vector2{0.5f, 0.5f});
    rect.SetPivot(Vector2{0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return made;
}

engine::Text* TextPart(engine::GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    engine::Text* text = Part(parent, name, at, size)->AddComponent<engine::Text>();
    text->SetFontSize(18);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

}  // namespace

// Missing paints the owned count red whatever the numbers are; Full compares them and paints the
// whole line, so 3/5 is red while 5/5 is lime.
std::string ProductionUpgradeElementUIBehaviour::PriceLine(int owned, int need, ColorFill fill, int delimiterLength) {
    const std::string have = std::to_string(owned);
    const std::string want = std::to_string(need);
    const std::string plain = have + "/" + want;
    // The length is measured on the text without colour tags, which the player does not see. With
    // a limit of 8, "3/12" has 4 characters and stays on one line, while "1234/5678" has 9 and
    // breaks after the slash.
    const std::string lineBreak = static_cast<int>(plain.size()) > delimiterLength ? "\n" : "";
    switch (fill) {
        case ColorFill::Missing:
            return "<color=red>" + have + "</color>/" + lineBreak + want;
        case ColorFill::Full:
            return std::string("<color=") + (need > owned ? "red" : "lime") + ">" + have + "/" + lineBreak + want +
                   "</color>";
        case ColorFill::None:
            break;
    }
    return have + "/" + lineBreak + want;
}

void ProductionUpgradeElementUIBehaviour::upgradeData(const BaseProductionBehaviour::UpgradeInfoItem* value) {
    if (value != nullptr) {
        const BaseProductionBehaviour::UpgradeInfoItem& item = *value;
        // An upgrade with its own picture is a bonus, shown with a plus. One without a picture, or
        // without static info, is shown as a time cut with a minus, and "-0%" stands in when there
        // is no value to read.
        if (item.staticInfo && !item.staticInfo->upgradeImage.empty()) {
            if (engine::Text* text = effectText.Get()) {
                text->SetText("+" + GeneralText(item.staticInfo->upgradeValue) + "%");
            }
            SetIcon(effectImage.Get(), item.staticInfo->upgradeImage);
            SetIcon(itemImage.Get(), "outmap_orders_board");
        } else {
            if (engine::Text* text = effectText.Get()) {
                text->SetText("-" + GeneralText(item.staticInfo ? item.staticInfo->upgradeValue : 0.0) + "%");
            }
            SetIcon(effectImage.Get(), "production_upgrade_time");
            // productionSname is read here, so the owner has to set it before passing the record
            // in.
            SetIcon(itemImage.Get(), WWWManager::GetNameId_Client(productionSname));
        }
        if (engine::Text* text = itemText.Get(); text != nullptr && item.staticInfo) {
            text->SetText(LocalizationManager::GetText(item.staticInfo->localeDescription));
        }
        // An upgrade without a cost counts as needing 0 and owning 0, which gives the line "0/0".
        const int need = item.cost ? item.cost->amount() : 0;
        const int owned = item.cost ? ProfileManager::ItemCount(item.cost->name_id) : 0;
        if (engine::Text* text = buyText.Get()) {
            text->SetText(PriceLine(owned, need, colorFill, textDelimiterLength));
        }
        if (item.cost) {
            SetIcon(priceImage.Get(), item.cost->name_id);
        }
        // The buy button and the done mark share one place on the card, so exactly one of them is
        // switched on.
        if (engine::Button* button = buyButton.Get()) {
            button->gameObject().SetActive(!item.isUpgraded);
        }
        if (engine::GameObject* done = doneMark.Get()) {
            done->SetActive(item.isUpgraded);
        }
        // The card keeps its own copy, so the caller's record may go away after the call.
        // UpdateUpgradeButton below reads this copy and must therefore run after it is stored.
        m_UpgradeData = item;
    } else {
        m_UpgradeData.reset();
    }
    gameObject().SetActive(value != nullptr);
    UpdateUpgradeButton();
}

void ProductionUpgradeElementUIBehaviour::UpdateUpgradeButton() {
    TargetUIBehaviour* target = buyTarget.Get();
    if (target == nullptr) {
        return;
    }
    // The button's target is marked as selected when the player holds the price; a record without
    // a cost leaves it normal.
    const bool held = m_UpgradeData && m_UpgradeData->cost && ProfileManager::HasItem(*m_UpgradeData->cost);
    target->SetState(held ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
}

void ProductionUpgradeElementUIBehaviour::OnEnable() {
    // OnEnable can run more than once. The connection test keeps one click from buying twice, and
    // the button test covers the time before Create has assigned it.
    if (m_BuyClick.IsConnected() || !buyButton) {
        return;
    }
    // The handler holds a Ref instead of a bare `this`, so a click that comes after the card is
    // destroyed finds null and does nothing.
    const engine::Ref<ProductionUpgradeElementUIBehaviour> self(this);
    m_BuyClick = buyButton->onClick().Subscribe([self] {
        if (ProductionUpgradeElementUIBehaviour* element = self.Get()) {
            element->Upgrade();
        }
    });
}

void ProductionUpgradeElementUIBehaviour::Upgrade() {
    if (!m_UpgradeData || m_UpgradeData->isUpgraded) {
        return;
    }
    // Works on a copy, because the callbacks below run the owner's code, which may hand this card
    // another record meanwhile.
    const BaseProductionBehaviour::UpgradeInfoItem item = *m_UpgradeData;
    const std::string price = item.cost ? item.cost->name_id : std::string();
    // A missing cost counts as paid. Otherwise the items are taken here, before OnBuy, so the
    // listener must not charge for them again.
    const bool paid = !item.cost || ProfileManager::TryTakeItem(item.cost->name_id, item.cost->amount(), false);
    if (!paid) {
        if (OnFailedBuy) {
            OnFailedBuy(price);
        }
        return;
    }
    if (OnBuy) {
        OnBuy(item.type);
    }
    // Feeding the changed copy back through upgradeData swaps the button for the done mark and
    // makes a second Upgrade call return at its first test.
    BaseProductionBehaviour::UpgradeInfoItem shown = item;
    shown.isUpgraded = true;
    upgradeData(&shown);
}

ProductionUpgradeElementUIBehaviour* ProductionUpgradeElementUIBehaviour::Create(engine::GameObject& parent, float x) {
    engine::GameObject* body = Part(parent, "UpgradeElement", Vector2{x, 0}, Vector2{200, 260});
    body->AddComponent<engine::Image>()->SetColor(engine::Color{0.95f, 0.9f, 0.8f, 1.f});
    auto* element = body->AddComponent<ProductionUpgradeElementUIBehaviour>();
    element->itemImage = Part(*body, "Item", Vector2{-40, 80}, Vector2{64, 64})->AddComponent<engine::Image>();
    element->effectImage = Part(*body, "Effect", Vector2{40, 80}, Vector2{48, 48})->AddComponent<engine::Image>();
    element->effectText = TextPart(*body, "EffectText", Vector2{40, 40}, Vector2{90, 28});
    element->itemText = TextPart(*body, "Description", Vector2{0, 0}, Vector2{190, 48});
    element->priceImage = Part(*body, "PriceIcon", Vector2{-60, -60}, Vector2{36, 36})->AddComponent<engine::Image>();
    element->buyText = TextPart(*body, "Price", Vector2{20, -60}, Vector2{120, 48});
    engine::GameObject* buy = Part(*body, "Buy", Vector2{0, -105}, Vector2{150, 40});
    buy->AddComponent<engine::Image>()->SetColor(engine::Color{0.3f, 0.65f, 0.25f, 1.f});
    element->buyButton = buy->AddComponent<engine::Button>();
    TextPart(*buy, "Label", Vector2{0, 0}, Vector2{150, 40})
        ->SetText(LocalizationManager::GetText("PRODUCTION_UPGRADE_BUTTON"));
    engine::GameObject* done = Part(*body, "Done", Vector2{0, -105}, Vector2{40, 40});
    done->AddComponent<engine::Image>()->SetColor(engine::Color{0.2f, 0.7f, 0.2f, 1.f});
    done->SetActive(false);
    element->doneMark = done;
    // The button has been assigned only now, so an enable that ran inside AddComponent had nothing
    // to connect to. The call is harmless if the click is already connected.
    element->OnEnable();
    return element;
}
