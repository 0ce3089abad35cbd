/*
 * Pages through the configured help chapters and keeps the dots, the arrows and the arrow tint in
 * step with the page shown. Initialize collects the dots and hooks up the arrows, and has to run
 * before Set, which draws with those dots. Set takes the chapter data afresh and opens chapter 0;
 * from then on both arrows go through ChangeChapter, which stores the index the next click counts
 * from.
 */
#include "src/coop/event/CoopEventHelpInfoPanelUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/HelpPages.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

// The league's position in the list, -1 when it is not there; without a
// co-op the last league of the list.
int LeaguePositionOfMyCoop() {
    const auto& leagues = CoopHouseBehaviour::CoopLeague::leagueList;
    const auto& membership = CoopHouseBehaviour::data;
    const auto coop = membership ? membership->CurrentCoop() : nullptr;
    if (!coop) {
        return static_cast<int>(leagues.size()) - 1;
    }
    // A co-op without a league also gives -1, which ChangeArrowButtonsColor turns into the last
    // colour.
    return coop->league ? CoopHouseBehaviour::CoopLeague::PositionOf(coop->league.get()) : -1;
}

}  // namespace

void CoopEventHelpInfoPanelUIBehaviour::Initialize() {
    // Emptied first, so that a repeated call does not list the same dots twice.
    dotTargets.clear();
    if (engine::GameObject* dots = dotsPanel.Get()) {
        for (TargetUIBehaviour* dot : dots->GetComponentsInChildren<TargetUIBehaviour>(true)) {
            dotTargets.emplace_back(dot);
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

int CoopEventHelpInfoPanelUIBehaviour::ChapterCount() const {
    return infoData ? static_cast<int>(infoData->chapterList.size()) : 0;
}

void CoopEventHelpInfoPanelUIBehaviour::Set() {
    infoData = CoopEventBehaviour::info();
    HelpPages::ShowDots(dotTargets, ChapterCount());
    ChangeChapter(0);
    ChangeArrowButtonsColor(LeaguePositionOfMyCoop());
}

void CoopEventHelpInfoPanelUIBehaviour::ChangeChapter(int index) {
    const int n = ChapterCount();
    // Without chapter data the index is -1 and the count 0, so both tests below fail and both
    // arrows are disabled. With three chapters, index 2 leaves only the previous arrow enabled.
    const int i =
        infoData ? HelpPages::Show(infoData->chapterList, index, titleText.Get(), descText.Get(), dotTargets)
                 : -1;
    m_CurrentChapterIndex = i;
    if (engine::Button* prev = prevButton.Get()) {
        prev->SetInteractable(i > 0);
    }
    if (engine::Button* next = nextButton.Get()) {
        next->SetInteractable(i < n - 1);
    }
}

void CoopEventHelpInfoPanelUIBehaviour::ChangeArrowButtonsColor(int league) {
    const auto& colours = CoopEventUIBehaviour::buttonLeagueColorList();
    const int last = static_cast<int>(colours.size()) - 1;
    // With five colours, -1 and 7 both become 4, while 2 stays 2.
    const int position = league < 0 || league > last ? last : league;
    const engine::Color colour = colours[static_cast<std::size_t>(position)];
    for (engine::Image* background : {prevButtonBackground.Get(), nextButtonBackground.Get()}) {
        if (background != nullptr) {
            background->SetColor(colour);
        }
    }
}

// At the first chapter this asks for -1; keeping the index in range is left to ChangeChapter.
void CoopEventHelpInfoPanelUIBehaviour::PrevChapter() { ChangeChapter(m_CurrentChapterIndex - 1); }

void CoopEventHelpInfoPanelUIBehaviour::NextChapter() { ChangeChapter(m_CurrentChapterIndex + 1); }
