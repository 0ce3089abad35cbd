#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/adventure/story/AdventureProductionRecipe.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Adventures {
class AdventureMapObjectProduct;
class AdventureObjectProduction;
}  // namespace Adventures

namespace Adventures::UIComponents {

class AdventureUIProduction;

// One craft slot of the production window: the product of the building's
// queue at the slot's place, its time left and, on the first slot while it
// is being made, the speed-up with its ruby price. A tap on a finished
// product takes it.
class AdventureUIProductionSlotElement : public engine::Component {
public:
    enum class Look { Empty, Waiting, Making, Ready };

    // Shows the product (none: a free slot); `first` is the slot the
    // building works on.
    void Set(const AdventureMapObjectProduct* product, bool first, double leftTime, int price, bool canSpeedUp);
    // The slot's tap: a finished product is taken (TryCollect with -1).
    bool Press();
    // The speed-up button of the first slot.
    bool PressSpeedUp();

    Look look() const { return look_; }
    const std::string& recipeId() const { return recipeId_; }
    const std::string& statusText() const { return status_; }
    bool speedUpShown() const { return speedUpShown_; }
    int price() const { return price_; }

private:
    friend class AdventureUIProduction;
    engine::Ref<AdventureUIProduction> window_;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Text> nameText_;
    engine::Ref<engine::Text> statusText_;
    engine::Ref<engine::Image> barBack_;
    engine::Ref<engine::Image> bar_;
    engine::Ref<engine::Button> speedUpButton_;
    engine::Ref<engine::Text> speedUpText_;
    engine::Ref<engine::Image> rubyIcon_;
    Look look_ = Look::Empty;
    std::string recipeId_;
    std::string status_;
    bool speedUpShown_ = false;
    int price_ = 0;
};

// The production window (adventure windows) opened on a production
// building: its recipes with what they need and how long they take, the
// ones used up or kept for a quest shown as such, and one slot element per
// craft slot. Starting a recipe goes through the building's PlaceProduct;
// a start the window or the production manager refuses is said on the
// window's last line and places nothing. The speed-up takes its rubies
// from the backpack first, then finishes the product in progress, which is
// saved with its new finish time.
class AdventureUIProduction : public engine::Component {
public:
    static constexpr const char* kObjectName = "ProductionWindow";
    static constexpr int kMaxRecipeRows = 6;
    static constexpr int kMaxSlots = 4;

    struct NeedView {
        std::string sname;
        int need = 0;
        int have = 0;
    };
    // A recipe of the building's template as the window shows it.
    struct RecipeView {
        AdventureProductionRecipe::Ptr recipe;
        std::vector<NeedView> needs;
        int produced = 0;
        bool limitReached = false;
        bool locked = false;  // kept for a quest that is neither active nor completed
        bool missing() const;
        bool startable() const { return !limitReached && !locked; }
    };

    // The window under the parent (the island's windows' root), closed.
    static AdventureUIProduction* Create(engine::GameObject& parent);

    // Opens the window on the building: takes a finished product first
    // (TryCollect with -1), then lists its recipes and slots and follows
    // its queue until closed. False without a building.
    bool Set(AdventureObjectProduction* building);
    // The start of the recipe row: refused with a reason on the window's
    // message line when used up, locked, no slot is free, its needs are
    // missing, or the production manager refuses it.
    bool StartRecipe(std::size_t index);
    // The first slot's speed-up: the price taken from the backpack, then
    // the product finished. False, with a message, when nothing is made,
    // the recipe may not be sped up or the rubies are missing.
    bool SpeedUp();
    // A slot's tap.
    bool PressSlot(std::size_t index);
    void Close();

    // Rubies the product in progress costs to finish now: by the time it
    // has left, 0 while a tutorial runs.
    int SpeedUpPrice() const;
    // Seconds left of the product in progress, 0 when none.
    double LeftTime() const;

    bool isShown() const { return shown_; }
    AdventureObjectProduction* building() const;
    const std::vector<RecipeView>& recipes() const { return recipes_; }
    std::size_t slotCount() const { return slots_.size(); }
    AdventureUIProductionSlotElement* slot(std::size_t index) const;
    const std::string& message() const { return message_; }
    // "1:05", "12:00", "1:00:00".
    static std::string FormatTime(double seconds);

protected:
    void Update() override;
    void OnDestroy() override { Close(); }

private:
    // Rebuilds the recipe rows and the slots from the building.
    void Refresh();
    void RefreshSlots();
    void Report(const char* key);
    void BuildSlots(int count);

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::Text> headerText_;
    engine::Ref<engine::Text> messageText_;
    struct RecipeRowUI {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> name;
        std::vector<engine::Ref<engine::Image>> needIcons;
        std::vector<engine::Ref<engine::Text>> needTexts;
        engine::Ref<engine::Text> time;
        engine::Ref<engine::Text> status;
        engine::Ref<engine::Button> start;
        engine::Ref<engine::Text> startText;
    };
    std::vector<RecipeRowUI> rowUI_;
    std::vector<engine::Ref<AdventureUIProductionSlotElement>> slots_;
    std::vector<engine::Subscription> clicks_;

    bool shown_ = false;
    engine::Ref<AdventureObjectProduction> building_;
    std::vector<RecipeView> recipes_;
    std::string message_;
    engine::Subscription changedHook_;
    engine::Subscription inventoryHook_;
};

}  // namespace Adventures::UIComponents
