/*
 * Runs the bubble that shows an object's energy cost and takes the player's confirmation. Show
 * ties the bubble to the object, builds its look the first time and fills in the prices, and
 * LateUpdate keeps it above the object's picture. Press on a full bubble confirms the payment,
 * while on a transparent one it asks the object for a full bubble. Cancel and Unbind end the tie,
 * and the done flag makes later presses and cancels do nothing.
 */
#include "src/adventure/ui/AdventureUIEnergyConfirm.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/objects/AdventureEnergyPayment.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

// Null when the object is gone or does not take energy, so callers test the result.
IAdventureObjectEnergy* AdventureUIEnergyConfirm::Energy() const {
    return dynamic_cast<IAdventureObjectEnergy*>(object.Get());
}

void AdventureUIEnergyConfirm::Show(AdventureObject& target, int energy, bool isTransparent) {
    object = &target;
    // Reopens a bubble that an earlier Unbind closed; with done still set, Press and Cancel would
    // return at once.
    done = false;
    if (IAdventureObjectEnergy* paid = Energy()) {
        paid->SetConfirmUI(this);
        paid->Glow(true);
    }
    const float m = PerkManager::GetMultiplier(PerkAbilityType::EnergyCost);
    costText = CostTextFor(energy, m);
    oldCostText = OldCostTextFor(energy, m);

    engine::GameObject& root = gameObject();
    // The Image marks a bubble that is already built. A later Show skips this block, so children
    // and click listener are not added twice, and only the texts, tint and place are renewed.
    if (root.GetComponent<engine::Image>() == nullptr) {
        BuiltInLook::Place(root, {0.f, 0.f}, {150.f, kHeight});
        root.AddComponent<engine::Image>();
        auto* button = root.AddComponent<engine::Button>();
        BuiltInLook::AddText(root, "Cost", {0.f, 8.f}, {140.f, 50.f}, 36, {1.f, 0.93f, 0.45f, 1.f});
        BuiltInLook::AddText(root, "OldCost", {0.f, -28.f}, {140.f, 26.f}, 20, {0.8f, 0.8f, 0.8f, 1.f});
        engine::Ref<AdventureUIEnergyConfirm> self(this);
        pressed = button->onClick().Subscribe([self] {
            if (AdventureUIEnergyConfirm* bubble = self.Get()) {
                bubble->Press();
            }
        });
    }
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        if (text->gameObject().name() == "Cost") {
            text->SetText(costText);
        } else if (text->gameObject().name() == "OldCost") {
            text->SetText(oldCostText);
        }
    }
    // Comes after the Image is made, because the tint is applied to that Image.
    SetTransparent(isTransparent);
    Place();
}

std::string AdventureUIEnergyConfirm::CostTextFor(int energy, float multiplier) {
    // The visit takes the cost under the multiplier, dearer or cheaper: the
    // bubble shows what will be taken.
    return std::to_string(multiplier == 1.f ? energy : AdventureEnergyPayment::Cost(energy, multiplier));
}

std::string AdventureUIEnergyConfirm::OldCostTextFor(int energy, float multiplier) {
    // No old price at the normal or a raised cost. A discount can also leave the whole-number cost
    // unchanged, and then the test below returns an empty text, so the same number is not shown
    // twice.
    if (!(multiplier < 1.f)) {
        return {};
    }
    const int cost = AdventureEnergyPayment::Cost(energy, multiplier);
    return cost != energy ? std::to_string(energy) : std::string{};
}

void AdventureUIEnergyConfirm::LateUpdate() { Place(); }

// Returns the zero point without an object or a map camera. Place tests for both first, so the
// bubble stays where it was instead of jumping to the corner.
engine::Vector3 AdventureUIEnergyConfirm::ScreenCentre() const {
    AdventureObject* target = object.Get();
    const engine::Camera* camera = AdventureCameraManager::MapCamera();
    if (target == nullptr || camera == nullptr) {
        return {};
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(target->GetSpriteTop());
    return {screen.x, screen.y + kLift, 0.f};
}

float AdventureUIEnergyConfirm::OverTheTop() const {
    const engine::Camera* camera = AdventureCameraManager::MapCamera();
    if (object.Get() == nullptr || camera == nullptr) {
        return 0.f;
    }
    // Positive when the bubble's upper edge is above the camera's picture, negative while there is
    // room. For example, a centre at 1060, a kHeight of 80 and a picture 1080 high give 20.
    return ScreenCentre().y + kHeight * 0.5f - static_cast<float>(camera->pixelHeight());
}

void AdventureUIEnergyConfirm::Place() {
    if (object.Get() == nullptr || AdventureCameraManager::MapCamera() == nullptr) {
        return;
    }
    engine::Transform::Of(gameObject())->SetPosition(ScreenCentre());
}

void AdventureUIEnergyConfirm::SetTransparent(bool value) {
    // The flag is more than a look: Press reads it to choose between opening the full bubble and
    // paying.
    transparent = value;
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        image->SetColor({0.10f, 0.35f, 0.62f, transparent ? 0.45f : 0.95f});
    }
}

void AdventureUIEnergyConfirm::Unbind() {
    done = true;
    if (IAdventureObjectEnergy* paid = Energy()) {
        paid->Glow(false);
        // The object may already point to a newer bubble, and that link must not be cleared. The
        // object reference itself is kept, so Energy still works after unbinding.
        if (paid->GetConfirmUI() == this) {
            paid->SetConfirmUI(nullptr);
        }
    }
}

void AdventureUIEnergyConfirm::Press() {
    if (done) {
        return;
    }
    IAdventureObjectEnergy* paid = Energy();
    if (paid == nullptr) {
        return;
    }
    if (transparent) {
        // A neighbour's bubble opens the full bubble over its own object.
        paid->OnEnergyConfirmCanceled();
        // Must come before TryShowConfirm: unbinding afterwards would turn off the glow that the
        // newly shown bubble has just switched on.
        Unbind();
        paid->TryShowConfirm(true, true, true, false);
        return;
    }
    // The bubble stays bound through the confirmation: the manager cancels
    // the bubbles of a confirmed object, and that cancel makes the object
    // tappable again once its visit is over or dropped.
    paid->Glow(false);
    paid->OnEnergyConfirmed();
}

void AdventureUIEnergyConfirm::Cancel() {
    if (done) {
        return;
    }
    IAdventureObjectEnergy* paid = Energy();
    // Sets done before the object is told, so a Cancel that comes back from
    // OnEnergyConfirmCanceled returns at once.
    Unbind();
    if (paid != nullptr) {
        paid->OnEnergyConfirmCanceled();
    }
}

}  // namespace Adventures::UIComponents
