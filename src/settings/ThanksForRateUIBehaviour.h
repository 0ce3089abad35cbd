#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The thanks after a rating of fewer than five stars: the rating picture
// and a button that closes it.
class ThanksForRateUIBehaviour : public engine::Component,
                                 public BaseUIBehaviour::IPreInitialize,
                                 public BaseUIBehaviour::IInitialize {
public:
    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    void Hide();

    engine::Ref<engine::Button> thanksButton;
    engine::Ref<engine::Text> thanksButtonText;
    engine::Ref<engine::Image> mainImage;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);

    engine::Ref<engine::Button> m_CloseButton;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
