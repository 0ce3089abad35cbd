#pragma once

#include <optional>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The catch window: the fish a spot caught and the fillet it gave; the
// fillet is credited when the window closes. The spot fills the content
// fields before it opens the window by name.
class FishInfoUIBehaviour : public engine::Component,
                            public BaseUIBehaviour::IPreInitialize,
                            public BaseUIBehaviour::IInitialize {
public:
    // The flight of the credited fillet waits this long after the close, so
    // it leaves a window still on the screen.
    static constexpr float kFilletFlightDelay = 0.1f;

    // The component on the registry's window, or null.
    static FishInfoUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // The fish's name and picture and the fillet's amount.
    void onShow();
    // Credits the held catch once and forgets it, so a second close (or a
    // close without a catch) credits nothing; the fillet flies to the HUD.
    void onClose();
    // The held catch credited without its flight and forgotten: what was
    // paid, none without a catch.
    std::optional<MainManager::Item> CreditHeldCatch();

    // The catch answer's "Drop" array, none once credited.
    engine::JSONNode jsonNodeDrop;
    // The placement node of the spot that was fished.
    engine::Ref<engine::Transform> spot_transform;
    std::string fishNameId;
    std::string filletCount;

    // --- the window's body ---------------------------------------------------
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> fishText;
    engine::Ref<engine::Text> filletAmount;
    engine::Ref<engine::Image> fishPicture;
    engine::Ref<engine::Image> filletPicture;
    engine::Ref<engine::RectTransform> filletPictureRectTransform;

    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);

    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
