/*
 * Builds objects from JSON templates and checks that each property block, such as rect, image,
 * text, button, place or canvasParticles, reaches the matching component. The fixture registers
 * the component types and the property handlers, and Build() returns the root object together with
 * a list of problems. A wrong value must add one exact message to that list and leave the
 * component's value as it was, while the object itself is still built. The registries are static,
 * so the fixture resets them both before and after each test.
 */
#include "engine/ui/UITemplateProperties.h"

#include <string>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Gives each test a fresh set of component types and property handlers on top of the canvas. A
// component named in a template has to be registered here under that same name before Build()
// runs.
class UITemplateValues : public UiFixture {
protected:
    UITemplateValues() {
        // Log messages are dropped during these tests, many of which feed in wrong values on
        // purpose; the problems are read from the build's result instead.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::ComponentTypes::ResetStaticParams();
        // RectTransform goes through a factory of its own that calls RectTransform::Of(), the same
        // way the base fixture gets its rects. The unary plus turns the lambda, which captures
        // nothing, into a plain function pointer.
        engine::ComponentTypes::RegisterFactory(
            "RectTransform", std::type_index(typeid(engine::RectTransform)),
            +[](GameObject& object) -> engine::Component* { return engine::RectTransform::Of(object); });
        engine::ComponentTypes::Register<engine::Image>("Image");
        engine::ComponentTypes::Register<engine::Text>("Text");
        engine::ComponentTypes::Register<engine::Button>("Button");
        engine::ComponentTypes::Register<engine::CanvasParticleSystem>("CanvasParticleSystem");
        engine::ObjectTemplateBuilder::ResetStaticParams();
        // The handlers are registered after the builder's reset, so they start from a clean table.
        engine::UITemplateProperties::Register();
    }
    // Undoes the constructor's static setup, so that neither the registrations nor the silent log
    // sink reach tests that run later in the same process.
    ~UITemplateValues() override {
        engine::ObjectTemplateBuilder::ResetStaticParams();
        engine::ComponentTypes::ResetStaticParams();
        engine::Log::SetSink({});
    }

    // The canvas object is passed along as the parent for the built tree. The result carries the
    // root and the problems, and both have to be looked at: a root can come back along with
    // problems.
    engine::ObjectTemplateBuilder::Result Build(const std::string& json) {
        return engine::ObjectTemplateBuilder::Build(json, canvasObject);
    }
};

// Compares channel by channel, so a failure names the channel that is off, and the text in where
// tells which value or case it belongs to.
void ExpectColor(Color actual, Color expected, const std::string& where) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << where;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << where;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << where;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << where;
}

void ExpectVector(Vector2 actual, Vector2 expected, const std::string& where) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << where;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << where;
}

TEST_F(UITemplateValues, EachBlockSetsItsComponentsValues) {
    // The values differ from those of a fresh component, for instance a pivot of [0, 0.25] against
    // 0.5 and 0.5, or LowerRight against UpperLeft, so a key that was passed over would show. The
    // child's text block checks that nested nodes get their values too.
    const auto built = Build(R"({"name":"Panel","components":["RectTransform","Image","Button"],
        "rect":{"anchorMin":[0,1],"anchorMax":[0.5,1],"pivot":[0,0.25],"sizeDelta":[220,64],
                "anchoredPosition":[20,-60.5],"localScale":[0.5,0.75]},
        "image":{"color":[0.16,0.22,0.36,0.92],"raycastTarget":false,"preserveAspect":true},
        "button":{"interactable":false},
        "children":[{"name":"Label","components":["RectTransform","Text"],
            "text":{"text":"12","fontSize":34,"color":[1,0.5,0],"alignment":"LowerRight",
                    "raycastTarget":false,"horizontalOverflow":"Overflow","verticalOverflow":"Overflow",
                    "resizeTextMaxSize":43}}]})");
    ASSERT_NE(built.root, nullptr);
    // front() is evaluated only when the expectation fails, which means the list has an entry; on
    // success the message is not built, so the empty list is not touched.
    EXPECT_TRUE(built.problems.empty()) << built.problems.front();
    const engine::RectTransform& rect = *built.root->GetComponent<engine::RectTransform>();
    ExpectVector(rect.anchorMin(), {0.0f, 1.0f}, "anchorMin");
    ExpectVector(rect.anchorMax(), {0.5f, 1.0f}, "anchorMax");
    ExpectVector(rect.pivot(), {0.0f, 0.25f}, "pivot");
    ExpectVector(rect.sizeDelta(), {220.0f, 64.0f}, "sizeDelta");
    ExpectVector(rect.anchoredPosition(), {20.0f, -60.5f}, "anchoredPosition");
    // The template gives two numbers, so z keeps its 1.
    EXPECT_EQ(rect.localScale(), (engine::Vector3{0.5f, 0.75f, 1.0f})) << "localScale, depth kept";
    const engine::Image& image = *built.root->GetComponent<engine::Image>();
    ExpectColor(image.color(), {0.16f, 0.22f, 0.36f, 0.92f}, "image");
    EXPECT_FALSE(image.raycastTarget());
    EXPECT_TRUE(image.preserveAspect());
    EXPECT_FALSE(built.root->GetComponent<engine::Button>()->interactable());

    const engine::Text& text = *built.root->FindChild("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(text.text(), "12");
    EXPECT_EQ(text.fontSize(), 34);
    // Three parts are an opaque colour.
    ExpectColor(text.color(), {1.0f, 0.5f, 0.0f, 1.0f}, "text");
    EXPECT_EQ(text.alignment(), engine::TextAnchor::LowerRight);
    EXPECT_FALSE(text.raycastTarget());
    EXPECT_EQ(text.horizontalOverflow(), engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.verticalOverflow(), engine::VerticalWrapMode::Overflow);
    EXPECT_EQ(text.resizeTextMaxSize(), 43);
}

// Runs a table of wrong values, one to a build, and checks both halves of the rule: one message in
// the exact wording, and components that look as if the block had not been there.
TEST_F(UITemplateValues, AWrongValueIsReportedAndTheComponentKeepsWhatItHad) {
    struct Case {
        const char* node;  // the node's blocks
        const char* problem;
    };
    // The cases cover a wrong type, too few or too many numbers, digits in quotes, a number beyond
    // what a float can hold (1e300), values outside the range, a fraction where a whole number is
    // wanted, an unknown name, and a block that is no object. Colour parts run from 0 to 1, so
    // [255,0,0] is refused rather than scaled down.
    const Case cases[] = {
        {R"("rect":{"sizeDelta":"big"})", "n: rect.sizeDelta wants two numbers"},
        {R"("rect":{"sizeDelta":[1]})", "n: rect.sizeDelta wants two numbers"},
        {R"("rect":{"pivot":[1,2,3]})", "n: rect.pivot wants two numbers"},
        {R"("rect":{"anchorMin":["0","1"]})", "n: rect.anchorMin wants two numbers"},
        {R"("rect":{"anchoredPosition":[1e300,0]})", "n: rect.anchoredPosition wants two numbers"},
        {R"("image":{"color":[1,1]})", "n: image.color wants three or four numbers from 0 to 1"},
        {R"("image":{"color":[255,0,0]})", "n: image.color wants three or four numbers from 0 to 1"},
        {R"("image":{"color":"#ff0000"})", "n: image.color wants three or four numbers from 0 to 1"},
        {R"("image":{"raycastTarget":0})", "n: image.raycastTarget wants true or false"},
        {R"("text":{"fontSize":"34"})", "n: text.fontSize wants a whole number from 1 to 512"},
        {R"("text":{"fontSize":0})", "n: text.fontSize wants a whole number from 1 to 512"},
        {R"("text":{"fontSize":12.5})", "n: text.fontSize wants a whole number from 1 to 512"},
        {R"("text":{"fontSize":100000})", "n: text.fontSize wants a whole number from 1 to 512"},
        {R"("text":{"alignment":"Middle"})", "n: text.alignment names no known value"},
        {R"("text":{"alignment":4})", "n: text.alignment names no known value"},
        {R"("text":{"horizontalOverflow":"Clip"})", "n: text.horizontalOverflow names no known value"},
        {R"("text":{"text":7})", "n: text.text wants a string"},
        {R"("button":{"interactable":"no"})", "n: button.interactable wants true or false"},
        {R"("rect":[20,64])", "n: rect is no object"},
    };
    for (const Case& c : cases) {
        // The node has all four components, so the message can come only from the wrong value and
        // not from a missing component.
        const auto built =
            Build(std::string(R"({"name":"n","components":["RectTransform","Image","Text","Button"],)") +
                  c.node + "}");
        ASSERT_NE(built.root, nullptr) << c.node;
        // The whole list is compared, so a second message for the same mistake would fail as well.
        // The prefix "n: " is the node's name.
        EXPECT_EQ(built.problems, std::vector<std::string>{c.problem}) << c.node;
        // Fresh components' values stand.
        const engine::RectTransform& rect = *built.root->GetComponent<engine::RectTransform>();
        // A fresh rect is 100 x 100 with its pivot in the middle. For [1,2,3] as the pivot this
        // also shows that the first two numbers are not taken.
        ExpectVector(rect.sizeDelta(), {100.0f, 100.0f}, c.node);
        ExpectVector(rect.pivot(), {0.5f, 0.5f}, c.node);
        ExpectVector(rect.anchoredPosition(), {0.0f, 0.0f}, c.node);
        ExpectColor(built.root->GetComponent<engine::Image>()->color(), {1.0f, 1.0f, 1.0f, 1.0f}, c.node);
        const engine::Text& text = *built.root->GetComponent<engine::Text>();
        EXPECT_EQ(text.alignment(), engine::TextAnchor::UpperLeft) << c.node;
        EXPECT_EQ(text.text(), "") << c.node;
        EXPECT_TRUE(built.root->GetComponent<engine::Button>()->interactable()) << c.node;
        // Each case's object is destroyed before the next build, so the nodes named "n" do not
        // pile up under the canvas.
        engine::Object::Destroy(built.root);
    }
}

// Tells two kinds of mismatch apart: a known block without its component is a problem, while an
// unknown key ("depth", "onClick") or an unknown block ("script") is passed over without a
// message.
TEST_F(UITemplateValues, ABlockForAMissingComponentIsReportedAndUnknownKeysArePassedOver) {
    const auto built = Build(R"({"name":"n","components":["RectTransform"],
        "image":{"color":[1,0,0]},"text":{"fontSize":20},"button":{"interactable":false},
        "rect":{"sizeDelta":[10,20],"depth":3,"onClick":"Quit"},"script":{"run":"Quit"},
        "children":[{"name":"bare","rect":{"sizeDelta":[1,1]}}]})");
    ASSERT_NE(built.root, nullptr);
    // The order counts here: the root's problems come first, then the child's.
    EXPECT_EQ(built.problems,
              (std::vector<std::string>{"n: image has no Image to set", "n: text has no Text to set",
                                        "n: button has no Button to set",
                                        "bare: rect has no RectTransform to set"}));
    // The unknown keys beside it do not stop sizeDelta from being set.
    ExpectVector(built.root->GetComponent<engine::RectTransform>()->sizeDelta(), {10.0f, 20.0f}, "sizeDelta");
    // A block does not add the component it is meant for; that has to be listed under
    // "components".
    EXPECT_EQ(built.root->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(built.root->FindChild("bare")->GetComponent<engine::RectTransform>(), nullptr);
}

// The place block serves objects of any kind, a depth left out being 0.
TEST_F(UITemplateValues, ThePlaceBlockSetsTheLocalPositionAndReportsWhatIsNoPlace) {
    // None of these nodes lists a component; the place block works on the Transform, without a
    // RectTransform.
    const auto built = Build(R"({"name":"root","children":[
        {"name":"flat","place":{"position":[1.5,-2]}},
        {"name":"deep","place":{"position":[1,2,-0.01]}},
        {"name":"bad","place":{"position":["1",2]}}]})");
    ASSERT_NE(built.root, nullptr);
    EXPECT_EQ(built.problems, (std::vector<std::string>{"bad: place.position is no place"}));
    const auto placeOf = [&](const char* name) {
        return engine::Transform::Of(*built.root->FindChild(name))->localPosition();
    };
    EXPECT_EQ(placeOf("flat"), (engine::Vector3{1.5f, -2.0f, 0.0f}));
    EXPECT_EQ(placeOf("deep"), (engine::Vector3{1.0f, 2.0f, -0.01f}));
    // The position is taken whole or not at all: the valid 2 beside the quoted "1" is not applied
    // either.
    EXPECT_EQ(placeOf("bad"), (engine::Vector3{0.0f, 0.0f, 0.0f}));
}

// The particles' block sets the emitter and its look; a rect's scale scales
// the whole effect.
TEST_F(UITemplateValues, TheParticlesBlockSetsTheEmitterAndItsLook) {
    const auto built = Build(R"({"name":"Sparkles","components":["RectTransform","CanvasParticleSystem"],
        "rect":{"localScale":[25,30]},
        "canvasParticles":{"rate":9,"duration":2,"loop":true,"lifetime":1.3,"playOnAwake":true,"maxParticles":16,
                           "velocity":[0,3.5],"spread":360,"speedJitter":0.5,"startSize":1.5,"endSize":0.25,
                           "startColor":[1,0.8,0.2],"endColor":[1,0.6,0.1,0]}})");
    ASSERT_NE(built.root, nullptr);
    EXPECT_TRUE(built.problems.empty()) << built.problems.front();
    const engine::RectTransform& rect = *built.root->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect.localScale().x, 25.0f);
    EXPECT_FLOAT_EQ(rect.localScale().y, 30.0f);
    const engine::CanvasParticleSystem& system = *built.root->GetComponent<engine::CanvasParticleSystem>();
    EXPECT_FLOAT_EQ(system.emissionRate(), 9.0f);
    EXPECT_FLOAT_EQ(system.duration(), 2.0f);
    EXPECT_TRUE(system.loop());
    EXPECT_FLOAT_EQ(system.startLifetime(), 1.3f);
    EXPECT_TRUE(system.playOnAwake());
    // Nothing here calls a play method; the emitter runs because the template sets playOnAwake.
    EXPECT_TRUE(system.isPlaying()) << "it plays once it is shown";
    EXPECT_EQ(system.maxParticles(), 16);
    ExpectVector(system.startVelocity(), {0.0f, 3.5f}, "velocity");
    EXPECT_FLOAT_EQ(system.spread(), 360.0f);
    EXPECT_FLOAT_EQ(system.speedJitter(), 0.5f);
    EXPECT_FLOAT_EQ(system.startSize(), 1.5f);
    EXPECT_FLOAT_EQ(system.endSize(), 0.25f);
    // startColor has three parts and becomes opaque, while endColor gives its own alpha of 0.
    ExpectColor(system.startColor(), {1.0f, 0.8f, 0.2f, 1.0f}, "startColor");
    ExpectColor(system.endColor(), {1.0f, 0.6f, 0.1f, 0.0f}, "endColor");
}

// The same rule for the particle block: a value of the wrong type or out of range is reported
// under its key, and the emitter keeps the setting it was created with.
TEST_F(UITemplateValues, AWrongParticleValueIsReportedAndLeftOut) {
    struct Case {
        const char* block;
        const char* problem;
    };
    // Here a case holds just the block's value, braces included; the "canvasParticles" key is
    // added when the JSON is put together. The messages quote each setting's own range, so a
    // changed limit has to be changed here too.
    const Case cases[] = {
        {R"({"rate":-1})", "n: canvasParticles.rate wants a number from 0 to 10000"},
        {R"({"spread":400})", "n: canvasParticles.spread wants a number from 0 to 360"},
        {R"({"speedJitter":"half"})", "n: canvasParticles.speedJitter wants a number from 0 to 1"},
        {R"({"velocity":[1]})", "n: canvasParticles.velocity wants two numbers"},
        {R"({"startColor":[2,0,0]})", "n: canvasParticles.startColor wants three or four numbers from 0 to 1"},
        {R"({"loop":1})", "n: canvasParticles.loop wants true or false"},
    };
    for (const Case& c : cases) {
        const auto built = Build(std::string(R"({"name":"n","components":["RectTransform","CanvasParticleSystem"],)") +
                                 R"("canvasParticles":)" + c.block + "}");
        ASSERT_NE(built.root, nullptr) << c.block;
        EXPECT_EQ(built.problems, std::vector<std::string>{c.problem}) << c.block;
        const engine::CanvasParticleSystem& system = *built.root->GetComponent<engine::CanvasParticleSystem>();
        // These are a fresh emitter's values. They are checked in full for each case, so a wrong
        // value that leaked into another setting would show.
        EXPECT_FLOAT_EQ(system.emissionRate(), 10.0f) << c.block;
        EXPECT_FLOAT_EQ(system.spread(), 0.0f) << c.block;
        ExpectVector(system.startVelocity(), {0.0f, 100.0f}, c.block);
        ExpectColor(system.startColor(), {1.0f, 1.0f, 1.0f, 1.0f}, c.block);
        EXPECT_FALSE(system.loop()) << c.block;
        engine::Object::Destroy(built.root);
    }
}

}  // namespace
