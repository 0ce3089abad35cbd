/*
 * Checks that material properties are addressed by a stable id and that a renderer can change them
 * without touching others that share the material. Reading material() or materials() gives a
 * renderer its own copy, which from then on is also what its shared accessors return.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Material;

TEST(MaterialProperties, FloatsAndColoursByIdOnOwnCopiesOrSharedMaterials) {
    testsupport::FrameHarness harness;
    const int lightness = Material::PropertyToID("_Lightness");
    const int color = Material::PropertyToID("_LightnessColor");
    EXPECT_EQ(lightness, Material::PropertyToID("_Lightness"));
    EXPECT_NE(lightness, color);

    auto shared = std::make_shared<Material>("Sprites/Lit");
    shared->SetFloat(lightness, 0.5f);
    auto* a = engine::GameObject::Create("a")->AddComponent<engine::SpriteRenderer>();
    auto* b = engine::GameObject::Create("b")->AddComponent<engine::SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasOwnMaterial());
    // The first call to material() makes the copy, so the write lands there and not in the
    // material b still uses.
    a->material()->SetFloat(lightness, 0.075f);
    EXPECT_TRUE(a->HasOwnMaterial());
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat(lightness), 0.075f) << "the copy is its shared material now";
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat(lightness), 0.5f) << "the other renderer is untouched";
    EXPECT_FLOAT_EQ(shared->GetFloat(lightness), 0.5f);
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasOwnMaterial()) << "giving the shared one back drops the copy";
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat(color), 0.0f) << "an unset property reads 0";

    // Mesh renderers hold one material per sub-mesh.
    auto* mesh = engine::GameObject::Create("m")->AddComponent<engine::MeshRenderer>();
    auto first = std::make_shared<Material>("one");
    auto second = std::make_shared<Material>("two");
    mesh->SetSharedMaterials({first, second});
    // Walking the list gives every slot its own copy. The elements are pointers, so writing
    // through them changes the renderer's materials even though the loop variable is const.
    for (const auto& own : mesh->materials()) {
        own->SetColor(color, engine::Color{1, 1, 1, 0.075f});
    }
    EXPECT_TRUE(mesh->HasOwnMaterial(0));
    EXPECT_TRUE(mesh->HasOwnMaterial(1));
    EXPECT_EQ(mesh->sharedMaterials()[1]->name(), "two");
    EXPECT_FLOAT_EQ(mesh->sharedMaterials()[1]->GetColor(color).a, 0.075f);
    // FindColor() tells an unset property from one set to zero, which GetFloat() cannot do.
    EXPECT_FALSE(second->FindColor(color).has_value()) << "the shared materials stay as they were";
}

}  // namespace
