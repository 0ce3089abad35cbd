/*
 * Answers questions about a competition record by passing them to CompetitionData, and hands on
 * the window layouts the caller holds. Layouts arrive as shared pointers that may be null, while
 * the record and the finish window take plain configurations, so each function that passes one on
 * copies it or builds a default one. Nothing is kept here between calls.
 */
#include "src/events/competitions/CompetitionRecordQuestions.h"

#include <utility>

#include "engine/core/Ref.h"
#include "src/events/competitions/CompetitionChestMilestoneList.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace competition_record_questions {

bool IsActiveAndNotCollected(const CompetitionData& record) { return record.IsActiveAndNotCollected(); }

bool IsActiveAndMilestoneNotCollected(const CompetitionData& record) {
    return record.IsActiveAndMilestoneNotCollected();
}

void CheckActive(CompetitionData& record) { record.CheckActive(); }

int ReachedChestsNotCollected(const CompetitionData& record, const ChestList& chests) {
    return CompetitionChestMilestoneList::ReachedNotCollected(chests, record.GetPointsCountFromProfile());
}

// One of the two is enough: a record with only a fail layout counts as having layouts.
bool HasLayouts(const CompetitionData& record) {
    return record.windowSuccessConfig.isInited || record.windowFailConfig.isInited;
}

// A null layout overwrites what the record held with a default configuration; it does not leave
// the old one in place.
void SetLayouts(CompetitionData& record, const Layout& success, const Layout& fail) {
    record.windowSuccessConfig = success ? *success : CompetitionData::WindowConfig{};
    record.windowFailConfig = fail ? *fail : CompetitionData::WindowConfig{};
}

void PrepareCompleteWindow(CompetitionData& record, const Layout& success, const Layout& fail,
                           std::function<void()> showResults, BaseUIBehaviour* window, std::function<void()> callback) {
    record.PrepareCompleteWindow(success ? *success : CompetitionData::WindowConfig{},
                                 fail ? *fail : CompetitionData::WindowConfig{}, std::move(showResults),
                                 engine::Ref<BaseUIBehaviour>(window), std::move(callback));
}

void QueueFailWindow(const Layout& fail, std::shared_ptr<CompetitionData> record, std::function<void()> callback) {
    CompetitionEventFinishUIBehaviour* finish = CompetitionEventFinishUIBehaviour::Current();
    if (finish == nullptr) {
        // No finish window to wait for: the walk-off goes on.
        if (callback) {
            callback();
        }
        return;
    }
    // The layout is shared and const, so the callback goes into a copy, and it has to be there
    // before the copy is queued.
    CompetitionData::WindowConfig config = fail ? *fail : CompetitionData::WindowConfig{};
    config.callback = std::move(callback);
    finish->AddWindowToQueue(config, nullptr, 0, std::move(record));
}

}  // namespace competition_record_questions
