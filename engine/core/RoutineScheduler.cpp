#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
namespace {

struct Fiber {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    const void* owner = nullptr;
    std::weak_ptr<const ObjectLife> ownerLife;
    bool owned = false;
    WaitStage stage = WaitStage::None;
    std::function<bool()> ready;
    std::uint64_t waitSeq = 0;
    bool running = false;
    bool stopRequested = false;
    bool faulted = false;
};

struct State {
    std::map<std::uint64_t, Fiber> fibers;  // ordered by id, i.e. by start
    // The fibers of each owner, in start order (ids grow with each start): a component that dies stops
    // its own routines without looking at everybody else's (a map of
    // thousands of objects is torn down one component at a time).
    std::unordered_map<const void*, std::set<std::uint64_t>> byOwner;
    std::uint64_t nextId = 1;
    std::uint64_t nextSeq = 1;
};

State& S() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static State* state = new State;
    return *state;
}

Fiber* Find(std::uint64_t id) {
    auto it = S().fibers.find(id);
    return it == S().fibers.end() ? nullptr : &it->second;
}

// Takes the fiber out of the table before freeing its frames: destructors of
// the frames' locals may start or stop other routines.
void Free(std::uint64_t id) {
    auto node = S().fibers.extract(id);
    if (node.empty()) {
        return;
    }
    if (const void* owner = node.mapped().owner) {
        if (auto listed = S().byOwner.find(owner); listed != S().byOwner.end()) {
            std::set<std::uint64_t>& ids = listed->second;
            ids.erase(id);
            if (ids.empty()) {
                S().byOwner.erase(listed);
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
    auto life = f.ownerLife.lock();
    return !life || life->destroyed;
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
    const std::uint64_t id = S().nextId++;
    Fiber fiber;
    fiber.root = root;
    fiber.leaf = root;
    fiber.owner = owner;
    fiber.owned = owner != nullptr;
    fiber.ownerLife = std::move(ownerLife);
    S().fibers.emplace(id, std::move(fiber));
    if (owner != nullptr) {
        S().byOwner[owner].insert(id);
    }
    *fiberIdSlot = id;
    Resume(id);
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Fiber* f = Find(handle.id);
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
    const Fiber* f = Find(handle.id);
    return f != nullptr && !f->stopRequested && !f->faulted;
}

std::size_t RoutineScheduler::RunningCount() {
    std::size_t n = 0;
    for (const auto& [id, f] : S().fibers) {
        n += (!f.stopRequested && !f.faulted) ? 1 : 0;
    }
    return n;
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
    if (owner == nullptr) {
        return;
    }
    const auto listed = S().byOwner.find(owner);
    if (listed == S().byOwner.end()) {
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
    const Fiber* f = Find(handle.id);
    return f != nullptr && f->owner == owner;
}

std::uint64_t RoutineScheduler::Suspend(std::uint64_t fiberId, std::coroutine_handle<> leaf, WaitStage stage,
                                        std::function<bool()> ready) {
    Fiber* f = Find(fiberId);
    if (f == nullptr) {
        return 0;
    }
    f->leaf = leaf;
    f->stage = stage;
    f->ready = std::move(ready);
    f->waitSeq = S().nextSeq++;
    return f->waitSeq;
}

void RoutineScheduler::Wake(std::uint64_t fiberId, std::uint64_t waitSeq) {
    const Fiber* f = Find(fiberId);
    if (f == nullptr || f->waitSeq != waitSeq || f->stage != WaitStage::External) {
        return;
    }
    Resume(fiberId);
}

void RoutineScheduler::Fault(std::uint64_t fiberId) {
    if (Fiber* f = Find(fiberId)) {
        f->faulted = true;
    }
}

bool RoutineScheduler::IsFaulted(std::uint64_t fiberId) {
    const Fiber* f = Find(fiberId);
    return f != nullptr && f->faulted;
}

void RoutineScheduler::Resume(std::uint64_t fiberId) {
    Fiber* f = Find(fiberId);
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
    const std::coroutine_handle<> leaf = f->leaf;
    leaf.resume();
    f = Find(fiberId);
    if (f == nullptr) {
        return;
    }
    f->running = false;
    if (f->root.done() || f->stopRequested || f->faulted) {
        Free(fiberId);
    }
}

void RoutineScheduler::RunStage(WaitStage stage) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> due;
    for (const auto& [id, f] : S().fibers) {
        if (f.stage == stage && !f.running) {
            due.emplace_back(id, f.waitSeq);
        }
    }
    for (const auto& [id, seq] : due) {
        Fiber* f = Find(id);
        if (f == nullptr || f->waitSeq != seq || f->stage != stage || f->running) {
            continue;
        }
        if (OwnerGone(*f)) {
            Free(id);
            continue;
        }
        // A copy: the predicate may stop this very routine.
        const std::function<bool()> ready = f->ready;
        if (!ready || ready()) {
            Resume(id);
        }
    }
}

void RoutineScheduler::ResetStaticParams() {
    while (!S().fibers.empty()) {
        Free(S().fibers.begin()->first);
    }
    S().nextSeq = 1;
}

}  // namespace engine
