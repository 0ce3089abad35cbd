/*
 * Keeps bundles on disk in one folder per name, with the version hash and CRC-32 spelled out in
 * each file name, so the directory listing is the only index. Lookups parse those names, Store
 * writes through a temporary file, and Load recomputes the CRC before handing the bytes to
 * AssetBundle. Public methods that touch the disk go through Impl, whose root and ready flag are
 * set in its constructor. CachedDownload joins the steps: it tries Find and Load first, then runs
 * the caller's download and holds Impl by weak pointer until the outcome arrives.
 */
#include "engine/assets/BundleCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/assets/Crc32.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameLength = 128;
constexpr std::string_view kSuffix = ".bundle";
// "<32 hex>_<8 hex>.bundle"
constexpr std::size_t kFileNameLength = 32 + 1 + 8 + kSuffix.size();

// Lower case only, matching what CrcText prints; a file whose name has upper-case digits is
// ignored as foreign.
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

std::string CrcText(std::uint32_t crc) {
    // Eight digits and the terminating zero. The padding matters: 0x1f must become "0000001f", or
    // the name would miss the fixed length ParseFileName demands.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", crc);
    return text;
}

struct VersionFile {
    Hash128 hash;
    std::uint32_t crc = 0;
};

std::optional<VersionFile> ParseFileName(std::string_view name) {
    // Fixed offsets: hash at 0 to 31, "_" at 32, CRC at 33 to 40, suffix from 41, 48 characters in
    // total. The length test must come first, because it makes name[32] and substr(41) valid. A
    // leftover ".bundle.tmp" file has 52 characters and is therefore never taken for a version.
    if (name.size() != kFileNameLength || name[32] != '_' || name.substr(41) != kSuffix) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 41; ++i) {
        if (i != 32 && !IsHex(name[i])) {
            return std::nullopt;
        }
    }
    auto hash = Hash128::Parse(name.substr(0, 32));
    if (!hash) {
        return std::nullopt;
    }
    std::uint32_t crc = 0;
    const std::string_view crcText = name.substr(33, 8);
    // The loop above has proved that these are eight hex digits, so the conversion can neither
    // fail nor overflow 32 bits, and its result needs no check.
    std::from_chars(crcText.data(), crcText.data() + crcText.size(), crc, 16);
    return VersionFile{*hash, crc};
}

// write may accept fewer bytes than asked, so the loop resumes at done until the whole span is
// out. An empty span succeeds without a call.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            // A signal interrupted the call before it wrote anything; done has not moved, so the
            // same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// survive a power loss. This is best effort: a failure is not reported to the caller.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

const char* CacheErrorName(CacheError error) {
    switch (error) {
        case CacheError::None: return "none";
        case CacheError::NotReady: return "not ready";
        case CacheError::BadName: return "bad name";
        case CacheError::NotCached: return "not cached";
        case CacheError::CrcMismatch: return "crc mismatch";
        case CacheError::WriteFailed: return "write failed";
        case CacheError::ReadFailed: return "read failed";
        case CacheError::BadArchive: return "bad archive";
        case CacheError::DownloadFailed: return "download failed";
    }
    // Reached only by a value outside the enumerators. Leaving out a default label lets the
    // compiler warn when a new CacheError has no text here.
    return "unknown";
}

class BundleCache::Impl {
public:
    explicit Impl(fs::path folder) : root(std::move(folder)) {
        std::error_code ec;
        fs::create_directories(root, ec);
        // create_directories also returns false when the folder already exists, so this test alone
        // decides whether the cache is usable.
        ready = fs::is_directory(root, ec);
        if (!ready) {
            Log::Error("bundle cache folder unusable: ", root.string());
        }
    }

    // The folder of a name: nullopt for a bad name or a link in its place.
    std::optional<fs::path> Folder(std::string_view name) const {
        if (!IsValidName(name)) {
            Log::Warning("bundle cache name refused: ", name);
            return std::nullopt;
        }
        // IsValidName has ruled out slashes and a leading dot, so the joined path stays exactly
        // one level below root.
        fs::path folder = root / std::string(name);
        std::error_code ec;
        // symlink_status looks at the entry itself, where status would follow a link and describe
        // its target. A name with nothing on disk passes: callers get the path and deal with the
        // absent folder themselves.
        const fs::file_status status = fs::symlink_status(folder, ec);
        if (fs::is_symlink(status) || (fs::exists(status) && !fs::is_directory(status))) {
            Log::Warning("bundle cache entry is not a plain folder: ", name);
            return std::nullopt;
        }
        return folder;
    }

    // Every version file of the folder (links and foreign files ignored).
    std::vector<std::pair<fs::path, VersionFile>> Files(const fs::path& folder) const {
        std::vector<std::pair<fs::path, VersionFile>> out;
        std::error_code ec;
        // A folder that does not exist sets ec at once, so the result is simply empty. An error
        // midway ends the loop and returns what was collected so far.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!fs::is_regular_file(it->symlink_status(ec))) {
                continue;
            }
            if (auto parsed = ParseFileName(it->path().filename().string())) {
                out.emplace_back(it->path(), *parsed);
            }
        }
        return out;
    }

    // A cache that is not ready, a refused name and an absent version all come back as nullopt; a
    // caller that must tell them apart tests the first two itself, as Load does.
    std::optional<std::pair<fs::path, VersionFile>> Find(std::string_view name, const Hash128& hash) const {
        if (!ready) {
            return std::nullopt;
        }
        const auto folder = Folder(name);
        if (!folder) {
            return std::nullopt;
        }
        for (auto& file : Files(*folder)) {
            if (file.second.hash == hash) {
                return file;
            }
        }
        return std::nullopt;
    }

    CacheError Store(std::string_view name, const Hash128& hash, std::uint32_t expectedCrc,
                     std::span<const std::uint8_t> bytes) {
        if (!ready) {
            return CacheError::NotReady;
        }
        const auto folder = Folder(name);
        if (!folder) {
            return CacheError::BadName;
        }
        // The check runs before the disk is touched, so refused bytes leave an existing copy
        // alone. The actual CRC goes into the file name even when expectedCrc is 0, which gives
        // Load something to verify against.
        const std::uint32_t actual = Crc32::Of(bytes);
        if (expectedCrc != 0 && actual != expectedCrc) {
            Log::Warning("bundle ", name, " refused: crc ", CrcText(actual), " expected ", CrcText(expectedCrc));
            return CacheError::CrcMismatch;
        }
        std::error_code ec;
        fs::create_directory(*folder, ec);
        // The result of create_directory is not used, since an existing folder is the normal case.
        // Asking again without following links decides whether this really is a folder.
        if (!fs::is_directory(fs::symlink_status(*folder, ec))) {
            return CacheError::WriteFailed;
        }
        const std::string fileName = hash.ToString() + "_" + CrcText(actual) + std::string(kSuffix);
        const fs::path target = *folder / fileName;
        const fs::path temporary = *folder / (fileName + ".tmp");
        // O_TRUNC reuses a temporary file left by an interrupted store, and O_NOFOLLOW makes the
        // open fail if a link sits at that name. The file lies in the target's own folder, so the
        // later rename stays within one file system.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            return CacheError::WriteFailed;
        }
        // The data must be synced before the rename; otherwise a crash could leave the final name
        // on incomplete content. close runs whether or not the write worked, and its result counts
        // because it can report a late write error.
        const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
            fs::remove(temporary, ec);
            return CacheError::WriteFailed;
        }
        SyncFolder(*folder);
        // One copy per version: a copy of this version under another CRC goes.
        for (const auto& [path, version] : Files(*folder)) {
            // Runs only after the new file has its final name, so a failed store never costs the
            // older copy. Files with other hashes stay.
            if (version.hash == hash && path != target) {
                fs::remove(path, ec);
            }
        }
        return CacheError::None;
    }

    LoadResult Load(std::string_view name, const Hash128& hash) const {
        if (!ready) {
            return {nullptr, CacheError::NotReady};
        }
        // Find would return nullopt for a refused name too; testing here first separates BadName
        // from NotCached.
        if (!Folder(name)) {
            return {nullptr, CacheError::BadName};
        }
        const auto found = Find(name, hash);
        if (!found) {
            return {nullptr, CacheError::NotCached};
        }
        const auto& [path, version] = *found;
        auto read = ReadFileBytes(path);
        if (!read) {
            // The file stays: a failed read, unlike the two failures below, does not show that the
            // content is bad.
            return {nullptr, CacheError::ReadFailed};
        }
        std::vector<std::uint8_t> bytes = std::move(*read);
        std::error_code ec;
        if (Crc32::Of(bytes) != version.crc) {
            Log::Warning("cached bundle ", name, " damaged on disk; removed");
            // With the damaged file gone, later lookups report the version as missing and
            // CachedDownload fetches it again. The method can be const because only the disk
            // changes, not Impl.
            fs::remove(path, ec);
            return {nullptr, CacheError::CrcMismatch};
        }
        auto loaded = AssetBundle::LoadFromMemory(std::move(bytes));
        if (!loaded) {
            fs::remove(path, ec);
            return {nullptr, CacheError::BadArchive};
        }
        return {std::move(loaded.bundle), CacheError::None};
    }

    // Deletes the version files whose hash satisfies the predicate; the name's folder itself
    // stays, even when it ends up empty.
    template <typename Predicate>
    bool Remove(std::string_view name, Predicate&& remove) {
        if (!ready) {
            return false;
        }
        const auto folder = Folder(name);
        if (!folder) {
            return false;
        }
        bool removed = false;
        std::error_code ec;
        for (const auto& [path, version] : Files(*folder)) {
            if (remove(version.hash)) {
                // fs::remove must stand on the left of ||. The other way round, the first success
                // would short-circuit and the remaining matches would stay on disk.
                removed = fs::remove(path, ec) || removed;
            }
        }
        return removed;
    }

    fs::path root;
    bool ready = false;
};

// The cache keeps the only lasting strong reference to Impl, so destroying the cache expires the
// weak pointers held by pending downloads.
BundleCache::BundleCache(fs::path root) : impl_(std::make_shared<Impl>(std::move(root))) {}

BundleCache::~BundleCache() = default;

bool BundleCache::IsReady() const {
    return impl_->ready;
}

const fs::path& BundleCache::Root() const {
    return impl_->root;
}

bool BundleCache::IsValidName(std::string_view name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden names.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> BundleCache::NameFromUrl(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = url.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (!IsValidName(last)) {
        return std::nullopt;
    }
    return std::string(last);
}

bool BundleCache::IsVersionCached(std::string_view urlOrName, const Hash128& hash) const {
    // A bare name is passed on unchecked because Find validates it through Folder.
    std::optional<std::string> name =
        urlOrName.find("://") != std::string_view::npos ? NameFromUrl(urlOrName) : std::string(urlOrName);
    return name && impl_->Find(*name, hash).has_value();
}

std::optional<std::uint32_t> BundleCache::CachedCrc(std::string_view name, const Hash128& hash) const {
    // The CRC is taken from the file name, so the answer costs no read of the bundle and says
    // nothing about the state of its content.
    const auto found = impl_->Find(name, hash);
    return found ? std::optional<std::uint32_t>(found->second.crc) : std::nullopt;
}

std::vector<Hash128> BundleCache::CachedVersions(std::string_view name) const {
    std::vector<Hash128> out;
    if (!impl_->ready) {
        return out;
    }
    if (const auto folder = impl_->Folder(name)) {
        for (const auto& [path, version] : impl_->Files(*folder)) {
            out.push_back(version.hash);
        }
    }
    // Directory listings come in no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

CacheError BundleCache::Store(std::string_view name, const Hash128& hash, std::uint32_t expectedCrc,
                              std::span<const std::uint8_t> bytes) {
    return impl_->Store(name, hash, expectedCrc, bytes);
}

BundleCache::LoadResult BundleCache::Load(std::string_view name, const Hash128& hash) const {
    return impl_->Load(name, hash);
}

bool BundleCache::ClearCachedVersion(std::string_view name, const Hash128& hash) {
    return impl_->Remove(name, [&](const Hash128& h) { return h == hash; });
}

bool BundleCache::ClearOtherCachedVersions(std::string_view name, const Hash128& keep) {
    // keep need not be cached; if it is not, every version of the name goes.
    return impl_->Remove(name, [&](const Hash128& h) { return h != keep; });
}

bool BundleCache::ClearAllCachedVersions(std::string_view name) {
    if (!impl_->ready) {
        return false;
    }
    const auto folder = impl_->Folder(name);
    std::error_code ec;
    if (!folder || !fs::exists(fs::symlink_status(*folder, ec))) {
        return false;
    }
    // Must be asked before the deletion. A folder holding only foreign or temporary files is
    // removed as well, but the result is then false.
    const bool hadCopies = !impl_->Files(*folder).empty();
    // remove_all never follows links; it removes them.
    fs::remove_all(*folder, ec);
    return hadCopies && !ec;
}

void BundleCache::CachedDownload(const Request& request, const DownloadFunction& download, ProgressFunction progress,
                                 std::function<void(DownloadResult)> done) {
    // Captures done by value, because the download callback may call finish long after this
    // function has returned. An empty done is allowed.
    auto finish = [done](CacheError error, std::shared_ptr<AssetBundle> bundle, bool fromCache, std::string detail) {
        if (done) {
            done(DownloadResult{std::move(bundle), error, fromCache, std::move(detail)});
        }
    };
    const std::optional<std::string> name = request.name.empty() ? NameFromUrl(request.url) : request.name;
    if (!name || !IsValidName(*name)) {
        finish(CacheError::BadName, nullptr, false, request.name.empty() ? request.url : request.name);
        return;
    }
    if (!impl_->ready) {
        finish(CacheError::NotReady, nullptr, false, {});
        return;
    }
    // Compares the CRC in the file name without reading the file. With request.crc 0 any copy of
    // the version will do; with a different non-zero CRC the download runs, and Store then
    // replaces the old copy.
    if (const auto cached = impl_->Find(*name, request.hash);
        cached && (request.crc == 0 || cached->second.crc == request.crc)) {
        // A failed Load is not reported to the caller: control falls through to the download,
        // which can replace the copy.
        if (auto loaded = impl_->Load(*name, request.hash)) {
            if (progress) {
                progress(1.0f);
            }
            finish(CacheError::None, std::move(loaded.bundle), true, {});
            return;
        }
    }
    if (!download) {
        finish(CacheError::DownloadFailed, nullptr, false, "no download function");
        return;
    }
    // A shared pointer here would keep Impl alive and let a late download write into a cache its
    // owner has already destroyed.
    std::weak_ptr<Impl> weak = impl_;
    // The callback owns copies of name, hash and crc, since request is a reference that may be
    // gone by the time it runs.
    download(request.url, std::move(progress),
             [weak, name = *name, hash = request.hash, crc = request.crc, finish](DownloadOutcome outcome) {
                 const auto impl = weak.lock();
                 if (!impl) {
                     finish(CacheError::NotReady, nullptr, false, "cache closed");
                     return;
                 }
                 if (!outcome.ok) {
                     finish(CacheError::DownloadFailed, nullptr, false, outcome.error);
                     return;
                 }
                 // Store only views the bytes, so it has to come before LoadFromMemory, which is
                 // given them by move.
                 const CacheError stored = impl->Store(name, hash, crc, outcome.bytes);
                 if (stored != CacheError::None) {
                     finish(stored, nullptr, false, CacheErrorName(stored));
                     return;
                 }
                 auto loaded = AssetBundle::LoadFromMemory(std::move(outcome.bytes));
                 if (!loaded) {
                     // Store checks the CRC but not the format, so bytes that are no bundle can
                     // reach the disk. Removing them keeps the next request from finding them.
                     impl->Remove(name, [&](const Hash128& h) { return h == hash; });
                     finish(CacheError::BadArchive, nullptr, false, loaded.detail);
                     return;
                 }
                 finish(CacheError::None, std::move(loaded.bundle), false, {});
             });
}

}  // namespace engine
