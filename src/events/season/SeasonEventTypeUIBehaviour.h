#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// A season exchange window: the event's prizes in order, each with its
// price and its exchange button, under the time left. Both exchange types
// share it; the type (1 or 2) picks the record, configuration and texts.
class SeasonEventTypeUIBehaviour : public engine::Component,
                                   public BaseUIBehaviour::IPreInitialize,
                                   public BaseUIBehaviour::IInitialize {
public:
    // The registry's window of the type, or null.
    static SeasonEventTypeUIBehaviour* Of(int type);

    int eventType() const { return m_Type; }

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRectUI;
    engine::Ref<engine::Image> panelTopBackImage1, panelTopBackImage2, panelTopOverImage1, panelTopOverImage2;
    engine::Ref<BaseUIBehaviour> baseUI;
    bool isContentInited = false;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    void InitializeContent();
    void UpdateNodes();
    void ScrollToCurrentIndex();
    // The index of the first prize not collected, 0 when all are.
    int CurrentIndex() const;

    void Update() override;

    // Price lines per prize row in the built body.
    static constexpr int kPriceLines = 3;

protected:
    explicit SeasonEventTypeUIBehaviour(int type) : m_Type(type) {}

private:
    void BuildLook(BaseUIBehaviour& window);

    int m_Type;
    bool m_Wired = false;
    // The time left the text shows, so that an idle frame writes nothing.
    double m_ShownLeft = -1;
    std::vector<engine::Subscription> m_Subscriptions;
};
