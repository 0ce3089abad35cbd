/*
 * Builds the crafting window once, hidden, and then redraws it from the building it is opened on.
 * Set stores the building, subscribes to its changes and the backpack's, collects finished goods
 * and calls Refresh, which rebuilds recipes_ and fills the prebuilt rows and the slots. Between
 * those events Update redraws only the slots, so the countdown, bar and price move each frame
 * while the rows stand still. Clicks lead to StartRecipe, SpeedUp or a slot's Press, and these ask
 * the building to act instead of changing its queue here. Close drops both subscriptions and the
 * building, and the public actions do nothing until the next Set.
 */
#include "src/adventure/windows/AdventureUIProduction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/objects/AdventureMapObjectProduct.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/windows/AdventureWindowLook.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {
namespace production_look {

constexpr engine::Vector2 kPanelSize{1120.f, 650.f};
constexpr engine::Color kTitle{0.80f, 0.86f, 0.95f, 1.f};
constexpr engine::Color kRow{0.20f, 0.26f, 0.36f, 1.f};
constexpr engine::Color kRowLocked{0.18f, 0.19f, 0.22f, 1.f};
constexpr engine::Color kText{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kHeld{0.62f, 0.92f, 0.58f, 1.f};
constexpr engine::Color kMissing{1.f, 0.55f, 0.50f, 1.f};
constexpr engine::Color kSpeedUp{0.72f, 0.24f, 0.52f, 1.f};
constexpr engine::Color kSlot{0.24f, 0.30f, 0.40f, 1.f};
constexpr engine::Color kSlotReady{0.30f, 0.46f, 0.30f, 1.f};
constexpr engine::Color kBarBack{0.08f, 0.10f, 0.14f, 1.f};
constexpr engine::Color kBar{0.98f, 0.76f, 0.26f, 1.f};
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

// The two columns share the panel's width without touching: rows centred at -215 and 650 wide end
// at 110, while slots centred at 335 and 400 wide begin at 135. Widening either size means moving
// a centre as well.
constexpr float kRecipesX = -215.f;
constexpr engine::Vector2 kRowSize{650.f, 76.f};
constexpr float kFirstRowY = 180.f;
constexpr float kRowStep = 84.f;
constexpr float kSlotsX = 335.f;
constexpr engine::Vector2 kSlotSize{400.f, 136.f};
constexpr float kFirstSlotY = 150.f;
constexpr float kSlotStep = 146.f;
// Caps only the need icons drawn in a row. RecipeView::needs still holds the full list, so
// missing() and the start button judge needs beyond the second too.
constexpr int kNeedsShown = 2;

}  // namespace production_look

std::string ProductionText(const char* key, const std::vector<AdventureLocalizationManager::Arg>& values = {}) {
    return AdventureLocalizationManager::GetLocalization(key, values);
}

// Hides the whole image object when the name is empty or no sprite is found, so that a plain white
// square is not left in its place. A later call with a sprite that exists shows it again.
void ShowProductionIcon(engine::Image* image, const std::string& name) {
    if (image == nullptr) {
        return;
    }
    auto sprite = name.empty() ? nullptr : AdventureBundleManager::GetIcon(name, "icon");
    image->SetSprite(sprite);
    image->SetColor(production_look::kWhite);
    image->gameObject().SetActive(sprite != nullptr);
}

}  // namespace

// --- the slot element ---------------------------------------------------------------------------------------

void AdventureUIProductionSlotElement::Set(const AdventureMapObjectProduct* product, bool first, double leftTime,
                                           int price, bool canSpeedUp) {
    // A null product and a product without a recipe are treated alike: both give the Empty look,
    // an empty recipeId_ and no icon. The later uses of recipe rely on this null check.
    const AdventureProductionRecipe::Ptr recipe = product ? product->productionRecipe() : nullptr;
    recipeId_ = recipe ? recipe->id : std::string();
    price_ = price;
    if (recipe == nullptr) {
        look_ = Look::Empty;
        status_ = ProductionText("ADVENTURE_PRODUCTION_EMPTY");
    } else if (product->isProduced()) {
        // Tested before `first`, so a finished product at the head of the queue reads as ready to
        // take, not as still being made.
        look_ = Look::Ready;
        status_ = ProductionText("ADVENTURE_PRODUCTION_READY");
    } else if (first) {
        look_ = Look::Making;
        status_ = AdventureUIProduction::FormatTime(leftTime);
    } else {
        look_ = Look::Waiting;
        status_ = ProductionText("ADVENTURE_PRODUCTION_WAITING");
    }
    // The price and the speed-up flag are handed to each slot, but the button appears only on the
    // one being made. PressSpeedUp reads this same flag, so a press on another slot's button does
    // nothing.
    speedUpShown_ = look_ == Look::Making && canSpeedUp;
    ShowProductionIcon(icon_.Get(), recipe ? recipe->spriteName : std::string());
    BuiltInLook::SetText(nameText_.Get(), recipe ? ProductionText(recipe->id.c_str()) : std::string());
    BuiltInLook::SetText(statusText_.Get(), status_);
    const bool making = look_ == Look::Making;
    BuiltInLook::SetShown(barBack_.Get(), making);
    // The time check keeps a recipe of zero duration out of the division below.
    if (engine::Image* bar = bar_.Get(); bar != nullptr && making && recipe->time > 0) {
        // The fill is the share already done: a 120 second recipe with 30 seconds left gives (120
        // - 30) / 120 = 0.75. The clamp holds the bar between empty and full if the time left
        // falls outside the recipe's own duration.
        const double done = (recipe->time - leftTime) / static_cast<double>(recipe->time);
        bar->SetFillAmount(static_cast<float>(std::clamp(done, 0.0, 1.0)));
    }
    BuiltInLook::SetShown(speedUpButton_.Get(), speedUpShown_);
    BuiltInLook::SetText(speedUpText_.Get(), ProductionText("ADVENTURE_PRODUCTION_SPEEDUP") + "  " + std::to_string(price) + "    ");
    if (speedUpShown_) {
        ShowProductionIcon(rubyIcon_.Get(), "ruby");
    }
    if (auto* face = gameObject().GetComponent<engine::Image>()) {
        face->SetColor(look_ == Look::Ready ? production_look::kSlotReady : production_look::kSlot);
    }
}

// Acts on the look stored by the last Set, so only a slot drawn as Ready passes. TryCollect gets
// -1 and not this slot's index; the result returned is the building's own answer.
bool AdventureUIProductionSlotElement::Press() {
    AdventureUIProduction* window = window_.Get();
    if (window == nullptr || look_ != Look::Ready) {
        return false;
    }
    AdventureObjectProduction* building = window->building();
    return building != nullptr && building->TryCollect(-1);
}

// speedUpShown_ can be a frame old, which is why the window's SpeedUp checks the building again
// before it takes rubies.
bool AdventureUIProductionSlotElement::PressSpeedUp() {
    AdventureUIProduction* window = window_.Get();
    return window != nullptr && speedUpShown_ && window->SpeedUp();
}

// --- the window -----------------------------------------------------------------------------------------------

bool AdventureUIProduction::RecipeView::missing() const {
    return std::any_of(needs.begin(), needs.end(), [](const NeedView& n) { return n.have < n.need; });
}

// The seconds are rounded up before the comparison, so 3599.5 counts as 3600 and already takes the
// hours format.
std::string AdventureUIProduction::FormatTime(double seconds) {
    // Hours only once there are any: a minute's run reads "1:00".
    return std::ceil(seconds) >= 3600 ? MainManagerFormatters::SecondsToTimeLapseHMS(seconds)
                                      : MainManagerFormatters::SecondsToTimeLapseMS(seconds);
}

// Makes the fixed parts: the panel, the headers, the message line and kMaxRecipeRows recipe rows.
// Slots are left to BuildSlots, because their number is known only once a building is set.
AdventureUIProduction* AdventureUIProduction::Create(engine::GameObject& parent) {
    engine::GameObject* root = parent.CreateChild(kObjectName);
    BuiltInLook::Stretch(*root);
    auto* window = root->AddComponent<AdventureUIProduction>();
    engine::GameObject* panel = AdventureWindowLook::AddCurtainAndPanel(*root, production_look::kPanelSize);
    window->panel_ = panel;
    window->headerText_ = BuiltInLook::AddText(*panel, "Header", {0.f, 283.f}, {700.f, 60.f}, 46, AdventureWindowLook::kHeader);
    BuiltInLook::SetText(BuiltInLook::AddText(*panel, "RecipesTitle", {production_look::kRecipesX, 238.f}, {500.f, 40.f}, 30, production_look::kTitle),
                         ProductionText("ADVENTURE_PRODUCTION_RECIPES"));
    BuiltInLook::SetText(BuiltInLook::AddText(*panel, "SlotsTitle", {production_look::kSlotsX, 238.f}, {380.f, 40.f}, 30, production_look::kTitle),
                         ProductionText("ADVENTURE_PRODUCTION_SLOTS"));
    window->messageText_ = BuiltInLook::AddText(*panel, "Message", {0.f, -292.f}, {900.f, 44.f}, 30, production_look::kMissing);
    // The click handlers capture this Ref and test it before use, so a click that arrives after
    // the window is destroyed does nothing.
    const engine::Ref<AdventureUIProduction> self(window);
    // Row i sits at 180 - 84 * i, so the sixth is at -240 and its lower edge at -278, still inside
    // the panel's half height of 325. Raising kMaxRecipeRows needs this sum done again.
    for (int index = 0; index < kMaxRecipeRows; ++index) {
        RecipeRowUI row;
        engine::Image* face = BuiltInLook::Image(*panel, "Recipe" + std::to_string(index),
                                                 {production_look::kRecipesX, production_look::kFirstRowY - production_look::kRowStep * static_cast<float>(index)},
                                                 production_look::kRowSize, production_look::kRow);
        engine::GameObject& at = face->gameObject();
        row.root = &at;
        row.icon = BuiltInLook::Image(at, "Icon", {-285.f, 0.f}, {64.f, 64.f}, production_look::kWhite);
        row.icon->SetPreserveAspect(true);
        row.name = BuiltInLook::AddText(at, "Name", {-180.f, 0.f}, {130.f, 60.f}, 30, production_look::kText);
        for (int k = 0; k < production_look::kNeedsShown; ++k) {
            // Gives -75 for the first need and 25 for the second, each with its count 45 to the
            // right, at -30 and 70.
            const float x = -75.f + 100.f * static_cast<float>(k);
            engine::Image* icon = BuiltInLook::Image(at, "Need" + std::to_string(k), {x, 12.f}, {40.f, 40.f}, production_look::kWhite);
            icon->SetPreserveAspect(true);
            row.needIcons.emplace_back(icon);
            row.needTexts.emplace_back(
                BuiltInLook::AddText(at, "NeedCount" + std::to_string(k), {x + 45.f, 12.f}, {52.f, 36.f}, 26, production_look::kHeld));
        }
        row.time = BuiltInLook::AddText(at, "Time", {155.f, 14.f}, {150.f, 36.f}, 28, production_look::kText);
        // The limit or the lock, under the needs and the time.
        row.status = BuiltInLook::AddText(at, "Status", {105.f, -22.f}, {240.f, 28.f}, 20, production_look::kTitle);
        row.start = BuiltInLook::LabelledButton(at, "Start", {275.f, 0.f}, {92.f, 58.f}, AdventureWindowLook::kButton, &row.startText, 28,
                                                {10.f, 8.f});
        // The index is captured by value and later looked up in recipes_, so row i must keep
        // showing recipes_[i], as Refresh arranges. The subscription is stored in clicks_ to live
        // as long as the window.
        window->clicks_.push_back(row.start->onClick().Subscribe([self, index] {
            if (self) {
                self->StartRecipe(static_cast<std::size_t>(index));
            }
        }));
        // A row stays hidden until Refresh finds a recipe for it.
        at.SetActive(false);
        window->rowUI_.push_back(std::move(row));
    }
    AdventureWindowLook::AddCornerCross(*panel, production_look::kPanelSize, window->clicks_, [self] {
        if (self) {
            self->Close();
        }
    });
    root->SetActive(false);
    return window;
}

// Slots are only ever added, never removed: moving from a building with three slots to one with
// two hides the third element, and a later larger building reuses it. This keeps the click
// subscriptions in clicks_ from piling up on each Refresh.
void AdventureUIProduction::BuildSlots(int count) {
    engine::GameObject* panel = panel_.Get();
    if (panel == nullptr) {
        return;
    }
    const engine::Ref<AdventureUIProduction> self(this);
    // Bounds what the building reports to 0..kMaxSlots, so a negative count shows no slots and a
    // larger one stops at four.
    count = std::clamp(count, 0, kMaxSlots);
    while (static_cast<int>(slots_.size()) < count) {
        const std::size_t index = slots_.size();
        engine::Button* face = BuiltInLook::Button(*panel, "Slot" + std::to_string(index),
                                                   {production_look::kSlotsX, production_look::kFirstSlotY - production_look::kSlotStep * static_cast<float>(index)},
                                                   production_look::kSlotSize, production_look::kSlot);
        engine::GameObject& at = face->gameObject();
        auto* slot = at.AddComponent<AdventureUIProductionSlotElement>();
        slot->window_ = this;
        slot->icon_ = BuiltInLook::Image(at, "Icon", {-140.f, 0.f}, {88.f, 88.f}, production_look::kWhite);
        slot->icon_->SetPreserveAspect(true);
        slot->nameText_ = BuiltInLook::AddText(at, "Name", {50.f, 44.f}, {260.f, 40.f}, 30, production_look::kText);
        slot->statusText_ = BuiltInLook::AddText(at, "Status", {50.f, 8.f}, {270.f, 34.f}, 26, production_look::kHeld);
        slot->barBack_ = BuiltInLook::Image(at, "TimeBar", {50.f, -20.f}, {250.f, 14.f}, production_look::kBarBack);
        // The fill is a child of the bar's background, so hiding barBack_ in the slot's Set hides
        // both, and only the background needs switching.
        slot->bar_ = BuiltInLook::Image(slot->barBack_->gameObject(), "Fill", {0.f, 0.f}, {250.f, 14.f}, production_look::kBar);
        slot->bar_->SetType(engine::Image::Type::Filled);
        slot->bar_->SetFillMethod(engine::Image::FillMethod::Horizontal);
        slot->speedUpButton_ = BuiltInLook::LabelledButton(at, "SpeedUp", {50.f, -48.f}, {250.f, 34.f}, production_look::kSpeedUp,
                                                           &slot->speedUpText_, 24, {10.f, 4.f});
        engine::Image* ruby = BuiltInLook::Image(slot->speedUpButton_->gameObject(), "Ruby", {100.f, 0.f}, {28.f, 28.f},
                                                 production_look::kWhite);
        ruby->SetPreserveAspect(true);
        slot->rubyIcon_ = ruby;
        // Refers to the slot element and not to the window; the element finds the window through
        // window_ and checks that for null itself.
        const engine::Ref<AdventureUIProductionSlotElement> element(slot);
        clicks_.push_back(face->onClick().Subscribe([element] {
            if (element) {
                element->Press();
            }
        }));
        clicks_.push_back(slot->speedUpButton_->onClick().Subscribe([element] {
            if (element) {
                element->PressSpeedUp();
            }
        }));
        slots_.emplace_back(slot);
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (AdventureUIProductionSlotElement* slot = slots_[i].Get()) {
            slot->gameObject().SetActive(static_cast<int>(i) < count);
        }
    }
}

AdventureObjectProduction* AdventureUIProduction::building() const {
    return building_.Get();
}

// A hidden element is reported as absent, so callers can't reach a slot the current building
// doesn't have, although slots_ still holds it.
AdventureUIProductionSlotElement* AdventureUIProduction::slot(std::size_t index) const {
    if (index >= slots_.size()) {
        return nullptr;
    }
    AdventureUIProductionSlotElement* element = slots_[index].Get();
    return element != nullptr && element->gameObject().activeSelf() ? element : nullptr;
}

bool AdventureUIProduction::Set(AdventureObjectProduction* building) {
    if (building == nullptr) {
        return false;
    }
    // Set before the subscriptions and TryCollect, because a change raised during either runs
    // Refresh, which reads building_ and would close the window if it were null.
    building_ = building;
    message_.clear();
    const engine::Ref<AdventureUIProduction> self(this);
    // Replaces the subscription of an earlier building when the window is moved to another one
    // without closing. The flag the event carries is not needed, as Refresh reads everything anew.
    changedHook_ = building->OnChanged.Subscribe([self](bool) {
        if (self) {
            self->Refresh();
        }
    });
    // The backpack doesn't depend on the building, so the hook made at the first opening is kept
    // when Set is called again on an open window.
    if (!shown_) {
        if (AdventureInventory* backpack = AdventureInventory::Singleton()) {
            inventoryHook_ = backpack->onInventoryChanged.Subscribe([self] {
                if (self && self->shown_) {
                    self->Refresh();
                }
            });
        }
    }
    // Must come before TryCollect and Refresh, since Refresh returns at once while shown_ is
    // false.
    shown_ = true;
    gameObject().SetActive(true);
    // Opening takes what the building finished, as a tap on it would.
    building->TryCollect(-1);
    // Called explicitly because TryCollect may have had nothing to take, in which case no change
    // event can be counted on to draw the window.
    Refresh();
    return true;
}

// Can be called more than once, and also runs from OnDestroy; the IsDestroyed test is there so
// that teardown doesn't switch the game object off. message_ is left as it is and cleared by the
// next Set.
void AdventureUIProduction::Close() {
    shown_ = false;
    changedHook_ = engine::Subscription();
    inventoryHook_ = engine::Subscription();
    building_ = nullptr;
    if (!IsDestroyed()) {
        gameObject().SetActive(false);
    }
}

// A null key clears the line. The text is also kept in message_, because Refresh writes the line
// again from there and would otherwise wipe a refusal that was just reported.
void AdventureUIProduction::Report(const char* key) {
    message_ = key == nullptr ? std::string() : ProductionText(key);
    BuiltInLook::SetText(messageText_.Get(), message_);
}

void AdventureUIProduction::Refresh() {
    AdventureObjectProduction* building = building_.Get();
    if (!shown_) {
        return;
    }
    // The Ref reads null once the building is gone, and an open window with nothing to show closes
    // itself.
    if (building == nullptr) {
        Close();
        return;
    }
    BuiltInLook::SetText(headerText_.Get(), ProductionText("ADVENTURE_PRODUCTION_TITLE"));
    BuiltInLook::SetText(messageText_.Get(), message_);
    // Clearing the list invalidates any reference into recipes_, so code that holds a RecipeView
    // must not use it after something that can trigger Refresh.
    recipes_.clear();
    for (const AdventureProductionRecipe::Ptr& recipe : AdventureProductionRecipe::GetTemplateRecipes(building->TemplateId)) {
        RecipeView view;
        view.recipe = recipe;
        for (const AdventureObjectItem& need : recipe->needs) {
            view.needs.push_back({need.sname(), need.amount(), AdventureInventory::GetItemAmount(need.sname())});
        }
        view.produced = AdventureProductionManager::GetProducedAmount(recipe->id);
        view.limitReached = AdventureProductionRecipe::IsLimitReached(*recipe);
        view.locked = AdventureProductionRecipe::IsLockedByQuest(*recipe);
        recipes_.push_back(std::move(view));
    }
    const bool freeSlot = building->hasFreeSlots();
    // Goes over the rows and not the recipes: surplus rows are hidden, and recipes beyond the last
    // row stay in recipes_ without being drawn.
    for (std::size_t i = 0; i < rowUI_.size(); ++i) {
        RecipeRowUI& row = rowUI_[i];
        engine::GameObject* root = row.root.Get();
        if (root == nullptr) {
            continue;
        }
        root->SetActive(i < recipes_.size());
        if (i >= recipes_.size()) {
            continue;
        }
        const RecipeView& view = recipes_[i];
        ShowProductionIcon(row.icon.Get(), view.recipe->spriteName);
        BuiltInLook::SetText(row.name.Get(), ProductionText(view.recipe->id.c_str()));
        for (std::size_t k = 0; k < row.needIcons.size(); ++k) {
            // With one need, the first icon and count are filled and the second pair is hidden.
            // Hiding matters because the row may have shown a recipe with two needs before.
            const bool used = k < view.needs.size();
            if (used) {
                ShowProductionIcon(row.needIcons[k].Get(), view.needs[k].sname);
            } else {
                BuiltInLook::SetShown(row.needIcons[k].Get(), false);
            }
            BuiltInLook::SetShown(row.needTexts[k].Get(), used);
            if (used) {
                const NeedView& need = view.needs[k];
                BuiltInLook::SetText(row.needTexts[k].Get(), std::to_string(need.have) + "/" + std::to_string(need.need));
                if (engine::Text* text = row.needTexts[k].Get()) {
                    text->SetColor(need.have < need.need ? production_look::kMissing : production_look::kHeld);
                }
            }
        }
        BuiltInLook::SetText(row.time.Get(), FormatTime(view.recipe->time));
        std::string status;
        // One line serves three messages, the lock first, then the reached limit, then the
        // progress: 2 made of a maxCount of 5 passes 2 and 5 to the text. A maxCount below 1
        // leaves the line empty.
        if (view.locked) {
            status = ProductionText("ADVENTURE_PRODUCTION_LOCKED");
        } else if (view.limitReached) {
            status = ProductionText("ADVENTURE_PRODUCTION_LIMIT_REACHED");
        } else if (view.recipe->maxCount >= 1) {
            status = ProductionText("ADVENTURE_PRODUCTION_LIMIT", {view.produced, view.recipe->maxCount});
        }
        BuiltInLook::SetText(row.status.Get(), status);
        BuiltInLook::SetText(row.startText.Get(), ProductionText("ADVENTURE_PRODUCTION_START"));
        if (engine::Button* start = row.start.Get()) {
            // The button also needs a free slot and all the items, while the row's colour below
            // follows only the lock and the limit. A recipe short of items thus keeps its normal
            // row with a greyed button.
            const bool usable = view.startable() && freeSlot && !view.missing();
            start->SetInteractable(usable);
            if (auto* face = start->gameObject().GetComponent<engine::Image>()) {
                face->SetColor(usable ? AdventureWindowLook::kButton : AdventureWindowLook::kButtonOff);
            }
        }
        if (auto* face = root->GetComponent<engine::Image>()) {
            face->SetColor(view.startable() ? production_look::kRow : production_look::kRowLocked);
        }
    }
    // Must precede RefreshSlots, which skips inactive elements and so would leave a newly needed
    // slot unfilled.
    BuildSlots(building->slotCount);
    RefreshSlots();
}

double AdventureUIProduction::LeftTime() const {
    const AdventureObjectProduction* building = building_.Get();
    // canSpeedUp is asked before front() is touched, because front() on an empty queue is
    // undefined behaviour.
    if (building == nullptr || !building->canSpeedUp()) {
        return 0.0;
    }
    // The building times its queue only in its own frame: read the front
    // product, so a product placed this frame shows its whole time.
    const AdventureMapObjectProduct* front = building->productBehaviours.front().Get();
    // ts is the finish time on TimeManager's clock: with ts at 1000 and the clock at 940 the
    // result is 60, and once the clock passes ts it stays at 0.
    return front != nullptr ? std::max(front->ts - TimeManager::currentTime(), 0.0) : 0.0;
}

int AdventureUIProduction::SpeedUpPrice() const {
    if (TutorialManager::isTutorial()) {
        return 0;
    }
    const AdventureObjectProduction* building = building_.Get();
    if (building == nullptr || !building->canSpeedUp()) {
        return 0;
    }
    // The cast drops the fraction, so 59.9 seconds left are priced as 59.
    return MainManager::GetSpeedupCostByTime("recipe", static_cast<int>(LeftTime()));
}

void AdventureUIProduction::RefreshSlots() {
    const AdventureObjectProduction* building = building_.Get();
    if (building == nullptr) {
        return;
    }
    // Time and price belong to the front product and are worked out once for the whole pass; the
    // element decides by its look whether to show them.
    const double left = LeftTime();
    const int price = SpeedUpPrice();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        AdventureUIProductionSlotElement* element = slots_[i].Get();
        if (element == nullptr || !element->gameObject().activeSelf()) {
            continue;
        }
        // Slots past the end of the queue get a null product, which the element draws as free.
        const AdventureMapObjectProduct* product =
            i < building->productBehaviours.size() ? building->productBehaviours[i].Get() : nullptr;
        const bool speedable = product != nullptr && product->productionRecipe() != nullptr &&
                               product->productionRecipe()->canSpeedup;
        element->Set(product, i == 0, left, price, speedable);
    }
}

void AdventureUIProduction::Update() {
    if (!shown_) {
        return;
    }
    if (building_.Get() == nullptr) {
        Close();
        return;
    }
    RefreshSlots();
}

bool AdventureUIProduction::StartRecipe(std::size_t index) {
    AdventureObjectProduction* building = building_.Get();
    // The index is checked against recipes_ and not the rows, and shown_ guards against the list
    // left over from before a Close.
    if (!shown_ || building == nullptr || index >= recipes_.size()) {
        return false;
    }
    const RecipeView& view = recipes_[index];
    const char* refusal = nullptr;
    // The lock and the limit come from the last Refresh, while free slots and items are asked for
    // at the moment of the press. The first reason that applies is the one shown, in the same
    // order as the row's status line.
    if (view.locked) {
        refusal = "ADVENTURE_PRODUCTION_LOCKED";
    } else if (view.limitReached) {
        refusal = "ADVENTURE_PRODUCTION_LIMIT_REACHED";
    } else if (!building->hasFreeSlots()) {
        refusal = "ADVENTURE_PRODUCTION_NO_SLOT";
    } else if (!AdventureInventory::NeedItems(view.recipe->needs).empty()) {
        refusal = "ADVENTURE_PRODUCTION_MISSING";
    }
    if (refusal != nullptr) {
        Report(refusal);
        return false;
    }
    // Stored before PlaceProduct, and it keeps this value even when the building then refuses.
    building->uiProductNumber = static_cast<int>(index);
    // Copied because a change event raised during PlaceProduct would run Refresh, which clears the
    // list that view refers to.
    const std::string id = view.recipe->id;
    if (!building->PlaceProduct(id, true)) {
        Report("ADVENTURE_PRODUCTION_REFUSED");
        Refresh();
        return false;
    }
    // Removes the refusal of an earlier attempt, which would otherwise stay on the line after a
    // successful start.
    Report(nullptr);
    Refresh();
    return true;
}

bool AdventureUIProduction::SpeedUp() {
    AdventureObjectProduction* building = building_.Get();
    if (!shown_ || building == nullptr || !building->canSpeedUp()) {
        return false;
    }
    const AdventureMapObjectProduct* front = building->productBehaviours.front().Get();
    // The building's canSpeedUp is not enough here: the recipe's own canSpeedup must hold as well,
    // the same condition RefreshSlots uses to offer the button.
    if (front == nullptr || front->productionRecipe() == nullptr || !front->productionRecipe()->canSpeedup) {
        return false;
    }
    // Worked out again at the press instead of taken from the slot, so the charge matches the time
    // left now. A price of 0, as during a tutorial, skips the ruby step and goes straight to the
    // speed-up.
    const int price = SpeedUpPrice();
    // The rubies first: a speed-up never finishes what was not paid for.
    if (price > 0 && !AdventureInventory::TryTakeItem("ruby", price, true,
                                                      AdventureInventory::RubyExpenseType::Speedup, true)) {
        Report("ADVENTURE_PRODUCTION_NO_RUBIES");
        return false;
    }
    Report(nullptr);
    building->SpeedUp();
    Refresh();
    return true;
}

// slot() yields null for an index out of range or a hidden slot, so both simply return false.
bool AdventureUIProduction::PressSlot(std::size_t index) {
    AdventureUIProductionSlotElement* element = slot(index);
    return element != nullptr && element->Press();
}

}  // namespace Adventures::UIComponents
