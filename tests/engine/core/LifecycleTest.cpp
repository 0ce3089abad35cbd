/*
 * Runs a scene frame by frame and compares the callbacks that components write into a log with the
 * exact order expected. Take hands over the log and empties it, so each comparison covers the
 * calls made since the previous one. Waking and enabling happen at once, inside the call that
 * causes them, while Start, Update and LateUpdate wait for a Step. Destroy only marks its target:
 * queries stop seeing it immediately, but its last callbacks and its freeing come with the flush
 * at the end of the frame. Other tests cover searches by type, the object hierarchy, and routines
 * that end with their owner.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "tests/engine/core/Watcher.h"
#include "tests/support/FrameHarness.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Lifecycle : public testing::Test {
protected:
    testsupport::FrameHarness frames;
    // Declared after the harness and so destroyed before it: a component whose destructor writes
    // here has to be freed before the test body ends.
    std::vector<std::string> log;
};

// Has no behaviour; it exists to be searched for, and tests derive local types from it to see that
// a search by base type finds them.
class Marker : public engine::Component {};

class NameReader : public engine::Component {
public:
    // Calls gameObject() while still being constructed, so the engine must have set the owner
    // before this runs. The copy records what was visible at that moment.
    NameReader() : ownerName(gameObject().name()) {}
    std::string ownerName;
};

TEST_F(Lifecycle, CallsFollowTheDocumentedOrderWithinAndAcrossFrames) {
    GameObject* parent = frames.scene().CreateObject("parent");
    GameObject* child = parent->CreateChild("child");
    parent->AddComponent<Watcher>(&log, "p");
    child->AddComponent<Watcher>(&log, "c");
    // Both objects are active, so each AddComponent wakes and enables its component before it
    // returns; no frame has run yet.
    EXPECT_THAT(Take(log), ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));

    frames.Step();
    EXPECT_THAT(Take(log),
                ElementsAre("p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"));

    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"));

    Object::Destroy(parent);
    EXPECT_THAT(Take(log), IsEmpty()) << "destroy is deferred to the end of the frame";
    frames.Step();
    // The flush finishes the child, OnDisable and OnDestroy together, before it turns to the
    // parent. It does not make one pass for each callback.
    EXPECT_THAT(Take(log), ElementsAre("c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* object = frames.scene().CreateObject("object");
    auto* first = object->AddComponent<Watcher>(&log, "a");
    first->onUpdate = [&] {
        // Frame 1 is the first Step. Without the check each later Update would add another b, and
        // the second frame's list would not hold.
        if (engine::Time::frameCount() == 1) {
            object->AddComponent<Watcher>(&log, "b");
        }
    };
    frames.Step();
    // b wakes inside a's Update, when this frame's start pass is already over. It therefore gets
    // no LateUpdate here either: the frame calls wait until it has started.
    EXPECT_THAT(Take(log), ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake",
                                       "b.OnEnable", "a.LateUpdate"));
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, ActivationWakesParentsFirstAndDeactivationDisablesChildrenFirst) {
    GameObject* root = frames.scene().CreateObject("root");
    // Switched off before anything is attached, so that the AddComponent calls below have nothing
    // to wake.
    root->SetActive(false);
    GameObject* child = root->CreateChild("child");
    GameObject* grandchild = child->CreateChild("grandchild");
    root->AddComponent<Watcher>(&log, "r");
    child->AddComponent<Watcher>(&log, "c");
    grandchild->AddComponent<Watcher>(&log, "g");
    EXPECT_THAT(Take(log), IsEmpty()) << "nothing wakes under an inactive root";
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // activeSelf is the object's own switch, which nobody touched; activeInHierarchy also needs
    // each ancestor to be on, and root is off.
    EXPECT_TRUE(grandchild->activeSelf());

    root->SetActive(true);
    EXPECT_THAT(Take(log),
                ElementsAre("r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable", "g.Awake", "g.OnEnable"));

    root->SetActive(false);
    EXPECT_THAT(Take(log), ElementsAre("g.OnDisable", "c.OnDisable", "r.OnDisable"));
    frames.Step();
    EXPECT_THAT(Take(log), IsEmpty()) << "inactive objects get no frame calls";

    root->SetActive(true);
    EXPECT_THAT(Take(log), ElementsAre("r.OnEnable", "c.OnEnable", "g.OnEnable")) << "Awake only once";
}

TEST_F(Lifecycle, DisabledComponentIsSkippedAndStartsWhenEnabled) {
    GameObject* object = frames.scene().CreateObject("object");
    auto* watcher = object->AddComponent<Watcher>(&log, "w");
    // Switched off after waking but before the first frame, so Start is still owed. It is held
    // over, and comes in the first frame after the component is enabled again.
    watcher->SetEnabled(false);
    EXPECT_THAT(Take(log), ElementsAre("w.Awake", "w.OnEnable", "w.OnDisable"));
    frames.Step();
    EXPECT_THAT(Take(log), IsEmpty());
    watcher->SetEnabled(true);
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("w.OnEnable", "w.Start", "w.Update", "w.LateUpdate"));
}

TEST_F(Lifecycle, ComponentDestroyedDuringUpdateIsNotCalledAgainAndItsRoutinesStop) {
    GameObject* object = frames.scene().CreateObject("object");
    auto* killer = object->AddComponent<Watcher>(&log, "k");
    auto* victim = object->AddComponent<Watcher>(&log, "v");
    int ticks = 0;
    // A static function that takes the counter as a parameter: the coroutine frame keeps its own
    // copy of the pointer. A lambda's captures would stay in the lambda object, which may be gone
    // when the routine resumes.
    struct Ticker {
        static engine::Routine Run(int* ticks) {
            for (;;) {
                co_await engine::NextFrame();
                ++*ticks;
            }
        }
    };
    victim->StartRoutine(Ticker::Run(&ticks));
    Ref<Watcher> ref(victim);
    // Converting to a Ref of the base type must not lose track of the target: both refs have to
    // read null after the destroy.
    Ref<engine::Component> baseRef = ref;
    frames.Step();
    EXPECT_EQ(ticks, 1);
    Take(log);

    // killer was added first, so its Update runs before victim's turn. victim then misses both
    // Update and LateUpdate of this frame, and its OnDisable and OnDestroy follow in the flush,
    // after k.LateUpdate.
    killer->onUpdate = [&] { Object::Destroy(victim); };
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("k.Update", "k.LateUpdate", "v.OnDisable", "v.OnDestroy"));
    EXPECT_EQ(ticks, 1) << "the routine did not resume after the destroy";
    EXPECT_EQ(ref, nullptr);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(object->GetComponent<Watcher>(), killer);

    // The lambda holds victim as a raw pointer, and the flush has freed it by now; it has to go
    // before the next Step would call it again.
    killer->onUpdate = nullptr;
    frames.Step(3);
    EXPECT_THAT(Take(log), ElementsAre("k.Update", "k.LateUpdate", "k.Update", "k.LateUpdate", "k.Update",
                                       "k.LateUpdate"));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0u);
}

TEST_F(Lifecycle, DestroyedObjectIsGoneForEveryQueryBeforeTheFlush) {
    GameObject* root = frames.scene().CreateObject("root");
    GameObject* child = root->CreateChild("child");
    child->SetTag("Production");
    child->AddComponent<Marker>();
    Ref<GameObject> rootRef(root);
    Ref<GameObject> childRef(child);
    EXPECT_TRUE(child->CompareTag("Production"));
    ASSERT_EQ(engine::SceneManager::FindObjectOfType<Marker>(), child->GetComponent<Marker>());

    Object::Destroy(child);
    // The raw pointer may still be used here, because the memory stays until the flush in the Step
    // below. After that Step the test asks childRef alone.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(childRef, nullptr) << "a Ref reads null from the Destroy call on";
    EXPECT_TRUE(rootRef);
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(root->FindChild("child"), nullptr);
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine::SceneManager::Find("child"), nullptr);
    // A destroyed object takes on nothing new: AddComponent and CreateChild return null, so code
    // that may be holding one has to check the result.
    EXPECT_EQ(child->AddComponent<Marker>(), nullptr);
    EXPECT_EQ(child->CreateChild("late"), nullptr);

    frames.Step();
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(frames.scene().rootCount(), 1u);
}

TEST_F(Lifecycle, FindObjectsOfTypeListsEveryMatchInAddOrder) {
    class SubMarker : public Marker {};
    GameObject* first = frames.scene().CreateObject("first");
    GameObject* hidden = first->CreateChild("hidden");
    GameObject* kept = frames.scene().CreateObject("kept");
    GameObject* doomed = frames.scene().CreateObject("doomed");
    auto* a = first->AddComponent<Marker>();
    auto* h = hidden->AddComponent<Marker>();
    auto* k = kept->AddComponent<SubMarker>();
    doomed->AddComponent<Marker>();
    first->AddComponent<NameReader>();
    // Keeping an object across scene loads must not take it out of the searches or move it in
    // their order: k is still listed after h, as it was added.
    engine::SceneManager::DontDestroyOnLoad(kept);
    hidden->SetActive(false);
    Object::Destroy(doomed);

    using V = std::vector<Marker*>;
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Marker>(), (V{a, k}))
        << "a derived type counts; inactive and destroyed ones do not";
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Marker>(true), (V{a, h, k}));
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<SubMarker>(true), (std::vector<SubMarker*>{static_cast<SubMarker*>(k)}));
    // hidden was already off by its own switch; what changes is a, which drops out with its object
    // and leaves k alone.
    first->SetActive(false);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Marker>(), (V{k})) << "an inactive parent hides its children too";
}

// A search that found nothing is remembered, so each way of a component of
// the type coming into reach must make the next search look again.
TEST_F(Lifecycle, FindObjectOfTypeFindsWhatComesAfterAMiss) {
    class SubMarker : public Marker {};
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(true), nullptr);
    GameObject* first = frames.scene().CreateObject("first");
    first->AddComponent<NameReader>();
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(), nullptr) << "an unrelated type is no match";
    auto* sub = first->AddComponent<SubMarker>();
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(), sub) << "added after the miss, and derived";

    // A type added while a search missed another one, destroyed, then
    // missed itself and added again.
    class Elsewhere : public engine::Component {};
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Elsewhere>(), nullptr);
    GameObject* reader = frames.scene().CreateObject("reader");
    reader->AddComponent<Watcher>(&log, "w");
    Object::Destroy(reader);
    frames.Step();
    // The Watcher that existed has been flushed, so the type is known to the scene but has no
    // instance left. The miss recorded here must not hide the one added next.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Watcher>(true), nullptr);
    auto* again = frames.scene().CreateObject("again")->AddComponent<Watcher>(&log, "w2");
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Watcher>(), again);

    // One on an inactive object is found once the object is active.
    class Hidden : public engine::Component {};
    GameObject* hidden = frames.scene().CreateObject("hidden");
    hidden->SetActive(false);
    auto* h = hidden->AddComponent<Hidden>();
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Hidden>(), nullptr);
    // No component is added at this point; the switch alone brings h into reach, so activation has
    // to undo a remembered miss just as AddComponent does.
    hidden->SetActive(true);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Hidden>(), h);

    // The only one destroyed, then another added.
    Object::Destroy(sub);
    // Asked between Destroy and the flush: sub is still in memory but must not be found, neither
    // as its own type nor as a Marker.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<SubMarker>(true), nullptr);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(true), nullptr);
    frames.Step();
    auto* plain = first->AddComponent<Marker>();
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<SubMarker>(true), nullptr) << "a base is not the derived type";
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(), plain);
}

TEST_F(Lifecycle, HierarchyQueriesFollowOrderAndActivity) {
    GameObject* root = frames.scene().CreateObject("root");
    GameObject* a = root->CreateChild("a");
    GameObject* b = root->CreateChild("b");
    GameObject* deep = b->CreateChild("deep");
    auto* marker = deep->AddComponent<Marker>();
    EXPECT_EQ(deep->AddComponent<NameReader>()->ownerName, "deep") << "the owner is known in the constructor";
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->FindChild("b"), b);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
    EXPECT_EQ(deep->GetComponentInParent<Marker>(), marker);

    b->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    // Passing true makes the search include inactive objects, so it still reaches deep beneath the
    // inactive b.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Marker>(true), marker);

    EXPECT_FALSE(root->SetParent(deep)) << "an object cannot move under its own descendant";
    EXPECT_FALSE(root->SetParent(root));
    EXPECT_TRUE(deep->SetParent(a));
    EXPECT_TRUE(deep->activeInHierarchy()) << "moved out from under the inactive parent";
    EXPECT_EQ(a->FindChild("deep"), deep);
    EXPECT_EQ(b->childCount(), 0u);
    EXPECT_TRUE(deep->SetParent(nullptr));
    // The two roots are root itself and deep, which a null parent has just turned into a root.
    EXPECT_EQ(frames.scene().rootCount(), 2u);
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisablesAndStopsRoutines) {
    GameObject* hidden = frames.scene().CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* mover = frames.scene().CreateObject("mover");
    auto* watcher = mover->AddComponent<Watcher>(&log, "m");
    // This loop has no end of its own, so when IsRunning turns false the engine must have stopped
    // the routine.
    struct Forever {
        static engine::Routine Run() {
            for (;;)
                co_await engine::NextFrame();
        }
    };
    const auto handle = watcher->StartRoutine(Forever::Run());
    EXPECT_TRUE(engine::RoutineScheduler::IsRunning(handle));
    Take(log);

    mover->SetParent(hidden);
    EXPECT_THAT(Take(log), ElementsAre("m.OnDisable"));
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(handle));
    // Starting is refused with an invalid handle, so a caller cannot count on a routine running
    // merely because it asked for one.
    EXPECT_FALSE(watcher->StartRoutine(Forever::Run()).IsValid()) << "no routines on an inactive object";
}

// Overrides one per-frame call only: the frame loop stops calling the other,
// and must keep calling this one.
class LateOnly : public engine::Component {
public:
    explicit LateOnly(std::vector<std::string>* log) : log_(log) {}

protected:
    void LateUpdate() override { log_->push_back("late.LateUpdate"); }

private:
    // Borrowed from the fixture, not owned: the log must outlive each frame call made on this
    // component.
    std::vector<std::string>* log_;
};

// Mirrors LateOnly for the other stage. With both on one object, a mix-up between the two
// per-frame lists shows as a missing or an extra entry.
class UpdateOnly : public engine::Component {
public:
    explicit UpdateOnly(std::vector<std::string>* log) : log_(log) {}

protected:
    void Update() override { log_->push_back("update.Update"); }

private:
    std::vector<std::string>* log_;
};

TEST_F(Lifecycle, StartsAndUpdatesKeepTheOrderAddedHoweverComponentsBecomeDue) {
    GameObject* sleeping = frames.scene().CreateObject("sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Watcher>(&log, "a");
    GameObject* awake = frames.scene().CreateObject("awake");
    awake->AddComponent<Watcher>(&log, "b");
    auto* late = awake->AddComponent<Watcher>(&log, "c");
    late->SetEnabled(false);
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable", "c.OnDisable", "b.Start",
                                       "b.Update", "b.LateUpdate"));

    // Due after b started, yet added before it: a runs first from now on.
    late->SetEnabled(true);
    sleeping->SetActive(true);
    // Enabling takes effect inside each call, so this order is that of the two calls, c before a.
    // The starts in the next frame follow the order added instead, a before c.
    EXPECT_THAT(Take(log), ElementsAre("c.OnEnable", "a.Awake", "a.OnEnable"));
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("a.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                       "b.LateUpdate", "c.LateUpdate"));
}

TEST_F(Lifecycle, ComponentMadeDueDuringTheStartPassStartsThatFrameOnlyWhenThePassHasNotPassedIt) {
    GameObject* early = frames.scene().CreateObject("early");
    early->SetActive(false);
    early->AddComponent<Watcher>(&log, "o");
    GameObject* first = frames.scene().CreateObject("first");
    auto* starter = first->AddComponent<Watcher>(&log, "s");
    GameObject* later = frames.scene().CreateObject("later");
    later->SetActive(false);
    later->AddComponent<Watcher>(&log, "b");
    GameObject* third = frames.scene().CreateObject("third");
    // o was added before s and the pass is past it; b after s, so the pass
    // still reaches it; c is added during the pass and waits for next frame.
    starter->onStart = [&] {
        early->SetActive(true);
        later->SetActive(true);
        third->AddComponent<Watcher>(&log, "c");
    };
    // Drops the Awake and OnEnable that s logged when it was added, so the list below begins with
    // the start pass.
    Take(log);
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("s.Start", "o.Awake", "o.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                                       "c.OnEnable", "b.Start", "s.Update", "b.Update", "s.LateUpdate",
                                       "b.LateUpdate"));
    frames.Step();
    // o and c, left over from the previous frame, start now. From here on the order added decides
    // again, which puts o ahead of s although s started a frame earlier.
    EXPECT_THAT(Take(log), ElementsAre("o.Start", "c.Start", "o.Update", "s.Update", "b.Update", "c.Update",
                                       "o.LateUpdate", "s.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
}

TEST_F(Lifecycle, OneOverriddenFrameCallKeepsComingAcrossFramesAndReEnabling) {
    GameObject* object = frames.scene().CreateObject("object");
    auto* late = object->AddComponent<LateOnly>(&log);
    object->AddComponent<UpdateOnly>(&log);
    for (int frame = 0; frame < 3; ++frame) {
        frames.Step();
        // LateOnly was added first, yet its entry comes second: the whole update stage runs before
        // the late one, and the order added counts only within a stage.
        EXPECT_THAT(Take(log), ElementsAre("update.Update", "late.LateUpdate")) << "frame " << frame;
    }
    // late is now off twice, by its own switch and through its object, while the UpdateOnly
    // component is off through the object alone. Once both switches are back on, each must be
    // called again in the very next frame.
    late->SetEnabled(false);
    object->SetActive(false);
    frames.Step();
    EXPECT_THAT(Take(log), IsEmpty());
    late->SetEnabled(true);
    object->SetActive(true);
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("update.Update", "late.LateUpdate"));
}

TEST_F(Lifecycle, ComponentDestroyedWhileDueToStartNeverStarts) {
    GameObject* object = frames.scene().CreateObject("object");
    auto* gone = object->AddComponent<Watcher>(&log, "a");
    object->AddComponent<Watcher>(&log, "b");
    Object::Destroy(gone);
    Take(log);
    frames.Step();
    // a was awake and enabled before the destroy, so it is still owed OnDisable and OnDestroy.
    // Only Start and the frame calls are withheld.
    EXPECT_THAT(Take(log), ElementsAre("b.Start", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("b.Update", "b.LateUpdate"));
}

TEST_F(Lifecycle, SiblingIndexMovesAChildAmongTheLiveOnes) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = parent->CreateChild("a");
    GameObject* gone = parent->CreateChild("gone");
    GameObject* b = parent->CreateChild("b");
    GameObject* c = parent->CreateChild("c");
    Object::Destroy(gone);
    // Reads the names afresh at each call, so one lambda can check the order after every move.
    const auto names = [parent] {
        std::vector<std::string> out;
        for (GameObject* child : parent->children()) {
            out.push_back(child->name());
        }
        return out;
    };
    c->SetSiblingIndex(0);
    EXPECT_THAT(names(), ElementsAre("c", "a", "b"));
    // Index 1 counts live children only: the destroyed one is passed over.
    c->SetSiblingIndex(1);
    EXPECT_THAT(names(), ElementsAre("a", "c", "b"));
    // An index past the end means the last place: from a, c, b the move gives c, b, a.
    a->SetSiblingIndex(99);
    EXPECT_THAT(names(), ElementsAre("c", "b", "a"));
    // A root has no siblings to move among.
    parent->SetSiblingIndex(0);
    EXPECT_EQ(b->parent(), parent);
}

// Writes into the log when it is freed, so a test sees when the flush frees.
class FreedMarker : public engine::Component {
public:
    FreedMarker(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}
    // Runs when the memory is released, which is later than OnDestroy; this lets the log tell the
    // two steps apart.
    ~FreedMarker() override { log_->push_back(label_ + ".freed"); }

private:
    std::vector<std::string>* log_;
    std::string label_;
};

// The flush of many destroyed children of one parent: each child's callbacks
// and its freeing come in the order the destroys were asked, one child after
// the other, and the survivors keep their order.
TEST_F(Lifecycle, FlushingManyChildrenOfOneParentKeepsTheOrderOfCallbacksAndSiblings) {
    GameObject* parent = frames.scene().CreateObject("parent");
    std::vector<GameObject*> children;
    for (int i = 0; i < 12; ++i) {
        GameObject* child = parent->CreateChild("c" + std::to_string(i));
        child->AddComponent<FreedMarker>(&log, "c" + std::to_string(i));
        // A grandchild below each child, so that the flush has a subtree to take down and the
        // order between its levels can be seen.
        GameObject* under = child->CreateChild("under");
        under->AddComponent<Watcher>(&log, "u" + std::to_string(i));
        under->AddComponent<FreedMarker>(&log, "u" + std::to_string(i));
        children.push_back(child);
    }
    frames.Step();
    Take(log);
    // Gives this child callbacks of its own. The list below then shows that the whole subtree gets
    // its callbacks, u3 and then c3, before any part of it is freed, again u3 and then c3.
    children[3]->AddComponent<Watcher>(&log, "c3");
    Take(log);
    // Asked out of child order: back to front, then a front one.
    Object::Destroy(children[9]);
    Object::Destroy(children[3]);
    Object::Destroy(children[1]);
    Object::Destroy(children[10]);
    // Runs the flush directly instead of through a Step, so no Update or LateUpdate from the
    // surviving watchers mixes into the log.
    engine::SceneManager::FlushDestroyed();
    EXPECT_THAT(Take(log), ElementsAre("u9.OnDisable", "u9.OnDestroy", "u9.freed", "c9.freed",  //
                                       "u3.OnDisable", "u3.OnDestroy", "c3.OnDisable", "c3.OnDestroy", "u3.freed",
                                       "c3.freed",  //
                                       "u1.OnDisable", "u1.OnDestroy", "u1.freed", "c1.freed",  //
                                       "u10.OnDisable", "u10.OnDestroy", "u10.freed", "c10.freed"));
    std::vector<std::string> names;
    for (GameObject* child : parent->children()) {
        names.push_back(child->name());
    }
    EXPECT_THAT(names, ElementsAre("c0", "c2", "c4", "c5", "c6", "c7", "c8", "c11"));
    EXPECT_EQ(parent->childCount(), 8u);
    // Indexes close up over the freed children: with c1 and c3 gone, places 0, 1 and 2 hold c0, c2
    // and c4.
    EXPECT_EQ(parent->GetChild(2)->name(), "c4");
    // The markers write into the log as they go: free them while it lives.
    Object::Destroy(parent);
    engine::SceneManager::FlushDestroyed();
}

}  // namespace
