#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine
class CoopEventTaskListPanelUIBehaviour;
class RubyApproveBehaviour;
class TargetUIBehaviour;

// One task of the co-op's board, a row of the board's scrolling list. It
// shows its task in one of five looks: free, the player's own, another
// member's, waiting to become takeable (its wait and the rubies that end
// it), or just removed by the player (loading). It marks itself when its
// task is the board's selection, selects its task on a tap, counts down the
// player's own task and a waiting one, and sells the end of a wait.
//
// The order dialog holds one more cell that is only given its task and
// never initialised: it shows the task and nothing else. Every cell reads
// the selection and the lists from the event window's board.
class CoopEventTaskElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using TaskPtr = std::shared_ptr<CoopEventBehaviour::EventTask>;

    // Which panel shows: the look chosen at the last binding.
    enum class Look { None = 0, Free = 1, Own = 2, Member = 3, Waiting = 4, Removed = 5 };

    // Wires the tap and the ruby button's second tap.
    void Initialize(ScrollRectUIBehaviour* scrollRectUI) override;
    // Binds the task of the row the list gave: the main list's, then the
    // removed list's; beyond both the cell keeps its task.
    void OnVirtualNumberSet(int virtualNumber) override;

    const TaskPtr& eventTask() const { return m_EventTask; }
    // Binds a task (or none) and draws its look.
    void eventTask(TaskPtr value);
    // The order dialog's name for the same binding.
    void SetEventTask(TaskPtr task) { eventTask(std::move(task)); }

    // The selection mark, as the board's selection has it.
    void CheckSelected();
    // The tap: selects the task unless it is cancelled, completed or removed.
    void OnTaskClick();
    // The ruby button's second tap: ends the shown task's wait.
    void SpeedupTask();

    Look look() const { return m_Look; }
    // The rubies the wait costs with `left` seconds to go: the entry of the
    // price step, the last entry past the list's end; none without prices
    // (nothing is offered then) or without time left.
    static std::optional<int> SpeedupPrice(double left);

    // --- views (the cell's look assigns them) -----------------------------------
    engine::Ref<engine::GameObject> activeTaskPanel;
    engine::Ref<engine::Image> activeTaskImage, activeTaskTriple1Image, activeTaskTriple2Image, activeTaskTriple3Image;
    engine::Ref<engine::Text> activeTaskPointText;

    engine::Ref<engine::GameObject> myTaskPanel;
    engine::Ref<engine::Image> myTaskImage, myTaskTriple1Image, myTaskTriple2Image, myTaskTriple3Image;
    engine::Ref<engine::Text> myTaskPointText, myTaskTimeText;

    engine::Ref<engine::GameObject> theirTaskPanel;
    engine::Ref<engine::Text> theirTaskUserNameText, theirTaskUserLevelText;
    engine::Ref<engine::RawImage> theirTaskImage;

    engine::Ref<engine::GameObject> canceledTaskPanel;
    engine::Ref<engine::Text> canceledTaskTimeText, canceledTaskCostText;
    engine::Ref<RubyApproveBehaviour> rubyApproveSpeedupButton;

    engine::Ref<engine::GameObject> loadingTaskPanel;

    engine::Ref<engine::Button> taskButton;
    engine::Ref<TargetUIBehaviour> targetUI;

    // A speed-up of this cell awaits its reply; cleared by every binding.
    bool isWaitSpeedupTask = false;

protected:
    void Update() override;

private:
    // The event window's board, or null while the window is not built.
    static CoopEventTaskListPanelUIBehaviour* Board();
    void ShowPictures(engine::Image* single, engine::Image* triple1, engine::Image* triple2, engine::Image* triple3);
    void DrawOwnTime();
    void UpdateTimers();
    enum class SpeedupReply {
        Applied,
        // A null answer (a resent copy already executed) or a refusal: the
        // holdings are re-synchronised.
        Unanswered,
        // Older than the newest update applied: dropped, and the tasks asked
        // for again.
        Stale,
    };
    // The model's side of a speed-up reply for `task`.
    static SpeedupReply ApplySpeedupReply(const engine::JSONNode& answer, const TaskPtr& task);
    // The cell's side, only for the request it awaits (`request`): the row
    // bound again after an applied reply, the wait flag down after one that
    // went unanswered; a stale reply leaves the flag up until the cell is
    // bound again (the tasks asked for again rebuild the board).
    void OnSpeedupTask(SpeedupReply outcome, unsigned request);

    TaskPtr m_EventTask;
    // The member record whose name and avatar the member's look holds.
    std::shared_ptr<MainManager::UserData> m_BoundUser;
    Look m_Look = Look::None;
    engine::Subscription m_Tap;
    // The speed-up requests this cell sent, and the one whose reply it
    // awaits (0: none). A binding ends the wait, so a reply to a request
    // sent before it is not the awaited one.
    unsigned m_SpeedupRequests = 0;
    unsigned m_AwaitedSpeedup = 0;
};
