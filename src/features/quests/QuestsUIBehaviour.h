#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// The quest list window the HUD's quest button opens: one card per quest of
// the shown list, scrolled sideways, with the title of the card in the
// middle in its header. It comes back to the card it was left on.
class QuestsUIBehaviour : public engine::Component,
                          public BaseUIBehaviour::IPreInitialize,
                          public BaseUIBehaviour::IInitialize {
public:
    static constexpr int kCardsInView = 3;
    static constexpr float kCardPitch = 440.0f;

    // The window's component on the quest list window, or null.
    static QuestsUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // true: remembers the scroll state; false: puts it back.
    void UpdateProcedure(bool remember);
    // The card in the middle (its quest's title shows in the header).
    void number(int value);
    int number() const { return m_Number; }
    // The number of cards, without scrolling back to the start.
    void SetElementCount(int count);
    bool isHiding() const { return m_IsHiding; }

    int m_PrevNumber = 0;
    // The quest character the next opening looks for; cleared once used.
    std::string searchQuestCharacter;
    // -1, or the card whose arrival in the middle may change the title again.
    int doNotUpdateNameUntilIndex = -1;

    engine::Ref<engine::Button> backButton;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    engine::Ref<engine::Text> headerText;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnShowStart();
    void OnHideStart();

    int m_Number = 0;
    bool m_IsHiding = false;
    int updateLastNumber = 0;
    int updateTargetNumber = 0;
    float updateOffset = 0.0f;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
