/*
 * Keeps a plate of item lines on screen over one building. Set binds the building, creates the
 * plate and button once and hooks the inventory; Refresh then rebuilds the lines from the
 * building's current state, and runs again when the inventory or the state changes. LateUpdate
 * drives the rest: it destroys the object when the building is gone or finished, catches state and
 * fog changes, and moves the plate to the building's screen position. ApplyShown combines the fog
 * flag with the number of lines in use, so it has to follow a change to either.
 */
#include "src/adventure/ui/AdventureUIProductionRebuild.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/objects/AdventureObjectStateProduction.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/windows/AdventureWindowLook.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {
constexpr float kWidth = 190.f;
constexpr float kLineHeight = 30.f;
constexpr float kIconSize = 26.f;
constexpr float kPadding = 5.f;
constexpr engine::Color kPlate{0.14f, 0.20f, 0.30f, 0.92f};
constexpr engine::Color kHeld{0.62f, 0.95f, 0.55f, 1.f};
constexpr engine::Color kMissing{1.f, 0.62f, 0.55f, 1.f};
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
}  // namespace

void AdventureUIProductionRebuild::Set(AdventureObjectProduction& building) {
    building_ = &building;
    building.rebuildUI = &gameObject();
    // Read before Refresh, which ends by applying this flag to the plate and the lines.
    shown_ = building.IsSeenThroughFog();
    engine::GameObject& root = gameObject();
    // The image marks a plate already built: a second Set keeps the plate and its click
    // subscription and only changes the building, which Press looks up at each click.
    if (root.GetComponent<engine::Image>() == nullptr) {
        root.AddComponent<engine::Image>()->SetColor(kPlate);
        auto* button = root.AddComponent<engine::Button>();
        const engine::Ref<AdventureUIProductionRebuild> self(this);
        pressed_ = button->onClick().Subscribe([self] {
            if (self)
                self->Press();
        });
    }
    if (AdventureInventory* backpack = AdventureInventory::Singleton()) {
        // Without an inventory there is no hook, and the marks change only with the building's
        // state or a direct Refresh.
        inventoryHook_ = backpack->onInventoryChanged.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void AdventureUIProductionRebuild::Refresh() {
    AdventureObjectProduction* building = building_.Get();
    if (building == nullptr)
        return;
    // A current state of another type gives null, which leaves the list empty.
    const auto state = std::dynamic_pointer_cast<AdventureObjectStateProduction>(building->GetCurrentState());
    lines_.clear();
    if (state != nullptr) {
        for (const AdventureObjectItem& need : state->needs) {
            lines_.push_back(
                Line{need.sname(), need.amount(), AdventureInventory::GetItemAmount(need.sname()) >= need.amount()});
        }
    }
    // Remembered so that LateUpdate can tell when these lines are out of date.
    stateShown_ = building->currentStateID;
    engine::GameObject& root = gameObject();
    // Three needs give 5 * 2 + 30 * 3 = 100; with none the plate keeps the height of one line, 40.
    const float height = kPadding * 2.f + kLineHeight * static_cast<float>(std::max<std::size_t>(lines_.size(), 1));
    // This sets the root's position to the origin along with its size; the Place() at the end puts
    // it back over the building.
    BuiltInLook::Place(root, {0.f, 0.f}, {kWidth, height});
    // Rows are only ever added, one icon and one text together, so both lists share an index. Rows
    // beyond the current needs stay for reuse and are hidden by ApplyShown.
    while (texts_.size() < lines_.size()) {
        const float y = height / 2.f - kPadding - kLineHeight * (static_cast<float>(texts_.size()) + 0.5f);
        const float left = -kWidth / 2.f + kPadding;
        engine::Image* icon = BuiltInLook::Image(root, "NeedIcon" + std::to_string(icons_.size()),
                                                 {left + kIconSize / 2.f, y}, {kIconSize, kIconSize}, kWhite);
        icon->SetPreserveAspect(true);
        icons_.emplace_back(icon);
        const float textLeft = left + kIconSize + kPadding;
        const float textWidth = kWidth / 2.f - kPadding - textLeft;
        texts_.emplace_back(BuiltInLook::AddText(root, "Need" + std::to_string(texts_.size()),
                                                 {textLeft + textWidth / 2.f, y}, {textWidth, kLineHeight}, 18, kHeld));
    }
    // Laid out afresh: a stage may ask for more or fewer items than the last.
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // Rows hang from the top edge, so a new height moves them all. At height 100 the first
        // three stand at 30, 0 and -30; at height 40 the first stands at 0.
        const float y = height / 2.f - kPadding - kLineHeight * (static_cast<float>(i) + 0.5f);
        const float left = -kWidth / 2.f + kPadding;
        // Across, left is -90, the icon's centre -77 and the text starts at -59, leaving it 149
        // wide up to the right padding.
        const float textLeft = left + kIconSize + kPadding;
        const float textWidth = kWidth / 2.f - kPadding - textLeft;
        if (engine::Image* icon = icons_[i].Get())
            BuiltInLook::Place(icon->gameObject(), {left + kIconSize / 2.f, y}, {kIconSize, kIconSize});
        if (engine::Text* text = texts_[i].Get())
            BuiltInLook::Place(text->gameObject(), {textLeft + textWidth / 2.f, y}, {textWidth, kLineHeight});
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        engine::Text* text = texts_[i].Get();
        engine::Image* icon = icons_[i].Get();
        if (icon != nullptr) {
            // A spare row gets a null sprite, so no picture of an earlier need stays on it.
            const auto sprite = i < lines_.size() ? AdventureBundleManager::GetIcon(lines_[i].sname, "icon") : nullptr;
            icon->SetSprite(sprite);
        }
        if (text == nullptr || i >= lines_.size())
            continue;
        BuiltInLook::SetText(text, LineText(i));
        text->SetColor(lines_[i].held ? kHeld : kMissing);
    }
    // Comes after the sprites are set, because it hides an icon that has none.
    ApplyShown();
    Place();
}

// A held need of 5 reads "+ 5 " followed by the item's name, a missing one starts with "-"; an
// index past the end gives an empty string.
std::string AdventureUIProductionRebuild::LineText(std::size_t index) const {
    if (index >= lines_.size())
        return {};
    const Line& line = lines_[index];
    return std::string(line.held ? kMarkHeld : kMarkMissing) + " " + std::to_string(line.need) + " " +
           AdventureWindowLook::ItemName(line.sname);
}

// Switches off the image and button components but leaves the root active, since the component on
// it still has to watch for the fog to lift.
void AdventureUIProductionRebuild::ApplyShown() {
    const bool shown = shown_;
    engine::GameObject& root = gameObject();
    if (auto* plate = root.GetComponent<engine::Image>())
        plate->SetEnabled(shown);
    if (auto* button = root.GetComponent<engine::Button>())
        button->SetEnabled(shown);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const bool used = shown && i < lines_.size();
        if (engine::Text* text = texts_[i].Get())
            text->gameObject().SetActive(used);
        // A need without a picture keeps its text; only the icon's object is hidden.
        if (engine::Image* icon = icons_[i].Get())
            icon->gameObject().SetActive(used && icon->sprite() != nullptr);
    }
}

void AdventureUIProductionRebuild::Press() {
    if (AdventureObjectProduction* building = building_.Get())
        building->OnClick();
}

void AdventureUIProductionRebuild::LateUpdate() {
    AdventureObjectProduction* building = building_.Get();
    // Nothing left to repair: the indicator goes.
    if (building == nullptr || building->IsLastState()) {
        // The return matters: the building may be null here, and the checks below dereference it.
        engine::Object::Destroy(&gameObject());
        return;
    }
    // Compared on each pass, so a new stage replaces the lines without the building having to
    // notify the indicator.
    if (building->currentStateID != stateShown_)
        Refresh();
    // Over a building the fog still covers, nothing to see or tap.
    if (const bool seen = building->IsSeenThroughFog(); seen != shown_) {
        shown_ = seen;
        ApplyShown();
    }
    Place();
}

// Without a building or a map camera the plate stays where it was. The screen point's depth is
// dropped, and z is set to 0.
void AdventureUIProductionRebuild::Place() {
    const AdventureObjectProduction* building = building_.Get();
    const engine::Camera* camera = AdventureCameraManager::MapCamera();
    if (building == nullptr || camera == nullptr)
        return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(building->GetShieldPosition());
    engine::Transform::Of(gameObject())->SetPosition({screen.x, screen.y, 0.f});
}

}  // namespace Adventures::UIComponents
