#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace engine

// The storybook's unlock picture for one of its buildings (outer map): the
// building before and after its story, side by side, over the storybook's
// unlock window (the window the unlock-info record of the storybook
// building names, which this part shares). A building without a picture goes straight on to what the
// tap leads to.
class StorybookUnlockinfo : public engine::Component {
public:
    struct SkeletonProfile {
        std::string id;
        engine::Vector3 posBefore{};
        engine::Vector3 posAfter{};
        engine::Vector3 scaleBefore{1.0f, 1.0f, 1.0f};
        engine::Vector3 scaleAfter{1.0f, 1.0f, 1.0f};
    };

    // The component on the registry's window, or null.
    static StorybookUnlockinfo* Current();
    // Prepares the picture for the building and answers true, the caller
    // then shows the window; otherwise calls back at once and answers false.
    static bool Set(const std::string& obj_id, const std::function<void()>& callback);
    // The table of buildings with a picture.
    static std::map<std::string, SkeletonProfile> DefaultProfiles();

    // The window's initialisation runs the unlock window's own part; this
    // one builds and wires itself on its first use.
    void Initialize(BaseUIBehaviour& window);

    bool SetSkeletionData(const SkeletonProfile& profile);
    void Hide();

    engine::Ref<engine::Text> titleText, descriptionText, okButtonText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::SkeletonGraphic> before, after;
    // This window's own part of the shared unlock window.
    engine::Ref<engine::GameObject> panel;
    std::function<void()> OnOkAction;
    std::map<std::string, SkeletonProfile> skeletonProfiles;

private:
    void BuildLook(BaseUIBehaviour& window);
    // The window shows this part, or the unlock window's own again.
    void ShowPart(bool shown);
    bool SetInstance(const std::string& obj_id, const std::function<void()>& callback);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
