/*
 * Makes a list element act as a page button, with Initialize hooking the click and
 * OnVirtualNumberSet writing the number.
 */
#include "src/ui/PagesElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

void PagesElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    // The strip needs its state graphic's control to be a button; without one
    // the element only shows its number.
    TargetUIBehaviour* target = targetUI.Get();
    auto* button = target != nullptr ? dynamic_cast<engine::Button*>(target->selectable.Get()) : nullptr;
    if (button == nullptr) {
        return;
    }
    // The handler looks the element up at each tap, so a tap after it has gone does nothing. The
    // page is read at that moment too, and so follows any renumbering.
    engine::Ref<PagesElementUIBehaviour> self(this);
    m_Click = button->onClick().Subscribe([self] {
        PagesElementUIBehaviour* element = self.Get();
        ScrollRectUIBehaviour* strip = element != nullptr ? element->scrollRectUI() : nullptr;
        ScrollRectUIBehaviour* main = strip != nullptr ? strip->mainScrollRect.Get() : nullptr;
        if (main != nullptr) {
            main->MoveToPage(element->pageNumber());
        }
    });
}

void PagesElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    if (engine::Text* text = nameText.Get()) {
        // Real numbers start at zero: element 0 shows "1", which matches the page its tap asks
        // for.
        text->SetText(std::to_string(realNumber() + 1));
    }
}
