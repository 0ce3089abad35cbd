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
class TargetUIBehaviour;

// The captains club's help: its pages one at a time, with a dot per page
// and the arrows between them. Made from a template, it finds its parts by
// name: "Dots" (its children in order, each a dot), "Title", "Desc",
// "PrevButton", "NextButton". A dot is a state graphic, Selected for the
// page shown and Normal for the others; a dot the template gives as a bare
// image gets one that tints it. Every showing starts at the first page.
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
    std::vector<engine::Ref<TargetUIBehaviour>> dotTargets;

private:
    std::vector<engine::Subscription> m_Clicks;
};
