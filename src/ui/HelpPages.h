#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"

// What the help panels that page through chapters (a title and a text each,
// one dot per page) share; each panel keeps its own arrows' look.
namespace HelpPages {

using Dots = std::vector<engine::Ref<TargetUIBehaviour>>;

// One dot shown for each of the `pages`, the rest hidden.
inline void ShowDots(const Dots& dots, int pages) {
    for (std::size_t k = 0; k < dots.size(); ++k) {
        BuiltInLook::SetShown(dots[k].Get(), static_cast<int>(k) < pages);
    }
}

// Chapter `index`, held within the chapters, shows its localised title and
// text and selects its dot; the index shown (-1 without chapters).
template <class Chapter>
int Show(const std::vector<Chapter>& chapters, int index, engine::Text* title, engine::Text* desc,
         const Dots& dots) {
    const int pages = static_cast<int>(chapters.size());
    const int i = std::min(std::max(index, 0), pages - 1);
    if (i >= 0) {
        const Chapter& chapter = chapters[static_cast<std::size_t>(i)];
        BuiltInLook::SetText(title, LocalizationManager::GetText(chapter.localeTitle));
        BuiltInLook::SetText(desc, LocalizationManager::GetText(chapter.localeDesc));
    }
    for (std::size_t k = 0; k < dots.size(); ++k) {
        if (TargetUIBehaviour* dot = dots[k].Get()) {
            dot->SetState(static_cast<int>(k) == i ? TargetUIBehaviour::State::Selected
                                                   : TargetUIBehaviour::State::Normal);
        }
    }
    return i;
}

}  // namespace HelpPages
