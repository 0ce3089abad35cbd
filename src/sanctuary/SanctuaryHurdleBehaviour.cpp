/*
 * Turns hurdle configuration into objects that occupy tiles of the island and then show a picture.
 * ParserArray makes the records, and SetData hands one to the grid component found by Awake, which
 * must be known by then or nothing is placed. The footprint is set at once, while LoadPicture
 * fetches the sprite in a routine, so a hurdle holds its tiles before its picture arrives and even
 * when none is found.
 */
#include "src/sanctuary/SanctuaryHurdleBehaviour.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/services/MainManagerSprites.h"

namespace {

// A name the configuration gives for a picture, an atlas or a folder: looked
// up among the bundle's entries, so it must stay one plain name that cannot
// climb out of its folder.
bool IsPlainName(std::string_view name) {
    // The two dot names pass the character test below, so they are refused here; dots inside a
    // longer name, as in "log.big", are allowed.
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0') {
            return false;
        }
    }
    return true;
}

engine::Vector2Int ReadVector2Int(const engine::JSONNode& node, engine::Vector2Int fallback) {
    // Both numbers must be usable or the whole fallback is taken: [3] and [3, "x"] yield the
    // fallback, never a mix of the two.
    if (!node.IsArray() || node.Count() < 2 || !node[0].IsNumber() || !node[1].IsNumber()) {
        return fallback;
    }
    return {node[0].AsInt(), node[1].AsInt()};
}

// The shared null sprite is a real pointer, so testing for null alone would take it for a loaded
// picture.
bool IsMissing(const MainManagerSprites::SpritePtr& sprite) {
    return !sprite || sprite == MainManagerSprites::nullSprite();
}

}  // namespace

std::vector<SanctuaryHurdleBehaviour::Data> SanctuaryHurdleBehaviour::Data::ParserArray(const engine::JSONNode& node) {
    std::vector<Data> records;
    if (!node.IsObject()) {
        return records;
    }
    for (const auto& [key, value] : node.Children()) {
        Data record;
        record.name_id = key;
        // Fields that are absent or of another type keep the defaults of Data: no atlas, the
        // "Sanctuary" folder, position 0,0 and one tile.
        if (const engine::JSONNode atlas = value["atlas_name"]; atlas.IsString()) {
            record.atlasName = atlas.Value();
        }
        if (const engine::JSONNode folder = value["sprite_folder"]; folder.IsString()) {
            record.spriteFolder = folder.Value();
        }
        record.pos = ReadVector2Int(value["pos"], record.pos);
        record.size = ReadVector2Int(value["size"], record.size);
        records.push_back(std::move(record));
    }
    return records;
}

void SanctuaryHurdleBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        // The search starts at the parent when there is one, so a grid component on a sibling
        // object is found too. A reference that is already set is kept.
        const engine::GameObject* root = gameObject().parent() != nullptr ? gameObject().parent() : &gameObject();
        mapObjectBehaviour = root->GetComponentInChildren<SanctuaryMapObjectBehaviour>(true);
    }
}

void SanctuaryHurdleBehaviour::SetData(const Data& record, std::uint64_t map_id) {
    // Stored before the grid check, so data() returns the record even when the hurdle cannot be
    // placed.
    m_Data = record;
    SanctuaryMapObjectBehaviour* grid = mapObjectBehaviour.Get();
    if (grid == nullptr || !grid->baseMapObjectBehaviour) {
        return;
    }
    if (SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton()) {
        manager->RegisterMapObjectBehaviour(grid, map_id);
    }
    grid->size(record.size);
    grid->bottomIndexes(record.pos);
    grid->CalculateSelection();
    // The picture's pivot is its footprint's middle.
    if (engine::SpriteRenderer* sprite = grid->baseMapObjectBehaviour->spriteRenderer.Get()) {
        // Read after the size and position are set, so that it belongs to this record's footprint.
        const engine::Vector2 centre = grid->localCenter();
        sprite->transform().SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
    }
    StartRoutine(LoadPicture(record));
}

// The record is taken by value because the routine outlives the call that started it, and because
// the folder and atlas may be replaced below.
engine::Routine SanctuaryHurdleBehaviour::LoadPicture(Data record) {
    const engine::Ref<SanctuaryHurdleBehaviour> self(this);
    if (!IsPlainName(record.name_id)) {
        engine::Log::Warning("SanctuaryHurdleBehaviour: the hurdle name \"", record.name_id,
                             "\" is no picture name; the hurdle blocks its tiles unseen");
        co_return;
    }
    if (!IsPlainName(record.spriteFolder)) {
        engine::Log::Warning("SanctuaryHurdleBehaviour: ", record.name_id, " names the folder \"", record.spriteFolder,
                             "\"; the sanctuary's folder is used");
        record.spriteFolder = SanctuaryManager::sanctuaryIconSpriteDir;
    }
    if (record.atlasName && !IsPlainName(*record.atlasName)) {
        engine::Log::Warning("SanctuaryHurdleBehaviour: ", record.name_id, " names the atlas \"", *record.atlasName,
                             "\"; the hurdles' atlas is used");
        // Without an atlas the load below first tries the folder's own sprite; kFallbackAtlas
        // comes into play only if that is missing.
        record.atlasName.reset();
    }
    MainManagerSprites::SpritePtr sprite;
    if (record.atlasName) {
        auto load = MainManager::LoadSpriteBaseFromAtlasAsync(*record.atlasName, record.name_id, record.spriteFolder,
                                                              nullptr, SanctuaryMapObjectManager::kBundle, true);
        sprite = co_await std::move(load);
    } else {
        auto load = MainManager::LoadSpriteBaseAsync(record.name_id, record.spriteFolder,
                                                     std::string(SanctuaryMapObjectManager::kBundle), true);
        sprite = co_await std::move(load);
    }
    // The hurdle can be destroyed while the load is awaited, so self is tested after each wait
    // before a member is touched.
    if (!self) {
        co_return;
    }
    // Second attempt, made after either kind of load has failed, with the same picture name and
    // folder.
    if (IsMissing(sprite)) {
        auto load = MainManager::LoadSpriteBaseFromAtlasAsync(kFallbackAtlas, record.name_id, record.spriteFolder,
                                                              nullptr, SanctuaryMapObjectManager::kBundle, true);
        sprite = co_await std::move(load);
        if (!self) {
            co_return;
        }
    }
    // The renderer then gets no sprite instead of the shared null sprite.
    if (IsMissing(sprite)) {
        sprite = nullptr;
    }
    // Fetched afresh, as the grid may have gone during the waits even though the hurdle is still
    // there.
    SanctuaryMapObjectBehaviour* grid = mapObjectBehaviour.Get();
    if (grid == nullptr || !grid->baseMapObjectBehaviour) {
        co_return;
    }
    if (engine::SpriteRenderer* renderer = grid->baseMapObjectBehaviour->spriteRenderer.Get()) {
        renderer->SetSprite(sprite);
    }
    // Comes after the sprite is assigned, and is also reached when no picture was found.
    grid->ResetCollider(false, nullptr);
}
