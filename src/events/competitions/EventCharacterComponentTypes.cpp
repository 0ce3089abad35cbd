/*
 * Makes the event characters buildable from templates by registering their component types and one
 * reader for their scene data. When a template carries that block, the reader finds the character
 * component on the object and copies the values into its public fields. Keys are handled
 * independently: a value of the wrong shape is reported to the problem list, its field stays as it
 * was, and reading goes on with the next key.
 */
#include "src/events/competitions/EventCharacterComponentTypes.h"

#include <optional>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"

namespace {

// The array must hold exactly two numbers: [12, 7] becomes {12, 7}, while [12], [12, 7, 0] or [12,
// "7"] gives nullopt.
std::optional<engine::Vector2Int> ReadTile(const engine::JSONNode& value) {
    if (!value.IsArray() || value.Count() != 2 || !value[0].IsNumber() || !value[1].IsNumber()) {
        return std::nullopt;
    }
    return engine::Vector2Int{value[0].AsInt(), value[1].AsInt()};
}

// Where the character stands, where its walk-off leaves the border, its
// shadow: the character's own scene data.
void ReadEventCharacter(engine::GameObject& object, const engine::JSONNode& block,
                        engine::ObjectTemplateBuilder::Problems& problems) {
    // Asks for the shared behaviour class, so no case per character is needed. The component must
    // already be on the object when the block is read.
    EventCharacterBehaviour* character = object.GetComponent<EventCharacterBehaviour>();
    if (character == nullptr) {
        problems.Add("eventCharacter", "has no event character to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "home" || key == "finishTile") {
            if (const std::optional<engine::Vector2Int> tile = ReadTile(value)) {
                (key == "home" ? character->homeBottomIndexes : character->disappearFinishBottomIndexes) = *tile;
            } else {
                problems.Add(key, "is no tile");
            }
        } else if (key == "finishPosition") {
            if (const std::optional<engine::Vector3> place = engine::ObjectTemplateBuilder::ReadPlace(value)) {
                character->disappearFinishPosition = *place;
            } else {
                problems.Add(key, "is no place");
            }
        } else if (key == "shadowParam") {
            if (value.IsObject()) {
                character->shadowParam = MapObjectBehaviour::MapObjectShadowParam::From(value);
            } else {
                problems.Add(key, "is no shadow");
            }
        } else if (key == "shadowPrefab") {
            if (value.IsObject()) {
                character->shadowTemplate = value.Clone();
            } else {
                problems.Add(key, "is no template");
            }
        } else if (key == "maxSearchTries") {
            // Zero and negative counts are refused, so the field's default of 40 stays.
            if (value.IsNumber() && value.AsInt() > 0) {
                character->maxSearchTries = value.AsInt();
            } else {
                problems.Add(key, "is no positive count");
            }
        }
    }
}

}  // namespace

void EventCharacterComponentTypes::Register() {
    engine::ComponentTypes::Register<BalloonSellerBehaviour>("BalloonSellerBehaviour");
    engine::ComponentTypes::Register<PostmanBehaviour>("PostmanBehaviour");
    engine::ObjectTemplateBuilder::RegisterProperties("eventCharacter", &ReadEventCharacter);
}
