/*
 * Converts a bundle's table of contents from JSON and back. Parse checks the header fields first,
 * then files, then assets and scenes, because the later records are tested against the entry names
 * collected from files. A failed check sets error and returns nullopt, so no caller sees a
 * half-filled manifest. ToJson writes the same layout without validating it, and FindFile looks up
 * a listed file by its entry name.
 */
#include "engine/assets/BundleManifest.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

#include "engine/assets/AssetPath.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// An absent optional key succeeds and leaves out unchanged. A key that is present with another
// type fails even when it is optional.
bool ReadString(const Json& object, const char* key, std::string& out, bool required = true) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return !required;
    }
    if (!it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Accepts non-negative JSON integers only: 3 passes, while -3, 3.0 and "3" fail. out is written
// before the range test, so it means nothing when the result is false.
bool ReadUnsigned(const Json& object, const char* key, std::uint64_t max, std::uint64_t& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_unsigned()) {
        return false;
    }
    out = it->get<std::uint64_t>();
    return out <= max;
}

}  // namespace

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off. Malformed text then gives a discarded value, which
    // is not an object, so the next test covers both cases.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) {
        error = "manifest is not a JSON object";
        return std::nullopt;
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() || format->get<int>() != kFormat) {
        error = "unknown manifest format";
        return std::nullopt;
    }
    BundleManifest m;
    std::uint64_t version = 0;
    if (!ReadString(doc, "name", m.name) || m.name.empty()) {
        error = "manifest without a name";
        return std::nullopt;
    }
    if (!ReadUnsigned(doc, "version", std::numeric_limits<std::uint32_t>::max(), version)) {
        error = "manifest without a version";
        return std::nullopt;
    }
    m.version = static_cast<std::uint32_t>(version);

    // A missing key counts as an empty list, while a key of another type gives nullptr. kEmpty is
    // static so that the returned pointer outlives the lambda; the other pointers refer into doc.
    auto array = [&](const char* key) -> const Json* {
        const auto it = doc.find(key);
        if (it == doc.end()) {
            static const Json kEmpty = Json::array();
            return &kEmpty;
        }
        return it->is_array() ? &*it : nullptr;
    };
    const Json* files = array("files");
    const Json* assets = array("assets");
    const Json* scenes = array("scenes");
    if (!files || !assets || !scenes) {
        error = "files, assets and scenes must be arrays";
        return std::nullopt;
    }

    std::set<std::string, std::less<>> entries;
    for (const Json& item : *files) {
        File f;
        if (!item.is_object() || !ReadString(item, "entry", f.entry) || !AssetPath::IsSafeRelative(f.entry)) {
            error = "unsafe or missing file entry name";
            return std::nullopt;
        }
        std::uint64_t crc = 0;
        // The 32-bit limit makes the cast below lossless: 4294967296 is refused instead of turning
        // into 0.
        if (!ReadUnsigned(item, "crc", std::numeric_limits<std::uint32_t>::max(), crc) ||
            !ReadUnsigned(item, "size", std::numeric_limits<std::uint64_t>::max(), f.size)) {
            error = "file " + f.entry + " without crc or size";
            return std::nullopt;
        }
        f.crc = static_cast<std::uint32_t>(crc);
        // The manifest cannot hold its own checksum, so an entry with its name is refused here
        // along with real repeats.
        if (f.entry == kEntryName || !entries.insert(f.entry).second) {
            error = "file " + f.entry + " listed twice";
            return std::nullopt;
        }
        m.files.push_back(std::move(f));
    }

    // Shared by the asset and scene loops, so a path is unique across both lists.
    std::set<std::string, std::less<>> paths;
    for (const Json& item : *assets) {
        AssetRecord a;
        std::string type;
        if (!item.is_object() || !ReadString(item, "path", a.path) || !ReadString(item, "type", type) ||
            !ReadString(item, "entry", a.entry) || !ReadString(item, "meta", a.meta, false)) {
            error = "asset record without path, type or entry";
            return std::nullopt;
        }
        const auto kind = AssetDecoder::KindFromName(type);
        if (!kind) {
            error = "asset " + a.path + " of unknown type " + type;
            return std::nullopt;
        }
        a.kind = *kind;
        if (!AssetPath::IsSafeRelative(a.path) || !AssetPath::IsLower(a.path) || !paths.insert(a.path).second) {
            error = "asset path " + a.path + " is unsafe, not lower case or repeated";
            return std::nullopt;
        }
        // Only membership is tested, so several assets may name the same entry or share one side
        // file.
        if (!entries.contains(a.entry) || (!a.meta.empty() && !entries.contains(a.meta))) {
            error = "asset " + a.path + " names an entry the bundle does not list";
            return std::nullopt;
        }
        m.assets.push_back(std::move(a));
    }
    for (const Json& item : *scenes) {
        Scene s;
        // Scene paths may contain upper case, unlike asset paths, which suits AddScene: it records
        // the path as given and lower-cases only the entry.
        if (!item.is_object() || !ReadString(item, "path", s.path) || !ReadString(item, "entry", s.entry) ||
            !AssetPath::IsSafeRelative(s.path) || !paths.insert(s.path).second) {
            error = "scene record unsafe, incomplete or repeated";
            return std::nullopt;
        }
        if (!entries.contains(s.entry)) {
            error = "scene " + s.path + " names an entry the bundle does not list";
            return std::nullopt;
        }
        m.scenes.push_back(std::move(s));
    }
    // A manifest with neither assets nor scenes passes.
    if (!m.assets.empty() && !m.scenes.empty()) {
        error = "a bundle holds assets or scenes, not both";
        return std::nullopt;
    }
    return m;
}

std::string BundleManifest::ToJson() const {
    Json doc = Json::object();
    doc["format"] = kFormat;
    doc["name"] = name;
    doc["version"] = version;
    Json files_ = Json::array();
    for (const File& f : files) {
        files_.push_back({{"entry", f.entry}, {"crc", f.crc}, {"size", f.size}});
    }
    Json assets_ = Json::array();
    for (const AssetRecord& a : assets) {
        Json item = {{"path", a.path}, {"type", AssetDecoder::KindName(a.kind)}, {"entry", a.entry}};
        // Left out when empty; Parse reads a missing "meta" back as an empty string.
        if (!a.meta.empty()) {
            item["meta"] = a.meta;
        }
        assets_.push_back(std::move(item));
    }
    Json scenes_ = Json::array();
    for (const Scene& s : scenes) {
        scenes_.push_back({{"path", s.path}, {"entry", s.entry}});
    }
    doc["files"] = std::move(files_);
    doc["assets"] = std::move(assets_);
    doc["scenes"] = std::move(scenes_);
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // make dump throw.
    return doc.dump(1, ' ', false, Json::error_handler_t::replace);
}

// The pointer refers into files, so it is good only until that vector changes; adding an entry may
// move the elements.
const BundleManifest::File* BundleManifest::FindFile(std::string_view entry) const {
    for (const File& f : files) {
        if (f.entry == entry) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace engine
