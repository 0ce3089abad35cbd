/*
 * Turns the bytes of an asset file, plus an optional JSON side file, into asset records.
 * KindForFile picks a kind from the extension through one static table, RefineKind may change it
 * after a look at the content, and Decode dispatches on the result. The functions share no mutable
 * state, so callers carry the kind and the side file from step to step. JSON is parsed without
 * exceptions and numbers are range-checked before they are cast to int. Bad input ends in Fail,
 * which logs a reason and returns an empty list, so a half-built asset is never handed out.
 */
#include "engine/assets/AssetDecoder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// These suffixes are matched against names that are already lower case, and SideFileCandidates
// appends them as they stand.
constexpr std::string_view kSpriteSide = ".sprite.json";
constexpr std::string_view kAtlasSide = ".atlas.json";
constexpr std::string_view kAudioSide = ".audio.json";

// One table serves both directions of the name lookup and the extension lookup. Slots a row leaves
// out are null pointers, so a loop over extensions must test each one before comparing. The text
// row fills all nine slots; a tenth extension there needs a larger array.
struct KindRow {
    AssetKind kind;
    const char* name;
    std::array<const char*, 9> extensions;
};

constexpr std::array<KindRow, 7> kKinds{{
    {AssetKind::Picture, "picture", {".png", ".jpg", ".jpeg"}},
    {AssetKind::Text, "text", {".txt", ".json", ".bytes", ".xml", ".csv", ".html", ".htm", ".yaml", ".fnt"}},
    {AssetKind::Skeleton, "skeleton", {".asset"}},
    {AssetKind::Animation, "animation", {".anim"}},
    {AssetKind::Template, "template", {".prefab"}},
    {AssetKind::Audio, "audio", {".mp3", ".ogg", ".wav"}},
    // Shares ".asset" with skeletons; RefineKind tells them apart.
    {AssetKind::Data, "data", {}},
}};

// The size test comes first because the subtraction would wrap around for a text shorter than the
// suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Copies byte for byte, with no encoding check; a zero byte stays inside the string.
std::string AsString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// With exceptions off, malformed input gives a discarded value, for which is_object() is false.
// Callers therefore test the type before they look up a key.
Json ParseJson(const std::vector<std::uint8_t>& bytes) {
    return Json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

// Reads a finite number, or the fallback when absent; false when present but not a finite number.
bool ReadNumber(const Json& object, const char* key, double& out) {
    // An absent key leaves out untouched, so the caller's initial value acts as the default. A key
    // that is present with null or a string is an error, not a default.
    const auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        return false;
    }
    out = it->get<double>();
    return true;
}

// Same contract as ReadNumber for a list of exactly count numbers; count may be at most 4, the
// size of out. On failure out may be partly overwritten: [1, 2, "x", 4] stores 1 and 2 before it
// returns false, so callers must drop the array then.
bool ReadFloats(const Json& object, const char* key, std::size_t count, std::array<float, 4>& out) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_array() || it->size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Json& v = (*it)[i];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            return false;
        }
        out[i] = static_cast<float>(v.get<double>());
    }
    return true;
}

// "outline": closed paths, each a list of [x, y] points in pixels from the
// sprite rect's bottom-left corner. A path of fewer than three points or any
// point that is not two finite numbers spoils the whole description: a
// half-read shape would take taps where none belong.
bool ReadOutline(const Json& object, std::vector<std::vector<Sprite::Point>>& out) {
    // Paths are appended to out as they pass, so a failure can leave earlier ones there;
    // ReadSprite collects into a local and discards it in that case.
    const auto it = object.find("outline");
    if (it == object.end()) {
        return true;
    }
    if (!it->is_array()) {
        return false;
    }
    for (const Json& path : *it) {
        if (!path.is_array() || path.size() < 3) {
            return false;
        }
        std::vector<Sprite::Point> points;
        for (const Json& p : path) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
                return false;
            }
            points.push_back({static_cast<float>(p[0].get<double>()), static_cast<float>(p[1].get<double>())});
        }
        out.push_back(std::move(points));
    }
    return true;
}

// Width and height from a PNG's IHDR chunk, which always comes first.
bool PngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height field, so every fixed offset read below is in range.
    if (bytes.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return false;
    }
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
        return false;
    }
    // The fields are big-endian: bytes 00 00 01 00 give 256. Widening to uint32_t before the shift
    // keeps a high first byte from overflowing a signed int.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    // The upper limit keeps both casts to int in range. The outputs are written only after every
    // check, so a refused header leaves the caller's values alone.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Returns the empty list that means failure to callers of Decode, so each error path can log and
// leave in one statement.
std::vector<std::shared_ptr<const Asset>> Fail(std::string_view fileName, std::string_view why) {
    Log::Warning("asset ", fileName, " not loaded: ", why);
    return {};
}

// One sprite description (the side file itself, or one element of an atlas).
bool ReadSprite(const Json& desc, const std::shared_ptr<const Texture>& texture, Sprite& sprite) {
    // Defaults for an empty description: the whole texture as rect, a centred pivot, no border and
    // 100 pixels per unit. The pivot uses just the first two of its four slots.
    std::array<float, 4> rect{0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    std::array<float, 4> pivot{0.5f, 0.5f, 0.0f, 0.0f};
    std::array<float, 4> border{};
    double ppu = 100.0;
    if (!ReadFloats(desc, "rect", 4, rect) || !ReadFloats(desc, "pivot", 2, pivot) ||
        !ReadFloats(desc, "border", 4, border) || !ReadNumber(desc, "pixels_per_unit", ppu) || ppu <= 0.0) {
        return false;
    }
    std::vector<std::vector<Sprite::Point>> outline;
    if (!ReadOutline(desc, outline)) {
        return false;
    }
    // Border order is left, bottom, right, top, so 0 and 2 share the width and 1 and 3 the height.
    // On a rect 16 wide, left 10 and right 10 add up to 20 and are refused.
    if (border[0] < 0.0f || border[1] < 0.0f || border[2] < 0.0f || border[3] < 0.0f ||
        border[0] + border[2] > rect[2] || border[1] + border[3] > rect[3]) {
        return false;
    }
    if (rect[0] < 0.0f || rect[1] < 0.0f || rect[2] < 0.0f || rect[3] < 0.0f) {
        return false;
    }
    // The bounds can be checked only when the texture size is known; with a zero size any
    // non-negative rect passes. On a 64 pixel wide texture, x 40 with width 32 ends at 72 and is
    // refused.
    if (texture->width > 0 && texture->height > 0 &&
        (rect[0] + rect[2] > static_cast<float>(texture->width) ||
         rect[1] + rect[3] > static_cast<float>(texture->height))) {
        return false;
    }
    // Nothing is written to the sprite until all checks have passed. UpdateUv runs last, once
    // texture and rect are in place.
    sprite.texture = texture;
    sprite.rect = Sprite::Rect{rect[0], rect[1], rect[2], rect[3]};
    sprite.pivot = Sprite::Point{pivot[0], pivot[1]};
    sprite.pixelsPerUnit = static_cast<float>(ppu);
    sprite.border = border;
    sprite.outline = std::move(outline);
    sprite.UpdateUv();
    return true;
}

std::vector<std::shared_ptr<const Asset>> DecodePicture(std::string_view fileName, const std::string& name,
                                                        const std::vector<std::uint8_t>& bytes,
                                                        const AssetFile* side) {
    auto texture = std::make_shared<Texture>(name, 0, 0);
    texture->encoded = bytes;
    // The result is ignored on purpose: for a JPEG or a damaged header the size stays 0 by 0 until
    // the side file states one.
    PngSize(bytes, texture->width, texture->height);

    // Without a side file the description is an empty object, so the same reading code below runs
    // and every default holds.
    Json desc = Json::object();
    if (side) {
        desc = ParseJson(side->bytes);
        if (!desc.is_object()) {
            return Fail(fileName, "side file is not a JSON object");
        }
    }
    // A size in the side file overrides the one from the header. The limit of a million applies to
    // both sources and keeps the casts in range; a fraction is cut off, so 64.5 becomes 64.
    double w = texture->width;
    double h = texture->height;
    if (!ReadNumber(desc, "width", w) || !ReadNumber(desc, "height", h) || w < 0 || h < 0 || w > 1e6 || h > 1e6) {
        return Fail(fileName, "bad width or height");
    }
    texture->width = static_cast<int>(w);
    texture->height = static_cast<int>(h);

    std::vector<std::shared_ptr<const Asset>> out;
    out.push_back(texture);
    // The side file's name, not its content, decides between an atlas and a single sprite.
    if (side && EndsWith(side->name, kAtlasSide)) {
        const auto list = desc.find("sprites");
        if (list == desc.end() || !list->is_array()) {
            return Fail(fileName, "atlas without a sprites array");
        }
        auto atlas = std::make_shared<SpriteAtlas>(name);
        atlas->texture = texture;
        // Sprites are gathered apart from the atlas so that they can follow it in the result:
        // texture, atlas, then sprites in file order. One bad sprite fails the whole picture.
        std::vector<std::shared_ptr<const Asset>> sprites;
        for (const Json& item : *list) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
                item["name"].get<std::string>().empty()) {
                return Fail(fileName, "atlas sprite without a name");
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->name = item["name"].get<std::string>();
            if (!ReadSprite(item, texture, *sprite)) {
                return Fail(fileName, "bad rect or pivot of sprite " + sprite->name);
            }
            atlas->sprites.push_back(sprite);
            sprites.push_back(sprite);
        }
        out.push_back(atlas);
        out.insert(out.end(), sprites.begin(), sprites.end());
        return out;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    if (!ReadSprite(desc, texture, *sprite)) {
        return Fail(fileName, "bad rect or pivot");
    }
    out.push_back(sprite);
    return out;
}

std::vector<std::shared_ptr<const Asset>> DecodeAudio(std::string_view fileName, const std::string& name,
                                                      const std::vector<std::uint8_t>& bytes, const AssetFile* side) {
    // The sound data itself is not inspected. Without a side file, length, frequency and channels
    // keep their zero defaults, so zero means not stated.
    auto clip = std::make_shared<AudioClip>(name);
    clip->encoded = bytes;
    if (side) {
        const Json desc = ParseJson(side->bytes);
        double length = 0.0;
        double frequency = 0.0;
        double channels = 0.0;
        // The upper limits on frequency and channels keep the casts to int below in range.
        if (!desc.is_object() || !ReadNumber(desc, "length", length) || !ReadNumber(desc, "frequency", frequency) ||
            !ReadNumber(desc, "channels", channels) || length < 0.0 || frequency < 0.0 || frequency > 1e7 ||
            channels < 0.0 || channels > 64.0) {
            return Fail(fileName, "bad audio side file");
        }
        clip->length = static_cast<float>(length);
        clip->frequency = static_cast<int>(frequency);
        clip->channels = static_cast<int>(channels);
    }
    return {clip};
}

}  // namespace

std::optional<AssetKind> AssetDecoder::KindForFile(std::string_view fileName) {
    // Side files must be ruled out first: "coin.sprite.json" has the extension ".json" and would
    // otherwise count as text.
    if (IsSideFile(fileName)) {
        return std::nullopt;
    }
    const std::string ext = AssetPath::Extension(fileName);
    if (ext.empty()) {
        return std::nullopt;
    }
    for (const KindRow& row : kKinds) {
        for (const char* e : row.extensions) {
            // The data row has no extensions, so this loop never answers Data; an ".asset" file
            // comes out as Skeleton.
            if (e && ext == e) {
                return row.kind;
            }
        }
    }
    return std::nullopt;
}

bool AssetDecoder::IsSideFile(std::string_view fileName) {
    const std::string lower = AssetPath::ToLower(AssetPath::FileName(fileName));
    return EndsWith(lower, kSpriteSide) || EndsWith(lower, kAtlasSide) || EndsWith(lower, kAudioSide);
}

// Returns bare names without the folder: "icons/coin.png" gives "coin.atlas.json", then
// "coin.sprite.json". The stem keeps its capitals.
std::vector<std::string> AssetDecoder::SideFileCandidates(AssetKind kind, std::string_view fileName) {
    const std::string stem(AssetPath::Stem(AssetPath::FileName(fileName)));
    switch (kind) {
        case AssetKind::Picture: return {stem + std::string(kAtlasSide), stem + std::string(kSpriteSide)};
        case AssetKind::Audio: return {stem + std::string(kAudioSide)};
        default: return {};
    }
}

// Malformed JSON stays Skeleton and is refused later by DecodeSkeleton. An empty "data_type"
// already counts as Data here, and Decode then rejects it.
AssetKind AssetDecoder::RefineKind(AssetKind kind, const std::vector<std::uint8_t>& bytes) {
    if (kind != AssetKind::Skeleton) {
        return kind;
    }
    const Json doc = ParseJson(bytes);
    if (doc.is_object()) {
        const auto type = doc.find("data_type");
        if (type != doc.end() && type->is_string()) {
            return AssetKind::Data;
        }
    }
    return kind;
}

const char* AssetDecoder::KindName(AssetKind kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) {
            return row.name;
        }
    }
    return "unknown";
}

// The match is exact and case-sensitive: "audio" is found, "Audio" is not.
std::optional<AssetKind> AssetDecoder::KindFromName(std::string_view name) {
    for (const KindRow& row : kKinds) {
        if (name == row.name) {
            return row.kind;
        }
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<const Asset>> AssetDecoder::Decode(AssetKind kind, std::string_view fileName,
                                                               const std::vector<std::uint8_t>& bytes,
                                                               const AssetFile* side) {
    const std::string name(AssetPath::Stem(AssetPath::FileName(fileName)));
    switch (kind) {
        case AssetKind::Picture: return DecodePicture(fileName, name, bytes, side);
        case AssetKind::Audio: return DecodeAudio(fileName, name, bytes, side);
        case AssetKind::Text: {
            auto text = std::make_shared<TextAsset>(name);
            // The content is held twice, as a string and as raw bytes, and is accepted whatever it
            // contains.
            text->text = AsString(bytes);
            text->bytes = bytes;
            return {text};
        }
        case AssetKind::Skeleton: return DecodeSkeleton(fileName, bytes, {});
        case AssetKind::Data: {
            const Json doc = ParseJson(bytes);
            if (!doc.is_object() || !doc.contains("data_type") || !doc["data_type"].is_string() ||
                doc["data_type"].get<std::string>().empty()) {
                return Fail(fileName, "data asset is not a JSON object with a data_type");
            }
            auto data = std::make_shared<DataAsset>(name);
            data->dataType = doc["data_type"].get<std::string>();
            data->json = AsString(bytes);
            return {data};
        }
        case AssetKind::Animation: {
            const Json doc = ParseJson(bytes);
            double length = 0.0;
            if (!doc.is_object() || !ReadNumber(doc, "length", length) || length < 0.0) {
                return Fail(fileName, "animation clip is not a JSON object with a length");
            }
            auto clip = std::make_shared<AnimationClip>(name);
            clip->length = static_cast<float>(length);
            // A "loop" that is not a boolean is skipped and the clip keeps its default, whereas a
            // bad length fails the clip.
            if (const auto loop = doc.find("loop"); loop != doc.end() && loop->is_boolean()) {
                clip->isLooping = loop->get<bool>();
            }
            clip->SetJson(AsString(bytes));
            return {clip};
        }
        case AssetKind::Template: {
            // The parse serves only as a check; the template keeps the original text.
            if (!ParseJson(bytes).is_object()) {
                return Fail(fileName, "object template is not a JSON object");
            }
            auto templ = std::make_shared<ObjectTemplate>(name);
            templ->json = AsString(bytes);
            return {templ};
        }
    }
    // Reached only for a value outside the enumerators handled above.
    return {};
}

std::vector<std::shared_ptr<const Asset>> AssetDecoder::DecodeSkeleton(
    std::string_view fileName, const std::vector<std::uint8_t>& bytes,
    std::vector<std::shared_ptr<const Sprite>> parts) {
    // Checks the syntax without building a tree. Any JSON value passes, an array or a number too,
    // because the structure is not examined here.
    if (!Json::accept(bytes.begin(), bytes.end())) {
        return Fail(fileName, "skeleton data is not JSON");
    }
    auto skeleton = std::make_shared<SkeletonData>(std::string(AssetPath::Stem(AssetPath::FileName(fileName))));
    skeleton->json = AsString(bytes);
    skeleton->parts = std::move(parts);
    return {skeleton};
}

}  // namespace engine
