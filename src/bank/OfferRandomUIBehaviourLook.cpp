// The random offer window's built-in parts: what the layouts of the game
// settings move, size and re-skin. Each part stands where a layout without
// its record would leave it; the layouts of the default world place them all.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankLook.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace offer_random_look {

constexpr engine::Vector2 kPanelSize{1100.0f, 720.0f};
constexpr int kSlotCount = 4;
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kOutlineInk{0.25f, 0.12f, 0.05f, 1.0f};

// A text a layout can give an outline to: the outline is there, off.
engine::Text* OutlinedText(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size, int fontSize, engine::Color colour) {
    engine::Text* text = BuiltInLook::AddText(parent, name, position, size, fontSize, colour);
    engine::Outline* outline = text->gameObject().AddComponent<engine::Outline>();
    outline->SetEffectColor(kOutlineInk);
    outline->SetEffectDistance({3.0f, -3.0f});
    outline->SetEnabled(false);
    return text;
}

}  // namespace offer_random_look

void OfferRandomUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    using namespace offer_random_look;
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();

    engine::GameObject* panel = parent.CreateChild("WindowPanel");
    windowPanel = BuiltInLook::Place(*panel, {0.0f, 0.0f}, kPanelSize);
    engine::Image* background = BuiltInLook::Image(*panel, "Background", {0.0f, 0.0f}, kPanelSize, kWhite, true);
    BuiltInLook::Stretch(background->gameObject());
    backgroundImage = background;

    engine::Image* ribbon = BuiltInLook::Image(*panel, "TitlePanel", {0.0f, 330.0f}, {760.0f, 130.0f}, kWhite);
    titleImage = ribbon;
    titlePanel = engine::RectTransform::Of(ribbon->gameObject());
    titleText = OutlinedText(ribbon->gameObject(), "Title", {0.0f, 6.0f}, {640.0f, 84.0f}, 56, kWhite);

    descriptionText = OutlinedText(*panel, "Description", {0.0f, 200.0f}, {940.0f, 80.0f}, 34, BuiltInLook::kInk);

    engine::GameObject* elements = panel->CreateChild("Elements");
    elementsPanel = BuiltInLook::Place(*elements, {0.0f, -10.0f}, {1000.0f, 300.0f});
    plusImage = BuiltInLook::Image(*elements, "Plus", {-175.0f, 0.0f}, {80.0f, 80.0f}, kWhite);
    plusImage->gameObject().SetActive(false);
    for (int k = 0; k < kSlotCount; ++k) {
        engine::GameObject* cell = elements->CreateChild("Item" + std::to_string(k + 1));
        BuiltInLook::Place(*cell, {-360.0f + 240.0f * static_cast<float>(k), 0.0f}, {220.0f, 250.0f});
        auto* slot = cell->AddComponent<ItemCountElementUIBehaviour>();
        // The card fills its slot, so a layout's slot size sizes the card.
        slot->itemBackground = BuiltInLook::Image(*cell, "Background", {0.0f, 0.0f}, {220.0f, 250.0f}, kWhite);
        BuiltInLook::Stretch(slot->itemBackground->gameObject());
        slot->itemImage = BuiltInLook::Image(*cell, "Icon", {0.0f, 22.0f}, {160.0f, 160.0f}, kWhite);
        slot->countText = OutlinedText(*cell, "Count", {0.0f, -88.0f}, {210.0f, 62.0f}, 44, BuiltInLook::kInk);
        cell->SetActive(false);
    }

    engine::Button* buy = BuiltInLook::LabelledButton(*panel, "BuyButton", {0.0f, -280.0f}, {380.0f, 110.0f},
                                                      BankLook::kGreen, &m_ButtonText, 48);
    button = buy;

    // The badge: its picture when the layout gives one, else a plain ribbon.
    engine::Image* mask = BuiltInLook::Image(*panel, "DiscountMask", {450.0f, 290.0f}, {210.0f, 130.0f}, kWhite);
    // Shown once a layout places it.
    mask->SetEnabled(false);
    discountMaskImage = mask;
    engine::GameObject* content = mask->gameObject().CreateChild("DiscountContent");
    discountContentPanel = BuiltInLook::Place(*content, {0.0f, 0.0f}, {210.0f, 130.0f});
    discountBackground = BuiltInLook::Image(*content, "DiscountBackground", {0.0f, 0.0f}, {200.0f, 110.0f},
                                            BankLook::kBadge);
    discountImage = BuiltInLook::Image(*content, "DiscountImage", {0.0f, 0.0f}, {210.0f, 130.0f}, kWhite);
    discountImage->gameObject().SetActive(false);
    discountText = OutlinedText(mask->gameObject(), "DiscountText", {0.0f, 0.0f}, {180.0f, 80.0f}, 46, kWhite);

    BuiltInLook::CornerClose(window, *panel, kPanelSize, 30.0f);
    window.UpdateVisuals();
}
