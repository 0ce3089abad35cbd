// A field answers where its soil is drawn: a touch on the middle of a field,
// or just inside its lower corner, finds that field and not the one in front
// whose picture's box reaches over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapPointerInput.h"
#include "tests/farm/production/FieldsFixture.h"

namespace fields {
namespace {

using engine::Vector2;

class FieldTapArea : public Fields {
public:
    FieldTapArea() : Fields("field-tap-area") {}

    static const engine::GameObject& RootOf(FieldBehaviour& field) {
        return field.mapObjectBehaviour->baseMapObjectBehaviour->gameObject();
    }
    static bool Owns(const engine::GameObject& root, const engine::GameObject* hit) {
        for (const engine::GameObject* at = hit; at != nullptr; at = at->parent()) {
            if (at == &root) {
                return true;
            }
        }
        return false;
    }
    // The first of the fields a touch at this world point meets, in the
    // order the map's pointer reads its hits (an animal or a tree in front
    // may come before any field; that is not the fields' business).
    static FieldBehaviour* FirstFieldAt(engine::Vector3 world, const std::vector<FieldBehaviour*>& fields) {
        for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({world.x, world.y})) {
            const engine::GameObject* touched = MapPointerInput::ClickObjectOf(hit->gameObject());
            for (FieldBehaviour* field : fields) {
                if (Owns(RootOf(*field), touched)) {
                    return field;
                }
            }
        }
        return nullptr;
    }
};

// The fields lie in rows, each picture's box reaching over the neighbours
// in front and behind; the soil drawn is a diamond filling the box.
TEST_F(FieldTapArea, ATouchOnAFieldsDrawnMiddleOrNearItsLowerCornerFindsThatField) {
    const std::vector<FieldBehaviour*> all = {Field("m1201"), Field("m1202"), Field("m1203"),
                                              Field("m1204"), Field("m1205"), Field("m1206")};
    for (FieldBehaviour* field : all) {
        ASSERT_NE(field, nullptr);
    }
    LookAt(all);
    struct Spot {
        const char* name;
        float up;  // of the picture's height above its bottom, on its middle line
    };
    const Spot spots[] = {{"middle", 0.5f}, {"near the lower corner", 0.12f}};
    for (FieldBehaviour* field : all) {
        const BaseMapObjectBehaviour* base = field->mapObjectBehaviour->baseMapObjectBehaviour.Get();
        ASSERT_TRUE(base->spriteRenderer);
        const engine::Bounds drawn = base->spriteRenderer->bounds();
        for (const Spot& spot : spots) {
            const engine::Vector3 at{drawn.center.x, drawn.min().y + drawn.size.y * spot.up, 0.f};
            const FieldBehaviour* found = FirstFieldAt(at, all);
            EXPECT_EQ(found, field) << "field at (" << drawn.center.x << ", " << drawn.center.y << "), "
                                    << spot.name << ": the touch went to "
                                    << (found != nullptr ? "another field" : "no field");
        }
    }
}

}  // namespace
}  // namespace fields
