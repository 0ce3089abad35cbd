/*
 * Opens a zip archive as an asset bundle and hands out the assets inside it. Loading checks the
 * archive's directory first, then the manifest against that directory in both directions, and only
 * then unpacks the entries into memory; the first failed check refuses the whole bundle. Decoding
 * waits until an asset is asked for: lookups go from path to manifest index to Decode, which keeps
 * its results for later calls. Unload drops all of this state and leaves the bundle answering as
 * if it were empty. Loads and unloads also advance one counter shared by all bundles.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <fstream>
#include <set>
#include <system_error>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/SkeletonParts.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Crc32.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Handed out by reference so that loading and unloading can advance it. The increment is a plain
// one, without a lock or an atomic.
std::uint64_t& BundleGenerationCounter() {
    static std::uint64_t generation = 1;
    return generation;
}
}  // namespace


namespace {

// A bundle that unpacks to more than this is refused before anything is read,
// so a small hostile archive cannot claim the machine's memory.
constexpr std::uint64_t kMaxUnpackedSize = 1024ull * 1024ull * 1024ull;
// A tighter limit than the one for the whole bundle: the manifest is parsed as text, so 16 MiB is
// the most that is unpacked for it.
constexpr std::uint64_t kMaxManifestSize = 16ull * 1024ull * 1024ull;

// Discarding closes the archive without trying to write changes back, which fits one that is only
// read.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;

// The one way a load is refused: it logs the reason and returns it with a null bundle. The detail
// is moved only after it has been logged.
BundleLoadResult Failure(BundleError error, std::string detail) {
    Log::Warning("bundle refused (", BundleErrorName(error), "): ", detail);
    return BundleLoadResult{nullptr, error, std::move(detail)};
}

// Reads a whole entry; libzip checks the data against the entry's CRC when the
// end is reached, so a damaged entry fails here.
std::optional<std::vector<std::uint8_t>> ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size) {
    // Closed when this function returns, and so before the caller's archive, which it reads from.
    ZipFilePtr file(zip_fopen_index(archive, index, 0));
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (true) {
        std::uint8_t probe = 0;
        // Once the buffer is full, reading goes on with a single spare byte. For a size of 10, ten
        // bytes fill the buffer and the next read must return 0; that read is what reaches the end
        // of the entry, and a byte arriving there means the entry is too long. An empty entry
        // starts with the spare byte at once.
        std::uint8_t* dest = filled < bytes.size() ? bytes.data() + filled : &probe;
        const zip_uint64_t room = filled < bytes.size() ? bytes.size() - filled : 1;
        const zip_int64_t got = zip_fread(file.get(), dest, room);
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        if (filled >= bytes.size()) {
            return std::nullopt;  // longer than the directory says
        }
        filled += static_cast<std::size_t>(got);
    }
    // The data ended early: fewer bytes came than the directory states.
    if (filled != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

const char* BundleErrorName(BundleError error) {
    switch (error) {
        case BundleError::None: return "none";
        case BundleError::Unreadable: return "unreadable";
        case BundleError::NotAnArchive: return "not an archive";
        case BundleError::MissingManifest: return "missing manifest";
        case BundleError::BadManifest: return "bad manifest";
        case BundleError::UnsafeEntry: return "unsafe entry name";
        case BundleError::DuplicateEntry: return "duplicate entry";
        case BundleError::MissingEntry: return "missing entry";
        case BundleError::UnlistedEntry: return "unlisted entry";
        case BundleError::EntryMismatch: return "entry mismatch";
        case BundleError::CorruptEntry: return "corrupt entry";
        case BundleError::TooLarge: return "too large";
    }
    return "unknown";
}

BundleLoadResult AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size and the stream are obtained separately, so both are tested: a size may be readable
    // where the file cannot be opened.
    if (!in || ec) {
        return Failure(BundleError::Unreadable, file.string());
    }
    // Tested before the buffer is allocated. This is the packed size; the unpacked total is
    // checked later from the directory.
    if (size > kMaxUnpackedSize) {
        return Failure(BundleError::TooLarge, file.string());
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read, as when the file shrinks after its size was taken, is refused rather than
    // parsed with zeros at its end.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        return Failure(BundleError::Unreadable, file.string());
    }
    return LoadFromMemory(std::move(bytes));
}

BundleLoadResult AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes) {
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The 0 tells libzip not to free the buffer, which it reads in place. The bytes must therefore
    // outlive the archive; they do, as a parameter is destroyed after the function's locals.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerror);
    if (!source) {
        zip_error_fini(&zerror);
        return Failure(BundleError::NotAnArchive, "cannot open buffer");
    }
    // On success the archive takes over the source; on failure it still belongs to this function,
    // which has to free it.
    ZipPtr archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerror));
    if (!archive) {
        // Copied into a string first, because the text belongs to the error object that is
        // released below.
        std::string why = zip_error_strerror(&zerror);
        zip_source_free(source);
        zip_error_fini(&zerror);
        return Failure(BundleError::NotAnArchive, why);
    }
    zip_error_fini(&zerror);

    struct Entry {
        zip_uint64_t index;
        zip_uint64_t size;
        std::uint32_t crc;
    };
    std::map<std::string, Entry, std::less<>> entries;
    std::uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // The raw name is taken without any change of encoding, so the manifest has to spell it
        // with the same bytes.
        const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        zip_stat_t st;
        // Size and CRC must both be present, since both are compared with the manifest below.
        if (!rawName || zip_stat_index(archive.get(), index, 0, &st) != 0 ||
            (st.valid & (ZIP_STAT_SIZE | ZIP_STAT_CRC)) != (ZIP_STAT_SIZE | ZIP_STAT_CRC)) {
            return Failure(BundleError::NotAnArchive, "unreadable directory entry");
        }
        std::string name(rawName);
        // A folder such as "art/" is tested as "art" for a safe name and then passed over. It
        // never enters the map, so it needs no line in the manifest.
        const bool isFolder = !name.empty() && name.back() == '/';
        if (isFolder) {
            name.pop_back();
        }
        if (!AssetPath::IsSafeRelative(name)) {
            return Failure(BundleError::UnsafeEntry, name);
        }
        if (isFolder) {
            continue;
        }
        total += st.size;
        // The entry's own size is tested as well as the sum, because the sum could wrap: a total
        // of 1 plus a size of 2^64 - 1 gives 0, which would pass alone.
        if (st.size > kMaxUnpackedSize || total > kMaxUnpackedSize) {
            return Failure(BundleError::TooLarge, name);
        }
        if (!entries.emplace(name, Entry{index, st.size, st.crc}).second) {
            return Failure(BundleError::DuplicateEntry, name);
        }
    }

    const auto manifestEntry = entries.find(BundleManifest::kEntryName);
    if (manifestEntry == entries.end()) {
        return Failure(BundleError::MissingManifest, BundleManifest::kEntryName);
    }
    if (manifestEntry->second.size > kMaxManifestSize) {
        return Failure(BundleError::TooLarge, BundleManifest::kEntryName);
    }
    const auto manifestBytes = ReadEntry(archive.get(), manifestEntry->second.index, manifestEntry->second.size);
    if (!manifestBytes) {
        return Failure(BundleError::CorruptEntry, BundleManifest::kEntryName);
    }
    std::string error;
    auto manifest = BundleManifest::Parse(
        std::string_view(reinterpret_cast<const char*>(manifestBytes->data()), manifestBytes->size()), error);
    if (!manifest) {
        return Failure(BundleError::BadManifest, error);
    }

    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    ++BundleGenerationCounter();
    // Compares only what the directory states, so a mismatch is found before any listed content is
    // unpacked.
    for (const BundleManifest::File& listed : manifest->files) {
        const auto it = entries.find(listed.entry);
        if (it == entries.end()) {
            return Failure(BundleError::MissingEntry, listed.entry);
        }
        if (it->second.size != listed.size || it->second.crc != listed.crc) {
            return Failure(BundleError::EntryMismatch, listed.entry);
        }
    }
    // The reverse check: together with the loop above, the archive holds exactly the listed files
    // and the manifest itself.
    for (const auto& [name, entry] : entries) {
        if (name != BundleManifest::kEntryName && !manifest->FindFile(name)) {
            return Failure(BundleError::UnlistedEntry, name);
        }
    }
    for (const BundleManifest::File& listed : manifest->files) {
        const Entry& entry = entries.find(listed.entry)->second;
        auto content = ReadEntry(archive.get(), entry.index, entry.size);
        // The CRC is taken over the bytes really unpacked; the earlier comparison covered only the
        // directory's claim.
        if (!content || Crc32::Of(*content) != listed.crc) {
            return Failure(BundleError::CorruptEntry, listed.entry);
        }
        bundle->entries_.emplace(listed.entry, std::move(*content));
    }
    // Filled before the manifest is moved away below. The positions stay right afterwards, as
    // moving the list keeps its order.
    for (std::size_t i = 0; i < manifest->assets.size(); ++i) {
        bundle->assetIndex_.emplace(manifest->assets[i].path, i);
    }
    bundle->manifest_ = std::move(*manifest);
    return BundleLoadResult{std::move(bundle), BundleError::None, {}};
}

// Decodes an asset at most once until Unload and returns the kept list. The index must lie within
// the manifest's assets, and the entries named by its record must be loaded, as the lookups are
// not tested.
const std::vector<std::shared_ptr<const Asset>>& AssetBundle::Decode(std::size_t assetIndex) {
    if (const auto it = decoded_.find(assetIndex); it != decoded_.end()) {
        return it->second;
    }
    const BundleManifest::AssetRecord& record = manifest_.assets[assetIndex];
    std::optional<AssetFile> side;
    if (!record.meta.empty()) {
        side = AssetFile{std::string(AssetPath::FileName(record.meta)), entries_.find(record.meta)->second};
    }
    const std::vector<std::uint8_t>& content = entries_.find(record.entry)->second;
    // The content can overrule the listed kind: what RefineKind finds to be data is decoded as
    // data, without its side file.
    if (record.kind == AssetKind::Data || AssetDecoder::RefineKind(record.kind, content) == AssetKind::Data) {
        auto objects = AssetDecoder::Decode(AssetKind::Data, record.path, content, nullptr);
        return decoded_.emplace(assetIndex, std::move(objects)).first->second;
    }
    if (record.kind == AssetKind::Skeleton) {
        const std::string folder(AssetPath::Parent(record.path));
        const std::string entry = record.entry;
        std::vector<const SkeletonParts::Decoded*> pictures;
        for (std::size_t i = 0; i < manifest_.assets.size(); ++i) {
            const BundleManifest::AssetRecord& other = manifest_.assets[i];
            if (other.kind == AssetKind::Picture && AssetPath::Parent(other.path) == folder) {
                // Decodes the pictures in the skeleton's own folder first, through this same
                // method. The recursion ends there, as a picture's record does not enter this
                // branch. The pointers are kept while further results are added, so decoded_ must
                // not move its elements when it grows.
                pictures.push_back(&Decode(i));
            }
        }
        auto objects =
            AssetDecoder::DecodeSkeleton(record.path, entries_.find(entry)->second, SkeletonParts::Of(pictures));
        return decoded_.emplace(assetIndex, std::move(objects)).first->second;
    }
    auto objects = AssetDecoder::Decode(record.kind, record.path, entries_.find(record.entry)->second,
                                        side ? &*side : nullptr);
    return decoded_.emplace(assetIndex, std::move(objects)).first->second;
}

// Both branches search in lower case, so a key in assetIndex_ holding a capital letter would never
// be found.
AssetBundle::AssetIndex::const_iterator AssetBundle::FindIndex(std::string_view path) const {
    // Callers mostly hand a path lowered already: it is looked up as it is.
    return AssetPath::IsLower(path) ? assetIndex_.find(path) : assetIndex_.find(AssetPath::ToLower(path));
}

// The pointer leads into the kept results and is good only until Unload.
const std::vector<std::shared_ptr<const Asset>>* AssetBundle::Objects(std::string_view path) {
    if (unloaded_) {
        return nullptr;
    }
    const auto it = FindIndex(path);
    return it == assetIndex_.end() ? nullptr : &Decode(it->second);
}

// Returns the first match in decoding order. Null can mean an unloaded bundle, an unknown path or
// an asset without an object of this type.
std::shared_ptr<const Asset> AssetBundle::LoadAsset(std::string_view path, AssetType type) {
    if (const auto* objects = Objects(path)) {
        for (const auto& object : *objects) {
            if (object->Type() == type) {
                return object;
            }
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<const Asset>> AssetBundle::LoadAssetWithSubAssets(std::string_view path, AssetType type) {
    std::vector<std::shared_ptr<const Asset>> out;
    if (const auto* objects = Objects(path)) {
        for (const auto& object : *objects) {
            if (object->Type() == type) {
                out.push_back(object);
            }
        }
    }
    return out;
}

std::vector<std::shared_ptr<const Asset>> AssetBundle::LoadAllAssets(AssetType type) {
    std::vector<std::shared_ptr<const Asset>> out;
    if (unloaded_) {
        return out;
    }
    // Decodes every asset in the manifest, whatever type is asked for, since an object's type is
    // known only once it is decoded. The first call can therefore be costly.
    for (std::size_t i = 0; i < manifest_.assets.size(); ++i) {
        for (const auto& object : Decode(i)) {
            if (object->Type() == type) {
                out.push_back(object);
            }
        }
    }
    return out;
}

// Answers from the index alone, without decoding anything.
bool AssetBundle::Contains(std::string_view path) const {
    return !unloaded_ && FindIndex(path) != assetIndex_.end();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& record : manifest_.assets) {
        out.push_back(record.path);
    }
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (const auto& scene : manifest_.scenes) {
        out.push_back(scene.path);
    }
    return out;
}

std::optional<std::string> AssetBundle::LoadSceneData(std::string_view scenePath) const {
    for (const auto& scene : manifest_.scenes) {
        // Compared exactly, unlike asset paths, which are lowered before the lookup.
        if (scene.path == scenePath) {
            const auto& bytes = entries_.find(scene.entry)->second;
            return std::string(bytes.begin(), bytes.end());
        }
    }
    return std::nullopt;
}

std::uint64_t AssetBundle::Generation() {
    return BundleGenerationCounter();
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Advanced on every call, even a repeated one on a bundle already unloaded.
    ++BundleGenerationCounter();
    // Must come before the clearing below, which drops the only list of decoded objects. Without
    // the flag, objects still held by callers stay alive and unmarked.
    if (unloadAllLoadedObjects) {
        for (const auto& [index, objects] : decoded_) {
            for (const auto& object : objects) {
                object->MarkDestroyed();
            }
        }
    }
    decoded_.clear();
    entries_.clear();
    assetIndex_.clear();
    manifest_.files.clear();
    manifest_.assets.clear();
    manifest_.scenes.clear();
    // Makes later lookups by path stop early, before they reach the emptied tables.
    unloaded_ = true;
}

}  // namespace engine
