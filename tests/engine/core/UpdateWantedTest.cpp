// Components leaving the frame's update list (or its late-update list) while
// they have nothing to do and coming back: the order stays the order added.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "tests/support/FrameHarness.h"

using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// Writes its label on every Update (or LateUpdate, for a late one) and runs
// a hook from it; asks to leave or rejoin that stage's list.
class Ticker : public engine::Component {
public:
    Ticker(std::vector<std::string>* log, std::string label, bool late = false)
        : log_(log), label_(std::move(label)), late_(late) {}
    std::function<void()> onUpdate;
    // One call for both stages, so the same script can run against the update list or the
    // late-update list.
    void Want(bool wanted) {
        if (late_) {
            SetLateUpdateWanted(wanted);
        } else {
            SetUpdateWanted(wanted);
        }
    }
    bool Wanted() const { return late_ ? lateUpdateWanted() : updateWanted(); }

protected:
    // The stage that is not the ticker's own writes nothing, so a label in the log stands for one
    // call in the stage under test.
    void Update() override {
        if (!late_) {
            Tick();
        }
    }
    void LateUpdate() override {
        if (late_) {
            Tick();
        }
    }
    // The suffix keeps the destroy apart from a tick in the shared log, where its place shows that
    // it comes after the stage.
    void OnDestroy() override { log_->push_back(label_ + ".OnDestroy"); }

private:
    // The label is written before the hook runs, so a ticker that leaves from its own hook is
    // still in that frame's log.
    void Tick() {
        log_->push_back(label_);
        if (onUpdate) {
            onUpdate();
        }
    }
    std::vector<std::string>* log_;
    std::string label_;
    bool late_;
};

// Holds four started tickers and one log they share. The late flag picks the stage, and the
// scripts that apply to both stages are member functions, so that the late fixture can run them
// unchanged.
class UpdateWanted : public testing::Test {
protected:
    explicit UpdateWanted(bool late = false) : late_(late) {}
    void LeavingAndRejoiningBetweenFramesKeepsThePlace();
    void RejoiningDuringTheStageRunsThatFrameOnlyAheadOfIt();

    // Four tickers "a" to "d" added in that order, on two objects so the
    // order added crosses objects.
    void SetUp() override {
        engine::GameObject* first = frames.scene().CreateObject("first");
        engine::GameObject* second = frames.scene().CreateObject("second");
        for (const char* label : {"a", "b"}) {
            t[label] = first->AddComponent<Ticker>(&log, label, late_);
        }
        for (const char* label : {"c", "d"}) {
            t[label] = second->AddComponent<Ticker>(&log, label, late_);
        }
        // This frame gets the first start and update over with, so each test begins with tickers
        // already running and an empty log.
        frames.Step();
        log.clear();
    }
    // Runs one frame and returns only what that frame wrote; the log is left empty for the next
    // call.
    std::vector<std::string> Frame() {
        frames.Step();
        return std::exchange(log, {});
    }

    bool late_;
    testsupport::FrameHarness frames;
    std::vector<std::string> log;
    // Plain pointers by label: an entry must not be used after the frame in which its ticker is
    // destroyed.
    std::map<std::string, Ticker*> t;
};

// The same four on the late-update stage.
class LateUpdateWanted : public UpdateWanted {
protected:
    LateUpdateWanted() : UpdateWanted(true) {}
};

TEST_F(UpdateWanted, ComponentsLeavingAndRejoiningBetweenFramesKeepTheirPlace) {
    LeavingAndRejoiningBetweenFramesKeepsThePlace();
}

TEST_F(LateUpdateWanted, ComponentsLeavingAndRejoiningBetweenFramesKeepTheirPlace) {
    LeavingAndRejoiningBetweenFramesKeepsThePlace();
}

void UpdateWanted::LeavingAndRejoiningBetweenFramesKeepsThePlace() {
    struct Row {
        const char* what;
        std::vector<std::pair<const char*, bool>> before;  // asks made before the frame
        std::vector<std::string> updated;
    };
    // One script: each row is the next frame.
    const std::vector<Row> rows = {
        {"b leaves", {{"b", false}}, {"a", "c", "d"}},
        {"d leaves too", {{"d", false}}, {"a", "c"}},
        {"d rejoins after c, not at the end of the list", {{"d", true}}, {"a", "c", "d"}},
        {"b rejoins between a and c", {{"b", true}}, {"a", "b", "c", "d"}},
        {"a leaves and rejoins before the frame: nothing moves", {{"a", false}, {"a", true}}, {"a", "b", "c", "d"}},
        {"asking for what it has already is nothing", {{"c", true}, {"c", true}}, {"a", "b", "c", "d"}},
        {"all leave", {{"a", false}, {"b", false}, {"c", false}, {"d", false}}, {}},
        {"they rejoin in reverse order, run in the order added",
         {{"d", true}, {"c", true}, {"b", true}, {"a", true}},
         {"a", "b", "c", "d"}},
        {"the first one leaves", {{"a", false}}, {"b", "c", "d"}},
        {"and comes back first", {{"a", true}}, {"a", "b", "c", "d"}},
    };
    // Nothing is reset between rows, so their order matters. b, out since the first row, is still
    // missing in the second, which is why only a and c remain there.
    for (const Row& row : rows) {
        for (const auto& [label, wanted] : row.before) {
            t[label]->Want(wanted);
            // The answer changes with the ask itself, before a frame has run.
            EXPECT_EQ(t[label]->Wanted(), wanted) << row.what;
        }
        EXPECT_THAT(Frame(), ElementsAreArray(row.updated)) << row.what;
    }
}

TEST_F(UpdateWanted, RejoiningDuringTheUpdateStageRunsThatFrameOnlyAheadOfTheStage) {
    RejoiningDuringTheStageRunsThatFrameOnlyAheadOfIt();
}

TEST_F(LateUpdateWanted, RejoiningDuringTheLateUpdateStageRunsThatFrameOnlyAheadOfTheStage) {
    RejoiningDuringTheStageRunsThatFrameOnlyAheadOfIt();
}

// Each row takes some tickers out, lets one ticker ask for a change from inside the stage, and
// checks that frame and the one after. What counts is whether the place of the ticker asked for is
// still ahead. When a asks for b, b runs in the same frame; when c asks for a, the stage has
// passed a, which waits for the next frame.
void UpdateWanted::RejoiningDuringTheStageRunsThatFrameOnlyAheadOfIt() {
    struct Row {
        const char* what;
        std::vector<const char*> out;  // left before the frame
        const char* caller;            // whose Update asks
        std::function<void(std::map<std::string, Ticker*>&)> ask;
        std::vector<std::string> thisFrame;
        std::vector<std::string> nextFrame;
    };
    const std::vector<Row> rows = {
        {"ahead of the stage: updated at its place in the same frame",
         {"b"},
         "a",
         [](auto& t) { t["b"]->Want(true); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"the last one, past every entry the stage walks",
         {"d"},
         "a",
         [](auto& t) { t["d"]->Want(true); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"behind the stage: from the next frame, still at its place",
         {"a"},
         "c",
         [](auto& t) { t["a"]->Want(true); },
         {"b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"leaving and rejoining in its own Update: not updated twice",
         {},
         "b",
         [](auto& t) {
             // b has already written its label here. Coming back at the same place must not make
             // the stage visit it again, so one "b" is expected.
             t["b"]->Want(false);
             t["b"]->Want(true);
         },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"leaving in its own Update: from the next frame",
         {},
         "b",
         [](auto& t) { t["b"]->Want(false); },
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"rejoined ahead, then left again before the stage reached it",
         {"c"},
         "a",
         [](auto& t) {
             // The later ask wins: c was due in this very frame and has to be taken out again
             // before the stage gets there.
             t["c"]->Want(true);
             t["c"]->Want(false);
         },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"two rejoined ahead in reverse order",
         {"b", "d"},
         "a",
         [](auto& t) {
             // d is asked for before b, yet b, c, d is the order run: the place comes from when a
             // ticker was added, not from when it asked.
             t["d"]->Want(true);
             t["b"]->Want(true);
         },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"a still-present one leaves before the stage reaches it",
         {},
         "a",
         [](auto& t) { t["c"]->Want(false); },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"one rejoined ahead takes out the next: that one is not updated",
         {"b"},
         "a",
         [](auto& t) {
             // The hook given to b runs later in the same stage, right after b's label, and takes
             // out c when c is the next to run.
             t["b"]->onUpdate = [&t] {
                 t["c"]->Want(false);
                 t["b"]->onUpdate = nullptr;
             };
             t["b"]->Want(true);
         },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"one rejoined ahead takes the next out and back: updated once",
         {"b"},
         "a",
         [](auto& t) {
             t["b"]->onUpdate = [&t] {
                 // c leaves and returns while b is running, so it must end up in the list once:
                 // neither skipped nor run twice.
                 t["c"]->Want(false);
                 t["c"]->Want(true);
                 t["b"]->onUpdate = nullptr;
             };
             t["b"]->Want(true);
         },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Unlike the script above, each row starts afresh with all four in the list. The hook set
        // further down refers to the locals of its own turn of the loop, so it has to be dropped
        // before the next frame runs.
        for (auto& [label, ticker] : t) {
            ticker->Want(true);
            ticker->onUpdate = nullptr;
        }
        // Runs with all four in and no hooks; its result is thrown away so that the row starts
        // from an empty log.
        Frame();
        for (const char* label : row.out) {
            t[label]->Want(false);
        }
        // The caller may tick in both checked frames. Asking only in the first lets the second
        // show what lasts.
        bool asked = false;
        t[row.caller]->onUpdate = [&] {
            if (!asked) {
                asked = true;
                row.ask(t);
            }
        };
        EXPECT_THAT(Frame(), ElementsAreArray(row.thisFrame));
        EXPECT_THAT(Frame(), ElementsAreArray(row.nextFrame));
    }
}

TEST_F(UpdateWanted, AChainOfRejoinsAheadRunsInOneFrame) {
    t["b"]->Want(false);
    t["c"]->Want(false);
    t["d"]->Want(false);
    // a brings in c, and c brings in d; each is still ahead when asked for, so one frame runs the
    // whole chain. Nobody asks for b, which stays out.
    t["a"]->onUpdate = [&] { t["c"]->Want(true); };
    t["c"]->onUpdate = [&] { t["d"]->Want(true); };
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "c", "d"}));
}

TEST_F(UpdateWanted, ARejoinFromARoutineCountsFromTheNextFrame) {
    t["b"]->Want(false);
    Ticker* b = t["b"];
    // The ticker is passed as a parameter, which the coroutine keeps; a capture would be lost with
    // the temporary lambda at the end of this statement.
    t["d"]->StartRoutine([](Ticker* b) -> engine::Routine {
        co_await engine::NextFrame();
        b->Want(true);
    }(b));
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "c", "d"})) << "the routine stage comes after the updates";
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "b", "c", "d"}));
}

TEST_F(UpdateWanted, OutBeforeStartStartsButIsNotUpdatedUntilItAsks) {
    // A list of its own keeps "e" out of the four's log, so both can be checked apart.
    std::vector<std::string> own;
    auto* late = frames.scene().CreateObject("late")->AddComponent<Ticker>(&own, "e");
    late->Want(false);
    EXPECT_FALSE(late->updateWanted());
    Frame();
    Frame();
    EXPECT_THAT(own, IsEmpty());
    late->Want(true);
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "b", "c", "d"}));
    // Three frames have run, but only the one after the ask wrote a label.
    EXPECT_THAT(own, ElementsAreArray({"e"}));
}

TEST_F(UpdateWanted, ADisabledComponentThatRejoinsWaitsForItsEnable) {
    t["b"]->Want(false);
    t["b"]->SetEnabled(false);
    // The ask is kept while the component is disabled but brings no update. Enabling it is then
    // enough, and b is back between a and c.
    t["b"]->Want(true);
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "c", "d"}));
    t["b"]->SetEnabled(true);
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "b", "c", "d"}));
}

TEST_F(UpdateWanted, DestroyedWhileOutOfTheListIsNeverUpdatedAndGetsItsDestroy) {
    t["b"]->Want(false);
    engine::Object::Destroy(t["b"]);
    // The object is still there until the frame runs, so it can be asked, but the ask does not
    // bring back an update.
    t["b"]->Want(true);
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "c", "d", "b.OnDestroy"}));
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "c", "d"}));
}

TEST_F(UpdateWanted, RejoinedAheadThenDestroyedInTheSameStageIsNotUpdated) {
    t["c"]->Want(false);
    t["a"]->onUpdate = [&] {
        // c is put in ahead of the stage and destroyed before its turn: no "c" is written, and its
        // OnDestroy comes after d.
        t["c"]->Want(true);
        engine::Object::Destroy(t["c"]);
        // In the second frame c is already freed, so the hook must not run again.
        t["a"]->onUpdate = nullptr;
    };
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "b", "d", "c.OnDestroy"}));
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "b", "d"}));
}

TEST_F(UpdateWanted, AnObjectSwitchedOffAndOnKeepsWhatItsComponentsAsked) {
    engine::GameObject& first = t["a"]->gameObject();
    t["b"]->Want(false);
    // Both a and b sit on this object. Switching it on again brings back a alone, because b had
    // left by its own ask; b needs a new one.
    first.SetActive(false);
    EXPECT_THAT(Frame(), ElementsAreArray({"c", "d"}));
    first.SetActive(true);
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "c", "d"}));
    t["b"]->Want(true);
    EXPECT_THAT(Frame(), ElementsAreArray({"a", "b", "c", "d"}));
}

TEST_F(LateUpdateWanted, ARejoinFromUpdateOrARoutineCountsInTheSameFrame) {
    // Both stages come before the late updates.
    t["b"]->Want(false);
    t["d"]->Want(false);
    auto* early = frames.scene().CreateObject("early")->AddComponent<Ticker>(&log, "u");
    // The "u" ticker runs in the update stage, so its ask is made before the late-update stage
    // begins, and b counts as never having left.
    early->onUpdate = [this] { t["b"]->Want(true); };
    Ticker* d = t["d"];
    // The routine goes on after the updates but before the late updates. The same ask on the
    // update list would count only from the next frame.
    t["a"]->StartRoutine([](Ticker* d) -> engine::Routine {
        co_await engine::NextFrame();
        d->Want(true);
    }(d));
    // "u" comes first although its ticker was added last, as it writes from the earlier stage.
    EXPECT_THAT(Frame(), ElementsAreArray({"u", "a", "b", "c", "d"}));
}

TEST_F(LateUpdateWanted, OutBeforeStartStartsButIsNotLateUpdatedUntilItAsks) {
    std::vector<std::string> own;
    auto* late = frames.scene().CreateObject("late")->AddComponent<Ticker>(&own, "e", true);
    // Asked before its first frame; two frames then pass without a label, and the one after the
    // ask gives the single "e".
    late->Want(false);
    Frame();
    Frame();
    EXPECT_THAT(own, IsEmpty());
    late->Want(true);
    Frame();
    EXPECT_THAT(own, ElementsAreArray({"e"}));
}

}  // namespace
