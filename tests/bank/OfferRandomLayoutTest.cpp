// The random offer window's layout records: what each reads of its JSON and
// what applying it does to a part, case by case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/ui/BuiltInLook.h"
#include "tests/support/FrameHarness.h"

namespace offer_random_layout_test {

using Element = OfferRandomUIBehaviour::UIElementConfig;
using TextElement = OfferRandomUIBehaviour::UITextElementConfig;
using Layout = OfferRandomUIBehaviour::WindowConfig;

// Turns a row's JSON text into the node a record is built from, so that the tables below can hold
// plain literals. The text must not be null; a caller with no text builds a default node itself.
engine::JSONNode Json(const char* text) { return engine::JSONNode::Parse(text); }

// Compares the two coordinates apart and goes on after a mismatch, so one failing row reports x
// and y alike. The text in `what` names the field, as the line gtest reports is in here whichever
// field was wrong.
void ExpectVector(engine::Vector2 actual, engine::Vector2 expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

// Each row states the whole expected record, not only the keys it is about, so a key that spills
// into another field fails as well. A bad value costs only its own field: the record is still
// built and the others keep what they read.
TEST(OfferRandomLayout, AnElementRecordReadsItsKeysAndKeepsTheDefaultsOfTheRest) {
    struct Row {
        const char* what;
        const char* json;  // nullptr: a missing node
        engine::Vector2 size, pos;
        std::string sprite;
        bool hidden, anchors;
    };
    // After the JSON come size, pos, sprite, hidden and anchors. An empty pair of braces is the
    // default vector, which is what a field keeps when its key is missing or cannot be read.
    const std::vector<Row> rows = {
        {"a missing node", nullptr, {}, {}, "", false, false},
        {"every key", R"({"size": [200, 100], "pos": [5, -7], "sprite": "card", "hide_image": 1,
            "anchor_min": [0, 0.5], "anchor_max": [1, 0.5]})",
         {200, 100}, {5, -7}, "card", true, true},
        {"hide_image 2 does not hide", R"({"hide_image": 2})", {}, {}, "", false, false},
        {"a vector of one number is none", R"({"size": [3], "pos": "1,2"})", {}, {}, "", false, false},
        {"a vector of numbers in text is none", R"({"pos": ["1", "2"]})", {}, {}, "", false, false},
        {"a longer vector reads its first two", R"({"pos": [1, 2, 3]})", {}, {1, 2}, "", false, false},
        {"anchor_min without anchor_max", R"({"anchor_min": [0, 0]})", {}, {}, "", false, false},
        {"anchor_max not a vector", R"({"anchor_min": [0, 0], "anchor_max": [1]})", {}, {}, "", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Json is called only for a row with text; a null text becomes a default-built node, which
        // the record takes for a missing one.
        const Element record(row.json != nullptr ? Json(row.json) : engine::JSONNode());
        ExpectVector(record.size, row.size, "size");
        ExpectVector(record.pos, row.pos, "pos");
        EXPECT_EQ(record.imageName, row.sprite);
        EXPECT_EQ(record.isHiddenImage, row.hidden);
        // Only the flag is compared here, not the anchors that were read. The "both anchors" row
        // of the Apply test below shows a value reaching the rectangle.
        EXPECT_EQ(record.haveAnchors, row.anchors);
    }
    // Read again from a missing node, a record forgets what it had.
    Element record(Json(R"({"size": [1, 2], "pos": [3, 4], "sprite": "x", "anchor_min": [0, 0], "anchor_max": [1, 1]})"));
    // The record starts with every checked field off its default, so UpdateParams has to write the
    // defaults back. If it merely returned on a missing node, size would still be (1, 2) and the
    // anchors would still count as set.
    record.UpdateParams(engine::JSONNode());
    ExpectVector(record.size, {}, "size");
    ExpectVector(record.pos, {}, "pos");
    EXPECT_TRUE(record.imageName.empty());
    EXPECT_FALSE(record.haveAnchors);
}

// Each field falls back by itself: a bad colour gives white, a size below 1 gives 0, and the rest
// of the record is read as usual. Apply relies on the 0 to tell "no size given" from a real one.
TEST(OfferRandomLayout, ATextRecordReadsColoursAndSizesWithWhiteAndZeroForWhatItCannotRead) {
    struct Row {
        const char* what;
        const char* json;
        engine::Color text, stroke;
        int fontSize, strokeSize;
    };
    const engine::Color white{1, 1, 1, 1};
    const std::vector<Row> rows = {
        {"nothing", "{}", white, white, 0, 0},
        {"hex colours and sizes", R"({"color_text": "#FF0000", "color_stroke": "#00FF0080", "font_size": 40,
            "stroke_size": 3})",
         {1, 0, 0, 1}, {0, 1, 0, 128.0f / 255.0f}, 40, 3},
        {"a colour name", R"({"color_text": "blue"})", {0, 0, 1, 1}, white, 0, 0},
        {"not a colour", R"({"color_text": "#12", "color_stroke": "mauvish"})", white, white, 0, 0},
        {"not a text", R"({"color_text": 255})", white, white, 0, 0},
        {"sizes below 1 are none", R"({"font_size": -4, "stroke_size": 0})", white, white, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TextElement record(Json(row.json));
        // One step of an 8-bit channel is 1/255, about 0.0039. A tolerance of 0.001 lets float
        // rounding through and still catches a channel that is off by one.
        EXPECT_NEAR(record.textColor.r, row.text.r, 1e-3);
        EXPECT_NEAR(record.textColor.g, row.text.g, 1e-3);
        EXPECT_NEAR(record.textColor.b, row.text.b, 1e-3);
        EXPECT_NEAR(record.textColor.a, row.text.a, 1e-3);
        // For the stroke it is the alpha that tells a colour read from the default: #00FF0080 ends
        // in 0x80, which is 128/255 or about 0.502, while white has 1. Green is 1 in both.
        EXPECT_NEAR(record.strokeColor.g, row.stroke.g, 1e-3);
        EXPECT_NEAR(record.strokeColor.a, row.stroke.a, 1e-3);
        EXPECT_EQ(record.fontSize, row.fontSize);
        EXPECT_EQ(record.strokeSize, row.strokeSize);
    }
}

// Gives each case a running engine and a window of 1000 by 800 in which to build its parts, as
// Apply works on real rectangles, images and texts rather than on the record alone.
class OfferRandomLayoutApply : public ::testing::Test {
protected:
    // The client's static state is cleared before anything is built, so that nothing an earlier
    // test left behind reaches the new harness. The window is created last, when the harness
    // already stands.
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        root = engine::GameObject::Create("Window");
        BuiltInLook::Place(*root, {0, 0}, {1000, 800});
    }
    // The reverse of SetUp: the harness goes first, so whatever its end leaves in the client's
    // statics is cleared by the reset after it.
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    // A plain pointer that the fixture never deletes; it must not be used once the harness is
    // gone.
    engine::GameObject* root = nullptr;
};

// A missing pos and a zero size are treated differently. The position is written even when no pos
// was given, which takes the part from (40, 30) to (0, 0), while a size of (0, 0) leaves the 120
// by 60 it had.
TEST_F(OfferRandomLayoutApply, AnElementMovesItsPartAndShowsOrHidesItsImage) {
    struct Row {
        const char* what;
        const char* json;
        bool withImage;
        engine::Vector2 anchorMin, pos, size;
        bool imageShown;
    };
    // The part before: anchored at its parent's centre, at (40, 30), 120 by 60, its image off.
    const std::vector<Row> rows = {
        {"a size of (0, 0) keeps the size; no pos moves it to its anchor", R"({"size": [0, 0]})", true,
         {0.5f, 0.5f}, {0, 0}, {120, 60}, true},
        {"size and pos", R"({"size": [300, 90], "pos": [-10, 12]})", true, {0.5f, 0.5f}, {-10, 12}, {300, 90}, true},
        {"anchors only with both", R"({"anchor_min": [0, 0], "pos": [1, 1]})", true, {0.5f, 0.5f}, {1, 1},
         {120, 60}, true},
        {"both anchors", R"({"anchor_min": [0, 0], "anchor_max": [0, 0]})", true, {0, 0}, {0, 0}, {120, 60}, true},
        {"hide_image 1 hides it", R"({"hide_image": 1})", true, {0.5f, 0.5f}, {0, 0}, {120, 60}, false},
        {"hide_image 2 shows it", R"({"hide_image": 2})", true, {0.5f, 0.5f}, {0, 0}, {120, 60}, true},
        {"no image: only the rectangle", R"({"pos": [7, 7]})", false, {0.5f, 0.5f}, {7, 7}, {120, 60}, false},
    };
    // Gives the seven parts names of their own, Part0 to Part6, as they all stay under the same
    // window until the test ends.
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Image* image = BuiltInLook::Image(*root, "Part" + std::to_string(n++), {40, 30}, {120, 60}, {1, 1, 1, 1});
        // Switched off first, so that a shown image proves Apply turned it on and did not just
        // leave it alone.
        image->SetEnabled(false);
        engine::RectTransform* rect = engine::RectTransform::Of(image->gameObject());
        const Element record(Json(row.json));
        // In the row without an image the part still has one, but Apply is not given it. That it
        // stays off shows that Apply does not look for an image on the rectangle's object by
        // itself.
        record.Apply(rect, row.withImage ? image : nullptr);
        ExpectVector(rect->anchorMin(), row.anchorMin, "anchor");
        ExpectVector(rect->anchoredPosition(), row.pos, "pos");
        ExpectVector(rect->sizeDelta(), row.size, "size");
        EXPECT_EQ(image->enabled(), row.imageShown);
    }
    // No rectangle: nothing happens, the image included.
    engine::Image* image = BuiltInLook::Image(*root, "Untouched", {40, 30}, {120, 60}, {1, 1, 1, 1});
    image->SetEnabled(false);
    // This record does not ask to hide its image, so with a rectangle the image would be switched
    // on as in the rows above. That it stays off shows the null rectangle ends Apply before the
    // image is reached.
    Element(Json(R"({"pos": [1, 2]})")).Apply(nullptr, image);
    EXPECT_FALSE(image->enabled());
}

// The names are put straight into the record, so the check has to hold in Apply and not only where
// the JSON is read. They cover a climb through "..", a forward slash and a backslash; each has to
// leave the image without a sprite.
TEST_F(OfferRandomLayoutApply, APictureNameThatCouldLeaveTheBackgroundsFolderIsNotLoaded) {
    engine::Image* image = BuiltInLook::Image(*root, "Part", {0, 0}, {120, 60}, {1, 1, 1, 1});
    for (const char* name : {"../../etc/passwd", "a/b", "back\\slash"}) {
        SCOPED_TRACE(name);
        Element record;
        record.imageName = name;
        record.Apply(engine::RectTransform::Of(image->gameObject()), image);
        EXPECT_EQ(image->sprite(), nullptr);
    }
}

// The font size and the stroke size read 0 differently: a font size of 0 means "leave the text as
// it is", a stroke size of 0 means "no outline".
TEST_F(OfferRandomLayoutApply, ATextRecordSizesColoursAndOutlinesItsText) {
    struct Row {
        const char* what;
        const char* json;
        int fontSize, maxSize;
        bool outline;
        engine::Vector2 distance;
    };
    // The text before: font 30, best fit up to 30, its outline on at (2, -2).
    const std::vector<Row> rows = {
        {"font_size 0 keeps the size; stroke_size 0 turns the outline off", R"({"font_size": 0, "stroke_size": 0})",
         30, 30, false, {2, -2}},
        {"a negative font size keeps it", R"({"font_size": -3})", 30, 30, false, {2, -2}},
        {"font and stroke", R"({"font_size": 48, "stroke_size": 4, "color_stroke": "#000000"})", 48, 48, true, {4, -4}},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Text* text = BuiltInLook::AddText(*root, "Text" + std::to_string(n++), {5, 5}, {200, 50}, 30,
                                                  {0, 0, 0, 1});
        // The best fit's upper bound starts equal to the font size, so the last row can show both
        // going to 48 together. A bound left at 30 would hold a best-fit text to 30 whatever its
        // font size says.
        text->SetResizeTextMaxSize(30);
        auto* outline = text->gameObject().AddComponent<engine::Outline>();
        outline->SetEffectDistance({2, -2});
        const TextElement record(Json(row.json));
        record.Apply(text, nullptr);
        EXPECT_EQ(text->fontSize(), row.fontSize);
        EXPECT_EQ(text->resizeTextMaxSize(), row.maxSize);
        EXPECT_EQ(outline->enabled(), row.outline);
        // A stroke of 4 becomes the distance (4, -4). A stroke of 0 only switches the outline off
        // and does not write the distance, so the earlier (2, -2) is still there.
        ExpectVector(outline->effectDistance(), row.distance, "outline");
        // The text began black at (5, 5) and no row gives color_text or pos. White at (0, 0)
        // therefore shows that colour and position are written even when their keys are missing.
        EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1})) << "white without a colour";
        ExpectVector(engine::RectTransform::Of(text->gameObject())->anchoredPosition(), {0, 0}, "moved");
    }
    // A text without an outline takes a stroke without one appearing.
    engine::Text* plain = BuiltInLook::AddText(*root, "Plain", {0, 0}, {200, 50}, 30, {0, 0, 0, 1});
    TextElement(Json(R"({"stroke_size": 3, "color_text": "#00FF00"})")).Apply(plain, nullptr);
    EXPECT_EQ(plain->gameObject().GetComponent<engine::Outline>(), nullptr);
    EXPECT_EQ(plain->color(), (engine::Color{0, 1, 0, 1}));
    // Nothing is expected after this call: the case passes if Apply returns without touching
    // either null argument.
    TextElement().Apply(nullptr, nullptr);
}

TEST(OfferRandomLayout, ALayoutHasItsRecordsByKey) {
    // A missing node and an empty object are different things. The first leaves the layout
    // uninitialised with no records; the second, below, counts as a layout and gets its basic
    // records from defaults.
    const Layout none{engine::JSONNode()};
    EXPECT_FALSE(none.isInited);
    EXPECT_FALSE(none.backgroundImage || none.titleText || none.elementCountText || none.discountMask);

    const Layout bare(Json("{}"));
    EXPECT_TRUE(bare.isInited);
    EXPECT_TRUE(bare.backgroundImage && bare.titleText && bare.descriptionText && bare.buyButton &&
                bare.buyButtonText && bare.closeButton && bare.titlePanel && bare.elementCountText &&
                bare.elementBackgroundImage)
        << "every other record is built from the defaults";
    // The discount and big-offer records come as groups. Without the group's key they are null, so
    // code that uses a layout has to test them before it reads them.
    EXPECT_FALSE(bare.discountMask || bare.discountPanel || bare.discountImage || bare.discountText);
    EXPECT_FALSE(bare.isOfferBigConfigInited);
    EXPECT_FALSE(bare.backgroundImageForOfferBig || bare.plusImageForOfferBig || bare.discountMaskForOfferBig ||
                 bare.elementCountTextForOfferBig || bare.elementCountTextForOfferBigFirstElement);
    EXPECT_FALSE(bare.isBackgroundOverTitle);

    // Each group is given only one of its keys here, to show that the group's mere presence builds
    // its other records from defaults. The keys under "pack" mix whole numbers with ones that only
    // look like numbers or do not at all.
    const Layout full(Json(R"({
        "title_panel": {"under": 1, "pos": [0, 300]},
        "discount": {"text": {"font_size": 40}},
        "offer_big": {"plus_image": {"pos": [-80, 0]}},
        "items": {
            "count_text_offer_big_first": {"font_size": 60},
            "pack": {"1": [{"pos": [0, 0]}], "two": [{"pos": [1, 1]}], "2": [{"pos": [-100, 0]}, {"pos": [100, 0]}],
                     "3x": [{}], "": [{}]},
            "offer": {"3": [{}, {}, {}], "4": "not a list"}
        }
    })"));
    EXPECT_TRUE(full.isBackgroundOverTitle);
    ExpectVector(full.titlePanel->pos, {0, 300}, "title panel");
    // An ASSERT, because the lines after it read through these pointers and would crash on a null
    // one.
    ASSERT_TRUE(full.discountMask && full.discountPanel && full.discountImage && full.discountText);
    EXPECT_EQ(full.discountText->fontSize, 40);
    EXPECT_TRUE(full.isOfferBigConfigInited);
    ASSERT_TRUE(full.plusImageForOfferBig && full.backgroundImageForOfferBig && full.discountMaskForOfferBig);
    ExpectVector(full.plusImageForOfferBig->pos, {-80, 0}, "plus");
    ASSERT_TRUE(full.elementCountTextForOfferBigFirstElement && full.elementCountTextForOfferBig);
    // This record is listed under "items", not under "offer_big", yet it is there only because
    // "offer_big" is present too; the last case of this test shows the other side.
    EXPECT_EQ(full.elementCountTextForOfferBigFirstElement->fontSize, 60);
    // Collects the keys in the container's own order, so the comparison also needs them to come
    // out ascending. The key "3x" is the telling one: a lenient parse such as atoi would take a 3
    // from it.
    std::vector<int> packCounts;
    for (const auto& [count, slots] : full.elementsPack) {
        packCounts.push_back(count);
    }
    EXPECT_EQ(packCounts, (std::vector<int>{1, 2})) << "keys that are not whole integers are skipped";
    ASSERT_EQ(full.elementsPack.at(2).size(), 2u);
    ExpectVector(full.elementsPack.at(2)[1].pos, {100, 0}, "second slot of two");
    EXPECT_EQ(full.elementsOffer.size(), 1u) << "a count whose value is no list has no slots";
    // An empty object still makes a slot. The length of the list is what counts, so three bare
    // entries give three slots with default values.
    EXPECT_EQ(full.elementsOffer.at(3).size(), 3u);

    // The big offer's count records are read only with "offer_big".
    const Layout noBig(Json(R"({"items": {"count_text_offer_big": {"font_size": 50}}})"));
    EXPECT_FALSE(noBig.elementCountTextForOfferBig);
}

}  // namespace offer_random_layout_test
