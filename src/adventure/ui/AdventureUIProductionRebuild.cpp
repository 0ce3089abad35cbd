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
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {
constexpr float kWidth = 170.f;
constexpr float kLineHeight = 26.f;
constexpr float kPadding = 5.f;
constexpr engine::Color kPlate{0.14f, 0.20f, 0.30f, 0.92f};
constexpr engine::Color kHeld{0.62f, 0.95f, 0.55f, 1.f};
constexpr engine::Color kMissing{1.f, 0.62f, 0.55f, 1.f};
}  // namespace

void AdventureUIProductionRebuild::Set(AdventureObjectProduction& building) {
    building_ = &building;
    building.rebuildUI = &gameObject();
    engine::GameObject& root = gameObject();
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
        inventoryHook_ = backpack->onInventoryChanged.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void AdventureUIProductionRebuild::Refresh() {
    AdventureObjectProduction* building = building_.Get();
    if (building == nullptr)
        return;
    const auto state = std::dynamic_pointer_cast<AdventureObjectStateProduction>(building->GetCurrentState());
    lines_.clear();
    if (state != nullptr) {
        for (const AdventureObjectItem& need : state->needs) {
            lines_.push_back(
                Line{need.sname(), need.amount(), AdventureInventory::GetItemAmount(need.sname()) >= need.amount()});
        }
    }
    stateShown_ = building->currentStateID;
    engine::GameObject& root = gameObject();
    const float height = kPadding * 2.f + kLineHeight * static_cast<float>(std::max<std::size_t>(lines_.size(), 1));
    BuiltInLook::Place(root, {0.f, 0.f}, {kWidth, height});
    while (texts_.size() < lines_.size()) {
        const float y = height / 2.f - kPadding - kLineHeight * (static_cast<float>(texts_.size()) + 0.5f);
        texts_.emplace_back(BuiltInLook::AddText(root, "Need" + std::to_string(texts_.size()), {0.f, y},
                                                 {kWidth - 2.f * kPadding, kLineHeight}, 18, kHeld));
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        engine::Text* text = texts_[i].Get();
        if (text == nullptr)
            continue;
        text->gameObject().SetActive(i < lines_.size());
        if (i >= lines_.size())
            continue;
        const Line& line = lines_[i];
        // Named as the use-resource window names it.
        BuiltInLook::SetText(text, std::string(line.held ? kMarkHeld : kMarkMissing) + " " +
                                       std::to_string(line.need) + " " + line.sname);
        text->SetColor(line.held ? kHeld : kMissing);
    }
    Place();
}

void AdventureUIProductionRebuild::Press() {
    if (AdventureObjectProduction* building = building_.Get())
        building->OnClick();
}

void AdventureUIProductionRebuild::LateUpdate() {
    AdventureObjectProduction* building = building_.Get();
    // Nothing left to repair: the indicator goes.
    if (building == nullptr || building->IsLastState()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    if (building->currentStateID != stateShown_)
        Refresh();
    Place();
}

void AdventureUIProductionRebuild::Place() {
    const AdventureObjectProduction* building = building_.Get();
    const engine::Camera* camera = AdventureCameraManager::MapCamera();
    if (building == nullptr || camera == nullptr)
        return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(building->GetShieldPosition());
    engine::Transform::Of(gameObject())->SetPosition({screen.x, screen.y, 0.f});
}

}  // namespace Adventures::UIComponents
