#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

namespace Adventures {
class AdventureObject;
class IAdventureObjectEnergy;
}  // namespace Adventures

namespace Adventures::UIComponents {

// The energy-cost bubble over an object paid with energy. The object keeps
// the open bubble (IAdventureObjectEnergy::SetConfirmUI); a transparent
// bubble stands over a neighbour and, pressed, opens that neighbour's own.
class AdventureUIEnergyConfirm : public engine::Component {
public:
    // Binds the bubble to the object and shows the cost: the energy times the
    // character's cost multiplier, rounded up (what the visit will take), and
    // the old cost beside it when the multiplier lowers it.
    void Show(AdventureObject& object, int energy, bool transparent);
    // The cost shown for an energy under a multiplier, and the old cost
    // beside it (empty unless the multiplier lowers the cost).
    static std::string CostTextFor(int energy, float multiplier);
    static std::string OldCostTextFor(int energy, float multiplier);
    // The bubble's centre on the map camera's screen, in pixels, and how far
    // its top stands above the top of that screen (0 or less: inside).
    engine::Vector3 ScreenCentre() const;
    float OverTheTop() const;
    // Screen pixels of the bubble's height.
    static constexpr float kHeight = 90.f;
    // The bubble is pressed: the object's glow stops and it hears the
    // confirmation (a neighbour's bubble re-opens the bubble for its object).
    void Press();
    // The bubble goes without a press: the object is idle again.
    void Cancel();
    // The object opens a new bubble in this one's place: this one lets go of
    // it without a cancel, so the object stays deaf to taps while the new
    // bubble is open.
    void Replace() { Unbind(); }
    void SetTransparent(bool value);

    AdventureObject* Object() const { return object.Get(); }
    bool IsTransparent() const { return transparent; }
    // The cost shown, and the old cost beside it (empty without a lower one).
    const std::string& CostText() const { return costText; }
    const std::string& OldCostText() const { return oldCostText; }

protected:
    // Stands over the object's top, following it while the camera moves.
    void LateUpdate() override;

private:
    IAdventureObjectEnergy* Energy() const;
    void Place();
    void Unbind();

    engine::Ref<AdventureObject> object;
    // Screen pixels between the object's top and the bubble's centre.
    static constexpr float kLift = 50.f;
    bool transparent = false;
    bool done = false;
    std::string costText;
    std::string oldCostText;
    engine::Subscription pressed;
};

}  // namespace Adventures::UIComponents
