/*
 * Checks how records parsed from JSON style interface elements: a test builds a config from a
 * short JSON text, applies it to a live object and compares the object's state. An absent node
 * yields a record that hides its target, whereas an empty object yields defaults and shows it.
 * Image, text, layout and figure records add keys of their own. The figure tests also follow what
 * a record hands back, namely whether the figure needs starting and which skeleton was set up
 * last, through direct, repeated and asynchronous calls.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/core/NotInClient.h"
#include "src/ui/UICharacterElementConfig.h"
#include "src/ui/UIHorizontalLayoutElementConfig.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UISpineElementConfig.h"
#include "src/ui/UITextElementConfig.h"
#include "src/ui/UIVerticalLayoutElementConfig.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTestEnv.h"

namespace {

using engine::JSONNode;
using engine::Vector2;
using engine::Vector3;

// The two skeletons differ in what they can play: this one has idle and wave and a second skin,
// the other has just sleep, so a request for idle fails there.
constexpr const char* kWaving = R"({"skins":[{"name":"default"},{"name":"pirate"}],"animations":{"idle":{},"wave":{}}})";
constexpr const char* kStill = R"({"animations":{"sleep":{}}})";

// Built-in resources of a few pictures and skeletons: the character "hero"
// (portrait and a figure that idles and waves), "ghost" (a figure without
// those animations, no portrait), the window background "panel" and the
// captain's picture and figure in the folder "character".
class ElementConfigTest : public UiTestEnv {
protected:
    ElementConfigTest() {
        Write("Images/null_sprite.png", Png(2, 2));
        Write("Images/WindowBackgrounds/panel.png", Png(30, 30));
        Write("Images/Characters/hero.png", Png(40, 40));
        Write("SpineImages/characters/character_hero/character_hero_SkeletonData.asset", kWaving);
        Write("SpineImages/characters/character_ghost/character_ghost_SkeletonData.asset", kStill);
        Write("Images/character/captain.png", Png(50, 50));
        Write("SpineImages/characters/captain/captain_SkeletonData.asset", kWaving);
        engine::Resources::SetRoot(folder.Path());
        element = engine::GameObject::Create("Element");
        rect = engine::RectTransform::Of(*element);
        // Position and pivot differ from the (0, 0) and (0.5, 0.5) a config falls back to, so an
        // overwritten setting can be told from one left alone.
        rect->SetAnchoredPosition({5, 5});
        rect->SetSizeDelta({50, 60});
        rect->SetPivot({0, 1});
    }
    void Write(const std::string& path, const std::string& bytes) { WriteFile(folder.Path() / path, bytes); }
    static JSONNode Json(const char* text) { return JSONNode::Parse(text); }

    testsupport::TempFolder folder;
    engine::GameObject* element = nullptr;
    engine::RectTransform* rect = nullptr;
};

// Looking up a key that is not there gives a node distinct from {}, and that difference alone
// decides visibility here. The position is written in both cases, its default being (0, 0).
TEST_F(ElementConfigTest, AnAbsentNodeHidesTheElementWhereAnEmptyObjectShowsIt) {
    const JSONNode settings = Json(R"({"title": {}})");
    const struct {
        const char* name;
        JSONNode node;
        bool shown;
    } rows[] = {
        {"absent key", settings["panel"], false},
        {"empty object", settings["title"], true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from the opposite state, so Apply has to change it for the check to pass.
        element->SetActive(!row.shown);
        rect->SetAnchoredPosition({5, 5});
        const ConfigData::UIElementConfig config(row.node);
        config.Apply(rect);
        EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 0})) << "moved in both cases";
        EXPECT_EQ(element->activeSelf(), row.shown);
        // Everything else is left alone.
        EXPECT_EQ(rect->sizeDelta(), (Vector2{50, 60}));
        EXPECT_EQ(rect->localScale(), (Vector3{1, 1, 1}));
        EXPECT_EQ(rect->pivot(), (Vector2{0, 1}));
        EXPECT_EQ(rect->anchorMin(), (Vector2{0.5f, 0.5f}));
        EXPECT_EQ(rect->localEulerAngles(), (Vector3{}));
    }
}

// Position and visibility are written for each row, the rest on a condition: a size other than (0,
// 0), a scale together with is_scale, both anchors at once, a pivot key, a rotation together with
// is_rotate. A malformed vector becomes the default of its key, (0, 0) for an anchor and the
// centre for the pivot. Scale is read as two numbers, so z becomes 0 where it is applied.
TEST_F(ElementConfigTest, BaseKeysTable) {
    const struct {
        const char* name;
        const char* json;
        Vector2 size;
        Vector3 scale;
        Vector2 anchorMin, anchorMax, pivot, pos;
        float angle;
        bool shown;
    } rows[] = {
        {"zero size leaves the size", R"({"size":[0,0]})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, true},
        {"size with one zero sets it", R"({"size":[0,1]})", {0, 1}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, true},
        {"is_scale without scale leaves it", R"({"is_scale":true})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, true},
        {"scale read only with is_scale", R"({"scale":[2,3]})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, true},
        {"scale with is_scale", R"({"is_scale":1,"scale":[2,3]})", {50, 60}, {2, 3, 0}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, true},
        {"one anchor applies none", R"({"anchor_min":[0,0]})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, true},
        {"both anchors, one malformed", R"({"anchor_min":"x","anchor_max":[1,1]})", {50, 60}, {1, 1, 1}, {0, 0}, {1, 1}, {0, 1}, {0, 0}, 0, true},
        {"malformed pivot is the centre", R"({"pivot":"x"})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, 0, true},
        {"rotation read only with is_rotate", R"({"rotation":[0,0,30]})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, true},
        {"rotation with is_rotate", R"({"is_rotate":true,"rotation":[0,0,30]})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 30, true},
        {"extra vector elements ignored", R"({"pos":[1,2,3]})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {1, 2}, 0, true},
        {"short vector is the default", R"({"pos":[7]})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, true},
        {"numeric strings in vectors", R"({"pos":["4","5"]})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {4, 5}, 0, true},
        {"active as a number", R"({"active":0})", {50, 60}, {1, 1, 1}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row, with the same starting size and pivot, keeps one row's
        // changes out of the next.
        auto* object = engine::GameObject::Create(row.name);
        auto* target = engine::RectTransform::Of(*object);
        target->SetSizeDelta({50, 60});
        target->SetPivot({0, 1});
        ConfigData::UIElementConfig(Json(row.json)).Apply(target);
        EXPECT_EQ(target->sizeDelta(), row.size);
        EXPECT_EQ(target->localScale(), row.scale);
        EXPECT_EQ(target->anchorMin(), row.anchorMin);
        EXPECT_EQ(target->anchorMax(), row.anchorMax);
        EXPECT_EQ(target->pivot(), row.pivot);
        EXPECT_EQ(target->anchoredPosition(), row.pos);
        EXPECT_FLOAT_EQ(target->eulerAngles().z, row.angle);
        EXPECT_EQ(object->activeSelf(), row.shown);
    }
    ConfigData::UIElementConfig(Json("{}")).Apply(nullptr);  // a null target does nothing
}

// Compares the records' fields without applying them. An absent node leaves the names blank, but
// colours are still white and the scale is still (1, 1), so the defaults are not simply zeros.
TEST_F(ElementConfigTest, AbsentAndEmptyRecordsOfEveryKind) {
    const JSONNode none = Json("{}")["missing"];
    // Holds an id although it is called empty, because the skeleton's data name is taken from the
    // id when the record gives none.
    const JSONNode empty = Json(R"({"sname":"hero"})");
    const engine::Color white{1, 1, 1, 1};

    const ConfigData::UIImageElementConfig imageAbsent(none);
    const ConfigData::UIImageElementConfig imageEmpty(Json("{}"));
    EXPECT_FALSE(imageAbsent.isActive);
    EXPECT_TRUE(imageAbsent.imageName.empty());
    EXPECT_FALSE(imageAbsent.hasColor);
    EXPECT_EQ(imageAbsent.color, white);
    EXPECT_TRUE(imageEmpty.isActive);
    EXPECT_EQ(imageEmpty.imageType, "WindowBackgrounds");

    const ConfigData::UITextElementConfig textAbsent(none);
    EXPECT_EQ(textAbsent.textColor, white);
    EXPECT_EQ(textAbsent.strokeColor, white);
    EXPECT_EQ(textAbsent.fontSize, 0);
    EXPECT_EQ(textAbsent.strokeSize, 0);

    const ConfigData::UIHorizontalLayoutElementConfig layoutAbsent(none);
    const ConfigData::UIVerticalLayoutElementConfig layoutEmpty(Json("{}"));
    EXPECT_FALSE(layoutAbsent.isEnabled);
    EXPECT_FALSE(layoutAbsent.rectOffset.has_value());
    EXPECT_TRUE(layoutEmpty.isEnabled);
    EXPECT_FALSE(layoutEmpty.rectOffset.has_value());
    EXPECT_EQ(layoutEmpty.spacing, 0.0f);

    const ConfigData::UICharacterElementConfig characterAbsent(none);
    const ConfigData::UICharacterElementConfig characterEmpty(empty);
    EXPECT_EQ(characterAbsent.sg_scale, (Vector2{1, 1}));
    EXPECT_EQ(characterAbsent.sg_pos, (Vector2{0, 0}));
    EXPECT_TRUE(characterAbsent.sname.empty() && characterAbsent.character_type.empty() &&
                characterAbsent.sg_data_name.empty() && characterAbsent.sg_animation.empty() &&
                characterAbsent.sg_skin.empty());
    EXPECT_EQ(characterEmpty.sg_data_name, "hero") << "the data name defaults to the id";
    EXPECT_EQ(characterEmpty.character_type, "character");
    EXPECT_EQ(characterEmpty.sg_animation, "idle");
    EXPECT_EQ(characterEmpty.sg_skin, "default");

    const ConfigData::UISpineElementConfig spineAbsent(none);
    const ConfigData::UISpineElementConfig spineEmpty(empty);
    EXPECT_TRUE(spineAbsent.folderNameImage.empty() && spineAbsent.folderNameSpine.empty() &&
                spineAbsent.bundleName.empty());
    EXPECT_EQ(spineEmpty.folderNameImage, "character");
    EXPECT_EQ(spineEmpty.folderNameSpine, "character");
    EXPECT_EQ(spineEmpty.sg_scale, (Vector2{1, 1}));
}

// The rows share one image and build on each other, so their order matters: the second and third
// show that a sprite not found and an unreadable colour leave what the first one set. Hex 80 is
// 128, hence the alpha of 128/255. hide_image disables the component, and the fourth row, which
// lacks the key, enables it again.
TEST_F(ElementConfigTest, ImageSpriteColourAndHiddenImage) {
    auto* image = element->AddComponent<engine::Image>();
    const struct {
        const char* name;
        const char* json;
        const char* sprite;  // expected sprite name after applying
        engine::Color color;
        bool enabled;
    } rows[] = {
        {"sprite from the folder", R"({"sprite":"panel","color":"#FF000080"})", "panel", {1, 0, 0, 128.0f / 255}, true},
        {"missing sprite keeps the image's", R"({"sprite":"nowhere"})", "panel", {1, 0, 0, 128.0f / 255}, true},
        {"not a colour is not applied", R"({"color":"nope","hide_image":true})", "panel", {1, 0, 0, 128.0f / 255}, false},
        {"colour name", R"({"color":"blue"})", "panel", {0, 0, 1, 1}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ConfigData::UIImageElementConfig(Json(row.json)).Apply(image);
        ASSERT_NE(image->sprite(), nullptr);
        EXPECT_EQ(image->spriteName(), row.sprite);
        EXPECT_EQ(image->color(), row.color);
        EXPECT_EQ(image->enabled(), row.enabled);
    }
}

// Size and colour treat absence differently: a size of 0 keeps the text's own, but a colour is
// written even when none is given, so white replaces the black set here.
TEST_F(ElementConfigTest, TextColourAndSize) {
    engine::Text* text = MakeText(element, "Label");
    text->SetColor({0, 0, 0, 1});
    text->SetFontSize(20);
    ConfigData::UITextElementConfig(Json(R"({"font_size":0})")).Apply(text);
    EXPECT_EQ(text->fontSize(), 20) << "0 keeps the size";
    EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1})) << "no colour paints it white";
    const ConfigData::UITextElementConfig styled(
        Json(R"({"font_size":"32","color_text":"#00FF00","color_stroke":"#000","stroke_size":2})"));
    styled.Apply(text);
    // The string "32" is read as a number, and the limit for automatic sizing moves with the font
    // size.
    EXPECT_EQ(text->fontSize(), 32);
    EXPECT_EQ(text->resizeTextMaxSize(), 32);
    EXPECT_EQ(text->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(styled.strokeColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(styled.strokeSize, 2);
}

// The stroke styles an Outline that is already on the text and adds none. A size of 3 enables it
// with the offset (3, -3). A size below 1 disables it without touching the offset.
TEST_F(ElementConfigTest, StrokeStylesTheTextsOwnOutline) {
    engine::Text* plain = MakeText(element, "Plain");
    ConfigData::UITextElementConfig(Json(R"({"stroke_size":3})")).Apply(plain);
    EXPECT_EQ(plain->gameObject().GetComponent<engine::Outline>(), nullptr) << "no outline is added";

    engine::Text* text = MakeText(element, "Outlined");
    auto* outline = text->gameObject().AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    ConfigData::UITextElementConfig(Json(R"({"color_stroke":"#FF0000","stroke_size":3})")).Apply(text);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(outline->effectColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(outline->effectDistance(), (Vector2{3, -3}));
    ConfigData::UITextElementConfig(Json(R"({"stroke_size":0})")).Apply(text);
    EXPECT_FALSE(outline->enabled()) << "below 1 switches it off";
    EXPECT_EQ(outline->effectDistance(), (Vector2{3, -3})) << "and leaves its look alone";
}

// A record without rect_offset keeps the group's padding. One that has it replaces all four sides,
// and sides it does not name become 0: left 5 and bottom 7 give {5, 0, 0, 7}.
TEST_F(ElementConfigTest, LayoutGroupsOfBothDirections) {
    auto* row = element->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetPadding({1, 2, 3, 4});
    ConfigData::UIHorizontalLayoutElementConfig(Json(R"({"spacing":6,"child_force_expand_width":true})")).Apply(row);
    EXPECT_EQ(row->padding(), (engine::RectOffset{1, 2, 3, 4})) << "no offset keeps the padding";
    EXPECT_EQ(row->spacing(), 6.0f);
    EXPECT_TRUE(row->childForceExpandWidth());
    EXPECT_TRUE(row->enabled());
    // An absent record acts twice: it disables the group and, as with a plain element, hides the
    // object.
    ConfigData::UIHorizontalLayoutElementConfig(Json("{}")["none"]).Apply(row);
    EXPECT_FALSE(row->enabled()) << "an absent record switches the group off";
    EXPECT_FALSE(element->activeSelf());

    auto* column = engine::GameObject::Create("Column")->AddComponent<engine::VerticalLayoutGroup>();
    ConfigData::UIVerticalLayoutElementConfig(
        Json(R"({"rect_offset":{"left":5,"bottom":7},"child_control_height":1,"child_scale_height":true,"enabled":false})"))
        .Apply(column);
    EXPECT_EQ(column->padding(), (engine::RectOffset{5, 0, 0, 7}));
    EXPECT_TRUE(column->childControlHeight());
    EXPECT_TRUE(column->childScaleHeight());
    EXPECT_FALSE(column->childControlWidth());
    EXPECT_FALSE(column->enabled());
    ConfigData::UIVerticalLayoutElementConfig(Json("{}")).Apply(nullptr);
}

class FigureTest : public ElementConfigTest {
protected:
    FigureTest() {
        auto* figureObject = element->CreateChild("Figure");
        engine::RectTransform::Of(*figureObject);
        figure = figureObject->AddComponent<engine::SkeletonGraphic>();
        auto* pictureObject = element->CreateChild("Picture");
        engine::RectTransform::Of(*pictureObject);
        picture = pictureObject->AddComponent<engine::Image>();
    }
    engine::SkeletonGraphic* figure = nullptr;
    engine::Image* picture = nullptr;
};

// On success the figure is set up but stays hidden behind the portrait, and need tells the caller
// to bring it out. If the skeleton or the animation is not found, need is cleared and the portrait
// stands alone. With no portrait either, both objects are hidden: "ghost" falls back to the
// default idle, which its skeleton lacks.
TEST_F(FigureTest, CharacterTable) {
    const struct {
        const char* name;
        const char* json;
        bool need, figureShown, pictureShown;
        const char* animation;
    } rows[] = {
        {"figure prepared behind the portrait",
         R"({"sname":"hero","sg_animation":"wave","sg_skin":"pirate","sg_pos":[3,4],"sg_scale":[2,2]})", true, false,
         true, "wave"},
        {"skeleton without the animation shows the portrait", R"({"sname":"hero","sg_animation":"dance"})", false,
         false, true, ""},
        {"no skeleton and no portrait hides both", R"({"sname":"ghost"})", false, false, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the animation left by the previous row, which would otherwise show up in the
        // check on currentAnimation.
        figure->Clear();
        // Set to the opposite of the expected value, so a call that did not write it would fail
        // the check.
        bool need = !row.need;
        ConfigData::UICharacterElementConfig(Json(row.json)).Apply(figure, picture, need);
        EXPECT_EQ(need, row.need);
        EXPECT_EQ(figure->gameObject().activeSelf(), row.figureShown);
        EXPECT_EQ(picture->gameObject().activeSelf(), row.pictureShown);
        EXPECT_EQ(figure->currentAnimation(), row.animation);
    }
    // The first row's figure as the window finds it.
    bool need = false;
    // The table ended with both objects hidden, so the first row is applied again to look at its
    // details.
    ConfigData::UICharacterElementConfig(Json(rows[0].json)).Apply(figure, picture, need);
    // Frozen with its loop set, the figure holds still until the caller releases it.
    EXPECT_TRUE(figure->freeze());
    EXPECT_TRUE(figure->loop());
    EXPECT_EQ(figure->skin(), "pirate");
    EXPECT_EQ(figure->rectTransform().localScale(), (Vector3{2, 2, 0}));
    EXPECT_EQ(figure->rectTransform().anchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(picture->spriteName(), "hero");
}

// When the last name equals the record's id, Apply initialises the skeleton again but skips
// position and animation. Values unlike the record's, (90, 90) and idle, are planted between the
// two calls: a full set-up would put back (3, 4) and wave.
TEST_F(FigureTest, TheSameCharacterAgainKeepsItsFigureSetUp) {
    const ConfigData::UICharacterElementConfig hero(Json(R"({"sname":"hero","sg_animation":"wave","sg_pos":[3,4]})"));
    bool need = false;
    std::string last;
    // The last name passed here does not match the id, so this call does the whole set-up and
    // writes the id to last.
    hero.Apply(figure, picture, "", need, last);
    EXPECT_EQ(last, "hero");
    figure->rectTransform().SetAnchoredPosition({90, 90});
    figure->SetStartingAnimation("idle");
    const int initialised = figure->initializeCount();
    hero.Apply(figure, picture, last, need, last);
    EXPECT_TRUE(need);
    EXPECT_EQ(figure->initializeCount(), initialised + 1) << "initialised again";
    EXPECT_EQ(figure->rectTransform().anchoredPosition(), (Vector2{90, 90})) << "position kept";
    EXPECT_EQ(figure->startingAnimation(), "idle") << "animation kept";
    EXPECT_EQ(last, "hero");
}

TEST_F(FigureTest, SkeletalFigureAtOnceAndAgainWithTheLastName) {
    const ConfigData::UISpineElementConfig captain(
        Json(R"({"sname":"captain","sg_animation":"wave","sg_pos":[1,2],"sg_scale":[3,3]})"));
    bool need = false;
    std::string last;
    bool have = false;
    captain.Apply(figure, picture, "", need, last, have);
    EXPECT_TRUE(need);
    EXPECT_TRUE(have);
    EXPECT_EQ(last, "captain");
    EXPECT_TRUE(figure->gameObject().activeSelf()) << "the figure replaces the picture at once";
    EXPECT_FALSE(picture->gameObject().activeSelf());
    EXPECT_EQ(figure->rectTransform().localScale(), (Vector3{3, 3, 0}));
    EXPECT_EQ(picture->spriteName(), "captain");

    // This position survives the second call because the last name matches. A full set-up would
    // restore (1, 2).
    figure->rectTransform().SetAnchoredPosition({50, 50});
    captain.Apply(figure, picture, last, need, last, have);
    EXPECT_EQ(figure->rectTransform().anchoredPosition(), (Vector2{50, 50}));

    // The skeleton exists but has no "dance", and that is enough to clear need and fall back to
    // the picture.
    const ConfigData::UISpineElementConfig missing(Json(R"({"sname":"captain","sg_animation":"dance"})"));
    missing.Apply(figure, picture, need);
    EXPECT_FALSE(need);
    EXPECT_FALSE(figure->gameObject().activeSelf());
    EXPECT_TRUE(picture->gameObject().activeSelf()) << "the picture stands in";
}

// The asynchronous forms take no output arguments. Their results are read from the record, which
// therefore has to outlive the work, and the callback marks the moment they are ready.
TEST_F(FigureTest, AsynchronousApplicationLeavesItsResultsInTheRecordAndCallsBack) {
    ConfigData::UISpineElementConfig captain(Json(R"({"sname":"captain","sg_animation":"wave"})"));
    int called = 0;
    engine::Task<bool> task = captain.ApplyAsyncTask(figure, picture, "", [&] { ++called; });
    // Ten frames are the limit, so a task that never ends fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 10 && !task.IsDone(); ++i) {
        harness.Step();
    }
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(*task.Result());
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(captain.needStartCoroutine());
    EXPECT_TRUE(captain.isHaveSkeletonDataAsset());
    EXPECT_EQ(captain.lastSkeletonNameId(), "captain");
    EXPECT_TRUE(figure->freeze()) << "the caller releases it";

    // Fire and forget, on a figure that is gone by then: the picture path
    // still calls back and nothing touches the destroyed figure.
    ConfigData::UISpineElementConfig ghost(Json(R"({"sname":"ghost","sg_folder_name":"none"})"));
    // From here on the figure member points to a destroyed object, so an empty Ref is passed in
    // its place.
    engine::Object::Destroy(&figure->gameObject());
    harness.Step();
    ghost.ApplyAsync(engine::Ref<engine::SkeletonGraphic>(), picture, "captain", [&] { ++called; });
    for (int i = 0; i < 10 && called < 2; ++i) {
        harness.Step();
    }
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(ghost.needStartCoroutine());
    EXPECT_FALSE(ghost.isHaveSkeletonDataAsset());
    // No skeleton was set up, so the last name stays the one passed in.
    EXPECT_EQ(ghost.lastSkeletonNameId(), "captain");
    EXPECT_FALSE(picture->gameObject().activeSelf()) << "no picture found";
}

}  // namespace
