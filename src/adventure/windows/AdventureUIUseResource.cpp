/*
 * Builds and runs a window that compares needed item amounts with what the backpack holds. Create
 * lays out the fixed parts once and leaves the window inactive; Set copies the needs into rows_,
 * hooks the inventory and calls Refresh, which carries rows_ to the widgets. A backpack change
 * goes through OnInventoryChanged to the origin object's OnClick, and held amounts are read again
 * only when Set runs. The button, a missing row's tap, the cross and the component's end all pass
 * through Close, which drops the hook and the callbacks.
 */
#include "src/adventure/windows/AdventureUIUseResource.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/windows/AdventureWindowLook.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {
namespace use_resource {

constexpr engine::Vector2 kPanelSize{760.f, 560.f};
constexpr engine::Color kRowHeld{0.26f, 0.44f, 0.30f, 1.f};
constexpr engine::Color kRowMissing{0.62f, 0.24f, 0.22f, 1.f};
constexpr engine::Vector2 kRowSize{560.f, 70.f};
constexpr float kFirstRowY = 130.f;
constexpr float kRowStep = 84.f;

}  // namespace use_resource
}  // namespace

AdventureUIUseResource* AdventureUIUseResource::Create(engine::GameObject& parent) {
    engine::GameObject* root = parent.CreateChild(kObjectName);
    BuiltInLook::Stretch(*root);
    auto* window = root->AddComponent<AdventureUIUseResource>();
    engine::GameObject* panel = AdventureWindowLook::AddCurtainAndPanel(*root, use_resource::kPanelSize);
    window->panel_ = panel;
    window->headerText_ = BuiltInLook::AddText(*panel, "Header", {0.f, 220.f}, {use_resource::kPanelSize.x - 160.f, 70.f}, 44, AdventureWindowLook::kHeader);
    window->useButton_ = BuiltInLook::LabelledButton(*panel, "UseButton", {0.f, -210.f}, {320.f, 100.f}, AdventureWindowLook::kButton,
                                                     &window->useButtonText_);
    // The click handlers hold a Ref and test it before use, so a tap that arrives after the window
    // is gone does nothing.
    const engine::Ref<AdventureUIUseResource> self(window);
    window->clicks_.push_back(window->useButton_->onClick().Subscribe([self] {
        if (self) {
            self->PressButton();
        }
    }));
    AdventureWindowLook::AddCornerCross(*panel, use_resource::kPanelSize, window->clicks_, [self] {
        if (self) {
            self->Close();
        }
    });
    root->SetActive(false);
    return window;
}

void AdventureUIUseResource::Refresh() {
    engine::GameObject* panel = panel_.Get();
    if (panel == nullptr) {
        return;
    }
    BuiltInLook::SetText(headerText_.Get(), header_);
    BuiltInLook::SetText(useButtonText_.Get(), buttonText_);
    if (engine::Button* use = useButton_.Get()) {
        const bool enabled = IsButtonEnabled();
        use->SetInteractable(enabled);
        // A greyed button says what a dead tap would not: something is missing.
        if (auto* face = use->gameObject().GetComponent<engine::Image>()) {
            face->SetColor(enabled ? AdventureWindowLook::kButton : AdventureWindowLook::kButtonOff);
        }
    }
    const engine::Ref<AdventureUIUseResource> self(this);
    // Row widgets are made on demand and kept: the pool grows to the largest need count seen, and
    // surplus rows are only switched off. The three row vectors grow together, so one index serves
    // button, caption and icon. Row 0 sits at y 130, row 2 at 130 - 2 * 84 = -38.
    while (rowButtons_.size() < rows_.size()) {
        const std::size_t index = rowButtons_.size();
        engine::Ref<engine::Text> caption;
        engine::Button* row = BuiltInLook::LabelledButton(
            *panel, "Need" + std::to_string(index), {0.f, use_resource::kFirstRowY - use_resource::kRowStep * static_cast<float>(index)}, use_resource::kRowSize,
            use_resource::kRowHeld, &caption, 34);
        // Captures the position, not the item: the widget is reused for later needs, and the tap
        // acts on whatever rows_ holds there at that time.
        clicks_.push_back(row->onClick().Subscribe([self, index] {
            if (self) {
                self->PressRow(index);
            }
        }));
        // The item's picture at the row's left, the caption beside it.
        engine::Image* icon = BuiltInLook::Image(row->gameObject(), "Icon", {-use_resource::kRowSize.x / 2.f + 40.f, 0.f},
                                                 {56.f, 56.f}, engine::Color{1.f, 1.f, 1.f, 1.f});
        icon->SetPreserveAspect(true);
        rowIcons_.emplace_back(icon);
        rowButtons_.emplace_back(row);
        rowTexts_.push_back(caption);
    }
    for (std::size_t i = 0; i < rowButtons_.size(); ++i) {
        engine::Button* row = rowButtons_[i].Get();
        if (row == nullptr) {
            continue;
        }
        const bool used = i < rows_.size();
        row->gameObject().SetActive(used);
        if (!used) {
            continue;
        }
        const NeedRow& need = rows_[i];
        BuiltInLook::SetText(rowTexts_[i].Get(), RowText(i));
        if (engine::Image* icon = rowIcons_[i].Get()) {
            const auto sprite = AdventureBundleManager::GetIcon(need.sname, "icon");
            icon->SetSprite(sprite);
            // Set both ways on each refresh, since a reused row may go from an item without a
            // picture to one that has it.
            icon->gameObject().SetActive(sprite != nullptr);
        }
        if (auto* face = row->gameObject().GetComponent<engine::Image>()) {
            face->SetColor(need.missing() ? use_resource::kRowMissing : use_resource::kRowHeld);
        }
    }
}

std::string AdventureUIUseResource::RowText(std::size_t index) const {
    // An index past the rows gives an empty text. For a need of 5 with 3 held the name is followed
    // by "3 / 5", the held amount first.
    if (index >= rows_.size()) {
        return {};
    }
    const NeedRow& need = rows_[index];
    return AdventureWindowLook::ItemName(need.sname) + "  " + std::to_string(need.have) + " / " + std::to_string(need.need);
}

bool AdventureUIUseResource::Set(const std::vector<AdventureObjectItem>& needs, UpgradeCallback upgrade,
                                 std::function<void()> back, const std::string& header, const std::string& buttonText,
                                 AdventureObject* origin) {
    // Refused before anything is changed, so a window that is already open keeps its rows and
    // callbacks when the answer is false.
    if (AdventureInventory::IsInventoryLocked()) {
        return false;
    }
    rows_.clear();
    for (const AdventureObjectItem& item : needs) {
        rows_.push_back(NeedRow{item.sname(), item.amount(), AdventureInventory::GetItemAmount(item.sname())});
    }
    upgrade_ = std::move(upgrade);
    back_ = std::move(back);
    header_ = header;
    buttonText_ = buttonText;
    origin_ = origin;
    // Subscribes only when going from closed to open. A refresh can come from inside the hook's
    // own callback, and assigning inventoryHook_ there would replace the subscription that is just
    // being delivered.
    if (!shown_) {
        if (AdventureInventory* backpack = AdventureInventory::Singleton()) {
            // The plain `this` relies on Close, which resets the hook and also runs from
            // OnDestroy.
            inventoryHook_ = backpack->onInventoryChanged.Subscribe([this] { OnInventoryChanged(); });
        }
    }
    shown_ = true;
    gameObject().SetActive(true);
    Refresh();
    return true;
}

bool AdventureUIUseResource::IsButtonEnabled() const {
    // none_of is true for an empty list, so a shown window without needs has its button on.
    return shown_ && std::none_of(rows_.begin(), rows_.end(), [](const NeedRow& row) { return row.missing(); });
}

bool AdventureUIUseResource::PressButton() {
    if (!IsButtonEnabled()) {
        return false;
    }
    // Moved out first because Close sets upgrade_ to null. Closing comes before the call so that a
    // callback which opens this window again does not find it shut afterwards.
    UpgradeCallback upgrade = std::move(upgrade_);
    Close();
    if (upgrade) {
        upgrade(false);
    }
    return true;
}

void AdventureUIUseResource::PressRow(std::size_t index) {
    // Only a missing row reacts: with need 5 and have 3 the tap goes on, with have 5 it is
    // ignored.
    if (!shown_ || index >= rows_.size() || !rows_[index].missing()) {
        return;
    }
    const std::string material = rows_[index].sname;
    Close();
    if (AdventureMapObjectsManager* map = AdventureMapObjectsManager::Singleton()) {
        map->MoveCameraAndShowArrow(material, false);
    }
}

void AdventureUIUseResource::Close() {
    // Can be called repeatedly, as each step only resets state. The rows and texts stay as they
    // were until the next Set replaces them.
    shown_ = false;
    inventoryHook_ = engine::Subscription();
    upgrade_ = nullptr;
    back_ = nullptr;
    origin_ = nullptr;
    if (!IsDestroyed()) {
        gameObject().SetActive(false);
    }
}

void AdventureUIUseResource::OnInventoryChanged() {
    if (!shown_) {
        return;
    }
    if (AdventureInventory::IsInventoryLocked()) {
        Close();
        return;
    }
    // The object's tap leads back to Set with fresh needs. Without an origin nobody can restate
    // them, so a window opened with a null origin, or one whose object is gone, closes at the
    // first change.
    if (AdventureObject* object = origin_.Get()) {
        object->OnClick();
    } else {
        Close();
    }
}

}  // namespace Adventures::UIComponents
