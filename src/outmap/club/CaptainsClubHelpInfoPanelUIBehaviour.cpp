/*
 * Drives a paged help panel from CaptainsClubManager::chapterList. Initialize finds the parts,
 * gathers the dots and hooks up the arrows, so it has to run before Set, which shows the dots for
 * the page count and opens page 0. The arrows step from currentChapterIndex through ChangeChapter,
 * the one place that fills the texts and updates the arrows. The list is read at each call and not
 * copied, so newly loaded pages appear at the next page change.
 */
#include "src/outmap/club/CaptainsClubHelpInfoPanelUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/HelpPages.h"
#include "src/ui/TargetUIBehaviour.h"

namespace ClubHelpParts {

constexpr engine::Color kDotSelected{0.98f, 0.80f, 0.25f, 1.0f};
constexpr engine::Color kDotNormal{0.55f, 0.47f, 0.38f, 1.0f};

int PageCount() {
    return static_cast<int>(CaptainsClubManager::chapterList.size());
}

}  // namespace ClubHelpParts

void CaptainsClubHelpInfoPanelUIBehaviour::Initialize() {
    engine::GameObject& root = gameObject();
    if (!dotsPanel) {
        dotsPanel = BaseWindowPrefabUIBehaviour::FindPart(root, kDotsName);
    }
    BaseWindowPrefabUIBehaviour::Bind(titleText, root, "Title");
    BaseWindowPrefabUIBehaviour::Bind(descText, root, "Desc");
    BaseWindowPrefabUIBehaviour::Bind(prevButton, root, "PrevButton");
    BaseWindowPrefabUIBehaviour::Bind(nextButton, root, "NextButton");
    // Emptied first, so a second Initialize does not list the same dots twice.
    dotTargets.clear();
    if (engine::GameObject* dots = dotsPanel.Get()) {
        for (engine::GameObject* dot : dots->children()) {
            TargetUIBehaviour* target = dot->GetComponent<TargetUIBehaviour>();
            if (target == nullptr) {
                if (engine::Image* image = dot->GetComponent<engine::Image>()) {
                    target = BuiltInLook::ColourStates(*dot, *image, ClubHelpParts::kDotNormal,
                                                       ClubHelpParts::kDotSelected);
                }
            }
            if (target != nullptr) {
                dotTargets.emplace_back(target);
            }
        }
    }
    m_Clicks.clear();
    if (engine::Button* prev = prevButton.Get()) {
        m_Clicks.push_back(prev->onClick().Subscribe([this] { PrevChapter(); }));
    }
    if (engine::Button* next = nextButton.Get()) {
        m_Clicks.push_back(next->onClick().Subscribe([this] { NextChapter(); }));
    }
}

void CaptainsClubHelpInfoPanelUIBehaviour::Set() {
    HelpPages::ShowDots(dotTargets, ClubHelpParts::PageCount());
    ChangeChapter(0);
}

void CaptainsClubHelpInfoPanelUIBehaviour::ChangeChapter(int index) {
    const int pages = ClubHelpParts::PageCount();
    // The index that Show returns is kept, not the one asked for: the arrows pass the current
    // index minus or plus one without checking the range themselves. With three pages, index 0
    // hides the previous arrow and index 2 the next one; with a single page, index 0 hides both.
    const int i =
        HelpPages::Show(CaptainsClubManager::chapterList, index, titleText.Get(), descText.Get(), dotTargets);
    currentChapterIndex = i;
    BuiltInLook::SetShown(prevButton.Get(), i > 0);
    BuiltInLook::SetShown(nextButton.Get(), i < pages - 1);
}

void CaptainsClubHelpInfoPanelUIBehaviour::PrevChapter() {
    ChangeChapter(currentChapterIndex - 1);
}

void CaptainsClubHelpInfoPanelUIBehaviour::NextChapter() {
    ChangeChapter(currentChapterIndex + 1);
}
