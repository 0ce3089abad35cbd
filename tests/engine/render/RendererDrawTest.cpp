/*
 * Draws sprites, meshes, skinned meshes and particles through the real frame path and checks
 * single pixels, visibility flags and frame statistics. RendererDraw builds the same 2 x 2 square
 * from any of the four kinds, so the sorting and visibility tests can swap kinds without changing
 * their pixel positions. The later tests put textures on mesh materials: a logo placed by size and
 * offset, and a picture cut from an atlas. Expected pixels follow from the fixture's scale, where
 * world (x, y) lands at screen (100 + 10x, 50 + 10y). Scene changes show up only after a step, so
 * each group of checks follows a Frame or Step call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

enum class Kind { Sprite, Mesh, Skinned, Particles };

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Sprite:
            return "sprite";
        case Kind::Mesh:
            return "mesh";
        case Kind::Skinned:
            return "skinned mesh";
        case Kind::Particles:
            return "particles";
    }
    return "?";
}

// Alpha is fixed at 1 whatever `c.a` holds, so these colours are opaque.
engine::Color ToColor(Rgba c) {
    return engine::Color{static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                         static_cast<float>(c.b) / 255.0f, 1.0f};
}

class RendererDraw : public RenderTest {
protected:
    // A 2 x 2 unit square (20 x 20 pixels) of the given kind centred at
    // `position`; particles as one still particle of that size.
    engine::Renderer* Add(Kind kind, const std::string& name, Rgba colour, engine::Vector3 position) {
        if (kind == Kind::Sprite) {
            return AddSprite(name, colour, position);
        }
        engine::GameObject* o = engine::GameObject::Create(name);
        engine::Transform::Of(*o)->SetLocalPosition(position);
        switch (kind) {
            case Kind::Mesh: {
                auto* r = o->AddComponent<engine::MeshRenderer>();
                // Without a third argument the quad is centred on the object, which matches the
                // sprite's square; the cloth test below passes a corner instead.
                r->SetMesh(engine::Mesh::Quad(name, {2, 2}));
                r->SetColor(ToColor(colour));
                return r;
            }
            case Kind::Skinned: {
                auto* r = o->AddComponent<engine::SkinnedMeshRenderer>();
                r->SetSharedMesh(engine::Mesh::Quad(name, {2, 2}));
                r->SetColor(ToColor(colour));
                return r;
            }
            // Only Particles gets here, since Sprite returned before the switch. Zero velocity and
            // a lifetime of 1000 seconds keep the particle in place for the whole test, and Emit
            // comes after the setters so that the particle is born with these values.
            default: {
                auto* system = o->AddComponent<engine::ParticleSystem>();
                system->Stop(true);  // added to an active object, it played on awake
                system->SetStartVelocity({0, 0, 0});
                system->SetStartLifetime(1000.0f);
                system->SetStartSize(2.0f);
                system->SetStartColor(ToColor(colour));
                system->Emit(1);
                return system->renderer();
            }
        }
    }
};

// A (red) and B (blue) overlap, B made second; the overlap shows the front one.
struct MixCase {
    const char* name;
    Kind kindA;
    const char* layerA;
    int orderA;
    Kind kindB;
    const char* layerB;
    int orderB;
    // Colour expected in the overlap: kRed when A is in front, kBlue when B is.
    Rgba front;
};

// Found by GoogleTest through argument-dependent lookup, so failures print the case's name instead
// of the struct's raw bytes.
void PrintTo(const MixCase& c, std::ostream* out) {
    *out << c.name;
}

// RendererDraw already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MixedSorting : public RendererDraw, public ::testing::WithParamInterface<MixCase> {};

TEST_P(MixedSorting, AllKindsSortTogetherByLayerThenOrder) {
    const MixCase& c = GetParam();
    engine::Renderer* a = Add(c.kindA, "A", kRed, {0, 0, 0});
    a->SetSortingLayerName(c.layerA);
    a->SetSortingOrder(c.orderA);
    engine::Renderer* b = Add(c.kindB, "B", kBlue, {0.5f, 0, 0});
    b->SetSortingLayerName(c.layerB);
    b->SetSortingOrder(c.orderB);
    // A covers x 90..110 and B, half a unit to the right, x 95..115, both at y 40..60. So x 102
    // lies in both squares, 91 only in A and 113 only in B, and y 65 is above them. The reads
    // below reuse this frame.
    const Rgba overlap = Frame(102, 50);
    EXPECT_TRUE(Near(overlap, c.front)) << NameOf(c.kindA) << " vs " << NameOf(c.kindB) << ": " << overlap;
    // Each draws its own square, wherever it sorts.
    EXPECT_TRUE(Near(PixelAt(91, 50), kRed)) << PixelAt(91, 50);
    EXPECT_TRUE(Near(PixelAt(113, 50), kBlue)) << PixelAt(113, 50);
    EXPECT_TRUE(Near(PixelAt(102, 65), kBlack)) << "nothing above the squares: " << PixelAt(102, 65);
}

// B is created second and wins a full tie, so the kRed rows pass only if layer or order overrides
// creation order. Layer is compared first: Sky at order -5 covers Default at 100, and Ground at
// 100 stays under Default at 0. The names become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixedSorting,
    ::testing::Values(
        MixCase{"MeshOnDefaultCoversSpriteOnGround", Kind::Sprite, "Ground", 100, Kind::Mesh, "Default", 0,
                kBlue},
        MixCase{"SpriteOnSkyCoversMesh", Kind::Sprite, "Sky", -5, Kind::Mesh, "Default", 100, kRed},
        MixCase{"HigherOrderMeshCoversLaterSprite", Kind::Mesh, "Default", 2, Kind::Sprite, "Default", 1,
                kRed},
        MixCase{"LowerOrderMeshUnderSprite", Kind::Mesh, "Default", 0, Kind::Sprite, "Default", 1, kBlue},
        MixCase{"MeshesByOrder", Kind::Mesh, "Plots", 1, Kind::Mesh, "Plots", 0, kRed},
        MixCase{"SkinnedOverSpriteByOrder", Kind::Skinned, "Default", 3, Kind::Sprite, "Default", 2, kRed},
        MixCase{"SpriteOnShadowsUnderSkinned", Kind::Sprite, "Shadows", 9, Kind::Skinned, "Plots", 0, kBlue},
        MixCase{"ParticlesOverMeshByOrder", Kind::Particles, "Default", 5, Kind::Mesh, "Default", 4, kRed},
        MixCase{"ParticlesOnGroundUnderSprite", Kind::Particles, "Ground", 50, Kind::Sprite, "Default", 0,
                kBlue},
        MixCase{"FullTieLaterCreatedInFront", Kind::Mesh, "Default", 0, Kind::Particles, "Default", 0,
                kBlue}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return std::string(info.param.name); });

TEST_F(RendererDraw, MeshDrawsItsTrianglesNotItsBox) {
    // A right triangle over the lower-left half of a 2 x 2 box at the origin.
    auto triangle = std::make_shared<engine::Mesh>(
        "half", std::vector<engine::Vector3>{{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, std::vector<int>{0, 1, 2});
    auto* r = engine::GameObject::Create("half")->AddComponent<engine::MeshRenderer>();
    r->SetMesh(triangle);
    r->SetColor(ToColor(kGreen));
    // The slanted edge is x + y = 2. Pixel (103, 53) is about (0.35, 0.35), inside it; (117, 67)
    // is about (1.75, 1.75), still within the bounding box but past the edge.
    EXPECT_TRUE(Near(Frame(103, 53), kGreen)) << PixelAt(103, 53);
    EXPECT_TRUE(Near(PixelAt(117, 67), kBlack)) << "the box's other half stays empty: " << PixelAt(117, 67);
    EXPECT_EQ(renderer->lastFrameStats().meshes, 1);
}

TEST_F(RendererDraw, ParticlesAppearMoveAndGoOnTheFrameClock) {
    engine::GameObject* o = engine::GameObject::Create("spark");
    engine::Transform::Of(*o)->SetLocalPosition({-5, -4, 0});
    auto* system = o->AddComponent<engine::ParticleSystem>();
    system->Stop(true);  // added to an active object, it played on awake
    system->SetStartSize(1.0f);
    system->SetStartColor(ToColor(kWhite));
    system->SetStartVelocity({0, 4, 0});
    system->SetStartLifetime(1.0f);
    system->Emit(1);
    // Starts at (-5, -4), rises 4 units a second: after half a second it is
    // about at (-5, -2), its start place empty again.
    EXPECT_TRUE(Near(Frame(50, 10), kWhite)) << PixelAt(50, 10);
    // The particle is 10 pixels high, so the check at y 30 allows it to be 5 pixels off, an eighth
    // of a second of travel. That leaves room for the extra frames the Frame calls add.
    harness.StepSeconds(0.5);
    EXPECT_TRUE(Near(Frame(50, 30), kWhite)) << PixelAt(50, 30);
    EXPECT_TRUE(Near(PixelAt(50, 10), kBlack)) << PixelAt(50, 10);
    // Brings the total past 1.1 seconds, beyond the lifetime of 1. The pixel read next, (50, 50),
    // is where the particle would be at the end of its life: -4 + 4 * 1 = 0 in world y.
    harness.StepSeconds(0.6);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(Near(Frame(50, 50), kBlack)) << "gone at its lifetime: " << PixelAt(50, 50);
    EXPECT_EQ(renderer->lastFrameStats().particles, 0);
}

// With a window's drawer installed, isVisible is what the camera saw in the
// frame just drawn; the drawer sizes the camera to the 200 x 100 frame.
TEST_F(RendererDraw, EveryKindIsVisibleOnlyInsideTheCamera) {
    struct Case {
        engine::Vector3 position;
        bool visible;
    };
    // Each square reaches 1 unit from its centre. At x 10.9 its left edge is at 9.9, just inside
    // the view's edge at 10; at 11.2 it is at 10.2, outside. At y -6.2 the top edge is at -5.2,
    // below the view's bottom at -5.
    const Case cases[] = {
        {{0, 0, 0}, true}, {{10.9f, 0, 0}, true}, {{11.2f, 0, 0}, false}, {{0, -6.2f, 0}, false}};
    for (Kind kind : {Kind::Sprite, Kind::Mesh, Kind::Skinned, Kind::Particles}) {
        for (const Case& c : cases) {
            engine::Renderer* r = Add(kind, "thing", kRed, c.position);
            harness.Step();
            EXPECT_EQ(r->isVisible(), c.visible)
                << NameOf(kind) << " at x " << c.position.x << ", y " << c.position.y;
            // Comes after the visibility check because `r` belongs to this object and must not be
            // used once it is destroyed.
            engine::Object::Destroy(&r->gameObject());
        }
    }
}

}  // namespace

namespace {

// A texture red on its left half and blue on its right.
std::shared_ptr<engine::Texture> HalvesTexture() {
    auto t = std::make_shared<engine::Texture>("halves", 20, 10);
    std::vector<std::uint8_t> px(20 * 10 * 4);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const std::size_t at = static_cast<std::size_t>((y * 20 + x) * 4);
            // Columns 0..9 are red and 10..19 blue. The rows are identical, so this picture shows
            // a left-right mix-up but not a vertical flip.
            px[at] = x < 10 ? 255 : 0;
            px[at + 1] = 0;
            px[at + 2] = x < 10 ? 0 : 255;
            px[at + 3] = 255;
        }
    }
    t->pixels = std::move(px);
    return t;
}

TEST_F(RendererDraw, AClothMaterialsLogoLiesOnItsSquareOfTheMeshAndNowhereElse) {
    // A green 4 x 2 cloth from the origin: pixels x 100..140, y 50..70; u
    // runs along x, v along y.
    struct Row {
        const char* name;
        float size;
        float offsetX;
        int passes;
        // (u, v) of the cloth and what shows there.
        std::vector<std::pair<std::pair<float, float>, Rgba>> looks;
    };
    // The first two rows expect the same look from 0 and 3 subdivision passes, so the logo must
    // not depend on how finely the mesh is split. In the third, size 0.5 and offset 0.25 put the
    // logo at u 0.5..1 and v 0.25..0.75: u 0.6 falls in its red half, 0.9 in its blue half, and v
    // 0.1 below it.
    const std::vector<Row> rows = {
        {"whole cloth", 1.0f, 0.0f, 0, {{{0.2f, 0.5f}, kRed}, {{0.8f, 0.5f}, kBlue}}},
        {"whole cloth, split", 1.0f, 0.0f, 3, {{{0.2f, 0.5f}, kRed}, {{0.8f, 0.5f}, kBlue}}},
        {"half size to the right", 0.5f, 0.25f, 2,
         {{{0.25f, 0.5f}, kGreen}, {{0.6f, 0.5f}, kRed}, {{0.9f, 0.5f}, kBlue}, {{0.9f, 0.1f}, kGreen}}},
        {"no size: no logo", 0.0f, 0.0f, 0, {{{0.2f, 0.5f}, kGreen}, {{0.8f, 0.5f}, kGreen}}},
    };
    auto* cloth = engine::GameObject::Create("cloth")->AddComponent<engine::MeshRenderer>();
    cloth->SetColor(ToColor(kGreen));
    const auto logo = HalvesTexture();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from a fresh quad in each row, so subdivision passes do not add up from one row
        // to the next.
        std::shared_ptr<const engine::Mesh> mesh = engine::Mesh::Quad("cloth", {4.0f, 2.0f}, {0.0f, 0.0f});
        for (int pass = 0; pass < row.passes; ++pass) {
            mesh = mesh->SubdividedNine();
        }
        cloth->SetMesh(mesh);
        const std::shared_ptr<engine::Material>& material = cloth->material();
        // One cloth serves all the rows, so every logo property is set again each time; a value
        // left out would carry over from the row before.
        material->SetTexture("_TextureLogo", logo);
        material->SetFloat("_LogoSize", row.size);
        material->SetFloat("_LogoOffsetX", row.offsetX);
        material->SetFloat("_LogoOffsetY", 0.0f);
        harness.Step();
        for (const auto& [uv, colour] : row.looks) {
            // Maps (u, v) to the cloth's 40 x 20 pixels: (0.25, 0.5) becomes (110, 60).
            const int x = 100 + static_cast<int>(uv.first * 40.0f);
            const int y = 50 + static_cast<int>(uv.second * 20.0f);
            EXPECT_TRUE(Near(PixelAt(x, y), colour, 8)) << uv.first << "," << uv.second << ": " << PixelAt(x, y);
        }
        EXPECT_TRUE(Near(PixelAt(150, 60), kBlack)) << "nothing past the cloth";
    }
    // Without the picture the cloth is its colour alone.
    cloth->material()->SetTexture("_TextureLogo", nullptr);
    // The last row left the size at 0, which hides the logo by itself. With size 1 the green below
    // can only come from the missing picture, since (105, 60) is at u 0.125, where the logo would
    // be red.
    cloth->material()->SetFloat("_LogoSize", 1.0f);
    EXPECT_TRUE(Near(Frame(105, 60), kGreen)) << PixelAt(105, 60);
}

}  // namespace

namespace {

using namespace rendertest;

// A 20 x 10 atlas in four colours: red and blue on top, green and white
// below (pixel rows run from the top).
std::shared_ptr<engine::Texture> QuartersTexture() {
    auto t = std::make_shared<engine::Texture>("quarters", 20, 10);
    std::vector<std::uint8_t> px(20 * 10 * 4);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const std::size_t at = static_cast<std::size_t>((y * 20 + x) * 4);
            const bool top = y < 5;
            const bool left = x < 10;
            // The three channels together give (255, 0, 0) top left, (0, 0, 255) top right, (0,
            // 255, 0) bottom left and (255, 255, 255) bottom right. Four different colours mean
            // that a cut flipped or shifted to another quarter shows the wrong one.
            px[at] = top ? (left ? 255 : 0) : (left ? 0 : 255);
            px[at + 1] = top ? 0 : 255;
            px[at + 2] = top ? (left ? 0 : 255) : (left ? 0 : 255);
            px[at + 3] = 255;
        }
    }
    t->pixels = std::move(px);
    return t;
}

TEST_F(RenderTest, AMeshDrawsItsMaterialsPictureTintedByItsColourAndAPictureCutFromAnAtlas) {
    // A 4 x 2 mesh from the origin: pixels x 100..140, y 50..70.
    auto* tree = engine::GameObject::Create("tree")->AddComponent<engine::MeshRenderer>();
    tree->SetMesh(engine::Mesh::Quad("tree", {4.0f, 2.0f}, {0.0f, 0.0f})->SubdividedNine());
    tree->SetColor(engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Near(Frame(120, 60), Rgba{0, 255, 0, 255})) << "without a picture: flat";

    const auto atlas = QuartersTexture();
    struct Row {
        const char* name;
        int cutX;
        int cutY;
        Rgba look;
    };
    // The rectangle counts from the atlas's bottom-left corner, as sprites do.
    const Row rows[] = {{"the top right quarter", 10, 5, {0, 0, 255, 255}},
                        {"the bottom left quarter", 0, 0, {0, 255, 0, 255}},
                        {"the top left quarter", 0, 5, {255, 0, 0, 255}}};
    // White leaves the picture's colours as they are; the green set earlier would remove the red
    // and blue that two of the rows look for.
    tree->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Has a size of its own but is given no pixels: they come from the atlas through
        // `cutFrom`, starting at (cutX, cutY).
        auto cut = std::make_shared<engine::Texture>(row.name, 10, 5);
        cut->cutFrom = atlas;
        cut->cutX = row.cutX;
        cut->cutY = row.cutY;
        tree->material()->SetTexture("_Texture", cut);
        EXPECT_TRUE(Near(Frame(120, 60), row.look, 8)) << PixelAt(120, 60);
    }
    // The material's colour tints the picture.
    tree->material()->SetColor(engine::Material::PropertyToID("_Color"), engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_TRUE(Near(Frame(120, 60), Rgba{128, 0, 0, 255}, 8)) << PixelAt(120, 60);
    EXPECT_TRUE(Near(Frame(150, 60), Rgba{0, 0, 0, 255})) << "nothing past the mesh";
}

}  // namespace
