/*
 * Shows the chosen adventure flag as a logo on a cloth mesh beside a flagpole sprite.
 * ReadFlagBlock gives the cloth its quad and material from the template; FindParts later looks up
 * pole and cloth and refines that quad. InitializeContent then awaits the building's look and the
 * pole's sprite, matches the sorting and asks for the flag. The static UpdateFlagIcon and
 * UpdateFlagFromServer pick a flag id from the player's or the host's profile and hand it to
 * ShowFlag on the flagpole the map holds.
 */
#include "src/outmap/adventure/OutmapAdventureCollections.h"

#include <memory>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/adventure/story/FlagParams.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/FarmMapHelpers.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

constexpr const char* kAdvFlagBundle = "adventure_collections";
constexpr const char* kAdvFlagpoleSprite = "outmap_adventure_collections_flagpole";
constexpr const char* kAdvNullFlag = "null_sprite";
constexpr const char* kAdvClothMaterial = "OutmapFlagCloth";
constexpr const char* kAdvNullLogo = "Images/null_sprite";

// The logo of a cloth without a flag picture: the main bundles' blank; the
// client's own stand-in when the world ships none.
std::shared_ptr<const engine::Texture> AdvNullLogo() {
    std::shared_ptr<const engine::Sprite> picture =
        MainManagerAssetLoaders::LoadAsset<engine::Sprite>(kAdvNullLogo, ".png");
    if (!picture) {
        picture = MainManagerSprites::nullSprite();
    }
    // Still null when neither picture could be had, so the result must not be dereferenced
    // unchecked.
    return picture ? picture->texture : nullptr;
}

std::optional<engine::Vector2> AdvFlagPair(const engine::JSONNode& value) {
    // Elements past the second are ignored, so [2, 3, 9] reads as (2, 3); a short array or a
    // non-number among the first two gives nothing.
    if (!value.IsArray() || value.Count() < 2 || !value[0].IsNumber() || !value[1].IsNumber()) {
        return std::nullopt;
    }
    return engine::Vector2{value[0].AsFloat(), value[1].AsFloat()};
}

std::optional<engine::Color> AdvFlagColour(const engine::JSONNode& value) {
    if (!value.IsArray() || value.Count() < 3) {
        return std::nullopt;
    }
    // Every element is checked, even those past the fourth that are never used: one non-number
    // rejects the whole colour.
    for (std::size_t i = 0; i < value.Count(); ++i) {
        if (!value[i].IsNumber()) {
            return std::nullopt;
        }
    }
    // Alpha is optional and defaults to opaque: [0.5, 0.5, 0.5] gives alpha 1. Values are not
    // clamped.
    return engine::Color{value[0].AsFloat(), value[1].AsFloat(), value[2].AsFloat(),
                         value.Count() > 3 ? value[3].AsFloat() : 1.0f};
}

}  // namespace

// Always returns a value with only the level filled in; the other fields keep the defaults of
// Info.
std::optional<UnlockUIBehaviour::Info> OutmapAdventureCollections::UnlockRequirement() {
    UnlockUIBehaviour::Info unlock;
    unlock.lvl = Adventures::AdventureMainManager::AdventureAvailableLevel();
    return unlock;
}

void OutmapAdventureCollections::ReadFlagBlock(engine::GameObject& object, const engine::JSONNode& block,
                                               engine::ObjectTemplateBuilder::Problems& problems) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        problems.Add(kFlagTemplateBlock, "has no mesh renderer to set");
        return;
    }
    // Size and pivot are gathered here and used after the loop, so the order of keys does not
    // matter. A block without them still gets a mesh: a 1 by 1 quad with its pivot at (0, 0).
    engine::Vector2 size{1.0f, 1.0f};
    engine::Vector2 pivot{0.0f, 0.0f};
    for (const auto& [key, value] : block.Children()) {
        if (key == "size") {
            const std::optional<engine::Vector2> read = AdvFlagPair(value);
            // Written as a negated "greater than", so that a NaN is refused along with zero and
            // negative sizes.
            if (!read || !(read->x > 0.0f) || !(read->y > 0.0f)) {
                problems.Add(key, "is no size");
            } else {
                size = *read;
            }
        } else if (key == "pivot") {
            if (const std::optional<engine::Vector2> read = AdvFlagPair(value)) {
                pivot = *read;
            } else {
                problems.Add(key, "is no pivot");
            }
        } else if (key == "color") {
            if (const std::optional<engine::Color> read = AdvFlagColour(value)) {
                renderer->SetColor(*read);
            } else {
                problems.Add(key, "is no colour");
            }
        } else if (key == "sortingLayer") {
            if (value.IsString()) {
                renderer->SetSortingLayerName(value.Value());
            } else {
                problems.Add(key, "is no layer name");
            }
        }
    }
    // Replaces whatever mesh the renderer had. This has to happen before FindParts, which refines
    // the mesh it finds at that moment.
    renderer->SetMesh(engine::Mesh::Quad(object.name(), size, pivot));
    // The shared material is const; the logo and its placement are written later through the
    // renderer's material().
    renderer->SetSharedMaterial(std::make_shared<const engine::Material>(kAdvClothMaterial));
}

void OutmapAdventureCollections::Awake() { FindParts(); }

void OutmapAdventureCollections::Start() {
    // The map places its feature buildings after its start-up pass may have
    // run: the flagpole sets itself up once it stands.
    InitializeContent();
}

// Called from both Awake and InitializeContent, whichever comes first. The guard matters because a
// second run would subdivide the already refined cloth again. It is set before the search, so
// parts missing at the first call are not looked for later.
void OutmapAdventureCollections::FindParts() {
    if (partsFound_) {
        return;
    }
    partsFound_ = true;
    // The parts sit beside this component, under the building's root.
    const engine::GameObject* root = gameObject().parent() != nullptr ? gameObject().parent() : &gameObject();
    if (engine::GameObject* pole = root->FindChild(kFlagpoleName)) {
        flagpoleSprite = pole->GetComponent<engine::SpriteRenderer>();
    }
    engine::GameObject* cloth = root->FindChild(kFlagName);
    auto* mesh = cloth != nullptr ? cloth->GetComponent<engine::MeshRenderer>() : nullptr;
    if (mesh == nullptr) {
        return;
    }
    flagMesh = mesh;
    // A cloth without a mesh is kept as it is. Otherwise each pass refines the result of the one
    // before, and only the final surface is put on the renderer.
    if (std::shared_ptr<const engine::Mesh> surface = mesh->mesh()) {
        for (int pass = 0; pass < kFlagSubdivisions; ++pass) {
            surface = surface->SubdividedNine();
        }
        mesh->SetMesh(std::move(surface));
    }
}

engine::Task<> OutmapAdventureCollections::InitializeContent() {
    // Both the flagpole's own start and the map's start-up pass ask; the
    // first one loads.
    if (contentStarted_) {
        // A second caller's task ends at once, even while the first load is still running, so its
        // completion does not mean that the flagpole is ready.
        co_return;
    }
    contentStarted_ = true;
    // The component may be destroyed while the coroutine is suspended. This reference is tested
    // after each await, before any member is touched.
    const engine::Ref<OutmapAdventureCollections> self(this);
    {
        engine::Task<> base = OutmapKindContent::Initialize(baseMapObjectBehaviour);
        co_await std::move(base);
    }
    if (!self) {
        co_return;
    }
    // Does nothing if Awake has already found the parts; otherwise it fills flagpoleSprite, which
    // the load below is given.
    FindParts();
    {
        auto pole = MainManagerSprites::LoadSpriteBaseAsync(kAdvFlagpoleSprite, "Outmaps", flagpoleSprite,
                                                            kAdvFlagBundle, false);
        co_await std::move(pole);
    }
    // Second test after a suspension; from here on members are reached through the checked
    // pointer.
    if (OutmapAdventureCollections* flagpole = self.Get()) {
        // The pole and its cloth are drawn with the building, the cloth in
        // front of the pole.
        if (BaseMapObjectBehaviour* base = flagpole->baseMapObjectBehaviour.Get(); base && base->spriteRenderer) {
            engine::SpriteRenderer& look = *base->spriteRenderer;
            if (engine::SpriteRenderer* pole = flagpole->flagpoleSprite.Get()) {
                pole->SetSortingLayerName(look.sortingLayerName());
                pole->FollowSortingOrderOf(&look);
            }
            if (engine::MeshRenderer* cloth = flagpole->flagMesh.Get()) {
                cloth->SetSortingLayerName(look.sortingLayerName());
                cloth->FollowSortingOrderOf(&look);
            }
        }
        // Runs last, once the parts are found and sorted, and also when the building has no sprite
        // renderer. It is static and goes through the map, so it has no effect while the map holds
        // no flagpole.
        UpdateFlagIcon();
    }
}

OutmapAdventureCollections* OutmapAdventureCollections::OnTheMap() {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    return map != nullptr ? map->adventureCollections.Get() : nullptr;
}

void OutmapAdventureCollections::UpdateFlagIcon() {
    OutmapAdventureCollections* flagpole = OnTheMap();
    if (flagpole == nullptr) {
        return;
    }
    // Stays empty on a visit, without adventure collections or without user info, and ShowFlag
    // then hides pole and cloth. On a visit the host's flag comes through UpdateFlagFromServer
    // instead.
    std::optional<std::string> flag;
    if (Adventures::AdventureMainManager::adventureCollections && !FarmMapHelpers::IsVisiting() &&
        MainManager::myUserInfo) {
        flag = MainManager::myUserInfo->adventure_collections_selected_flag;
    }
    flagpole->ShowFlag(flag);
}

void OutmapAdventureCollections::UpdateFlagFromServer(const engine::JSONNode& answer) {
    OutmapAdventureCollections* flagpole = OnTheMap();
    if (flagpole == nullptr) {
        return;
    }
    // An answer that is not an object leaves this empty, which takes down the flag shown before.
    std::optional<std::string> flag;
    if (answer.IsObject()) {
        const MainManager::UserData owner(answer["FriendProfile"]);
        flag = owner.GetAdventureFlag();
    }
    flagpole->ShowFlag(flag);
}

void OutmapAdventureCollections::SetFlagIcon(const Adventures::FlagParams& flag) {
    engine::MeshRenderer* cloth = flagMesh.Get();
    if (cloth == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Material>& material = cloth->material();
    // A flag without a sprite gets the blank logo, so the picture of the previous flag does not
    // stay on the cloth; offsets and size are set all the same.
    material->SetTexture("_TextureLogo", flag.sprite ? flag.sprite->texture : AdvNullLogo());
    material->SetFloat("_LogoOffsetX", flag.offset.x);
    material->SetFloat("_LogoOffsetY", flag.offset.y);
    material->SetFloat("_LogoSize", flag.size);
}

// Takes both ways to "no flag" together: an id that is absent, empty or "null_sprite" is not
// looked up, and one that FindFlag does not know gives null. With "null_sprite", for example, flag
// stays null, the logo turns blank and both parts are switched off.
void OutmapAdventureCollections::ShowFlag(const std::optional<std::string>& flagId) {
    const Adventures::FlagParams* flag = nullptr;
    if (flagId && !flagId->empty() && *flagId != kAdvNullFlag) {
        flag = Adventures::AdventureMainManager::FindFlag(*flagId);
    }
    if (flag != nullptr) {
        SetFlagIcon(*flag);
    } else if (engine::MeshRenderer* cloth = flagMesh.Get()) {
        // Clears the old picture although the cloth is hidden below, so it is not there if the
        // cloth is switched on again.
        cloth->material()->SetTexture("_TextureLogo", AdvNullLogo());
    }
    // Pole and cloth follow the same value, so they appear and vanish together; each is tested
    // separately because a template may lack either one.
    const bool shown = flag != nullptr;
    if (engine::SpriteRenderer* pole = flagpoleSprite.Get()) {
        pole->gameObject().SetActive(shown);
    }
    if (engine::MeshRenderer* cloth = flagMesh.Get()) {
        cloth->gameObject().SetActive(shown);
    }
}
