/*
 * Pages through the chapters of the results record, with two chapter objects taking turns so that
 * one fades out as the other fades in. Initialize wires the parts, Set binds the record, and
 * CheckLoadingData chooses between the loading text and the chapters, both at once and when the
 * record reports its load. Page changes go through SetSelectedChapter; currentIndex counts the
 * weeks from the oldest, with -1 for the total.
 */
#include "src/coop/event/CoopEventResultWindowPrefabUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventResultWindowElementUI.h"
#include "src/coop/event/CoopEventResultWindowLook.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

namespace {

void ShowPart(engine::Component* component, bool shown) { BuiltInLook::SetShown(component, shown); }

}  // namespace

void CoopEventResultWindowPrefabUI::Initialize(const InitData& data) {
    // A template brings only the body's frame; its parts are built here.
    if (!currentElementUI) {
        CoopEventResultWindowLook::BuildBody(*this);
    }
    // Called after BuildBody, so that the panel and close button references are already set when
    // the base starts.
    BaseWindowPrefabUIBehaviour::Initialize(data);
    // The handlers test this reference at each click, so a click that comes after the body is gone
    // does nothing.
    const engine::Ref<CoopEventResultWindowPrefabUI> self(this);
    for (const auto& element : {currentElementUI, animatedElementUI}) {
        if (CoopEventResultWindowElementUI* chapter = element.Get()) {
            chapter->Initialize();
        }
    }
    if (engine::Button* prev = prevChapterButton.Get()) {
        m_PrevClick = prev->onClick().Subscribe([self] {
            if (CoopEventResultWindowPrefabUI* body = self.Get()) body->PrevChapterButtonClick();
        });
    }
    if (engine::Button* next = nextChapterButton.Get()) {
        m_NextClick = next->onClick().Subscribe([self] {
            if (CoopEventResultWindowPrefabUI* body = self.Get()) body->NextChapterButtonClick();
        });
    }
    BuiltInLook::SetText(windowTitleText.Get(), LocalizationManager::GetText("REGATTA_LEADERBOARD_STATS_WINDOW_TITLE"));
}

void CoopEventResultWindowPrefabUI::Set() {
    m_LoadSubscription.Unsubscribe();
    resultsData = CoopEventBehaviour::leaderBoardStats;
    // A load that failed before is asked again when the window opens.
    if (resultsData && resultsData->isFailed) {
        // LoadData clears isFailed before it asks, so the body goes back to waiting instead of
        // showing the old failure.
        resultsData->LoadData();
    }
    if (resultsData && !resultsData->isInited) {
        const engine::Ref<CoopEventResultWindowPrefabUI> self(this);
        m_LoadSubscription = resultsData->OnLoadCallback.Subscribe([self] {
            if (CoopEventResultWindowPrefabUI* body = self.Get()) body->CheckLoadingData();
        });
    }
    // Reads the record's state directly, so a record that was loaded earlier, or answered during
    // LoadData, is shown without any callback.
    CheckLoadingData();
}

void CoopEventResultWindowPrefabUI::CheckLoadingData() {
    const bool loaded = IsLoaded();
    // Refused or answered without weeks: the total chapter shows an empty
    // record in place of a loading that would never end.
    const bool failed = !loaded && resultsData && resultsData->isFailed;
    if (engine::GameObject* loading = loadingGO.Get()) {
        loading->SetActive(!loaded && !failed);
    }
    if (loaded || failed) {
        // Makes SetSelectedChapter put the chapter up at full alpha, without a fade.
        isShowAction = true;
        // WeekCount is not a valid position, so the call below sees a change: with four weeks, 4
        // turns into -1 and SetTotal runs. Had currentIndex stayed at -1, nothing would count as
        // changed and the totals would not be written.
        currentIndex = WeekCount();
        SetSelectedChapter(currentIndex);
        isShowAction = false;
        m_LoadSubscription.Unsubscribe();
    } else {
        // Without a record the body ends up here too, showing the loading text.
        ShowPart(currentElementUI.Get(), false);
        ShowPart(animatedElementUI.Get(), false);
    }
    ShowPart(prevChapterButton.Get(), loaded);
    ShowPart(nextChapterButton.Get(), loaded);
}

// A late answer no longer reaches the closing body, and IsWaitingForData turns false.
void CoopEventResultWindowPrefabUI::OnStartHide() { m_LoadSubscription.Unsubscribe(); }

void CoopEventResultWindowPrefabUI::SetSelectedChapter(int newIndex) {
    const int index = newIndex >= 0 && newIndex < WeekCount() ? newIndex : -1;
    const int oldIndex = currentIndex;
    currentIndex = index;
    const bool changed = index != oldIndex;
    if (!changed || isShowAction) {
        if (CoopEventResultWindowElementUI* second = animatedElementUI.Get()) {
            second->SetAlpha(0.0f);
            second->SetActive(false);
        }
        if (CoopEventResultWindowElementUI* current = currentElementUI.Get()) {
            current->SetAlpha(1.0f);
            current->SetActive(true);
        }
    } else {
        // After the swap the leaving chapter keeps its old texts while it fades; the new ones are
        // written below into the coming chapter.
        std::swap(currentElementUI, animatedElementUI);
        if (CoopEventResultWindowElementUI* leaving = animatedElementUI.Get()) {
            leaving->AnimateHide(elementAlphaEasyingOff, elementChangeAnimationDuration);
        }
        if (CoopEventResultWindowElementUI* coming = currentElementUI.Get()) {
            coming->AnimateShow(elementAlphaEasyingOn, elementChangeAnimationDuration);
        }
    }
    if (!changed || !resultsData) {
        return;
    }
    if (CoopEventResultWindowElementUI* current = currentElementUI.Get()) {
        if (index >= 0) {
            // The index is in range because it was checked against WeekCount, the size of this
            // same list.
            current->SetWeek(resultsData->weekList[static_cast<std::size_t>(index)]);
        } else {
            current->SetTotal(*resultsData);
        }
    }
}

// Walks the ring backwards: with four weeks it goes total, 3, 2, 1, 0, total. From week 0 the
// subtraction itself gives -1.
void CoopEventResultWindowPrefabUI::PrevChapterButtonClick() {
    if (!IsLoaded()) {
        return;
    }
    const int count = WeekCount();
    SetSelectedChapter(currentIndex == -1 ? count - 1 : currentIndex - 1);
}

// Walks the ring forwards: total, 0, 1, 2, 3, then 4, which SetSelectedChapter turns into -1.
void CoopEventResultWindowPrefabUI::NextChapterButtonClick() {
    if (!IsLoaded()) {
        return;
    }
    // Past the last week is the total chapter (any out-of-range index).
    SetSelectedChapter(currentIndex == -1 ? 0 : currentIndex + 1);
}
