/*
 * Checks that renderers report correctly whether the camera sees them, and that sorting order,
 * materials, mesh boxes, particle systems and copies of object trees keep their rules. Visibility
 * tests share one shape: AddCamera sets a known view, objects are placed or changed, a harness
 * step runs the frame, and then isVisible() and the log of a listening component are compared with
 * what is expected. The answer belongs to the last frame stepped, so a change has to be followed
 * by a step before it is read. Tables of steps run on the same objects one after another, so each
 * row starts from the state the row before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SortingLayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::GameObject;
using engine::Renderer;
using engine::Transform;
using engine::Vector3;

// A main camera of size 5 at the origin over an 800 x 400 screen: world x
// in -10..10, y in -5..5.
engine::Camera* AddCamera() {
    // The half-width follows from the screen: 5 x 800 / 400 = 10. Positions throughout these tests
    // are chosen against that edge, so changing the size or the screen here moves the expected
    // answers of many tables.
    GameObject* eye = GameObject::Create("Main Camera");
    // EveryKind reaches this camera again through Camera::main() in order to switch it off, hence
    // the main camera tag.
    eye->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetScreenSize(800, 400);
    camera->SetOrthographicSize(5.0f);
    Transform::Of(*eye)->SetPosition({0, 0, -10});
    return camera;
}

// Each kind of renderer, made with something to draw about its object's
// origin (a particle system with one live particle that stays put).
struct Kind {
    // Used as an object's name, as the name FindChild looks up, and as the suffix of the generated
    // tests. It must therefore be unique in the list and hold only letters, digits and
    // underscores, which googletest requires of such suffixes.
    const char* name;
    // Adds what the kind needs to the given object and returns the renderer as its base type. The
    // object may already carry other components, such as a listener.
    std::function<Renderer*(GameObject&)> make;
};

// The list is built on first use and then kept, so the references handed out stay valid and the
// test name generator can call it whatever the order of static initialisation. Tests pick entries
// by index (1 is the mesh, 2 the skinned mesh, 3 the particles), so the order is part of the
// contract; a new kind belongs at the end.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"SpriteRenderer",
         [](GameObject& o) -> Renderer* {
             auto* r = o.AddComponent<engine::SpriteRenderer>();
             // The sprite has no texture; its rectangle alone gives it an extent. 100 pixels make
             // one world unit, so it spans half a unit either side of its object, like the 1 x 1
             // quads below.
             r->SetSprite(std::make_shared<engine::Sprite>("s", nullptr, engine::Rect{0, 0, 100, 100}));
             return r;
         }},
        {"MeshRenderer",
         [](GameObject& o) -> Renderer* {
             auto* r = o.AddComponent<engine::MeshRenderer>();
             r->SetMesh(engine::Mesh::Quad("quad", {1, 1}));
             return r;
         }},
        {"SkinnedMeshRenderer",
         [](GameObject& o) -> Renderer* {
             auto* r = o.AddComponent<engine::SkinnedMeshRenderer>();
             r->SetSharedMesh(engine::Mesh::Quad("quad", {1, 1}));
             return r;
         }},
        {"ParticleSystemRenderer",
         [](GameObject& o) -> Renderer* {
             // No renderer is added here: the system brings its own, and adding one as well would
             // upset the test that counts exactly one per system.
             auto* system = o.AddComponent<engine::ParticleSystem>();
             system->Stop(true);  // added to an active object, it played on awake
             system->SetStartVelocity({0, 0, 0});
             // Far longer than any test using this kind runs, so the particle does not die and
             // change the visibility on its own.
             system->SetStartLifetime(1000.0f);
             system->SetStartSize(1.0f);
             // Emitted last, because a particle takes its velocity when it is emitted.
             system->Emit(1);
             return system->renderer();
         }},
    };
    return kinds;
}

// Records what the engine tells its object about being seen, and what the
// renderer answered at that moment.
class SeenLog : public engine::Component {
public:
    // The log belongs to the test and is written through a bare pointer. Several listeners may
    // share one log, which then holds their calls in the order they were made.
    explicit SeenLog(std::vector<std::string>* log) : log_(log) {}
    // May be the renderer of another object, which is how a test asks about a renderer the pass
    // reaches later. While it is null, entries read "(not isVisible)".
    Renderer* renderer = nullptr;

protected:
    void OnBecameVisible() override { Record("visible"); }
    void OnBecameInvisible() override { Record("invisible"); }

private:
    // Asks isVisible() during the call rather than afterwards, so an answer that is updated too
    // late shows in the text: "visible(not isVisible)" in place of "visible(isVisible)".
    void Record(const std::string& what) {
        log_->push_back(what +
                        (renderer != nullptr && renderer->isVisible() ? "(isVisible)" : "(not isVisible)"));
    }
    std::vector<std::string>* log_;
};

// Builds five renderers: one child for each of the four kinds, and a mesh renderer on an inactive
// child. Comparing the found list with the list in creation order checks the set, the order and
// the absence of duplicates at once.
TEST(Renderer, EveryKindIsOneRendererWithItsOwnSorting) {
    testsupport::FrameHarness harness;
    GameObject* root = GameObject::Create("object");
    std::vector<Renderer*> made;
    for (const Kind& kind : Kinds()) {
        made.push_back(kind.make(*root->CreateChild(kind.name)));
    }
    GameObject* hidden = root->CreateChild("hidden");
    hidden->SetActive(false);
    made.push_back(Kinds()[1].make(*hidden));

    // What the farm's draw order walks: every renderer under the object,
    // inactive ones included, whatever its kind, each once.
    const std::vector<Renderer*> found = root->GetComponentsInChildren<Renderer>(true);
    EXPECT_EQ(found, made);
    // Without the flag the inactive child is passed over, which leaves four of the five.
    EXPECT_EQ(root->GetComponentsInChildren<Renderer>().size(), made.size() - 1);
    // The two are the child of the mesh kind and the hidden one.
    EXPECT_EQ(root->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 2u)
        << "a skinned mesh renderer is not a mesh renderer";
    // Written through the found list and read back through the made list. The distinct values 10
    // to 14 would show two renderers sharing one stored order.
    int order = 10;
    for (Renderer* r : found) {
        r->SetSortingOrder(order++);
        r->SetSortingLayerName("Plots");
    }
    order = 10;
    for (Renderer* r : made) {
        EXPECT_EQ(r->sortingOrder(), order++);
        EXPECT_EQ(r->sortingLayerName(), "Plots");
        EXPECT_EQ(r->sortingLayerID(), engine::SortingLayer::NameToID("Plots"));
    }

    // Ids are places in the layer table; one it lacks puts a renderer on Default.
    Renderer* r = made[0];
    // The layer is set by id and read back by name, the opposite direction to the loop above.
    r->SetSortingLayerID(engine::SortingLayer::NameToID("Sky"));
    EXPECT_EQ(r->sortingLayerName(), "Sky");
    r->SetSortingLayerID(99);
    EXPECT_EQ(r->sortingLayerName(), "Default");

    // A particle system brings exactly one renderer, which it draws with.
    GameObject* smoke = root->FindChild("ParticleSystemRenderer");
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->GetComponents<Renderer>().size(), 1u);
    // Index 3 holds what the particle kind returned, so the system and the component search must
    // agree on the same renderer.
    EXPECT_EQ(smoke->GetComponent<engine::ParticleSystem>()->renderer(), made[3]);
}

// Keeps two numbers apart: the order a follower was given and the order it reads while following.
// No frame is stepped anywhere, so each answer has to be right at the moment it is asked for.
TEST(Renderer, AFollowerReadsItsLeadersOrderWhileBothLive) {
    testsupport::FrameHarness harness;
    GameObject* root = GameObject::Create("object");
    auto* leader = root->CreateChild("leader")->AddComponent<engine::SpriteRenderer>();
    auto* follower = root->CreateChild("follower")->AddComponent<engine::SpriteRenderer>();
    leader->SetSortingOrder(5);
    follower->SetSortingOrder(1);
    follower->FollowSortingOrderOf(leader);
    EXPECT_EQ(follower->sortingOrder(), 5);
    leader->SetSortingOrder(9);
    EXPECT_EQ(follower->sortingOrder(), 9) << "the leader's change, at once";
    follower->SetSortingOrder(2);
    EXPECT_EQ(follower->sortingOrder(), 9) << "what is set on a follower waits under the leader's";

    // Following round in a ring is refused: the one asked stops following.
    leader->FollowSortingOrderOf(follower);
    // The leader reads its own 9. Had the ring been accepted, each would have asked the other
    // without end.
    EXPECT_EQ(leader->sortingOrder(), 9);
    leader->SetSortingOrder(4);
    // The follower's own link has survived the refused request: it reads the new 4, not the 2 set
    // on it earlier.
    EXPECT_EQ(follower->sortingOrder(), 4);

    // Let go, it keeps the order it was drawn at.
    follower->FollowSortingOrderOf(nullptr);
    leader->SetSortingOrder(7);
    // Letting go stores the last order read, 4. Neither the waiting 2 nor the former leader's new
    // 7 shows.
    EXPECT_EQ(follower->sortingOrder(), 4);

    // A leader gone leaves it its own order.
    follower->SetSortingOrder(3);
    follower->FollowSortingOrderOf(leader);
    EXPECT_EQ(follower->sortingOrder(), 7);
    // Unlike letting go, losing the leader does not store its last order: the follower falls back
    // from 7 to the 3 set before it began to follow. The check comes directly after Destroy, with
    // no frame between.
    engine::Object::Destroy(&leader->gameObject());
    EXPECT_EQ(follower->sortingOrder(), 3);
}

TEST(Renderer, OwnMaterialIsACopyTheSharedOneNeverSees) {
    testsupport::FrameHarness harness;
    auto shared = std::make_shared<const engine::Material>("Grass");
    auto* a = GameObject::Create("a")->AddComponent<engine::SpriteRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    // The first call makes the copy and puts it in the shared one's place on this renderer, which
    // is why sharedMaterial() returns the copy from here on.
    const std::shared_ptr<engine::Material> own = a->material();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->name(), "Grass");
    EXPECT_EQ(a->material(), own) << "made once";
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(b->sharedMaterial(), shared) << "the other renderer keeps the shared one";
    // Setting a shared material drops the renderer's copy, even though the same material is set
    // again. The local pointer keeps the old copy alive, so the new one cannot be given the same
    // address and the comparison below is meaningful.
    a->SetSharedMaterial(shared);
    EXPECT_NE(a->material(), own) << "a new shared material gets a new copy";
}

// For every kind: seen and unseen as the frames end, told once per change,
// with isVisible already answering the new way inside the call.
class EveryKind : public ::testing::TestWithParam<std::size_t> {};

// Runs one kind through a chain of changes and compares the whole log after each frame. An extra,
// missing or repeated call therefore fails, not just a wrong final answer.
TEST_P(EveryKind, BecomingVisibleOrInvisibleIsToldToItsObject) {
    const Kind& kind = Kinds()[GetParam()];
    testsupport::FrameHarness harness;
    AddCamera();
    GameObject* object = GameObject::Create(kind.name);
    std::vector<std::string> log;
    auto* seen = object->AddComponent<SeenLog>(&log);
    Renderer* renderer = kind.make(*object);
    // Set before the first step, since the listener is already told during that frame and would
    // otherwise log "(not isVisible)".
    seen->renderer = renderer;
    Transform* at = Transform::Of(*object);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool visible;
        // The complete log of that frame; an empty list means that nothing may be told, as when
        // the answer stays the same.
        std::vector<std::string> told;
    };
    const std::vector<Step> steps{
        {"first frame in view", [] {}, true, {"visible(isVisible)"}},
        {"still in view", [] {}, true, {}},
        {"moved past the right edge",
         [&] {
             // With a half-width of 0.5 the left side lies at 11.5, beyond the view's edge at 10.
             at->SetPosition({12, 0, 0});
         },
         false,
         {"invisible(not isVisible)"}},
        {"back over the edge",
         [&] {
             // The centre is still outside, but the left side at 9.9 is within the edge at 10. A
             // test of the position alone would give the wrong answer here.
             at->SetPosition({10.4f, 0, 0});
         },
         true,
         {"visible(isVisible)"}},
        {"renderer disabled", [&] { renderer->SetEnabled(false); }, false, {"invisible(not isVisible)"}},
        {"enabled again", [&] { renderer->SetEnabled(true); }, true, {"visible(isVisible)"}},
        {"object switched off", [&] { object->SetActive(false); }, false, {"invisible(not isVisible)"}},
        {"on again", [&] { object->SetActive(true); }, true, {"visible(isVisible)"}},
        {"camera off",
         [] { engine::Camera::main()->SetEnabled(false); },
         false,
         {"invisible(not isVisible)"}},
    };
    for (const Step& step : steps) {
        step.change();
        harness.Step();
        EXPECT_EQ(renderer->isVisible(), step.visible) << kind.name << ": " << step.what;
        EXPECT_EQ(log, step.told) << kind.name << ": " << step.what;
        // Entries left over would be counted against the next step.
        log.clear();
    }
}

// The range is half open and yields the indices 0 to 3. It does not follow the size of Kinds(), so
// a kind added there needs the upper bound raised here.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Range<std::size_t>(0, 4),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(Kinds()[info.param].name);
                         });

// Tells an object about a renderer other than its own. If listeners were called while the pass was
// still running, the first would find the second not yet answered and log "visible(not
// isVisible)".
TEST(Renderer, ListenersReadEveryRendererAfterTheWholePass) {
    testsupport::FrameHarness harness;
    AddCamera();
    // The first object's listener asks about the second renderer, which the
    // pass reaches later: it must already read this frame's answer.
    GameObject* first = GameObject::Create("first");
    std::vector<std::string> log;
    auto* listener = first->AddComponent<SeenLog>(&log);
    // Made before the second renderer so that it comes earlier in the pass. Its own sight of the
    // camera is what triggers the listener.
    Kinds()[1].make(*first);
    Renderer* second = Kinds()[2].make(*GameObject::Create("second"));
    listener->renderer = second;
    harness.Step();
    // One entry, because the second object carries no listener.
    EXPECT_EQ(log, (std::vector<std::string>{"visible(isVisible)"}));
}

// The pass asks only renderers that may have changed their answer; every
// way a still sprite's answer can change must still reach it, and the
// objects told in one frame are told in the order their renderers were made,
// whichever changed first.
TEST(Renderer, AnswersFollowEveryChangeOfAStillSpriteInTheOrderMade) {
    testsupport::FrameHarness harness;
    engine::Camera* camera = AddCamera();
    std::vector<std::string> log;
    const auto picture = std::make_shared<engine::Sprite>("s", nullptr, engine::Rect{0, 0, 100, 100});
    GameObject* holder = GameObject::Create("holder");
    // A child of the holder, so that the steps moving the holder test a change that reaches the
    // sprite through its parent without touching its own transform.
    GameObject* first = holder->CreateChild("first");
    GameObject* second = GameObject::Create("second");
    auto* a = first->AddComponent<engine::SpriteRenderer>();
    auto* b = second->AddComponent<engine::SpriteRenderer>();
    a->SetSprite(picture);
    b->SetSprite(picture);
    auto* seenA = first->AddComponent<SeenLog>(&log);
    auto* seenB = second->AddComponent<SeenLog>(&log);
    seenA->renderer = a;
    seenB->renderer = b;
    // Settles the first appearance of both sprites, and the log is then cleared, so the table
    // counts nothing but changes.
    harness.Step();
    ASSERT_TRUE(a->isVisible());
    ASSERT_TRUE(b->isVisible());
    log.clear();

    struct Step {
        const char* what;
        std::function<void()> change;
        bool aSeen;
        bool bSeen;
        // Entries from both listeners together: 1 when one sprite changes its answer, 2 when both
        // do.
        std::size_t told;
    };
    const std::vector<Step> steps{
        {"nothing changes", [] {}, true, true, 0},
        {"the parent moves away", [&] { Transform::Of(*holder)->SetPosition({30, 0, 0}); }, false, true, 1},
        {"the parent comes back", [&] { Transform::Of(*holder)->SetPosition({0, 0, 0}); }, true, true, 1},
        {"the sprite is taken", [&] { a->SetSprite(nullptr); }, false, true, 1},
        {"and given back", [&] { a->SetSprite(picture); }, true, true, 1},
        {"sliced, moved far off",
         [&] {
             // At x 40 the sprite is out of view. The next step stretches it to a width of 100,
             // from -10 to 90, which brings it back over the view without a move.
             Transform::Of(*first)->SetPosition({40, 0, 0});
             a->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
         },
         false, true, 1},
        {"stretched back across", [&] { a->SetSize({100, 1}); }, true, true, 1},
        {"the camera looks elsewhere", [&] { Transform::Of(camera->gameObject())->SetPosition({-200, 0, -10}); },
         false, false, 2},
        {"and back", [&] { Transform::Of(camera->gameObject())->SetPosition({0, 0, -10}); }, true, true, 2},
        // Changed the later-made first: still told in the order made.
        {"both switched off, the second first",
         [&] {
             second->SetActive(false);
             first->SetActive(false);
         },
         false, false, 2},
    };
    for (const Step& step : steps) {
        step.change();
        harness.Step();
        EXPECT_EQ(a->isVisible(), step.aSeen) << step.what;
        EXPECT_EQ(b->isVisible(), step.bSeen) << step.what;
        EXPECT_EQ(log.size(), step.told) << step.what;
        log.clear();
    }
}

// A sprite flown across a thousand cells of the map leaves them empty behind
// it; what a view finds afterwards is still exactly what stands in it.
TEST(Renderer, ASpriteFlownAcrossTheMapIsFoundWhereverItStops) {
    // Guards the lookup by place: a sprite must be found in the cell where it stands and no longer
    // in those it has crossed. The second sprite stays at the origin and must keep its answer
    // through all of it.
    testsupport::FrameHarness harness;
    engine::Camera* camera = AddCamera();
    const auto picture = std::make_shared<engine::Sprite>("s", nullptr, engine::Rect{0, 0, 100, 100});
    GameObject* flying = GameObject::Create("flying");
    GameObject* still = GameObject::Create("still");
    auto* a = flying->AddComponent<engine::SpriteRenderer>();
    auto* b = still->AddComponent<engine::SpriteRenderer>();
    a->SetSprite(picture);
    b->SetSprite(picture);
    harness.Step();
    ASSERT_TRUE(a->isVisible());
    for (int step = 1; step <= 1000; ++step) {
        // Runs from x 22 to x 2020 in steps of 2. At y 7 its lower side is at 6.5, above the
        // view's top at 5, so it is out of view on both axes.
        Transform::Of(*flying)->SetPosition({20.f + 2.f * static_cast<float>(step), 7.f, 0.f});
        harness.Step();
        ASSERT_FALSE(a->isVisible()) << "step " << step;
        ASSERT_TRUE(b->isVisible()) << "step " << step;
    }
    // The camera goes to where it stopped, then half-way back along its path.
    Transform::Of(camera->gameObject())->SetPosition({2020.f, 7.f, -10.f});
    harness.Step();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // The view now covers x 990 to 1010, which the sprite crossed around step 490. An entry left
    // behind there would be taken for the sprite.
    Transform::Of(camera->gameObject())->SetPosition({1000.f, 7.f, -10.f});
    harness.Step();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // It comes home over the cells it left; the camera follows.
    Transform::Of(*flying)->SetPosition({1.f, 0.f, 0.f});
    // Both sprites must be found again: one has returned over its old path, the other was left and
    // is met a second time.
    Transform::Of(camera->gameObject())->SetPosition({0.f, 0.f, -10.f});
    harness.Step();
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
}

// Each listener writes its own name, so the log shows who was told as well as in which order.
TEST(Renderer, ObjectsToldInOneFrameHearInTheOrderTheirRenderersWereMade) {
    testsupport::FrameHarness harness;
    AddCamera();
    std::vector<std::string> order;
    struct Named : engine::Component {
        // Inside the initialisers the plain names mean the parameters, so it is the parameter that
        // is moved from and the member that receives the text.
        Named(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
        std::vector<std::string>* log;
        std::string name;
        void OnBecameVisible() override { log->push_back(name + " seen"); }
        void OnBecameInvisible() override { log->push_back(name + " gone"); }
    };
    const auto picture = std::make_shared<engine::Sprite>("s", nullptr, engine::Rect{0, 0, 100, 100});
    std::vector<GameObject*> objects;
    for (const char* name : {"one", "two", "three"}) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<engine::SpriteRenderer>()->SetSprite(picture);
        o->AddComponent<Named>(&order, name);
        // The sprites start at x 50, well outside the view, so that becoming visible is something
        // the second frame does.
        Transform::Of(*o)->SetPosition({50, 0, 0});
        objects.push_back(o);
    }
    harness.Step();
    // A renderer that starts out of view is not reported as having gone: invisible is told only
    // after visible.
    ASSERT_TRUE(order.empty());
    // Moved in the reverse order: told in the order made.
    Transform::Of(*objects[2])->SetPosition({0, 0, 0});
    Transform::Of(*objects[0])->SetPosition({0, 0, 0});
    Transform::Of(*objects[1])->SetPosition({1, 0, 0});
    harness.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"one seen", "two seen", "three seen"}));
}

// ShouldUpdate combines four conditions: a disabled renderer never wants a pose, and an enabled
// one wants it when it is seen, when it asks for updates offscreen, or when it has no mesh yet.
// Each row singles out one of these.
TEST(SkinnedMeshRenderer, PosingIsWantedWhileSeenOrWhenAskedForOffscreen) {
    struct Case {
        const char* name;
        bool updateWhenOffscreen;
        Vector3 position;
        bool hasMesh;
        bool enabled;
        bool shouldUpdate;
    };
    const Case cases[] = {
        {"seen", false, {0, 0, 0}, true, true, true},
        {"unseen", false, {50, 0, 0}, true, true, false},
        {"unseen but asked for", true, {50, 0, 0}, true, true, true},
        {"no mesh yet: wants its first pose", false, {50, 0, 0}, false, true, true},
        {"disabled, even when asked for", true, {0, 0, 0}, true, false, false},
    };
    for (const Case& c : cases) {
        // A new harness for each case, so that no camera or renderer from the row before takes
        // part.
        testsupport::FrameHarness harness;
        AddCamera();
        auto* r = GameObject::Create("skin")->AddComponent<engine::SkinnedMeshRenderer>();
        if (c.hasMesh) {
            r->SetSharedMesh(engine::Mesh::Quad("quad", {1, 1}));
        }
        r->SetUpdateWhenOffscreen(c.updateWhenOffscreen);
        r->SetEnabled(c.enabled);
        Transform::Of(r->gameObject())->SetPosition(c.position);
        // ShouldUpdate depends on whether the renderer was seen, which is settled by a frame, so
        // the step has to come after the setup.
        harness.Step();
        EXPECT_EQ(r->ShouldUpdate(), c.shouldUpdate) << c.name;
    }
}

TEST(Mesh, BrokenTrianglesAreLeftOutOfTheBox) {
    testsupport::FrameHarness harness;
    // The second triangle names a vertex the mesh lacks, the tail is no
    // whole triangle: only the first one counts.
    auto mesh =
        std::make_shared<engine::Mesh>("m", std::vector<Vector3>{{0, 0, 0}, {0, 2, 0}, {1, 0, 0}, {9, 9, 0}},
                                       std::vector<int>{0, 1, 2, 0, 1, 7, 3, 3});
    // Four vertices make 0 to 3 the valid indices, so {0, 1, 7} is dropped, and the trailing {3,
    // 3} is incomplete. Vertex 3 at (9, 9, 0) then belongs to no counted triangle; a box over all
    // vertices would end at 9 instead of at (1, 2, 0).
    EXPECT_TRUE(mesh->HasTriangles());
    EXPECT_EQ(mesh->bounds().min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(mesh->bounds().max(), (Vector3{1, 2, 0}));
    auto* r = GameObject::Create("m")->AddComponent<engine::MeshRenderer>();
    r->SetMesh(mesh);
    Transform::Of(r->gameObject())->SetPosition({5, 1, 0});
    Transform::Of(r->gameObject())->SetLocalScale({2, 1, 1});
    // Scale comes before position: x 0..1 becomes 0..2 and then 5..7, and y 0..2 becomes 1..3.
    EXPECT_EQ(r->bounds().min(), (Vector3{5, 1, 0}));
    EXPECT_EQ(r->bounds().max(), (Vector3{7, 3, 0}));
    // A single vertex leaves index 1 without a target, so the one triangle is broken. The box then
    // has size zero rather than the bounds of the mesh set before.
    r->SetMesh(
        std::make_shared<engine::Mesh>("none", std::vector<Vector3>{{0, 0, 0}}, std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(r->IsDrawn()) << "no whole triangle: nothing to draw";
    EXPECT_EQ(r->bounds().size, (Vector3{}));
}

// Follows a system that does not loop through its life: emitting, emission over while particles
// may remain, then nothing left. The three states are told apart by isEmitting(), particleCount()
// and isPlaying().
TEST(ParticleSystem, OneShotEmitsRateTimesDurationThenDiesOut) {
    testsupport::FrameHarness harness;
    GameObject* object = GameObject::Create("smoke");
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->SetEmissionRate(10.0f);
    system->SetDuration(1.0f);
    system->SetStartLifetime(0.5f);
    system->SetStartVelocity({0, 2, 0});
    EXPECT_TRUE(system->isPlaying()) << "plays on awake";

    // Half of the one-second duration, so about 5 of the 10 particles. The bounds are loose
    // because the exact number depends on how the frames fall.
    harness.StepSeconds(0.5);
    EXPECT_TRUE(system->isEmitting());
    EXPECT_GT(system->emittedCount(), 0);
    EXPECT_LT(system->emittedCount(), 10);
    for (const auto& p : system->particles()) {
        // Each moved by its velocity for its age, and none outlived its lifetime.
        EXPECT_FLOAT_EQ(p.position.y, 2.0f * p.age);
        EXPECT_LT(p.age, 0.5f);
    }
    harness.StepSeconds(1.0);
    // 1.5 seconds have passed, but emission ends with the duration: 10 per second for 1 second.
    // The count covers every particle ever emitted, the dead ones included.
    EXPECT_EQ(system->emittedCount(), 10) << "exactly rate x duration";
    EXPECT_FALSE(system->isEmitting());
    // The last particle is emitted by second 1 and lives half a second, so at 2.1 seconds none can
    // be left.
    harness.StepSeconds(0.6);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying()) << "nothing left to show";
    EXPECT_EQ(system->emittedCount(), 10);
}

TEST(ParticleSystem, LoopKeepsEmittingBurstsStopAtTheCapAndStopClears) {
    testsupport::FrameHarness harness;
    GameObject* fountain = GameObject::Create("fountain");
    // The object is inactive while the system is added, which delays its awakening until
    // play-on-awake has been turned off. On an active object it would start at once.
    fountain->SetActive(false);
    auto* system = fountain->AddComponent<engine::ParticleSystem>();
    system->SetPlayOnAwake(false);
    fountain->SetActive(true);
    system->SetLoop(true);
    system->SetEmissionRate(8.0f);
    // No particle dies during the test, so the number alive changes only through emission, the cap
    // and the clearing.
    system->SetStartLifetime(100.0f);
    system->SetMaxParticles(30);
    harness.StepSeconds(1.0);
    EXPECT_EQ(system->emittedCount(), 0) << "not played yet";

    system->Play();
    harness.StepSeconds(3.0);
    // 8 per second for 3 seconds is 24; one either way is allowed for how the frames divide the
    // time.
    EXPECT_GE(system->emittedCount(), 23);
    EXPECT_LE(system->emittedCount(), 25);
    EXPECT_TRUE(system->isEmitting()) << "a loop never runs out";

    // Around 24 are alive, so a burst of 100 has room for about 6 before the cap of 30.
    system->Emit(100);
    EXPECT_EQ(system->particleCount(), 30) << "bursts stop at maxParticles";
    system->Stop(true);
    EXPECT_EQ(system->particleCount(), 0);
    harness.Step();
    EXPECT_FALSE(system->isPlaying());
}

// A particle renderer is asked again only when its system tells it: every
// way the particles can change must reach the visibility pass, and a system
// with nothing alive (or paused) leaves the update stage until it has work.
TEST(ParticleSystem, EveryChangeOfTheParticlesReachesTheRendererAndAStillSystemSleeps) {
    testsupport::FrameHarness harness;
    AddCamera();
    GameObject* object = GameObject::Create("sparks");
    std::vector<std::string> log;
    auto* seen = object->AddComponent<SeenLog>(&log);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    seen->renderer = system->renderer();
    // The system has been playing since it was added to an active object; stopping it with the
    // clear flag gives the table an empty start.
    system->Stop(true);
    system->SetStartVelocity({0, 0, 0});
    system->SetStartLifetime(1000.0f);
    system->SetStartSize(1.0f);

    struct Step {
        const char* what;
        std::function<void()> change;
        double seconds;  // 0: one frame
        bool visible;
        // Differs from visible on purpose: a paused system may be in view without being stepped,
        // and a particle out of view still has to be moved.
        bool stepping;  // the system in the update stage afterwards
    };
    const std::vector<Step> steps{
        {"stopped with nothing alive", [] {}, 0, false, false},
        {"one particle emitted", [&] { system->Emit(1); }, 0, true, true},
        {"a still particle", [] {}, 0, true, true},
        {"cleared", [&] { system->Clear(); }, 0, false, false},
        {"a fast one flies out of view",
         [&] {
             // 40 units per second for half a second carries it 20 units, past the edge at 10. It
             // is still alive there, so the system has to stay in the update stage.
             system->SetStartVelocity({40, 0, 0});
             system->Emit(1);
         },
         0.5, false, true},
        {"stopped and cleared", [&] { system->Stop(true); }, 0, false, false},
        {"a short-lived one",
         [&] {
             // Its life of 0.2 seconds outlasts the single frame of this row but not the 0.3
             // seconds of the next, where its death must reach the renderer.
             system->SetStartVelocity({0, 0, 0});
             system->SetStartLifetime(0.2f);
             system->Emit(1);
         },
         0, true, true},
        {"dies out", [] {}, 0.3, false, false},
        {"played again",
         [&] {
             // Emission ends after 0.1 seconds while the particles live on, so at 0.2 seconds it
             // is the living ones that keep the system in the update stage.
             system->SetStartLifetime(1000.0f);
             system->SetDuration(0.1f);
             system->Play();
         },
         0.2, true, true},
        {"paused", [&] { system->Pause(); }, 0, true, false},
        {"unpaused", [&] { system->Play(true); }, 0, true, true},
        {"one beyond the edge, paused",
         [&] {
             // Clears what the earlier rows left at the origin. The new particle at x 15 with size
             // 1 reaches back to 14.5, out of view; size 12 in the next row brings its side to 9,
             // inside the edge, although the paused system is not stepped.
             system->Stop(true);
             system->SetStartVelocity({0, 0, 0});
             Transform::Of(*object)->SetPosition({15, 0, 0});
             system->Emit(1);
             system->Pause();
         },
         0, false, false},
        {"its size grown over the edge", [&] { system->SetStartSize(12.0f); }, 0, true, false},
        {"the system destroyed", [&] { engine::Object::Destroy(system); }, 0, false, false},
    };
    for (const Step& step : steps) {
        log.clear();
        step.change();
        if (step.seconds > 0) {
            harness.StepSeconds(step.seconds);
        } else {
            harness.Step();
        }
        EXPECT_EQ(seen->renderer->isVisible(), step.visible) << step.what;
        // Once the system is destroyed its pointer must not be used, so this row checks the
        // renderer alone. The comparison is by text and has to match the label in the table.
        if (std::string(step.what) != "the system destroyed") {
            EXPECT_EQ(system->updateWanted(), step.stepping) << step.what;
        }
    }
}

// The box of a system's particles is the box of every particle's square in
// the world, however its object is moved, scaled, mirrored or turned.
TEST(ParticleSystem, TheBoxHoldsEveryParticlesSquareInTheWorld) {
    // Computes the box a second way, from the transformed corners of each particle's square, and
    // compares it with the renderer's on all three axes.
    testsupport::FrameHarness harness;
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 scale;
        float turn;
    };
    const std::vector<Case> cases{{"in place", {0, 0, 0}, {1, 1, 1}, 0.0f},
                                  {"moved and scaled", {3, -2, 1}, {2, 0.5f, 3}, 0.0f},
                                  {"mirrored", {1, 1, 0}, {-1, -2, -1}, 0.0f},
                                  {"turned", {0, 4, 0}, {1, 1, 1}, 30.0f}};
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("sparks");
        Transform* at = Transform::Of(*object);
        at->SetLocalPosition(c.position);
        at->SetLocalScale(c.scale);
        at->SetLocalEulerAngles({0, 0, c.turn});
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->Stop(true);
        system->SetStartSize(0.5f);
        system->SetStartLifetime(100.0f);
        // Three particles apart: each flew its own way for its own time.
        for (const Vector3 velocity : {Vector3{1, 2, 0}, Vector3{-3, 0.5f, 1}, Vector3{0.5f, -1, -2}}) {
            system->SetStartVelocity(velocity);
            // Each emission is followed by a quarter second, so the three end at ages of about
            // 0.75, 0.5 and 0.25 and lie apart. With equal ages and velocities they would coincide
            // and test the box of one square.
            system->Emit(1);
            harness.StepSeconds(0.25);
        }
        ASSERT_EQ(system->particleCount(), 3) << c.what;
        // Starts inside out, far beyond any corner, so the first corner replaces both ends.
        Vector3 lo{1e9f, 1e9f, 1e9f};
        Vector3 hi{-1e9f, -1e9f, -1e9f};
        for (const auto& p : system->particles()) {
            // Half of the start size 0.5. The square is flat in the object's own space, so z has
            // no offset of its own.
            for (const float dx : {-0.25f, 0.25f}) {
                for (const float dy : {-0.25f, 0.25f}) {
                    // The corners are transformed before the smallest and largest are taken. A
                    // negative scale swaps the sides and a turn makes other corners the outermost,
                    // so transforming just the two ends of a local box would not do.
                    const Vector3 w = at->TransformPoint({p.position.x + dx, p.position.y + dy, p.position.z});
                    lo = Vector3{std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                    hi = Vector3{std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
                }
            }
        }
        const engine::Bounds box = system->renderer()->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            const auto pick = [axis](Vector3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            // The two results come from different sequences of float operations, so they are
            // compared within a tolerance.
            EXPECT_NEAR(pick(box.min()), pick(lo), 1e-4f) << c.what << " axis " << axis;
            EXPECT_NEAR(pick(box.max()), pick(hi), 1e-4f) << c.what << " axis " << axis;
        }
        engine::Object::Destroy(object);
    }
}

TEST(SceneComponentTypes, TemplatesNameTheRenderersAndCopiesKeepTheirSettings) {
    testsupport::FrameHarness harness;
    // The registered types are shared by the whole process. Clearing them before registering and
    // again at the end keeps this test independent of others and leaves nothing behind for them.
    engine::ComponentTypes::ResetStaticParams();
    engine::SceneComponentTypes::Register();
    const auto built = engine::ObjectTemplateBuilder::Build(
        R"({"name": "House", "components": ["MeshRenderer"], "children": [
              {"name": "Skin", "components": ["SkinnedMeshRenderer"]},
              {"name": "Smoke", "components": ["ParticleSystem", "ParticleSystemRenderer"]},
              {"name": "Sprite", "components": ["SpriteRenderer", "SortingGroup"]}]})",
        nullptr);
    ASSERT_NE(built.root, nullptr);
    // A component name that the registry does not know is listed there, so an empty list shows
    // that each name in the template was resolved.
    EXPECT_TRUE(built.unknown.empty());
    GameObject* house = built.root;
    // The house, the skin, the smoke and the sprite have one each. The smoke names both the system
    // and its renderer, yet the system already brings one, which has to be used instead of a
    // second.
    EXPECT_EQ(house->GetComponentsInChildren<Renderer>().size(), 4u) << "one renderer for the smoke, not two";

    auto* mesh = house->GetComponent<engine::MeshRenderer>();
    mesh->SetSortingLayerName("Sky");
    mesh->SetSortingOrder(7);
    mesh->SetColor({0, 1, 0, 1});
    house->FindChild("Skin")->GetComponent<engine::SkinnedMeshRenderer>()->SetUpdateWhenOffscreen(true);
    auto* smoke = house->FindChild("Smoke")->GetComponent<engine::ParticleSystem>();
    smoke->SetEmissionRate(3.0f);
    smoke->SetLoop(true);
    // Set on the renderer that the system brought along, so the copy must carry settings over to
    // its own counterpart as well.
    smoke->renderer()->SetSortingOrder(4);
    house->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->SetFlipX(true);

    GameObject* copy = engine::ComponentTypes::CopyTree(*house, nullptr);
    ASSERT_NE(copy, nullptr);
    const auto* meshCopy = copy->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(meshCopy->sortingLayerName(), "Sky");
    EXPECT_EQ(meshCopy->sortingOrder(), 7);
    EXPECT_EQ(meshCopy->color().g, 1.0f);
    EXPECT_EQ(meshCopy->color().r, 0.0f);
    EXPECT_TRUE(copy->FindChild("Skin")->GetComponent<engine::SkinnedMeshRenderer>()->updateWhenOffscreen());
    GameObject* smokeCopy = copy->FindChild("Smoke");
    // Copying the system creates a renderer and copying the renderer component could add another;
    // the copy has to end up with one that also holds the order 4.
    EXPECT_EQ(smokeCopy->GetComponents<Renderer>().size(), 1u);
    EXPECT_EQ(smokeCopy->GetComponent<engine::ParticleSystem>()->emissionRate(), 3.0f);
    EXPECT_TRUE(smokeCopy->GetComponent<engine::ParticleSystem>()->loop());
    EXPECT_EQ(smokeCopy->GetComponent<engine::ParticleSystem>()->renderer()->sortingOrder(), 4);
    EXPECT_TRUE(copy->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->flipX());
    engine::ComponentTypes::ResetStaticParams();
}

}  // namespace

// A camera that pans, zooms, jumps and comes back over sprites of many sizes
// made in an order that has nothing to do with where they lie: after every
// frame each answer is what a look at every renderer gives, the objects told
// are exactly those whose answer changed, and they hear in the order made.
TEST(Renderer, AMovingCameraTellsExactlyWhatCrossedItsEdgesInTheOrderMade) {
    // Compares three things after every frame: the stored answer, the answer worked out directly
    // for each sprite, and the list of objects told. Nothing but the camera changes after the
    // first frame, so each flip is caused by the view.
    testsupport::FrameHarness harness;
    engine::Camera* camera = AddCamera();
    std::vector<std::string> told;
    struct Named : engine::Component {
        Named(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
        std::vector<std::string>* log;
        std::string name;
        // Both calls write the bare name, since the test compares who was told; the direction is
        // covered by the check of isVisible().
        void OnBecameVisible() override { log->push_back(name); }
        void OnBecameInvisible() override { log->push_back(name); }
    };
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<std::string> names;
    // Sides from a tenth of a unit to far wider than the view; spots spread
    // over -60..60 in a scrambled order.
    for (int i = 0; i < 160; ++i) {
        // 37 and 160 share no factor, so each of the 160 spots is used exactly once. Object 1, for
        // example, gets spot 37, which is column 5 and row 2 of the grid of 16 columns, at (-22.5,
        // -36).
        const int spot = (i * 37) % 160;
        // Every eleventh sprite is 90 wide, enough to cross the view from a centre far outside it.
        // The others run from 0.1 to 4.3 in steps of 0.7.
        const float side = (i % 11 == 0) ? 90.0f : 0.1f + static_cast<float>(i % 7) * 0.7f;
        const auto picture = std::make_shared<engine::Sprite>(
            "s", nullptr, engine::Rect{0, 0, side * 100.0f, side * 100.0f});
        GameObject* o = GameObject::Create("o" + std::to_string(i));
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(picture);
        names.push_back(o->name());
        o->AddComponent<Named>(&told, o->name());
        Transform::Of(*o)->SetPosition(
            {static_cast<float>(spot % 16) * 7.5f - 60.0f, static_cast<float>(spot / 16) * 12.0f - 60.0f, 0});
        sprites.push_back(r);
    }
    harness.Step();

    struct Move {
        const char* what;
        Vector3 at;
        float size;
    };
    std::vector<Move> moves;
    for (int k = 1; k <= 12; ++k) {
        moves.push_back({"pans right a little", {0.37f * static_cast<float>(k), 0, -10}, 5.0f});
    }
    for (int k = 1; k <= 6; ++k) {
        moves.push_back({"pans down and left", {4.4f - 1.3f * static_cast<float>(k), -0.9f * k, -10}, 5.0f});
    }
    moves.push_back({"zooms out", {0, -5, -10}, 20.0f});
    moves.push_back({"zooms in", {0, -5, -10}, 1.5f});
    // Nothing lies near (500, 500), so each sprite seen before must be told that it has gone.
    moves.push_back({"jumps far off", {500, 500, -10}, 5.0f});
    moves.push_back({"comes back", {-20, 10, -10}, 7.0f});
    // The same view as the move before, so no answer may change and nothing may be told.
    moves.push_back({"stands", {-20, 10, -10}, 7.0f});
    moves.push_back({"onto a cell's edge", {-22, 8, -10}, 5.0f});
    for (const Move& move : moves) {
        // Read before the camera moves, because the step overwrites the answers.
        std::vector<bool> before;
        for (const auto* r : sprites) {
            before.push_back(r->isVisible());
        }
        Transform::Of(camera->gameObject())->SetPosition(move.at);
        camera->SetOrthographicSize(move.size);
        told.clear();
        harness.Step();
        std::vector<std::string> flipped;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // isVisible() is the answer the frame stored, and IsInCameraView() looks at the
            // renderer now. They must agree for each sprite, not only for those that changed.
            ASSERT_EQ(sprites[i]->isVisible(), sprites[i]->IsInCameraView()) << move.what << ": " << names[i];
            if (sprites[i]->isVisible() != before[i]) {
                flipped.push_back(names[i]);
            }
        }
        // The flipped names were gathered in creation order, so one comparison covers who was
        // told, that each was told once, and the order.
        EXPECT_EQ(told, flipped) << move.what;
    }
}

// A camera panning every frame asks the renderers at its edges about the box
// they were placed with; each change made between those frames must still
// reach the answer: a sprite at the edge moved across it, its picture
// changed or taken, flipped, resized, switched off, its parent moved, and
// one destroyed.
TEST(Renderer, APanningCameraSeesEveryChangeMadeAtItsEdges) {
    testsupport::FrameHarness harness;
    engine::Camera* camera = AddCamera();
    const auto small = std::make_shared<engine::Sprite>("small", nullptr, engine::Rect{0, 0, 50, 50});
    const auto wide = std::make_shared<engine::Sprite>("wide", nullptr, engine::Rect{0, 0, 800, 50});
    GameObject* holder = GameObject::Create("holder");
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<std::string> names;
    // A row along the right edge (x 10) and one along the top edge (y 5),
    // half a unit apart, the second half under the holder.
    for (int i = 0; i < 24; ++i) {
        // Sprites with an odd number become children of the holder and those with an even number
        // stand alone. Neighbours 2k and 2k + 1 share a place, so a move of the holder separates
        // two sprites that lay together.
        GameObject* o = i % 2 == 0 ? GameObject::Create("o" + std::to_string(i))
                                   : holder->CreateChild("o" + std::to_string(i));
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(small);
        // The integer division gives each pair one value, from 0 to 5.5. The first twelve sprites
        // then run from (7.2, -2) to (9.7, 0.5), and the rest from (0, 5.2) to (2.5, 7.7), so the
        // second row starts just at the top edge and climbs away from it.
        const float along = static_cast<float>(i / 2) * 0.5f;
        Transform::Of(*o)->SetPosition(i < 12 ? Vector3{10.2f + along - 3.0f, -2.0f + along, 0}
                                              : Vector3{-3.0f + along, 5.2f + along - 3.0f, 0});
        sprites.push_back(r);
        names.push_back(o->name());
    }
    harness.Step();
    const auto check = [&](const std::string& what) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // A destroyed sprite leaves a null in its place, which keeps the indices in step with
            // the names and with the changes below.
            if (sprites[i] == nullptr) {
                continue;
            }
            // A failed assertion in a lambda leaves the lambda alone, so the loop over the changes
            // goes on and later frames still report.
            ASSERT_EQ(sprites[i]->isVisible(), sprites[i]->IsInCameraView()) << what << ": " << names[i];
        }
    };
    using Change = std::function<void()>;
    const std::vector<std::pair<const char*, Change>> changes{
        {"nothing", [] {}},
        {"moved across the edge", [&] { sprites[2]->transform().SetPosition({30, 0, 0}); }},
        {"moved back", [&] { sprites[2]->transform().SetPosition({9.9f, 0, 0}); }},
        {"a wider picture", [&] { sprites[4]->SetSprite(wide); }},
        {"picture taken", [&] { sprites[6]->SetSprite(nullptr); }},
        {"picture given back", [&] { sprites[6]->SetSprite(small); }},
        {"flipped", [&] { sprites[8]->SetFlipX(true); }},
        {"sliced and stretched", [&] {
             // This sprite stands at x 9.7; 12 units wide, it spans 3.7 to 15.7 and so reaches
             // across the right edge in every position the camera takes.
             sprites[10]->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
             sprites[10]->SetSize({12, 1});
         }},
        {"renderer disabled", [&] { sprites[12]->SetEnabled(false); }},
        {"object switched off", [&] { sprites[14]->gameObject().SetActive(false); }},
        {"the parent moved away", [&] { Transform::Of(*holder)->SetPosition({0, 40, 0}); }},
        {"the parent back", [&] { Transform::Of(*holder)->SetPosition({0, 0, 0}); }},
        {"switched on again", [&] {
             // Undoes the two switches above, so the next round can switch the same sprites off
             // again.
             sprites[12]->SetEnabled(true);
             sprites[14]->gameObject().SetActive(true);
         }},
        {"destroyed", [&] {
             // The changes are run three times, but the sprite can be destroyed once; later rounds
             // find the null and do nothing.
             if (sprites[16] != nullptr) {
                 engine::Object::Destroy(&sprites[16]->gameObject());
                 sprites[16] = nullptr;
             }
         }},
    };
    // The camera slides a little right and up each frame, so the edges pass
    // over the rows while they change.
    int frame = 0;
    // There are 14 changes a round and the camera's path repeats every 20 frames, so a change
    // meets the camera elsewhere each round: the first comes at frames 1, 15 and 29, which are
    // places 1, 15 and 9 on the path. Over the path the right edge goes from 10 to 14.37 and the
    // top from 5 to 7.09, then both jump back.
    for (int round = 0; round < 3; ++round) {
        for (const auto& [what, change] : changes) {
            // Made before the camera moves, so that one frame has to deal with both the change and
            // the shifted edges.
            change();
            ++frame;
            Transform::Of(camera->gameObject())
                ->SetPosition({0.23f * static_cast<float>(frame % 20), 0.11f * static_cast<float>(frame % 20), -10});
            harness.Step();
            check(std::string(what) + ", round " + std::to_string(round));
        }
    }
}
