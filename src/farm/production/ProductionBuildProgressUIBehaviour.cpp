/*
 * Runs the HUD bubble that counts down a building's construction and lets the player end it.
 * Create builds the body and wires its buttons, data() binds it to a building, and UpdateProgress
 * then refreshes it every frame from the building's end time and the clock. One static selection,
 * shared by all bubbles, decides which of them offers the speed-up. Both buttons finish through
 * the building's CompleteByRuby; only the speed-up takes rubies first.
 */
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Without settings the hour cost is 0, which CostFor turns into a price of 0.
int HourCost() {
    const auto& settings = MainManager::settings;
    return settings ? settings->production_build_hour_cost : 0;
}

// Called every frame, so it touches the part only when its state really changes; a null part is
// skipped.
void SetShown(engine::GameObject* part, bool shown) {
    if (part != nullptr && part->activeSelf() != shown) {
        part->SetActive(shown);
    }
}

}  // namespace

ProductionBuildProgressUIBehaviour::Data ProductionBuildProgressUIBehaviour::Data::FromServerId(
    const std::string& serverId) {
    return Data(WWWManager::Singleton().GetClientMapId(serverId));
}

int ProductionBuildProgressUIBehaviour::CostFor(double left, int hourCost) {
    // Written as a negated comparison so that a NaN wait also costs 0.
    if (!(left > 0.0) || hourCost <= 0) {
        return 0;
    }
    // Whole seconds, rounded up; a wait longer than any int is priced at the cap.
    const double whole = std::min(std::ceil(left), static_cast<double>(std::numeric_limits<int>::max()));
    // Adding 3599 before the division rounds up to started hours: 3600 seconds give 7199 / 3600 =
    // 1, 3601 give 7200 / 3600 = 2, so at 5 rubies an hour the price goes from 5 to 10. The sum is
    // made in long long because a capped wait plus 3599 would overflow an int.
    const long long hours = (static_cast<long long>(whole) + 3599) / 3600;
    const long long price = hours * hourCost;
    return static_cast<int>(std::min<long long>(price, std::numeric_limits<int>::max()));
}

// Only the reference changes here; the bubbles pick it up at their next UpdateProgress, where the
// old one hides its speed-up part and the new one shows it.
void ProductionBuildProgressUIBehaviour::SetSelected(ProductionBehaviour* production) { state.selected = production; }

void ProductionBuildProgressUIBehaviour::ClearSelected() { state.selected.Reset(); }

ProductionBuildProgressUIBehaviour* ProductionBuildProgressUIBehaviour::Create(engine::GameObject& parent) {
    using engine::Button;
    using engine::GameObject;
    using engine::Text;
    // The paths below must match the template's node names. A part that isn't found stays null,
    // and the code that uses it checks for that.
    GameObject* body = HudLayoutTemplate::Build(HudLayoutTemplate::Kind::BuildProgressBubble, parent);
    auto* bubble = body != nullptr ? body->GetComponent<ProductionBuildProgressUIBehaviour>() : nullptr;
    if (bubble == nullptr) {
        return nullptr;
    }
    bubble->titleText = HudLayoutTemplate::Find<Text>(*body, "Title");
    bubble->progressUI = HudLayoutTemplate::Find(*body, "Progress");
    if (auto* fill = HudLayoutTemplate::Find<FillUIBehaviour>(*body, "Progress")) {
        fill->mask = HudLayoutTemplate::Find<engine::RectTransform>(*body, "Progress/Mask");
        fill->fill = HudLayoutTemplate::Find<engine::RectTransform>(*body, "Progress/Mask/Fill");
        bubble->progressFill = fill;
    }
    bubble->progressText = HudLayoutTemplate::Find<Text>(*body, "Progress/Time");
    bubble->speedupUI = HudLayoutTemplate::Find(*body, "Speedup");
    bubble->speedupButton = HudLayoutTemplate::Find<Button>(*body, "Speedup");
    bubble->speedupButtonSpeedupText = HudLayoutTemplate::Find<Text>(*body, "Speedup/Label");
    bubble->speedupButtonCostText = HudLayoutTemplate::Find<Text>(*body, "Speedup/Cost");
    bubble->speedupButtonRubyImage = HudLayoutTemplate::Find<engine::Image>(*body, "Speedup/Ruby");
    if (auto* approve = HudLayoutTemplate::Find<RubyApproveBehaviour>(*body, "Speedup")) {
        approve->button = bubble->speedupButton.Get();
        bubble->rubyApproveBehaviour = approve;
    }
    bubble->readyUI = HudLayoutTemplate::Find(*body, "Ready");
    bubble->unlockButton = HudLayoutTemplate::Find<Button>(*body, "Ready");
    if (Text* ready = HudLayoutTemplate::Find<Text>(*body, "Ready/Label")) {
        ready->SetText(LocalizationManager::GetText("PRODUCTION_BUILD_PROGRESS_READY_BUTTON"));
    }
    // Comes last because it hooks up the approve component and the unlock button found above.
    bubble->Wire();
    return bubble;
}

void ProductionBuildProgressUIBehaviour::Wire() {
    // The callbacks hold a reference instead of a bare this and resolve it at each click, so a
    // click that arrives after the bubble is gone does nothing.
    const engine::Ref<ProductionBuildProgressUIBehaviour> self(this);
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (ProductionBuildProgressUIBehaviour* bubble = self.Get()) {
                bubble->OnSpeedupApproved();
            }
        });
    }
    if (engine::Button* button = unlockButton.Get()) {
        m_UnlockClick = button->onClick().Subscribe([self] {
            if (ProductionBuildProgressUIBehaviour* bubble = self.Get()) {
                bubble->OnUnlockClick();
            }
        });
    }
}

void ProductionBuildProgressUIBehaviour::data(const Data& value) {
    m_Data = value;
    m_ProductionBehaviour = MapObjectsManager::GetMapObject<ProductionBehaviour>(value.map_id);
    const ProductionBehaviour* production = m_ProductionBehaviour.Get();
    const BaseMapObjectBehaviour* base = production != nullptr ? production->baseMapObjectBehaviour() : nullptr;
    if (engine::Text* title = titleText.Get(); title != nullptr && base != nullptr) {
        title->SetText(LocalizationManager::GetTextByNameId(base->name_id(), false));
    }
    if (engine::Text* label = speedupButtonSpeedupText.Get()) {
        label->SetText(LocalizationManager::GetText("PRODUCTION_BUILD_PROGRESS_SPEEDUP_BUTTON"));
    }
    if (FillUIBehaviour* fill = progressFill.Get()) {
        fill->Initialize();
        // The bar's full length is the whole construction time; a negative time or a missing
        // building counts as 0.
        fill->maxValue = production != nullptr ? static_cast<float>(std::max(production->buildTime, 0)) : 0.f;
    }
    // Fills in time, bar and price at once instead of leaving them blank until the next frame.
    UpdateProgress();
}

void ProductionBuildProgressUIBehaviour::Update() { UpdateProgress(); }

void ProductionBuildProgressUIBehaviour::UpdateProgress() {
    ProductionBehaviour* production = m_ProductionBehaviour.Get();
    BaseMapObjectBehaviour* base = production != nullptr ? production->baseMapObjectBehaviour() : nullptr;
    // A building gone from under its bubble leaves the bubble as it was.
    if (base == nullptr || !base->gameObject().activeInHierarchy()) {
        return;
    }
    // Done before the time check, so a bubble that already shows its completion button keeps
    // following the building too.
    engine::Transform::Of(gameObject())->SetPosition(base->uiPositionTransform());
    const double left = production->buildCompletedTime() - TimeManager::currentTime();
    if (left <= 0.0) {
        SetShown(speedupUI.Get(), false);
        SetShown(progressUI.Get(), false);
        SetShown(readyUI.Get(), true);
        return;
    }
    SetShown(progressUI.Get(), true);
    SetShown(readyUI.Get(), false);
    const bool selected = state.selected.Get() == production;
    // The stored value starts at -1, which equals neither 0 nor 1, so the first pass always sets
    // the part. The approval is reset only on a change; resetting it each frame would lose the
    // first tap before the second could confirm it.
    if (m_SpeedupShown != static_cast<int>(selected)) {
        m_SpeedupShown = selected ? 1 : 0;
        SetShown(speedupUI.Get(), selected);
        if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
            approve->ResetState();
        }
    }
    if (engine::Text* text = progressText.Get()) {
        const std::string shown = MainManager::SecondsAuto2MaxNoLeadingZeroes(left);
        if (text->text() != shown) {
            text->SetText(shown);
        }
    }
    if (FillUIBehaviour* fill = progressFill.Get()) {
        // The bar grows with the time gone by: of 600 seconds with 150 left, it shows 450.
        fill->SetValue(static_cast<float>(fill->maxValue - left));
    }
    const int cost = CostFor(left, HourCost());
    // The price changes only when a started hour runs out, so the text is rarely rewritten.
    // lastCost is also the amount OnSpeedupApproved charges, which keeps the price paid equal to
    // the price shown.
    if (cost != lastCost) {
        lastCost = cost;
        if (engine::Text* text = speedupButtonCostText.Get()) {
            text->SetText(std::to_string(cost));
        }
        // The price is in rubies: their icon stands after it.
        BuiltInLook::SetIcon(speedupButtonRubyImage.Get(), "hud_ruby");
    }
}

void ProductionBuildProgressUIBehaviour::OnSpeedupApproved() {
    ProductionBehaviour* production = m_ProductionBehaviour.Get();
    // A building that is already built is left alone, so a late approval takes no rubies.
    if (production == nullptr || production->isCompleted()) {
        return;
    }
    // A negative lastCost means no price has been written yet, and the test stops before anything
    // is taken. When the payment fails, the selection is dropped and the speed-up part hides at
    // the next update.
    if (lastCost < 0 || !ProfileManager::TryTakeItem("ruby", lastCost, true)) {
        ClearSelected();
        return;
    }
    // Completing removes this bubble; nothing of it is touched afterwards.
    production->CompleteByRuby();
}

void ProductionBuildProgressUIBehaviour::OnUnlockClick() {
    ProductionBehaviour* production = m_ProductionBehaviour.Get();
    if (production == nullptr || production->isCompleted()) {
        return;
    }
    // The time is checked again at the click, with the same boundary as in UpdateProgress: exactly
    // at the end counts as finished. No rubies are taken on this path.
    if (TimeManager::currentTime() >= production->buildCompletedTime()) {
        production->CompleteByRuby();
        return;
    }
    ClearSelected();
}

// A three-way result, not a less-than: depths 5 and 2 give -1, 2 and 5 give 1, equal depths or a
// null bubble give 0.
int ProductionBuildProgressUIBehaviour::Compare(const ProductionBuildProgressUIBehaviour* hb1,
                                                const ProductionBuildProgressUIBehaviour* hb2) {
    if (hb1 == nullptr || hb2 == nullptr) {
        return 0;
    }
    const float z1 = engine::Transform::Of(hb1->gameObject())->position().z;
    const float z2 = engine::Transform::Of(hb2->gameObject())->position().z;
    return z1 > z2 ? -1 : (z1 < z2 ? 1 : 0);
}

void ProductionBuildProgressUIBehaviour::Remove() {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    if (hud == nullptr) {
        return;
    }
    // The bubble leaves the list before the HUD makes its bubbles again, so the new set is built
    // without it. Without a HUD neither step happens.
    hud->RemoveProductionBuildProgressUI(this);
    hud->InstantiateProductionBuildProgressUIBehaviours();
}
