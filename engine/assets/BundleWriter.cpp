/*
 * Collects entries with their manifest records and turns them into a zip archive through libzip.
 * AddAsset and AddScene check and lower-case the paths, and AddEntry stores the bytes together
 * with their CRC and size. WriteToMemory serialises the manifest and all entries, and WriteToFile
 * puts that result on disk by way of a temporary file. PackFolder fills a writer from a folder
 * tree and returns it, leaving the actual writing to the caller.
 */
#include "engine/assets/BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/assets/Crc32.h"
#include "engine/core/FileBytes.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// 2000-01-01 00:00:00 UTC: any fixed time keeps the archive reproducible.
constexpr time_t kEntryTime = 946684800;
constexpr std::string_view kSceneExtension = ".scene";

}  // namespace

BundleWriter::BundleWriter(std::string name, std::uint32_t version) {
    manifest_.name = std::move(name);
    manifest_.version = version;
}

// Keeps manifest_.files and entries_ in step, one record for each entry. The CRC and size must be
// taken before the bytes are moved away. Names are not checked here; that is the callers' part.
bool BundleWriter::AddEntry(const std::string& entry, std::vector<std::uint8_t> bytes) {
    manifest_.files.push_back(BundleManifest::File{entry, Crc32::Of(bytes), bytes.size()});
    entries_.emplace_back(entry, std::move(bytes));
    return true;
}

bool BundleWriter::AddAsset(std::string_view path, AssetKind kind, std::vector<std::uint8_t> bytes,
                            std::optional<AssetFile> side) {
    const std::string lower = AssetPath::ToLower(path);
    // The comparison uses the lower-cased name, so "UI/Icon.png" is refused once "ui/icon.png" has
    // been added.
    if (!AssetPath::IsSafeRelative(lower) || lower == BundleManifest::kEntryName || manifest_.FindFile(lower)) {
        return false;
    }
    std::string meta;
    if (side) {
        // Only the file name of the side file counts: whatever folder it carries is dropped, and
        // it lands beside its asset.
        const std::string sideName = AssetPath::ToLower(AssetPath::FileName(side->name));
        meta = AssetPath::Join(AssetPath::Parent(lower), sideName);
        // The last check before anything is added, so a refused asset leaves the writer unchanged.
        if (!AssetPath::IsSafeRelative(meta) || !AssetDecoder::IsSideFile(meta)) {
            return false;
        }
    }
    AddEntry(lower, std::move(bytes));
    // Two pictures of one stem (icon.png, icon.jpg) share their side file.
    if (side && !manifest_.FindFile(meta)) {
        AddEntry(meta, std::move(side->bytes));
    }
    manifest_.assets.push_back(BundleManifest::AssetRecord{lower, kind, lower, meta});
    return true;
}

bool BundleWriter::AddScene(std::string_view path, std::vector<std::uint8_t> bytes) {
    const std::string entry = AssetPath::ToLower(path);
    if (!AssetPath::IsSafeRelative(entry) || entry == BundleManifest::kEntryName || manifest_.FindFile(entry)) {
        return false;
    }
    AddEntry(entry, std::move(bytes));
    // The path keeps its spelling while the entry is lower case: "Scenes/Main.scene" is stored
    // under "scenes/main.scene".
    manifest_.scenes.push_back(BundleManifest::Scene{std::string(path), entry});
    return true;
}

BundleWriteResult BundleWriter::WriteToMemory() const {
    BundleWriteResult result;
    // BundleManifest::Parse refuses such a mix, so an archive written with it could not be read
    // back.
    if (!manifest_.assets.empty() && !manifest_.scenes.empty()) {
        result.error = "a bundle holds assets or scenes, not both";
        return result;
    }
    const std::string manifestText = manifest_.ToJson();

    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!buffer) {
        result.error = zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return result;
    }
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror);
    if (!archive) {
        result.error = zip_error_strerror(&zerror);
        // libzip takes over the source only when the open succeeds, so on failure it must be freed
        // here.
        zip_source_free(buffer);
        zip_error_fini(&zerror);
        return result;
    }
    zip_error_fini(&zerror);
    // This adds a reference of our own next to the archive's. From here on, every way out must
    // call zip_source_free(buffer) once, besides closing or discarding the archive.
    zip_source_keep(buffer);  // the archive's bytes stay readable after zip_close

    auto add = [&](const std::string& name, const void* data, std::size_t size) {
        // The final 0 tells libzip neither to copy nor to free the data. manifestText and entries_
        // must therefore stay alive and unchanged until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, data, size, 0);
        if (!source) {
            return false;
        }
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only after a successful zip_file_add.
            zip_source_free(source);
            return false;
        }
        return zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0) == 0;
    };
    bool added = add(BundleManifest::kEntryName, manifestText.data(), manifestText.size());
    for (const auto& [name, bytes] : entries_) {
        // Stops adding after the first failure, so zip_strerror below still describes that one.
        added = added && add(name, bytes.data(), bytes.size());
    }
    if (!added) {
        result.error = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(buffer);
        return result;
    }
    // The entries are read and compressed only now, so this is where such errors show up. A failed
    // close leaves the archive open; its message must be copied before zip_discard frees it.
    if (zip_close(archive) != 0) {
        result.error = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(buffer);
        return result;
    }

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_open(buffer) != 0) {
        result.error = "cannot read the written archive";
        zip_source_free(buffer);
        return result;
    }
    // st.size means something only when the valid mask has the size bit set.
    bool readOk = zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
    if (readOk) {
        result.bytes.resize(static_cast<std::size_t>(st.size));
        readOk = zip_source_read(buffer, result.bytes.data(), st.size) == static_cast<zip_int64_t>(st.size);
    }
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (!readOk) {
        result.error = "cannot read the written archive";
        result.bytes.clear();
        return result;
    }
    // Covers the whole archive, unlike the CRCs of single entries in the manifest. It is the kind
    // of value BundleCache::Store compares with its expected CRC.
    result.crc = Crc32::Of(result.bytes);
    result.ok = true;
    return result;
}

BundleWriteResult BundleWriter::WriteToFile(const fs::path& file) const {
    BundleWriteResult result = WriteToMemory();
    if (!result.ok) {
        return result;
    }
    // Lies next to the target so that the rename stays within one file system and a reader finds
    // either the old file or the complete new one.
    const fs::path temporary = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
        out.flush();
        // A failed open, write or flush each leaves the stream in a failed state, so one test
        // covers all three.
        if (!out) {
            result.ok = false;
            result.error = "cannot write " + temporary.string();
        }
    }
    std::error_code ec;
    if (result.ok) {
        fs::rename(temporary, file, ec);
        if (ec) {
            result.ok = false;
            result.error = "cannot write " + file.string() + ": " + ec.message();
        }
    }
    if (!result.ok) {
        fs::remove(temporary, ec);
    }
    // The caller keeps ok, error and crc; the bytes would only hold memory once they are on disk.
    result.bytes.clear();
    return result;
}

BundlePackResult BundleWriter::PackFolder(const fs::path& folder, std::string name, std::uint32_t version,
                                                  std::string_view prefix) {
    BundlePackResult result;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        result.error = "not a folder: " + folder.string();
        return result;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // is_regular_file follows links, so a link to a file passes the first test and needs the
        // second to be turned away. Links are listed in skipped, not packed.
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) {
            files.push_back(it->path());
        } else if (it->is_symlink(ec)) {
            result.skipped.push_back(it->path().lexically_relative(folder).generic_string());
        }
    }
    // A partial listing must fail, or the bundle would silently lack files.
    if (ec) {
        result.error = "cannot list " + folder.string() + ": " + ec.message();
        return result;
    }
    // The order of a directory walk depends on the file system; sorting gives the archive the same
    // entry order on each run.
    std::sort(files.begin(), files.end());

    while (!prefix.empty() && prefix.back() == '/') {
        prefix.remove_suffix(1);  // "assets/x/" and "assets/x" mean the same folder
    }
    BundleWriter writer(std::move(name), version);
    for (const fs::path& file : files) {
        const std::string relative = file.lexically_relative(folder).generic_string();
        const std::string fileName = file.filename().string();
        const std::string path = AssetPath::Join(prefix, relative);
        // A side file that no asset claims is left out and does not appear in skipped.
        if (AssetDecoder::IsSideFile(fileName)) {
            continue;  // packed with its asset
        }
        auto bytes = ReadFileBytes(file);
        if (!bytes) {
            result.error = "cannot read " + file.string();
            return result;
        }
        if (AssetPath::Extension(fileName) == kSceneExtension) {
            if (!writer.AddScene(path, std::move(*bytes))) {
                result.error = "refused scene path " + path;
                return result;
            }
            continue;
        }
        auto kind = AssetDecoder::KindForFile(fileName);
        if (!kind) {
            result.skipped.push_back(relative);
            continue;
        }
        // The manifest states what the content is where an extension is shared.
        kind = AssetDecoder::RefineKind(*kind, *bytes);
        std::optional<AssetFile> side;
        // The first candidate that exists wins, so the order SideFileCandidates returns is the
        // order of preference. It is asked with the refined kind, not the one guessed from the
        // extension.
        for (const std::string& sideName : AssetDecoder::SideFileCandidates(*kind, fileName)) {
            const fs::path sideFile = file.parent_path() / sideName;
            // A link is passed over here as well, and the next candidate is tried.
            if (fs::is_regular_file(fs::symlink_status(sideFile, ec))) {
                auto sideBytes = ReadFileBytes(sideFile);
                if (!sideBytes) {
                    result.error = "cannot read " + sideFile.string();
                    return result;
                }
                side = AssetFile{sideName, std::move(*sideBytes)};
                break;
            }
        }
        // On a case-sensitive file system "Icon.png" and "icon.png" can sit side by side; they
        // share one lower-case path, so the second ends the packing with this error.
        if (!writer.AddAsset(path, *kind, std::move(*bytes), std::move(side))) {
            result.error = "refused or repeated asset path " + AssetPath::ToLower(path);
            return result;
        }
    }
    // WriteToMemory makes the same test, but failing here means the caller gets the error before
    // it holds a writer.
    if (!writer.Manifest().assets.empty() && !writer.Manifest().scenes.empty()) {
        result.error = "a bundle holds assets or scenes, not both";
        return result;
    }
    // Set only on this path, so a result that carries an error has no writer.
    result.writer = std::move(writer);
    return result;
}

}  // namespace engine
