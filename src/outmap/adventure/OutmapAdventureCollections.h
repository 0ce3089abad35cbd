#pragma once

#include <optional>
#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

#include "src/farm/map/UnlockUIBehaviourInfo.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine
namespace Adventures {
class FlagParams;
}  // namespace Adventures
class BaseMapObjectBehaviour;

// The adventure collections' flagpole on the outer map: it flies the flag
// the player chose among the adventure collection flags (or, on a visited
// farm, the owner's). The pole is a picture of the bundle
// "adventure_collections"; the flag is a cloth mesh whose material carries
// the flag's logo ("_TextureLogo", "_LogoOffsetX", "_LogoOffsetY",
// "_LogoSize"). Both hide while no flag is chosen. The tap belongs to the
// map's tap router.
//
// The parts are the building's own children: "Flagpole" (a sprite renderer)
// and "Flag" (a mesh renderer, its cloth given by the template block
// "outmapFlag": "size" [w, h] in world units, "pivot" [x, y], "color").
class OutmapAdventureCollections : public engine::Component {
public:
    static constexpr const char* kFlagTemplateBlock = "outmapFlag";
    static constexpr const char* kFlagpoleName = "Flagpole";
    static constexpr const char* kFlagName = "Flag";
    // Passes of the nine-way split the cloth gets, so it can bend smoothly.
    static constexpr int kFlagSubdivisions = 3;

    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    engine::Ref<engine::MeshRenderer> flagMesh;
    engine::Ref<engine::SpriteRenderer> flagpoleSprite;

    // Finds the parts and splits the cloth, once.
    void Awake() override;
    void Start() override;

    // The base's content, then the pole's picture, then the chosen flag;
    // once (a later call completes at once).
    engine::Task<> InitializeContent();
    // Shows the player's own chosen flag on the map's flagpole: the settings
    // record's flag while the adventure collections are loaded and no farm
    // is visited; else none.
    static void UpdateFlagIcon();
    // Shows the visited player's flag (the "FriendProfile" settings of the
    // visit's answer) on the map's flagpole; none for an answer that is no
    // object.
    static void UpdateFlagFromServer(const engine::JSONNode& answer);
    // Puts a flag's logo on the cloth's material.
    void SetFlagIcon(const Adventures::FlagParams& flag);
    // The flag of that id when the flag table has it (and it is not
    // "null_sprite"), with pole and cloth shown; else both hidden and the
    // cloth's logo the null picture ("Images/null_sprite" of the main
    // bundles, which a flag without a picture shows too).
    void ShowFlag(const std::optional<std::string>& flagId);

    // The unlock requirement the map asks for: the level adventures open at,
    // as it stands now.
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    // The "outmapFlag" block: the cloth mesh and its material.
    static void ReadFlagBlock(engine::GameObject& object, const engine::JSONNode& block,
                              engine::ObjectTemplateBuilder::Problems& problems);

private:
    static OutmapAdventureCollections* OnTheMap();
    void FindParts();
    bool partsFound_ = false;
    bool contentStarted_ = false;
};
