#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

class TargetUIBehaviour;

// One button of a page strip: a list whose mainScrollRect names the list it
// pages. A tap turns that list to this element's page.
class PagesElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    // The state graphic that dresses the element; its control is the
    // element's button.
    engine::Ref<TargetUIBehaviour> targetUI;
    // The page's number, written in decimal; no best fit.
    engine::Ref<engine::Text> nameText;

    int pageNumber() const { return realNumber() + 1; }

    // Hooks the button of the state graphic: a tap turns the strip's main
    // list to this element's page.
    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

private:
    engine::Subscription m_Click;
};
