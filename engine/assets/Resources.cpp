#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/SkeletonParts.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Larger files are not assets we ship; refusing them keeps a stray file from
// exhausting memory.
constexpr std::uintmax_t kMaxFileSize = 256u * 1024u * 1024u;

using FileList = std::vector<std::pair<std::string, AssetKind>>;

// What the disk holds under the root, read once per folder asked about: a
// shop binding its cards looks up hundreds of icons a frame, and a listing of
// the folder for each of them costs far more than the lookup itself.
struct Index {
    bool rootRead = false;
    // The root with links resolved; none when it cannot be resolved.
    std::optional<fs::path> root;
    // A folder's asset files (path relative to the root, kind), by stem, each
    // list in path order. A folder that cannot be listed has no entries.
    std::map<std::string, std::map<std::string, FileList, std::less<>>, std::less<>> folders;
    // A folder's asset files and those of its sub-folders, in path order;
    // none when the path is no folder (or a link).
    std::map<std::string, std::optional<FileList>, std::less<>> trees;
};

struct State {
    fs::path root = "resources";
    // Decoded objects by file path relative to the root.
    std::map<std::string, std::vector<std::shared_ptr<const Asset>>> cache;
    Index index;
};

State& S() {
    static State state;
    return state;
}

const std::optional<fs::path>& CanonicalRoot() {
    Index& index = S().index;
    if (!index.rootRead) {
        index.rootRead = true;
        std::error_code ec;
        fs::path root = fs::weakly_canonical(S().root, ec);
        index.root = ec ? std::nullopt : std::optional<fs::path>(std::move(root));
    }
    return index.root;
}

// True when the file, with links resolved, is a regular file inside the root.
bool IsInsideRoot(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        return false;
    }
    const auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return rootEnd == root.end() && fileIt != real.end();
}

std::optional<std::vector<std::uint8_t>> ReadInsideRoot(const fs::path& root, const fs::path& file) {
    if (!IsInsideRoot(root, file)) {
        return std::nullopt;
    }
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxFileSize) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

const std::map<std::string, FileList, std::less<>>& FolderFiles(const fs::path& root, std::string_view folder);

// Decodes (once) the asset file at root/relative.
const std::vector<std::shared_ptr<const Asset>>& Objects(const fs::path& root, const std::string& relative,
                                                         AssetKind kind) {
    auto& cache = S().cache;
    if (const auto it = cache.find(relative); it != cache.end()) {
        return it->second;
    }
    std::vector<std::shared_ptr<const Asset>> objects;
    const fs::path file = root / relative;
    if (const auto bytes = ReadInsideRoot(root, file)) {
        std::optional<AssetFile> side;
        for (const std::string& sideName : AssetDecoder::SideFileCandidates(kind, relative)) {
            if (auto sideBytes = ReadInsideRoot(root, file.parent_path() / sideName)) {
                side = AssetFile{sideName, std::move(*sideBytes)};
                break;
            }
        }
        if (AssetDecoder::RefineKind(kind, *bytes) == AssetKind::Data) {
            objects = AssetDecoder::Decode(AssetKind::Data, relative, *bytes, nullptr);
        } else if (kind == AssetKind::Skeleton) {
            std::vector<const SkeletonParts::Decoded*> pictures;
            for (const auto& [stem, files] : FolderFiles(root, AssetPath::Parent(relative))) {
                for (const auto& [path, fileKind] : files) {
                    if (fileKind == AssetKind::Picture) {
                        pictures.push_back(&Objects(root, path, fileKind));
                    }
                }
            }
            objects = AssetDecoder::DecodeSkeleton(relative, *bytes, SkeletonParts::Of(pictures));
        } else {
            objects = AssetDecoder::Decode(kind, relative, *bytes, side ? &*side : nullptr);
        }
    }
    return cache.emplace(relative, std::move(objects)).first->second;
}

// The asset files directly in `folder`, by stem, read from the disk the first
// time the folder is asked about.
const std::map<std::string, FileList, std::less<>>& FolderFiles(const fs::path& root, std::string_view folder) {
    auto& folders = S().index.folders;
    if (const auto it = folders.find(folder); it != folders.end()) {
        return it->second;
    }
    std::map<std::string, FileList, std::less<>> byStem;
    std::error_code ec;
    fs::directory_iterator it(root / folder, ec);
    if (!ec) {
        for (const fs::directory_entry& entry : it) {
            const std::string fileName = entry.path().filename().string();
            if (const auto kind = AssetDecoder::KindForFile(fileName)) {
                byStem[std::string(AssetPath::Stem(fileName))].emplace_back(AssetPath::Join(folder, fileName), *kind);
            }
        }
        for (auto& [stem, files] : byStem) {
            std::sort(files.begin(), files.end());
        }
    }
    return folders.emplace(std::string(folder), std::move(byStem)).first->second;
}

// The asset files directly in folder whose name without extension is stem, by file name.
const FileList& FilesNamed(const fs::path& root, std::string_view folder, std::string_view stem) {
    static const FileList none;
    const auto& byStem = FolderFiles(root, folder);
    const auto it = byStem.find(stem);
    return it != byStem.end() ? it->second : none;
}

// Every asset file in the folder at `path` and its sub-folders (links not
// followed), in path order; none when the path is no folder.
const std::optional<FileList>& FilesBelow(const fs::path& root, std::string_view path) {
    auto& trees = S().index.trees;
    if (const auto it = trees.find(path); it != trees.end()) {
        return it->second;
    }
    std::optional<FileList> files;
    const fs::path folder = root / path;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(folder, ec))) {
        files.emplace();
        fs::recursive_directory_iterator it(folder, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& file = it->path();
            if (const auto kind = AssetDecoder::KindForFile(file.filename().string())) {
                files->emplace_back(file.lexically_relative(root).generic_string(), *kind);
            }
        }
        std::sort(files->begin(), files->end());
    }
    return trees.emplace(std::string(path), std::move(files)).first->second;
}

void AppendOfType(const std::vector<std::shared_ptr<const Asset>>& objects, AssetType type,
                  std::vector<std::shared_ptr<const Asset>>& out) {
    for (const auto& object : objects) {
        if (object->Type() == type) {
            out.push_back(object);
        }
    }
}

}  // namespace

namespace {
std::uint64_t& ResourcesGenerationCounter() {
    static std::uint64_t generation = 1;
    return generation;
}
}  // namespace

std::uint64_t Resources::Generation() {
    return ResourcesGenerationCounter();
}

void Resources::SetRoot(fs::path root) {
    ++ResourcesGenerationCounter();
    S().root = std::move(root);
    S().cache.clear();
    S().index = Index{};
}

const fs::path& Resources::Root() {
    return S().root;
}

std::shared_ptr<const Asset> Resources::Load(std::string_view path, AssetType type) {
    if (!AssetPath::IsSafeRelative(path)) {
        Log::Warning("resource path refused: ", path);
        return nullptr;
    }
    const auto& root = CanonicalRoot();
    if (!root) {
        return nullptr;
    }
    for (const auto& [relative, kind] : FilesNamed(*root, AssetPath::Parent(path), AssetPath::FileName(path))) {
        for (const auto& object : Objects(*root, relative, kind)) {
            if (object->Type() == type) {
                return object;
            }
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<const Asset>> Resources::LoadAll(std::string_view path, AssetType type) {
    std::vector<std::shared_ptr<const Asset>> out;
    if (!path.empty() && !AssetPath::IsSafeRelative(path)) {
        Log::Warning("resource path refused: ", path);
        return out;
    }
    const auto& root = CanonicalRoot();
    if (!root) {
        return out;
    }
    if (!path.empty()) {
        for (const auto& [relative, kind] : FilesNamed(*root, AssetPath::Parent(path), AssetPath::FileName(path))) {
            AppendOfType(Objects(*root, relative, kind), type, out);
        }
    }
    const auto& files = FilesBelow(*root, path);
    if (!files) {
        return out;
    }
    for (const auto& [relative, kind] : *files) {
        AppendOfType(Objects(*root, relative, kind), type, out);
    }
    return out;
}

void Resources::UnloadUnusedAssets() {
    ++ResourcesGenerationCounter();
    S().cache.clear();
    // Later loads read the disk again, listings included.
    S().index = Index{};
}

void Resources::ResetStaticParams() {
    ++ResourcesGenerationCounter();
    S() = State{};
}

}  // namespace engine
