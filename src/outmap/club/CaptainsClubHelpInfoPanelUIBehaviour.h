#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The captains club's help: its pages one at a time, with a dot per page
// and the arrows between them. Made from a template, it finds its parts by
// name: "Dots" (its images in order), "Title", "Desc", "PrevButton",
// "NextButton". Every showing starts at the first page.
class CaptainsClubHelpInfoPanelUIBehaviour : public engine::Component {
public:
    static constexpr const char* kDotsName = "Dots";

    void Initialize();
    void Set();
    // Shows page `index`, held within the pages.
    void ChangeChapter(int index);
    void PrevChapter();
    void NextChapter();

    int currentChapterIndex = 0;
    engine::Ref<engine::GameObject> dotsPanel;
    engine::Ref<engine::Text> titleText, descText;
    engine::Ref<engine::Button> prevButton, nextButton;
    engine::Ref<engine::Image> prevButtonBackground, nextButtonBackground;
    // The dots, each an image tinted for the current page.
    std::vector<engine::Ref<engine::Image>> dotTargets;

private:
    std::vector<engine::Subscription> m_Clicks;
};
