/*
 * Turns one JSON data asset into a typed record of sprites, atlases, tiles and sounds. Read walks
 * the root's lists one after the other, while small helpers take each field out of its node and
 * fall back to an empty or zero value when the shape is wrong. Atlas and sound paths pass through
 * Reference, which refuses a path that is not plain, and then through Find, which looks in the
 * given bundle or in the built-in resources. One Problems object goes through the whole read and
 * holds back repeated messages.
 */
#include "src/adventure/travel/AdventureAssetDataScriptable.h"

#include <cmath>
#include <set>

#include "engine/assets/AssetPath.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"

namespace {

using Json = engine::JSONNode;

// Notes each kind of problem of one record once.
class Problems {
public:
    explicit Problems(std::string record) : record_(std::move(record)) {}
    void Note(const std::string& what) {
        // The second part of insert's result is true only for a text not seen before, so a hundred
        // bad points in one record give one warning. Texts that carry an id or a path count as
        // separate problems.
        if (seen_.insert(what).second) {
            engine::Log::Warning("Adventure asset data ", record_, ": ", what);
        }
    }

private:
    std::string record_;
    std::set<std::string> seen_;
};

std::string Text(const Json& node, const char* key) {
    const Json value = node[key];
    return value.IsString() ? value.Value() : std::string();
}

bool Point(const Json& node, engine::Vector2& out) {
    // Exactly two elements are wanted: [1, 2, 3] is refused, not shortened. The output is written
    // only after every check has passed.
    if (!node.IsArray() || node.Count() != 2 || !node[0].IsNumber() || !node[1].IsNumber()) {
        return false;
    }
    const double x = node[0].AsDouble();
    const double y = node[1].AsDouble();
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    out = engine::Vector2{static_cast<float>(x), static_cast<float>(y)};
    return true;
}

std::vector<engine::Vector2> Points(const Json& node, Problems& problems) {
    std::vector<engine::Vector2> out;
    // A node that is not an array gives an empty list without a note.
    if (!node.IsArray()) {
        return out;
    }
    for (const auto& [unused, element] : node.Children()) {
        engine::Vector2 p;
        if (Point(element, p)) {
            out.push_back(p);
        } else {
            problems.Note("a point that is not two finite numbers, skipped");
        }
    }
    return out;
}

// An integer of an enumeration within 0..last; the default otherwise.
template <typename E>
E Enum(const Json& node, const char* key, int last, Problems& problems) {
    const Json value = node[key];
    if (!value.IsNumber()) {
        return E{};
    }
    const double number = value.AsDouble();
    // The negated range test also refuses NaN, for which both comparisons are false. With last =
    // 8, the values 8 and 3.0 pass, while 9, -1 and 2.5 are noted and read as 0.
    if (!(number >= 0.0 && number <= last) || std::floor(number) != number) {
        problems.Note(std::string("\"") + key + "\" out of its range, read as 0");
        return E{};
    }
    return static_cast<E>(static_cast<int>(number));
}

// The inner path of a referenced asset, or empty when it is not a plain path.
std::string Reference(const Json& node, Problems& problems) {
    if (!node.IsString()) {
        return {};
    }
    std::string path = node.Value();
    // Checked before Find joins the path to the bundle's folder, so a refused path never reaches
    // the lookup.
    if (!engine::AssetPath::IsSafeRelative(path)) {
        problems.Note("a reference that is not a plain relative path, ignored: " + path);
        return {};
    }
    return path;
}

template <typename T>
std::shared_ptr<const T> Find(const std::string& inner, std::string_view extension,
                              const MainManagerAssets::Bundle* source) {
    if (inner.empty()) {
        return nullptr;
    }
    // Without a bundle the extension is not used and the inner path goes on with its letter case
    // unchanged.
    if (!source) {
        return engine::Resources::Load<T>(inner);
    }
    // Only the inner path is put through Lower; the prefix and the bundle's sname go in as they
    // stand.
    const std::string full =
        std::string(MainManagerAssets::Bundle::kAdventureAssetPathPrefix) + source->sname + "/" +
        MainManagerAssets::Bundle::Lower(inner);
    return source->LoadAsset<T>(full, extension);
}

}  // namespace

std::optional<AdventureAssetDataScriptable> AdventureAssetDataScriptable::Read(
    const engine::DataAsset& asset, const MainManagerAssets::Bundle* source) {
    if (asset.dataType != kDataType) {
        return std::nullopt;
    }
    const Json root = Json::Parse(asset.json);
    if (!root.IsObject()) {
        return std::nullopt;
    }
    Problems problems((source ? source->sname + "/" : std::string("resources/")) + asset.name);
    AdventureAssetDataScriptable data;

    for (const auto& [unused, node] : root["assetData"].Children()) {
        AssetData entry;
        entry.id = Text(node, "id");
        // The id is the key under which the merge files the entry.
        if (entry.id.empty()) {
            problems.Note("an asset entry without an id, skipped");
            continue;
        }
        entry.atlas_name = Text(node, "atlas_name");
        entry.name = Text(node, "name");
        for (const auto& [unusedTag, tag] : node["tags"].Children()) {
            // A tag that is not a text is kept as an empty one: tags belong to extraPoints by
            // index, and dropping it would shift the tags after it.
            entry.tags.push_back(tag.IsString() ? tag.Value() : std::string());
        }
        for (const auto& [unusedShape, shape] : node["collider"].Children()) {
            ColliderData collider;
            collider.points = Points(shape, problems);
            entry.collider.push_back(std::move(collider));
        }
        entry.extraPoints = Points(node["extraPoints"], problems);
        data.assetData.push_back(std::move(entry));
    }

    for (const auto& [unused, node] : root["atlasData"].Children()) {
        AtlasData entry;
        entry.id = Text(node, "id");
        if (entry.id.empty()) {
            problems.Note("an atlas entry without an id, skipped");
            continue;
        }
        entry.atlas = Find<engine::SpriteAtlas>(Reference(node["atlas"], problems), ".png", source);
        // The entry is kept even with a null atlas; getAtlasByName treats such an entry as not
        // found.
        if (!entry.atlas) {
            problems.Note("atlas " + entry.id + " not found in its bundle");
        }
        data.atlasData.push_back(std::move(entry));
    }

    for (const auto& [unused, node] : root["tilesData"].Children()) {
        TilesData entry;
        entry.id = Text(node, "id");
        if (entry.id.empty()) {
            problems.Note("a tile entry without an id, skipped");
            continue;
        }
        entry.atlas_name = Text(node, "atlas_name");
        entry.name = Text(node, "name");
        // 31 and 8 are the last values of TileType and TilePosition. A value added to either enum
        // needs its bound raised here, or it would be read as 0.
        entry.tileType = Enum<TileType>(node, "tileType", 31, problems);
        entry.tilePosition = Enum<TilePosition>(node, "tilePosition", 8, problems);
        data.tilesData.push_back(std::move(entry));
    }

    for (const auto& [unused, node] : root["productionAnimationPrefabsData"].Children()) {
        // Kept even without an id, unlike the entries of the three lists above.
        data.productionAnimationPrefabsData.push_back(
            ProductionAnimationPrefabData{Text(node, "id"), Text(node, "state"), Text(node, "prefab_name")});
    }

    for (const auto& [unused, node] : root["audioData"].Children()) {
        // A slot that names nothing found stays null, as an empty slot would.
        auto clip = Find<engine::AudioClip>(Reference(node, problems), ".mp3", source);
        // A slot that is not a text stays null without a note. A refused path gets two notes, one
        // from Reference and this one.
        if (!clip && node.IsString()) {
            problems.Note("sound " + node.Value() + " not found in its bundle");
        }
        data.audioData.push_back(std::move(clip));
    }
    return data;
}
