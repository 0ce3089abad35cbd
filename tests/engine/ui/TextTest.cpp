/*
 * Checks the mesh that a Text builds from its string, font size, alignment and rect, and the quad
 * of a filled Image. The tests change one setting and read vertices() or cachedTextGenerator()
 * again, which must then reflect the change. Positions are local to a rect with a centred pivot,
 * so a 400 wide text runs from x = -200 to 200. Each drawn character is one quad of six vertices,
 * which is how the counts and indexes are worked out.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::Text;
using engine::UIVertex;

// Raises each vertex by a fixed amount in place. Vertex count, order and x stay as they were, so
// the lifted mesh can be compared with the plain one index by index.
class LiftEffect : public engine::BaseMeshEffect {
public:
    void ModifyMesh(std::vector<UIVertex>& triangles) override {
        // A disabled effect must hand the mesh on as it came; the last step of the mesh modifier
        // test expects the plain heights back.
        if (!IsActive()) {
            return;
        }
        for (UIVertex& v : triangles) {
            v.position.y += lift;
        }
    }
    // A plain field: writing it tells the text nothing, so a new value needs SetVerticesDirty()
    // before it shows.
    float lift = 10.0f;
};

class TextComponent : public UiFixture {
protected:
    Text* MakeText(engine::Vector2 size, const char* content) {
        RectTransform* rt = AddRect(canvasObject, "text", size);
        Text* text = rt->gameObject().AddComponent<Text>();
        text->SetText(content);
        return text;
    }
};

TEST_F(TextComponent, BestFitUsesTheGeneratorWithTheRectAndRelaysOutWhenTheRectChanges) {
    Text* text = MakeText({200, 40}, "The quick brown fox jumps over the lazy dog");
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(40);

    const engine::TextLayoutResult& small = text->cachedTextGenerator();
    // The size is copied out as a number, since it is compared with layouts made after the rect
    // has changed.
    const int smallSize = small.fontSize;
    EXPECT_TRUE(small.fits);
    // Below the maximum of 40, so the rect and not the cap decided the size.
    EXPECT_LT(smallSize, 40);
    EXPECT_EQ(text->BestFitSize(), smallSize);
    EXPECT_EQ(smallSize, engine::TextGenerator::BestFitSize(text->GetGenerationSettings({200, 40}), text->text()));

    // The anchors are fixed at one point, so the size delta is the rect's size: 800 x 300.
    text->rectTransform().SetSizeDelta({800, 300});
    EXPECT_GT(text->cachedTextGenerator().fontSize, smallSize);
    // The larger rect has room for the text at the maximum, and the size stops there.
    EXPECT_EQ(text->cachedTextGenerator().fontSize, 40);

    // Best fit off: the rect no longer picks the size.
    text->SetResizeTextForBestFit(false);
    text->SetFontSize(12);
    EXPECT_EQ(text->cachedTextGenerator().fontSize, 12);
    EXPECT_GT(text->preferredWidth(), 0.0f);
}

TEST_F(TextComponent, OneQuadPerVisibleCharacterPlacedByAlignment) {
    Text* text = MakeText({400, 100}, "Hi there");
    text->SetFontSize(20);
    const auto& left = text->vertices();
    ASSERT_EQ(left.size(), 7u * 6u);  // the blank draws nothing
    auto minX = [](const std::vector<UIVertex>& v) {
        return std::min_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; })
            ->position.x;
    };
    auto maxX = [](const std::vector<UIVertex>& v) {
        return std::max_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; })
            ->position.x;
    };
    EXPECT_FLOAT_EQ(minX(left), -200.0f);
    // Measured before the alignment changes, as the centred mesh is checked against this width.
    const float width = maxX(left) - minX(left);
    EXPECT_NEAR(width, text->preferredWidth(), 0.5f);

    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    const std::vector<UIVertex> centred = text->vertices();
    // Centred text reaches equally far to both sides of x = 0, half its width each way.
    EXPECT_NEAR(minX(centred), -width / 2, 1e-3f);
    EXPECT_NEAR(maxX(centred), width / 2, 1e-3f);

    // Rich-text colour reaches the vertices of its characters only.
    text->SetText("a<color=#ff0000ff>b</color>");
    const auto& coloured = text->vertices();
    // Two letters make two quads; the markup itself draws nothing. Index 6 is therefore the first
    // vertex of "b".
    ASSERT_EQ(coloured.size(), 12u);
    EXPECT_EQ(coloured[0].color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(coloured[6].color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(TextComponent, MeshModifierMovesVerticesAndRebuildsOnlyWhenDirty) {
    Text* text = MakeText({400, 100}, "Arch");
    const std::vector<UIVertex> plain = text->vertices();
    // Read after the first vertices() call has built the mesh, so a further build would raise the
    // count.
    const int builds = text->meshBuildCount();
    text->vertices();
    EXPECT_EQ(text->meshBuildCount(), builds);  // nothing changed

    auto* effect = text->gameObject().AddComponent<LiftEffect>();  // OnEnable marks it dirty
    const auto& lifted = text->vertices();
    ASSERT_EQ(lifted.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_FLOAT_EQ(lifted[i].position.y, plain[i].position.y + 10.0f);
        EXPECT_FLOAT_EQ(lifted[i].position.x, plain[i].position.x);
    }
    effect->lift = 20.0f;
    text->SetVerticesDirty();
    EXPECT_FLOAT_EQ(text->vertices()[0].position.y, plain[0].position.y + 20.0f);
    // Disabling the effect has to mark the mesh dirty by itself; no SetVerticesDirty() call
    // follows here.
    effect->SetEnabled(false);
    EXPECT_FLOAT_EQ(text->vertices()[0].position.y, plain[0].position.y);
}

TEST_F(TextComponent, EmptyTextAndMissingFontDrawNothing) {
    Text* text = MakeText({100, 50}, "");
    EXPECT_TRUE(text->vertices().empty());
    engine::FontLibrary::SetTable({});
    engine::FontLibrary::SetFallbackOrder({});
    // The new string comes after the library is emptied, so it is laid out with no font to find.
    // The fixture's destructor resets the library for the next test.
    text->SetText("abc");
    EXPECT_TRUE(text->vertices().empty());
    EXPECT_EQ(text->cachedTextGenerator().status, engine::TextLayoutStatus::NoFont);
}

TEST_F(TextComponent, FilledImageCoversFillAmountOfItsRect) {
    RectTransform* rt = AddRect(canvasObject, "bar", {200, 20});
    auto* image = rt->gameObject().AddComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    struct Case {
        float amount;
        engine::Image::FillOrigin origin;
        float xMin;
        float xMax;
    };
    // The bar runs from -100 to 100. A quarter of 200 is 50, giving -100 to -50 from the start and
    // 50 to 100 from the end; 1.5 is clamped to 1 and fills it.
    for (const Case c : {Case{0.25f, engine::Image::FillOrigin::Start, -100, -50},
                         Case{0.25f, engine::Image::FillOrigin::End, 50, 100},
                         Case{1.5f, engine::Image::FillOrigin::Start, -100, 100}}) {
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const auto& v = image->vertices();
        ASSERT_EQ(v.size(), 6u);
        // Vertex 0 lies on the quad's left edge and vertex 2 on its right.
        EXPECT_FLOAT_EQ(v[0].position.x, c.xMin);
        EXPECT_FLOAT_EQ(v[2].position.x, c.xMax);
    }
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    // At zero there is no quad at all, rather than one of zero width.
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(image->vertices().empty());
    EXPECT_EQ(image->spriteName(), engine::SpriteRenderer::kPlaceholderName);
}

}  // namespace
