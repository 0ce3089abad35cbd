/*
 * Checks how JSON templates become trees of game objects, with components found by registered type
 * name and custom blocks handed to registered readers. Panel notes when it wakes and ReadNote
 * notes when a block is read, and the tests compare these notes to pin down the order of the
 * builder's steps. Both reach the running fixture through global pointers, which SetUp sets and
 * TearDown clears. Templates are built from plain text, from a plan that is read once, and from an
 * asset whose text changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/ObjectTemplatePlan.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::GameObject;

// Its Awake writes the object's name and its child count at that moment, so a note such as
// "root/3" proves that the children were attached before the object woke.
class Panel : public engine::Component {
public:
    // Points at the running fixture's list. The builder creates the components itself, so a test
    // has no chance to hand a list to each Panel. While this is null, Awake notes nothing.
    static inline std::vector<std::string>* woke = nullptr;

protected:
    void Awake() override {
        if (woke != nullptr) {
            woke->push_back(gameObject().name() + "/" + std::to_string(gameObject().childCount()));
        }
    }
};
// Has no behaviour of its own. An object holding only a Label never shows up in the wake notes.
class Label : public engine::Component {};

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // The type registry is shared by the whole process, so it is emptied before the two types
        // go in and again in TearDown. Names therefore do not carry over between tests.
        engine::ComponentTypes::ResetStaticParams();
        engine::ComponentTypes::Register<Panel>("Panel");
        engine::ComponentTypes::Register<Label>("Label");
        Panel::woke = &woke;
    }
    void TearDown() override {
        // The list is a member of the fixture and dies with it, so the pointer must be cleared
        // before a later Panel could write through it.
        Panel::woke = nullptr;
        engine::ComponentTypes::ResetStaticParams();
        engine::Log::SetSink({});
    }
    testsupport::FrameHarness harness;
    std::vector<std::string> woke;
};

TEST_F(Templates, BuildsTheTreeByComponentTypeNames) {
    GameObject* parent = GameObject::Create("parent");
    const auto built = engine::ObjectTemplateBuilder::Build(
        R"({"name":"root","components":["Panel"],"children":[
              {"name":"title","components":["Label","Panel"]},
              {"name":"hidden","active":false,"tag":"Body","components":["Label"]},
              {"components":["Script"]}]})",
        parent);
    ASSERT_NE(built.root, nullptr);
    EXPECT_FALSE(built.malformed);
    EXPECT_EQ(built.root->parent(), parent);
    EXPECT_EQ(built.root->name(), "root");
    ASSERT_EQ(built.root->childCount(), 3u);
    GameObject* title = built.root->FindChild("title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->GetComponent<Label>(), nullptr);
    EXPECT_NE(title->GetComponent<Panel>(), nullptr);
    GameObject* hidden = built.root->FindChild("hidden");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->tag(), "Body");
    // The third child gives no name in the template and ends up with the name "GameObject".
    EXPECT_EQ(built.root->GetChild(2)->name(), "GameObject");
    // A type nobody registered adds nothing and is named in the result.
    EXPECT_EQ(built.unknown, std::vector<std::string>{"Script"});
    EXPECT_EQ(built.root->GetChild(2)->GetComponents<engine::Component>().size(), 0u);
    // Woken once the tree stood: the root already saw its three children.
    EXPECT_EQ(woke, (std::vector<std::string>{"root/3", "title/0"}));
}

TEST_F(Templates, TextThatIsNoObjectBuildsNothing) {
    // Covers empty text, an array, an object cut off after its key, and a bare string. The array
    // and the string are valid JSON, so being parseable is not enough: the top level must be an
    // object.
    for (const char* text : {"", "[1,2]", "{\"name\":", "\"root\""}) {
        const auto built = engine::ObjectTemplateBuilder::Build(std::string(text), nullptr);
        EXPECT_EQ(built.root, nullptr) << text;
        EXPECT_TRUE(built.malformed) << text;
    }
}

TEST_F(Templates, AnInactiveRootStaysAsleep) {
    const auto built = engine::ObjectTemplateBuilder::Build(
        R"({"name":"root","active":false,"components":["Panel"],"children":[{"name":"c","components":["Panel"]}]})",
        nullptr);
    ASSERT_NE(built.root, nullptr);
    EXPECT_FALSE(built.root->activeSelf());
    // The child is not switched off itself, yet it sleeps too, because its parent is inactive.
    EXPECT_TRUE(woke.empty());
    // Activation wakes the whole tree, parent first. The root notes one child, so the tree was
    // already complete while it slept.
    built.root->SetActive(true);
    EXPECT_EQ(woke, (std::vector<std::string>{"root/1", "c/0"}));
}

// A reader that notes what it was handed, for the blocks' order of calls.
std::vector<std::string>* seen = nullptr;

// Notes how many components and children the object has at the time of the call, which shows where
// block reading falls within the build. A block with the key "bad" also reports a problem, so the
// tests can follow how problems are passed on.
void ReadNote(GameObject& object, const engine::JSONNode& block, engine::ObjectTemplateBuilder::Problems& problems) {
    if (seen != nullptr) {
        seen->push_back(object.name() + " components=" +
                        std::to_string(object.GetComponents<engine::Component>().size()) +
                        " children=" + std::to_string(object.childCount()));
    }
    if (block.HasKey("bad")) {
        problems.Add("bad", "is bad");
    }
}

class TemplateValues : public Templates {
protected:
    void SetUp() override {
        Templates::SetUp();
        // Readers live in a registry apart from the component types, so the base fixture's reset
        // does not cover them. They are cleared before and after each test.
        engine::ObjectTemplateBuilder::ResetStaticParams();
        engine::ObjectTemplateBuilder::RegisterProperties("note", &ReadNote);
        seen = &notes;
    }
    void TearDown() override {
        // The notes vector goes away with the fixture, so the reader's pointer is dropped first.
        seen = nullptr;
        engine::ObjectTemplateBuilder::ResetStaticParams();
        Templates::TearDown();
    }
    std::vector<std::string> notes;
};

TEST_F(TemplateValues, ABlockIsReadOnceTheComponentsAreInAndBeforeTheChildren) {
    const auto built = engine::ObjectTemplateBuilder::Build(
        R"({"name":"root","components":["Panel","Label"],"note":{},"look":{"color":"red"},
            "children":[{"name":"c","note":{"bad":1},"components":["Panel"]}]})",
        nullptr);
    ASSERT_NE(built.root, nullptr);
    // The root already has both components but no child yet, although its template lists one. The
    // child's block is read later, once its own Panel is in.
    EXPECT_EQ(notes, (std::vector<std::string>{"root components=2 children=0", "c components=1 children=0"}));
    // "look" has no reader: passed over without a word.
    EXPECT_EQ(built.problems, std::vector<std::string>{"c: note.bad is bad"});
}

TEST_F(TemplateValues, ABlockThatIsNoObjectIsReportedAndNotRead) {
    for (const char* block : {"3", "\"x\"", "[1]", "null", "true"}) {
        notes.clear();
        const auto built = engine::ObjectTemplateBuilder::Build(
            std::string(R"({"name":"root","note":)") + block + "}", nullptr);
        ASSERT_NE(built.root, nullptr) << block;
        EXPECT_TRUE(notes.empty()) << block;
        // A block of the wrong kind costs only that block: the root is still built, and the reader
        // is not called.
        EXPECT_EQ(built.problems, std::vector<std::string>{"root: note is no object"}) << block;
        engine::Object::Destroy(built.root);
    }
}

// A template read once is built many times: each build is a whole tree of its
// own with every block read again, the readers registered since its reading
// take their blocks, and a template whose text changed builds the new text.
TEST_F(TemplateValues, AReadTemplateBuildsAlikeFollowsTheReadersAndItsText) {
    const engine::ObjectTemplatePlan plan(engine::JSONNode::Parse(
        R"({"name":"root","components":["Panel"],"note":{},"later":{},
            "children":[{"name":"c","active":false,"tag":"T","note":{"bad":1},"components":["Label"]}]})"));
    std::vector<GameObject*> roots;
    for (int i = 0; i < 2; ++i) {
        const auto built = engine::ObjectTemplateBuilder::Build(plan, nullptr);
        ASSERT_NE(built.root, nullptr);
        // The problem is reported anew for each build, so the second result is as complete as the
        // first.
        EXPECT_EQ(built.problems, std::vector<std::string>{"c: note.bad is bad"});
        GameObject* child = built.root->FindChild("c");
        ASSERT_NE(child, nullptr);
        EXPECT_FALSE(child->activeSelf());
        EXPECT_EQ(child->tag(), "T");
        EXPECT_NE(child->GetComponent<Label>(), nullptr);
        roots.push_back(built.root);
    }
    EXPECT_NE(roots[0], roots[1]);
    // Two builds with a "note" block on the root and another on the child make four calls.
    EXPECT_EQ(notes.size(), 4u);
    notes.clear();
    // The plan was read before this reader existed, when "later" had nobody to take it. The next
    // build of the same plan must hand it over.
    engine::ObjectTemplateBuilder::RegisterProperties("later", &ReadNote);
    engine::ObjectTemplateBuilder::Build(plan, nullptr);
    // The root now has two blocks with readers, hence two equal notes, and the child's single
    // block follows.
    EXPECT_EQ(notes, (std::vector<std::string>{"root components=1 children=0", "root components=1 children=0",
                                               "c components=1 children=0"}));

    engine::ObjectTemplate asset("icon");
    asset.json = R"({"name":"first","components":["Panel"]})";
    const auto first = engine::ObjectTemplateBuilder::Build(asset, nullptr);
    ASSERT_NE(first.root, nullptr);
    EXPECT_EQ(first.root->name(), "first");
    // The same asset object is kept and only its text is replaced, so a plan remembered for the
    // asset must not outlive the text it was read from.
    asset.json = R"({"name":"second","components":["Label"]})";
    const auto second = engine::ObjectTemplateBuilder::Build(asset, nullptr);
    ASSERT_NE(second.root, nullptr);
    EXPECT_EQ(second.root->name(), "second");
    EXPECT_NE(second.root->GetComponent<Label>(), nullptr);
    // Text that does not parse must be reported as malformed, even though the asset built well
    // just before.
    asset.json = "not json {";
    EXPECT_TRUE(engine::ObjectTemplateBuilder::Build(asset, nullptr).malformed);
}

}  // namespace
