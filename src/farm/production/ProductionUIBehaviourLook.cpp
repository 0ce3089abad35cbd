// The production window's built-in body: the recipe panel on top (the
// title, the recipe list, the shown recipe with its time and ingredients,
// the buy-missing button), the building left free in the middle where the
// train is dropped, and the queue slots below.
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour2.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Color;
using engine::Vector2;

using ProductionHelpers::AddImage;
using ProductionHelpers::kGreen;
using ProductionHelpers::kInk;
using ProductionHelpers::kPaper;
using ProductionHelpers::kParchment;
using ProductionHelpers::kRuby;
using ProductionHelpers::kTitleInk;

constexpr Color kLock{0.42f, 0.36f, 0.30f, 0.85f};
constexpr Color kSlot{0.86f, 0.74f, 0.52f, 1.0f};
constexpr Color kArrow{0.95f, 0.62f, 0.10f, 1.0f};
constexpr Color kFlagYellow{0.98f, 0.82f, 0.15f, 1.0f};
constexpr Color kFlagViolet{0.60f, 0.35f, 0.80f, 1.0f};
constexpr Color kFlagBlue{0.25f, 0.50f, 0.90f, 1.0f};

constexpr float kRecipeWidth = 160.0f;
constexpr int kRecipesInView = 5;
constexpr float kIngredientSpacing = 150.0f;
constexpr float kSlotSpacing = 160.0f;

engine::Image* AddPanel(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::Image* panel = AddImage(parent, name, position, size, kParchment, true);
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/window_background", ".png")) {
        panel->SetSprite(sprite);
        panel->SetType(engine::Image::Type::Sliced);
        panel->SetColor({1, 1, 1, 1});
    }
    return panel;
}

// A ruby button: the two-tap confirmation on a button with its price and a ruby.
RubyApproveBehaviour* AddRubyButton(engine::GameObject& parent, const std::string& name, Vector2 position,
                                    Vector2 size, engine::Ref<engine::Text>& price, engine::Button** buttonOut) {
    engine::Image* image = AddImage(parent, name, position, size, kGreen, true);
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/button_green", ".png")) {
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Sliced);
        image->SetColor({1, 1, 1, 1});
    }
    engine::GameObject& object = image->gameObject();
    auto* button = object.AddComponent<engine::Button>();
    auto* approve = object.AddComponent<RubyApproveBehaviour>();
    approve->button = button;
    price = BuiltInLook::AddText(object, "Price", {-size.y * 0.3f, 0.0f}, {size.x - size.y, size.y}, 32,
                                 {1, 1, 1, 1});
    BuiltInLook::SetIcon(
        AddImage(object, "RubyIcon", {size.x * 0.5f - size.y * 0.45f, 0.0f}, {size.y * 0.5f, size.y * 0.5f}, kRuby),
        "hud_ruby");
    if (buttonOut != nullptr) {
        *buttonOut = button;
    }
    return approve;
}

}  // namespace

void ProductionUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();

    // --- the recipe panel ---------------------------------------------------------------------
    engine::GameObject& top = AddPanel(parent, "RecipePanel", {0.0f, 300.0f}, {1560.0f, 440.0f})->gameObject();
    titleText = BuiltInLook::AddText(top, "Title", {0.0f, 180.0f}, {900.0f, 70.0f}, 56, kTitleInk);
    engine::GameObject* flags = top.CreateChild("Flags");
    BuiltInLook::Place(*flags, {-640.0f, 180.0f}, {200.0f, 60.0f});
    flagYellow = &AddImage(*flags, "FlagYellow", {-60.0f, 0.0f}, {44.0f, 44.0f}, kFlagYellow)->gameObject();
    flagViolet = &AddImage(*flags, "FlagViolet", {0.0f, 0.0f}, {44.0f, 44.0f}, kFlagViolet)->gameObject();
    flagBlue = &AddImage(*flags, "FlagBlue", {60.0f, 0.0f}, {44.0f, 44.0f}, kFlagBlue)->gameObject();

    // The recipe list: five in view, the middle one is the shown recipe.
    engine::Image* listImage =
        AddImage(top, "Recipes", {-330.0f, 55.0f}, {kRecipeWidth * kRecipesInView, 170.0f}, kPaper, true);
    engine::GameObject& listObject = listImage->gameObject();
    AddImage(listObject, "Selection", {0.0f, 0.0f}, {kRecipeWidth, 170.0f}, {1.0f, 0.86f, 0.42f, 1.0f});
    engine::GameObject* content = listObject.CreateChild("Content");
    BuiltInLook::Place(*content, {0.0f, 0.0f}, {kRecipeWidth * kRecipesInView, 170.0f});
    auto* list = listObject.AddComponent<ScrollRectUIBehaviour>();
    list->fill = ScrollRectUIBehaviour::Fill::Horizontal;
    list->elementsCount = {kRecipesInView, 1};
    list->contentRectTransform = engine::RectTransform::Of(*content);
    list->scrollRectTransform = engine::RectTransform::Of(listObject);
    // The selection point is the middle of the view, on whole pitches.
    list->start = kRecipeWidth * 2.5f;
    list->correctBySize = true;
    list->sensitivity = {1.0f, 0.0f};
    list->snap = ScrollRectUIBehaviour::Snap::Distance;
    list->snapTime = 0.2f;
    list->moveTime = 0.3f;
    list->inertia = 0.1f;
    // A flick snaps once it has slowed below a recipe a second. Without a
    // floor the list would coast on for ever, and the ingredients, which wait
    // for the list to rest, would no longer answer a drag.
    list->snapVelocity = kRecipeWidth;
    list->elasticityTime = 0.2f;
    const engine::Ref<ProductionUIBehaviour> self(this);
    list->elementPrefab = [self](engine::GameObject& holder) {
        engine::GameObject* root = holder.CreateChild("Recipe");
        BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, {kRecipeWidth, 170.0f});
        // Transparent, to take the taps.
        auto* background = root->AddComponent<engine::Image>();
        background->SetColor({1, 1, 1, 0});
        auto* element = root->AddComponent<ProductionElementUIBehaviour>();
        element->window = self;
        element->button = root->AddComponent<engine::Button>();
        element->itemImage = AddImage(*root, "Icon", {0.0f, 10.0f}, {120.0f, 120.0f}, {1, 1, 1, 1});
        element->countText = BuiltInLook::AddText(*root, "Count", {40.0f, -55.0f}, {90.0f, 40.0f}, 30, kInk);
        engine::Image* lock = AddImage(*root, "Lock", {45.0f, 45.0f}, {44.0f, 50.0f}, kLock);
        element->lockMark = &lock->gameObject();
        return root;
    };
    mainScrollRect = list;

    // The shown recipe: name, time or why it is locked, how many are held.
    nameText = BuiltInLook::AddText(top, "Name", {-330.0f, -75.0f}, {700.0f, 56.0f}, 44, kTitleInk);
    clockImage = AddImage(top, "Clock", {-560.0f, -135.0f}, {44.0f, 44.0f}, kInk);
    BuiltInLook::SetIcon(clockImage.Get(), "ui_clock");
    descDefaultText = BuiltInLook::AddText(top, "Time", {-330.0f, -135.0f}, {400.0f, 50.0f}, 38, kInk);
    descLockedText = BuiltInLook::AddText(top, "Locked", {-330.0f, -135.0f}, {760.0f, 50.0f}, 34, kRuby);
    ownText = BuiltInLook::AddText(top, "Own", {-330.0f, -185.0f}, {600.0f, 40.0f}, 30, kInk);
    engine::Image* storybook = AddImage(top, "StorybookButton", {-560.0f, -135.0f}, {60.0f, 60.0f}, kFlagViolet, true);
    gotoStorybookButton = storybook->gameObject().AddComponent<engine::Button>();
    storybook->gameObject().SetActive(false);

    // The ingredients: a train of item widgets, each on its home slot.
    engine::GameObject* products = top.CreateChild("Products");
    BuiltInLook::Place(*products, {400.0f, 40.0f}, {kIngredientSpacing * kIngredients, 200.0f});
    for (int j = 0; j < kIngredients; ++j) {
        engine::GameObject* home = products->CreateChild("Ingredient" + std::to_string(j));
        BuiltInLook::Place(*home, {(static_cast<float>(j) - 1.0f) * kIngredientSpacing, 0.0f}, {130.0f, 180.0f});
        engine::GameObject* elementObject = home->CreateChild("Element");
        BuiltInLook::Place(*elementObject, {0.0f, 0.0f}, {130.0f, 180.0f});
        // The area the finger picks the element up by.
        auto* grip = elementObject->AddComponent<engine::Image>();
        grip->SetColor({1, 1, 1, 0});
        auto* drag = elementObject->AddComponent<DragDropElementUIBehaviour>();
        drag->offset = 70.0f;
        drag->time = 0.08f;
        auto* widget = elementObject->AddComponent<ItemProgressElementUIBehaviour>();
        widget->itemBackground = AddImage(*elementObject, "Background", {0.0f, 20.0f}, {124.0f, 124.0f}, kPaper);
        widget->itemImage = AddImage(*elementObject, "Icon", {0.0f, 20.0f}, {110.0f, 110.0f}, {1, 1, 1, 1});
        widget->countText = BuiltInLook::AddText(*elementObject, "Count", {0.0f, -65.0f}, {150.0f, 44.0f}, 32, kInk);
        engine::Image* mark = AddImage(*elementObject, "Mark", {50.0f, 70.0f}, {32.0f, 32.0f}, kGreen);
        widget->markGameObject = &mark->gameObject();
        drag->itemProgressElementUIBehaviour = widget;
    }
    engine::GameObject* arrowPanel = top.CreateChild("ArrowPanel");
    BuiltInLook::Place(*arrowPanel, {400.0f, -140.0f}, {120.0f, 90.0f});
    animatedArrowPanel = engine::RectTransform::Of(*arrowPanel);
    engine::Image* pointer = AddImage(*arrowPanel, "Arrow", {0.0f, 0.0f}, {60.0f, 80.0f}, kArrow);
    pointer->gameObject().AddComponent<engine::Animation>();
    arrow = &pointer->gameObject();

    // What is missing, for rubies.
    engine::GameObject* missing = top.CreateChild("Missing");
    BuiltInLook::Place(*missing, {400.0f, -150.0f}, {460.0f, 100.0f});
    missingPanel = missing;
    missingText = BuiltInLook::AddText(*missing, "Text", {-110.0f, 0.0f}, {240.0f, 80.0f}, 30, kInk);
    rubyApproveBehaviour = AddRubyButton(*missing, "BuyButton", {120.0f, 0.0f}, {200.0f, 80.0f}, buyText, nullptr);
    missing->SetActive(false);

    // The upgrade window's button, with the airship.
    engine::GameObject* upgrade = top.CreateChild("UpgradePanel");
    BuiltInLook::Place(*upgrade, {640.0f, 180.0f}, {160.0f, 60.0f});
    upgradePanel = upgrade;
    engine::Image* upgradeImage = AddImage(*upgrade, "UpgradeButton", {0.0f, 0.0f}, {150.0f, 56.0f}, kFlagBlue, true);
    upgradeButton = upgradeImage->gameObject().AddComponent<engine::Button>();
    BuiltInLook::AddText(upgradeImage->gameObject(), "Caption", {0.0f, 0.0f}, {140.0f, 50.0f}, 30, {1, 1, 1, 1})
        ->SetText("+");

    // --- where the train is dropped: the building, left free, and the queue below it --------
    // A player carries the ingredients onto the queue as often as onto the
    // building; the free slot grows while the train is over this area.
    engine::GameObject* drop = parent.CreateChild("DropArea");
    BuiltInLook::Place(*drop, {0.0f, -230.0f}, {900.0f, 620.0f});
    dropArea = engine::RectTransform::Of(*drop);
    // The placed recipe's icon starts from the building's place.
    engine::GameObject* start = parent.CreateChild("PlaceStartArea");
    BuiltInLook::Place(*start, {0.0f, -60.0f}, {640.0f, 300.0f});
    placeStartArea = engine::RectTransform::Of(*start);

    // --- the queue slots ------------------------------------------------------------------------------
    engine::GameObject& bottom = AddPanel(parent, "SlotsPanel", {0.0f, -390.0f}, {900.0f, 260.0f})->gameObject();
    // The ingredients are dragged down over the queue: it is drawn under them.
    std::size_t recipeIndex = 0;
    for (const engine::GameObject* child : parent.children()) {
        if (child == &top) break;
        ++recipeIndex;
    }
    bottom.SetSiblingIndex(recipeIndex);
    for (int n = 0; n < kSlots; ++n) {
        engine::GameObject* slotObject = bottom.CreateChild("Slot" + std::to_string(n));
        BuiltInLook::Place(*slotObject, {(static_cast<float>(n) - 2.0f) * kSlotSpacing, 20.0f}, {140.0f, 150.0f});
        auto* slot = slotObject->AddComponent<ProductionElementUIBehaviour2>();
        engine::Image* back = AddImage(*slotObject, "Background", {0.0f, 0.0f}, {140.0f, 150.0f}, kSlot, true);
        slot->slotButton = back->gameObject().AddComponent<engine::Button>();
        slot->itemImage = AddImage(*slotObject, "Icon", {0.0f, 10.0f}, {110.0f, 110.0f}, {1, 1, 1, 1});
        slot->countText = BuiltInLook::AddText(*slotObject, "Count", {40.0f, -55.0f}, {80.0f, 36.0f}, 28, kInk);
        slot->timerText = BuiltInLook::AddText(*slotObject, "Timer", {0.0f, 55.0f}, {140.0f, 36.0f}, 28, kInk);
        engine::Image* lock = AddImage(*slotObject, "Lock", {0.0f, 10.0f}, {70.0f, 80.0f}, kLock);
        slot->lockMark = &lock->gameObject();
        engine::Image* ready = AddImage(*slotObject, "Ready", {50.0f, 55.0f}, {34.0f, 34.0f}, kGreen);
        slot->readyMark = &ready->gameObject();
        engine::GameObject* producing = slotObject->CreateChild("Producing");
        BuiltInLook::Place(*producing, {0.0f, 0.0f}, {140.0f, 150.0f});
        slot->particleAnimation = producing;
        slot->readyAnimation = slotObject->AddComponent<engine::Animation>();
        engine::Button* rubyButton = nullptr;
        slot->rubyApproveBehaviour =
            AddRubyButton(*slotObject, "RubyButton", {0.0f, -100.0f}, {140.0f, 50.0f}, slot->buttonText, &rubyButton);
        slot->m_Button = rubyButton;
    }
    window.UpdateVisuals();
}
