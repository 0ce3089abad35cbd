/*
 * Copies template fields from the property blocks of the island walkers' templates into the
 * walkers' components. RegisterTemplateBlocks gives the template builder one reader for each block
 * name; a reader finds its component on the object, goes through the block's keys and hands the
 * ones it knows to ReadTemplate. A missing component or a value that is no object is added to the
 * problems, and the field keeps what it had.
 */
#include "src/sanctuary/SanctuaryWalkerComponentTypes.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/sanctuary/OutmapLeoBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"

namespace {

// A template field: kept as data, built when the walker shows it.
void ReadTemplate(const std::string& key, const engine::JSONNode& value, engine::JSONNode& field,
                  engine::ObjectTemplateBuilder::Problems& problems) {
    if (!value.IsObject()) {
        problems.Add(key, "is no template");
        return;
    }
    // A clone, so the field does not hang on the block being read.
    field = value.Clone();
}

void ReadKeeper(engine::GameObject& object, const engine::JSONNode& block,
                engine::ObjectTemplateBuilder::Problems& problems) {
    OutmapLeoBehaviour* keeper = object.GetComponent<OutmapLeoBehaviour>();
    if (keeper == nullptr) {
        problems.Add("outmapLeo", "has no keeper to set");
        return;
    }
    // Keys other than the known one are passed over without a problem being added.
    for (const auto& [key, value] : block.Children()) {
        if (key == "shadowPrefab") {
            ReadTemplate(key, value, keeper->shadowPrefab, problems);
        }
    }
}

void ReadAnimal(engine::GameObject& object, const engine::JSONNode& block,
                engine::ObjectTemplateBuilder::Problems& problems) {
    SanctuaryAnimalBehaviour* animal = object.GetComponent<SanctuaryAnimalBehaviour>();
    if (animal == nullptr) {
        problems.Add("sanctuaryAnimal", "has no animal to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "landingPrefab") {
            ReadTemplate(key, value, animal->landingPrefab, problems);
        } else if (key == "shieldPrefab") {
            ReadTemplate(key, value, animal->shieldPrefab, problems);
        }
    }
}

}  // namespace

// The builder finds a reader by its block name, so this has to run before a template holding
// either block is built.
void SanctuaryWalkerComponentTypes::RegisterTemplateBlocks() {
    engine::ObjectTemplateBuilder::RegisterProperties("outmapLeo", &ReadKeeper);
    engine::ObjectTemplateBuilder::RegisterProperties("sanctuaryAnimal", &ReadAnimal);
}
