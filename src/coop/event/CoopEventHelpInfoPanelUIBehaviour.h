#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class TargetUIBehaviour;

// The co-op event window's help: the configured chapters, page by page,
// with a dot per page and arrows tinted in the colour of the co-op's league.
// Every showing starts again at the first chapter.
class CoopEventHelpInfoPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();
    // Shows chapter `index`, held within the chapters; paging stops at both
    // ends.
    void ChangeChapter(int index);
    // `league` is a league's position in the league list, 0 the top one;
    // one outside the colours takes the last colour.
    void ChangeArrowButtonsColor(int league);
    void PrevChapter();
    void NextChapter();

    int currentChapterIndex() const { return m_CurrentChapterIndex; }

    engine::Ref<engine::GameObject> dotsPanel;
    engine::Ref<engine::Text> titleText, descText;
    engine::Ref<engine::Button> prevButton, nextButton;
    engine::Ref<engine::Image> prevButtonBackground, nextButtonBackground;
    std::vector<engine::Ref<TargetUIBehaviour>> dotTargets;
    std::shared_ptr<CoopEventBehaviour::Info> infoData;

private:
    int ChapterCount() const;

    int m_CurrentChapterIndex = 0;
    std::vector<engine::Subscription> m_Clicks;
};
