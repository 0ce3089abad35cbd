#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Fiber {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    const void* owner = nullptr;
    std::weak_ptr<const ObjectLife> ownerLife;
    // What ownerLife held at the start: read while it has not expired (it
    // held one then), so a check at each resume takes no count of it.
    const ObjectLife* ownerLifeSeen = nullptr;
    bool owned = false;
    WaitStage stage = WaitStage::None;
    std::function<bool()> ready;
    std::uint64_t waitSeq = 0;
    // A wait for a known frame and game time (no predicate): it sits in its
    // stage's queues of due frames and times and is not looked at before.
    bool timed = false;
    bool running = false;
    bool stopRequested = false;
    bool faulted = false;
};

// One timed wait: due at the first run of its stage whose frame count is at
// `frame` and whose game time is at `time`.
struct DueEntry {
    double time;
    std::int64_t frame;
    std::uint64_t id;
    std::uint64_t seq;
};
// Heap orders (std::push_heap keeps the greatest first: "later" compares greater).
bool LaterTime(const DueEntry& a, const DueEntry& b) {
    return a.time != b.time ? a.time > b.time : a.id > b.id;
}
bool LaterFrame(const DueEntry& a, const DueEntry& b) {
    return a.frame != b.frame ? a.frame > b.frame : a.id > b.id;
}

// What waits at one stage: timed waits by due time, timed waits whose time
// has come but not their frame (and waits on frames alone) by due frame, and
// the waits with a predicate, looked at each run of the stage.
struct StageQueue {
    std::vector<DueEntry> byTime;
    std::vector<DueEntry> byFrame;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> polled;  // (id, wait seq)
};

struct SchedulerState {
    // Ids grow with each start: resuming in id order is resuming in start order.
    std::unordered_map<std::uint64_t, Fiber> fibers;
    StageQueue routines;
    StageQueue endOfFrame;
    // Timed waits still pending; the queues also hold entries of waits that
    // ended otherwise (their fiber stopped), dropped when met or compacted.
    std::size_t timedLive = 0;
    // The fibers of each owner, in start order (ids grow with each start): a component that dies stops
    // its own routines without looking at everybody else's (a map of
    // thousands of objects is torn down one component at a time).
    std::unordered_map<const void*, std::set<std::uint64_t>> byOwner;
    std::uint64_t nextId = 1;
    std::uint64_t nextSeq = 1;
    // Storage a run of a stage reuses from frame to frame (a run takes it
    // and gives it back, so a frame's stages allocate nothing once grown).
    std::vector<std::pair<std::uint64_t, std::uint64_t>> dueScratch;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> polledScratch;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> mergeScratch;
    std::vector<DueEntry> earlyScratch;
};

SchedulerState& Scheduler() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static SchedulerState* state = new SchedulerState;
    return *state;
}

Fiber* FindFiber(std::uint64_t id) {
    auto it = Scheduler().fibers.find(id);
    return it == Scheduler().fibers.end() ? nullptr : &it->second;
}

StageQueue* QueueOf(WaitStage stage) {
    switch (stage) {
        case WaitStage::Routines:
            return &Scheduler().routines;
        case WaitStage::EndOfFrame:
            return &Scheduler().endOfFrame;
        case WaitStage::None:
        case WaitStage::External:
            break;
    }
    return nullptr;
}

// The fiber still waits on the wait numbered seq at this stage.
Fiber* Waiting(std::uint64_t id, std::uint64_t seq, WaitStage stage) {
    Fiber* f = FindFiber(id);
    return f != nullptr && f->waitSeq == seq && f->stage == stage && !f->running ? f : nullptr;
}

void EndTimed(Fiber& f) {
    if (f.timed) {
        f.timed = false;
        --Scheduler().timedLive;
    }
}

void PushTime(StageQueue& q, const DueEntry& e) {
    q.byTime.push_back(e);
    std::push_heap(q.byTime.begin(), q.byTime.end(), LaterTime);
}
void PushFrame(StageQueue& q, const DueEntry& e) {
    q.byFrame.push_back(e);
    std::push_heap(q.byFrame.begin(), q.byFrame.end(), LaterFrame);
}

// Entries of waits that ended otherwise go once they outnumber the live ones:
// routines stopped while waiting long do not pile up.
void CompactTimed() {
    std::size_t held = 0;
    for (StageQueue* q : {&Scheduler().routines, &Scheduler().endOfFrame}) {
        held += q->byTime.size() + q->byFrame.size();
    }
    if (held < 64 || held < 2 * Scheduler().timedLive) {
        return;
    }
    for (StageQueue* q : {&Scheduler().routines, &Scheduler().endOfFrame}) {
        const WaitStage stage = q == &Scheduler().routines ? WaitStage::Routines : WaitStage::EndOfFrame;
        // Not Waiting(): the fiber whose wait is being recorded is still
        // running, and its own entry, just queued, must stay.
        auto stale = [stage](const DueEntry& e) {
            const Fiber* f = FindFiber(e.id);
            return f == nullptr || f->waitSeq != e.seq || f->stage != stage || !f->timed;
        };
        q->byTime.erase(std::remove_if(q->byTime.begin(), q->byTime.end(), stale), q->byTime.end());
        std::make_heap(q->byTime.begin(), q->byTime.end(), LaterTime);
        q->byFrame.erase(std::remove_if(q->byFrame.begin(), q->byFrame.end(), stale), q->byFrame.end());
        std::make_heap(q->byFrame.begin(), q->byFrame.end(), LaterFrame);
    }
}

// Takes the fiber out of the table before freeing its frames: destructors of
// the frames' locals may start or stop other routines.
void Free(std::uint64_t id) {
    auto node = Scheduler().fibers.extract(id);
    if (node.empty()) {
        return;
    }
    EndTimed(node.mapped());
    if (const void* owner = node.mapped().owner) {
        if (auto listed = Scheduler().byOwner.find(owner); listed != Scheduler().byOwner.end()) {
            std::set<std::uint64_t>& ids = listed->second;
            ids.erase(id);
            if (ids.empty()) {
                Scheduler().byOwner.erase(listed);
            }
        }
    }
    if (node.mapped().root) {
        node.mapped().root.destroy();
    }
}

bool OwnerGone(const Fiber& f) {
    if (!f.owned) {
        return false;
    }
    return f.ownerLife.expired() || f.ownerLifeSeen->destroyed;
}

// Resume's body for a fiber already looked up (or none).
void ResumeFiber(std::uint64_t fiberId, Fiber* f) {
    if (f == nullptr || f->running || f->stopRequested || f->faulted) {
        return;
    }
    if (OwnerGone(*f)) {
        Free(fiberId);
        return;
    }
    f->running = true;
    f->stage = WaitStage::None;
    f->ready = nullptr;
    EndTimed(*f);
    const std::coroutine_handle<> leaf = f->leaf;
    leaf.resume();
    // Looked up again: the routine may have started others, which moves no
    // node of the table, or stopped itself, which frees this one.
    f = FindFiber(fiberId);
    if (f == nullptr) {
        return;
    }
    f->running = false;
    if (f->root.done() || f->stopRequested || f->faulted) {
        Free(fiberId);
    }
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Routine routine) {
    auto root = routine.Release();
    return root ? Adopt(root, &root.promise().fiberId, nullptr, {}) : RoutineHandle{};
}

RoutineHandle RoutineScheduler::Adopt(std::coroutine_handle<> root, std::uint64_t* fiberIdSlot,
                                      const void* owner, std::weak_ptr<const ObjectLife> ownerLife) {
    if (!root || fiberIdSlot == nullptr) {
        return {};
    }
    const std::uint64_t id = Scheduler().nextId++;
    Fiber fiber;
    fiber.root = root;
    fiber.leaf = root;
    fiber.owner = owner;
    fiber.owned = owner != nullptr;
    fiber.ownerLifeSeen = ownerLife.lock().get();
    fiber.ownerLife = std::move(ownerLife);
    Fiber& made = Scheduler().fibers.emplace(id, std::move(fiber)).first->second;
    if (owner != nullptr) {
        Scheduler().byOwner[owner].insert(id);
    }
    *fiberIdSlot = id;
    ResumeFiber(id, &made);
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Fiber* f = FindFiber(handle.id);
    if (f == nullptr) {
        return;
    }
    if (f->running) {
        f->stopRequested = true;
        return;
    }
    Free(handle.id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    const Fiber* f = FindFiber(handle.id);
    return f != nullptr && !f->stopRequested && !f->faulted;
}

std::size_t RoutineScheduler::RunningCount() {
    std::size_t n = 0;
    for (const auto& [id, f] : Scheduler().fibers) {
        n += (!f.stopRequested && !f.faulted) ? 1 : 0;
    }
    return n;
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
    if (owner == nullptr) {
        return;
    }
    const auto listed = Scheduler().byOwner.find(owner);
    if (listed == Scheduler().byOwner.end()) {
        return;
    }
    // A copy: stopping frees fibers, and their frames' destructors may start
    // or stop others.
    const std::vector<std::uint64_t> ids(listed->second.begin(), listed->second.end());
    for (auto id : ids) {
        Stop(RoutineHandle{id});
    }
}

bool RoutineScheduler::IsOwnedBy(RoutineHandle handle, const void* owner) {
    const Fiber* f = FindFiber(handle.id);
    return f != nullptr && f->owner == owner;
}

std::uint64_t RoutineScheduler::Suspend(std::uint64_t fiberId, std::coroutine_handle<> leaf, WaitStage stage,
                                        std::function<bool()> ready) {
    Fiber* f = FindFiber(fiberId);
    if (f == nullptr) {
        return 0;
    }
    f->leaf = leaf;
    f->stage = stage;
    f->ready = std::move(ready);
    f->waitSeq = Scheduler().nextSeq++;
    EndTimed(*f);
    if (StageQueue* q = QueueOf(stage)) {
        q->polled.emplace_back(fiberId, f->waitSeq);
    }
    return f->waitSeq;
}

std::uint64_t RoutineScheduler::SuspendUntil(std::uint64_t fiberId, std::coroutine_handle<> leaf, WaitStage stage,
                                             std::int64_t frame, double time) {
    StageQueue* q = QueueOf(stage);
    Fiber* f = FindFiber(fiberId);
    if (f == nullptr || q == nullptr) {
        return 0;
    }
    f->leaf = leaf;
    f->stage = stage;
    f->ready = nullptr;
    f->waitSeq = Scheduler().nextSeq++;
    if (!f->timed) {
        f->timed = true;
        ++Scheduler().timedLive;
    }
    // A time that is no number is never reached, as a comparison with it never holds.
    const DueEntry entry{std::isnan(time) ? std::numeric_limits<double>::infinity() : time, frame, fiberId,
                         f->waitSeq};
    if (time == -std::numeric_limits<double>::infinity()) {
        PushFrame(*q, entry);
    } else {
        PushTime(*q, entry);
    }
    CompactTimed();
    return f->waitSeq;
}

void RoutineScheduler::Wake(std::uint64_t fiberId, std::uint64_t waitSeq) {
    const Fiber* f = FindFiber(fiberId);
    if (f == nullptr || f->waitSeq != waitSeq || f->stage != WaitStage::External) {
        return;
    }
    Resume(fiberId);
}

void RoutineScheduler::Fault(std::uint64_t fiberId) {
    if (Fiber* f = FindFiber(fiberId)) {
        f->faulted = true;
    }
}

bool RoutineScheduler::IsFaulted(std::uint64_t fiberId) {
    const Fiber* f = FindFiber(fiberId);
    return f != nullptr && f->faulted;
}

void RoutineScheduler::Resume(std::uint64_t fiberId) { ResumeFiber(fiberId, FindFiber(fiberId)); }

namespace {

// Sorts each part of `due` between the cuts and merges them: a frame's due
// list is hundreds of fibers, most of them already in order.
void InStartOrder(std::vector<std::pair<std::uint64_t, std::uint64_t>>& due, std::array<std::size_t, 2> cuts) {
    if (std::is_sorted(due.begin(), due.end())) {
        return;
    }
    const auto at = [&due](std::size_t i) { return due.begin() + static_cast<std::ptrdiff_t>(i); };
    std::size_t from = 0;
    for (std::size_t cut : {cuts[0], cuts[1], due.size()}) {
        if (!std::is_sorted(at(from), at(cut))) {
            std::sort(at(from), at(cut));
        }
        from = cut;
    }
    auto& merged = Scheduler().mergeScratch;
    // The first two parts, then the third into them: an empty part joins nothing.
    const std::array<std::pair<std::size_t, std::size_t>, 2> joins{{{cuts[0], cuts[1]}, {cuts[1], due.size()}}};
    for (const auto& [cut, end] : joins) {
        if (cut == 0 || cut == end || due[cut - 1] < due[cut]) {
            continue;
        }
        merged.clear();
        std::merge(due.begin(), at(cut), at(cut), at(end), std::back_inserter(merged));
        std::copy(merged.begin(), merged.end(), due.begin());
    }
}

}  // namespace

void RoutineScheduler::RunStage(WaitStage stage) {
    StageQueue* q = QueueOf(stage);
    if (q == nullptr) {
        return;
    }
    const std::int64_t frame = Time::frameCount();
    const double now = Time::time();
    // Everything that may resume at this run, taken before any resumes: a
    // routine that waits again here, or starts another that does, is looked
    // at from the next run on.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> due;
    due.swap(Scheduler().dueScratch);
    due.clear();
    while (!q->byTime.empty() && q->byTime.front().time <= now) {
        std::pop_heap(q->byTime.begin(), q->byTime.end(), LaterTime);
        const DueEntry e = q->byTime.back();
        q->byTime.pop_back();
        if (Waiting(e.id, e.seq, stage) == nullptr) {
            continue;
        }
        if (e.frame <= frame) {
            due.emplace_back(e.id, e.seq);
        } else {
            PushFrame(*q, e);  // its time has come, its frame not yet
        }
    }
    const std::size_t timedEnd = due.size();
    std::vector<DueEntry> early;
    early.swap(Scheduler().earlyScratch);
    early.clear();
    while (!q->byFrame.empty() && q->byFrame.front().frame <= frame) {
        std::pop_heap(q->byFrame.begin(), q->byFrame.end(), LaterFrame);
        const DueEntry e = q->byFrame.back();
        q->byFrame.pop_back();
        if (Waiting(e.id, e.seq, stage) == nullptr) {
            continue;
        }
        if (e.time <= now) {
            due.emplace_back(e.id, e.seq);
        } else {
            early.push_back(e);  // the clock went back since: wait for the time again
        }
    }
    const std::size_t framedEnd = due.size();
    for (const DueEntry& e : early) {
        PushTime(*q, e);
    }
    early.clear();
    Scheduler().earlyScratch.swap(early);
    // The polled waits of this run leave the queue; the queue keeps the
    // storage of the last run's list for the waits recorded from now on.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> polled;
    polled.swap(Scheduler().polledScratch);
    polled.clear();
    polled.swap(q->polled);
    due.insert(due.end(), polled.begin(), polled.end());
    polled.clear();
    Scheduler().polledScratch.swap(polled);
    // By id: in start order. The three parts are put in order each (the
    // waits for the next frame come out of their queue in it already, the
    // timed ones in the order of their times) and merged.
    InStartOrder(due, {timedEnd, framedEnd});
    for (const auto& [id, seq] : due) {
        Fiber* f = Waiting(id, seq, stage);
        if (f == nullptr) {
            continue;
        }
        if (OwnerGone(*f)) {
            Free(id);
            continue;
        }
        if (f->timed) {
            ResumeFiber(id, f);
            continue;
        }
        // Taken out while it runs: the predicate may stop this very routine
        // (freeing the fiber that held it). Put back if the wait goes on.
        std::function<bool()> ready = std::move(f->ready);
        f->ready = nullptr;
        if (!ready || ready()) {
            Resume(id);
        } else if (Fiber* still = Waiting(id, seq, stage)) {
            still->ready = std::move(ready);
            q->polled.emplace_back(id, seq);
        }
    }
    due.clear();
    if (Scheduler().dueScratch.capacity() < due.capacity()) {
        Scheduler().dueScratch.swap(due);
    }
}

void RoutineScheduler::ResetStaticParams() {
    // In start order; frames freed may start others, freed in turn.
    while (!Scheduler().fibers.empty()) {
        std::vector<std::uint64_t> ids;
        ids.reserve(Scheduler().fibers.size());
        for (const auto& [id, f] : Scheduler().fibers) {
            ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        for (auto id : ids) {
            Free(id);
        }
    }
    Scheduler().routines = {};
    Scheduler().endOfFrame = {};
    Scheduler().timedLive = 0;
    Scheduler().nextSeq = 1;
}

}  // namespace engine
