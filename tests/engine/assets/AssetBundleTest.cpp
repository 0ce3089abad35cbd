/*
 * Exercises asset bundles from packing to loading: sample files go through BundleWriter into one
 * archive, AssetBundle opens it from memory or disk, and the tests query, unload and damage the
 * result. Tests of bad input build raw archives by hand, since they need manifests and entry names
 * that the writer does not produce. Asset paths are stored in lower case, with the prefix in front
 * and the extension kept. The last two tests use no fixture; they cover path folding and the parts
 * of a skeleton, the latter from a bundle and from the built-in resources.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace {

using engine::AssetBundle;
using engine::BundleError;
using engine::BundleWriter;

constexpr const char* kPrefix = "assets/assetsbundleparts/start/";

// Everything a bundle hands out, as one comparable text.
std::string Fingerprint(AssetBundle& bundle) {
    std::string out = bundle.Name() + "|" + std::to_string(bundle.Version());
    // Each name is asked for as every type in turn. A load of the wrong type gives null or an
    // empty list and adds nothing, so one loop serves all kinds of asset.
    for (const auto& name : bundle.GetAllAssetNames()) {
        out += "|" + name;
        for (const auto& sprite : bundle.LoadAssetWithSubAssets<engine::Sprite>(name)) {
            out += ":" + sprite->name + "@" + std::to_string(sprite->rect.x) + "," + std::to_string(sprite->rect.width);
        }
        if (const auto texture = bundle.LoadAsset<engine::Texture>(name)) {
            // Built from a range because encoded pictures contain zero bytes, which would end a C
            // string early.
            out += ":" + std::string(texture->encoded.begin(), texture->encoded.end());
        }
        if (const auto text = bundle.LoadAsset<engine::TextAsset>(name)) {
            out += ":" + text->text;
        }
        if (const auto templ = bundle.LoadAsset<engine::ObjectTemplate>(name)) {
            out += ":" + templ->json;
        }
        if (const auto clip = bundle.LoadAsset<engine::AnimationClip>(name)) {
            out += ":" + clip->json;
        }
    }
    return out;
}

// Gives each test its own folder with a sample of several asset kinds. The mixed-case names are
// deliberate input for the lower-casing of paths.
class AssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetStaticParams();
        // This sink drops every message. It is static state, so TearDown resets it for the tests
        // that follow.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        dir.Write("src/Images/Icons/Coin.png", assettest::PngHeader(32, 32));
        dir.Write("src/Images/Icons/atlases/pack.png", assettest::PngHeader(64, 32));
        // Cuts the 64 by 32 picture into two halves of 32 by 32. The description belongs to
        // pack.png and gets no asset name of its own.
        dir.Write("src/Images/Icons/atlases/pack.atlas.json",
                  R"({"sprites":[{"name":"wheat","rect":[0,0,32,32]},{"name":"corn","rect":[32,0,32,32]}]})");
        dir.Write("src/TextAssets/character_positions.txt", "positions");
        dir.Write("src/Prefabs/NewsWindowPrefab.prefab", R"({"name":"news"})");
        dir.Write("src/Animations/cow/idle.anim", R"({"length":0.5})");
        dir.Write("src/notes.md", "not an asset");
    }
    void TearDown() override { engine::Log::ResetStaticParams(); }

    // Packs the sample folder afresh on each call. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value; a failed pack therefore yields a default result,
    // which callers meet next.
    engine::BundleWriteResult Pack() {
        auto packed = BundleWriter::PackFolder(dir.Path() / "src", "assetsbundlestart", 7, kPrefix);
        EXPECT_TRUE(packed.writer) << packed.error;
        EXPECT_EQ(packed.skipped, std::vector<std::string>{"notes.md"});
        return packed.writer ? packed.writer->WriteToMemory() : engine::BundleWriteResult{};
    }

    assettest::TempDir dir;
};

TEST_F(AssetBundleTest, PackedFolderLoadsAndAnswersEveryQuery) {
    const auto written = Pack();
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.crc, engine::Crc32::Of(written.bytes));
    const auto loaded = AssetBundle::LoadFromMemory(written.bytes);
    ASSERT_TRUE(loaded) << loaded.detail;
    AssetBundle& bundle = *loaded.bundle;

    EXPECT_EQ(bundle.Name(), "assetsbundlestart");
    EXPECT_EQ(bundle.Version(), 7u);
    EXPECT_FALSE(bundle.isStreamedSceneAssetBundle());
    EXPECT_TRUE(bundle.GetAllScenePaths().empty());
    const std::string p = kPrefix;
    // The order is checked too. A plain sort of the full paths would put atlases/pack.png before
    // coin.png, but here the folder's own file comes before those of its subfolder.
    EXPECT_EQ(bundle.GetAllAssetNames(),
              (std::vector<std::string>{p + "animations/cow/idle.anim", p + "images/icons/coin.png",
                                        p + "images/icons/atlases/pack.png", p + "prefabs/newswindowprefab.prefab",
                                        p + "textassets/character_positions.txt"}));

    const auto coin = bundle.LoadAsset<engine::Sprite>(p + "images/icons/coin.png");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name, "coin");
    // Compares pointers: the sprite and a direct load of the picture must share one texture
    // object.
    EXPECT_EQ(coin->texture, bundle.LoadAsset<engine::Texture>(p + "images/icons/coin.png"));
    EXPECT_EQ(bundle.LoadAsset<engine::Sprite>(p + "Images/Icons/Coin.png"), coin);  // request is lower-cased

    const auto cut = bundle.LoadAssetWithSubAssets<engine::Sprite>(p + "images/icons/atlases/pack.png");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1]->name, "corn");
    // The corn cut starts at x 32 in a picture 64 wide and 32 high, so it begins at 32/64 = 0.5,
    // spans another 0.5 and takes the full height, 32/32 = 1.
    EXPECT_EQ(cut[1]->UvRect(), (engine::Sprite::Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(bundle.LoadAsset<engine::SpriteAtlas>(p + "images/icons/atlases/pack.png")->Find("wheat"), cut[0]);

    // Three sprites are coin, wheat and corn: a picture with cuts counts by its cuts, not once
    // more as a whole. The two textures are coin.png and pack.png.
    EXPECT_EQ(bundle.LoadAllAssets<engine::Sprite>().size(), 3u);
    EXPECT_EQ(bundle.LoadAllAssets<engine::Texture>().size(), 2u);
    EXPECT_EQ(bundle.LoadAsset<engine::TextAsset>(p + "textassets/character_positions.txt")->text, "positions");
    EXPECT_TRUE(bundle.LoadAsset<engine::ObjectTemplate>(p + "prefabs/newswindowprefab.prefab"));
    EXPECT_FLOAT_EQ(bundle.LoadAsset<engine::AnimationClip>(p + "animations/cow/idle.anim")->length, 0.5f);

    EXPECT_FALSE(bundle.LoadAsset<engine::TextAsset>(p + "images/icons/coin.png"));  // wrong type
    EXPECT_FALSE(bundle.LoadAsset<engine::Sprite>(p + "images/icons/coin"));         // extension is part of the name
    EXPECT_FALSE(bundle.LoadAsset<engine::Sprite>("images/icons/coin.png"));          // prefix too
    EXPECT_TRUE(bundle.LoadAssetWithSubAssets<engine::Sprite>(p + "missing.png").empty());
}

TEST_F(AssetBundleTest, WrittenFileLoadsAndTheSameContentGivesTheSameCrc) {
    const auto first = Pack();
    const auto second = Pack();
    // Two separate packs agree only if the bytes depend on the content and not on the run.
    EXPECT_EQ(first.crc, second.crc);

    auto packed = BundleWriter::PackFolder(dir.Path() / "src", "assetsbundlestart", 7, kPrefix);
    ASSERT_TRUE(packed.writer);
    // Lies beside src, not in it, so the written bundle is not among the files to pack.
    const auto file = dir.Path() / "start.bundle";
    const auto written = packed.writer->WriteToFile(file);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.crc, first.crc);
    EXPECT_TRUE(AssetBundle::LoadFromFile(file));
    EXPECT_EQ(AssetBundle::LoadFromFile(dir.Path() / "absent.bundle").error, BundleError::Unreadable);
}

TEST_F(AssetBundleTest, SceneBundleListsItsScenesAndHoldsNoAssets) {
    BundleWriter writer("assetsbundleadventure", 1);
    ASSERT_TRUE(writer.AddScene("Assets/Scenes/Adventure1.scene", assettest::Bytes(R"({"objects":[]})")));
    // A second add under the same path is turned down, and the first content is what LoadSceneData
    // returns below.
    EXPECT_FALSE(writer.AddScene("Assets/Scenes/Adventure1.scene", {}));
    const auto loaded = AssetBundle::LoadFromMemory(writer.WriteToMemory().bytes);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded.bundle->isStreamedSceneAssetBundle());
    // Scene paths keep their capitals, unlike asset paths.
    EXPECT_EQ(loaded.bundle->GetAllScenePaths(), std::vector<std::string>{"Assets/Scenes/Adventure1.scene"});
    EXPECT_EQ(loaded.bundle->LoadSceneData("Assets/Scenes/Adventure1.scene"), R"({"objects":[]})");
    EXPECT_TRUE(loaded.bundle->GetAllAssetNames().empty());
    EXPECT_TRUE(loaded.bundle->LoadAllAssets<engine::Sprite>().empty());

    // Assets and scenes never share a bundle.
    ASSERT_TRUE(writer.AddAsset("a.txt", engine::AssetKind::Text, assettest::Bytes("x")));
    // The mix is refused when the bundle is written; adding the asset still succeeded.
    EXPECT_FALSE(writer.WriteToMemory().ok);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheObjectsAlreadyTaken) {
    const auto bytes = Pack().bytes;
    const std::string path = std::string(kPrefix) + "images/icons/coin.png";
    // Each pass loads its own bundle, because one that has been unloaded answers no more queries.
    for (const bool unloadObjects : {false, true}) {
        auto bundle = AssetBundle::LoadFromMemory(bytes).bundle;
        ASSERT_TRUE(bundle);
        const auto coin = bundle->LoadAsset<engine::Sprite>(path);
        bundle->Unload(unloadObjects);
        EXPECT_TRUE(bundle->IsUnloaded());
        EXPECT_FALSE(bundle->LoadAsset<engine::Sprite>(path));
        EXPECT_TRUE(bundle->GetAllAssetNames().empty());
        EXPECT_TRUE(bundle->LoadAllAssets<engine::Sprite>().empty());
        ASSERT_TRUE(coin);  // the holder's reference never dangles
        // After Unload(true) the pointer is still not null, but the object counts as destroyed.
        // Holders must therefore ask Alive; a null test would not tell them.
        EXPECT_EQ(engine::Asset::Alive(coin), !unloadObjects);
        EXPECT_EQ(coin->texture->IsDestroyed(), unloadObjects);
    }
}

TEST_F(AssetBundleTest, CorruptedOrTruncatedArchivesAreRejected) {
    const auto bytes = Pack().bytes;
    // A ZIP archive keeps its directory and end record at the tail, so losing just the last byte
    // must already be enough for a refusal.
    for (const std::size_t keep : {std::size_t{0}, std::size_t{10}, bytes.size() / 2, bytes.size() - 1}) {
        const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<long>(keep));
        EXPECT_FALSE(AssetBundle::LoadFromMemory(truncated)) << "kept " << keep;
    }
    EXPECT_EQ(AssetBundle::LoadFromMemory(assettest::Bytes("not a zip at all, just text")).error,
              BundleError::NotAnArchive);

    // Damage each byte in turn. Content, names and checksums are all covered,
    // so a damaged archive either is refused or (when the byte was metadata the
    // reader ignores, such as an entry's time) loads exactly the original content.
    const std::string original = Fingerprint(*AssetBundle::LoadFromMemory(bytes).bundle);
    std::size_t refused = 0;
    // Loads the whole archive once per byte, so the time grows with the square of its size; keep
    // the fixture's files small.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto damaged = bytes;
        // XOR with a non-zero value changes every byte, whatever it held: 0x00 becomes 0x5a and
        // 0x5a becomes 0x00.
        damaged[at] ^= 0x5a;
        const auto loaded = AssetBundle::LoadFromMemory(damaged);
        if (!loaded) {
            ++refused;
        } else {
            EXPECT_EQ(Fingerprint(*loaded.bundle), original) << "byte " << at;
        }
    }
    // Keeps the loop from passing while damage goes mostly unnoticed. For an archive of 1000
    // bytes, at least 751 of the damaged copies must be refused.
    EXPECT_GT(refused, bytes.size() * 3 / 4);
}

TEST_F(AssetBundleTest, ManifestThatDisagreesWithTheArchiveIsRejected) {
    const std::string content = "hello";
    const std::string crc = std::to_string(engine::Crc32::Of(assettest::Bytes(content)));
    // Pastes both arguments unchanged between the array brackets, so a row can supply any entry
    // text it likes.
    auto manifest = [&](const std::string& files, const std::string& assets) {
        return R"({"format":1,"name":"b","version":1,"files":[)" + files + R"(],"assets":[)" + assets + "]}";
    };
    // Checksum and size both match the five bytes of "hello", so a row that uses this entry fails
    // for its own reason and not for this one.
    const std::string fileA = R"({"entry":"a.txt","crc":)" + crc + R"(,"size":5})";
    const std::string assetA = R"({"path":"a.txt","type":"text","entry":"a.txt"})";

    // The first row is sound and the others each depart from it in one respect, so the expected
    // error shows which check has fired.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        BundleError error;
    } rows[] = {
        {"good", {{"manifest.json", manifest(fileA, assetA)}, {"a.txt", content}}, BundleError::None},
        {"no manifest", {{"a.txt", content}}, BundleError::MissingManifest},
        {"manifest not json", {{"manifest.json", "{"}, {"a.txt", content}}, BundleError::BadManifest},
        {"missing entry", {{"manifest.json", manifest(fileA, assetA)}}, BundleError::MissingEntry},
        {"asset names unlisted entry",
         {{"manifest.json", manifest(fileA, R"({"path":"b.txt","type":"text","entry":"b.txt"})")}, {"a.txt", content}},
         BundleError::BadManifest},
        {"unlisted extra entry",
         {{"manifest.json", manifest(fileA, assetA)}, {"a.txt", content}, {"run.sh", "rm"}},
         BundleError::UnlistedEntry},
        {"wrong crc",
         {{"manifest.json", manifest(R"({"entry":"a.txt","crc":1,"size":5})", assetA)}, {"a.txt", content}},
         BundleError::EntryMismatch},
        {"upper-case path",
         {{"manifest.json", manifest(fileA, R"({"path":"A.txt","type":"text","entry":"a.txt"})")}, {"a.txt", content}},
         BundleError::BadManifest},
        {"unknown type",
         {{"manifest.json", manifest(fileA, R"({"path":"a.txt","type":"script","entry":"a.txt"})")}, {"a.txt", content}},
         BundleError::BadManifest},
    };
    for (const auto& row : rows) {
        const auto loaded = AssetBundle::LoadFromMemory(assettest::RawZip(row.entries));
        EXPECT_EQ(loaded.error, row.error) << row.what << ": " << loaded.detail;
        EXPECT_EQ(static_cast<bool>(loaded), row.error == BundleError::None) << row.what;
    }

    // Two entries of one name (our writer cannot make that; rename one in place).
    auto twice = assettest::RawZip({{"manifest.json", manifest(fileA, assetA)}, {"a.txt", content}, {"b.txt", content}});
    const std::string from = "b.txt";
    // Renames every plain copy of the name, both in the entry's own header and in the archive's
    // directory. The new name has the same length, so stored offsets still fit, and ZIP checksums
    // cover an entry's content, not its name. Each search resumes at the renamed spot, which no
    // longer matches, so the loop ends.
    for (auto it = twice.begin(); (it = std::search(it, twice.end(), from.begin(), from.end())) != twice.end();) {
        *it = 'a';
    }
    EXPECT_FALSE(AssetBundle::LoadFromMemory(twice));
}

TEST_F(AssetBundleTest, EntryNamesThatWouldLeaveTheArchiveRootAreRefused) {
    const std::string goodManifest = R"({"format":1,"name":"b","version":1})";
    // Covers parent steps, absolute paths, backslashes and a drive letter. The names a/./b and
    // a//b would stay inside the root, yet they are refused as well.
    for (const char* name : {"../x", "/etc/x", "a/../../x", "a/./b", "a//b", "a\\..\\x", "C:/x", "../"}) {
        const auto loaded = AssetBundle::LoadFromMemory(assettest::RawZip({{"manifest.json", goodManifest}, {name, "x"}}));
        // The manifest does not list these entries either, so this also fixes the precedence: the
        // name is reported before the missing listing.
        EXPECT_EQ(loaded.error, BundleError::UnsafeEntry) << name;
    }
    // A manifest naming such an entry is refused on its own as well.
    const std::string hostile =
        R"({"format":1,"name":"b","version":1,"files":[{"entry":"../x","crc":0,"size":0}]})";
    // The entry is absent from the archive too, but the error must be BadManifest and not
    // MissingEntry: the name is judged while the manifest is read.
    EXPECT_EQ(AssetBundle::LoadFromMemory(assettest::RawZip({{"manifest.json", hostile}})).error,
              BundleError::BadManifest);

    BundleWriter writer("b", 1);
    EXPECT_FALSE(writer.AddAsset("../x.txt", engine::AssetKind::Text, assettest::Bytes("x")));
    EXPECT_FALSE(writer.AddAsset("/abs.txt", engine::AssetKind::Text, assettest::Bytes("x")));
    // This name is reserved for the bundle's own manifest, so an asset cannot take it.
    EXPECT_FALSE(writer.AddAsset("manifest.json", engine::AssetKind::Text, assettest::Bytes("x")));
    // Refused adds must leave no trace in the manifest.
    EXPECT_TRUE(writer.Manifest().assets.empty());
}

}  // namespace

// Paths are compared in ASCII lower case: capitals fold, every other byte
// (digits, marks, the bytes of a UTF-8 letter) stays as it is.
TEST(AssetPathCase, OnlyAsciiCapitalsFold) {
    struct Case {
        std::string text;
        std::string lower;
    };
    // The third row holds the neighbours of both letter ranges: @ and [ stand just outside A to Z,
    // the backquote and { just outside a to z. An off-by-one range would change one of them. In
    // the fourth row the capital É (C3 89) stays, since folding single bytes by a locale such as
    // Latin-1 would break the UTF-8 pair.
    const std::vector<Case> cases = {
        {"Images/Icons/Coin.PNG", "images/icons/coin.png"},
        {"images/icons/coin.png", "images/icons/coin.png"},
        {"AZ@[`az{_09", "az@[`az{_09"},
        {"caf\xC3\x89/\xC3\xA9t\xC3\xA9", "caf\xC3\x89/\xC3\xA9t\xC3\xA9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::AssetPath::ToLower(c.text), c.lower) << c.text;
        // A text is lower case exactly when folding leaves it unchanged, so the empty text and the
        // one with É both count as lower.
        EXPECT_EQ(engine::AssetPath::IsLower(c.text), c.text == c.lower) << c.text;
    }
}

namespace {

// A skeleton's attachments show the pictures of its own folder, whole ones
// and cut ones alike; pictures of other folders are not its parts.
TEST(SkeletonParts, AreThePicturesBesideTheSkeletonInABundleAndInTheResources) {
    engine::Log::ResetStaticParams();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    assettest::TempDir dir;
    const std::string figure = "SpineImages/characters/character_hero/";
    // Writes the same tree twice: src gets packed into a bundle, resources is read directly, and
    // both must give the same parts.
    for (const std::string root : {"src/", "resources/"}) {
        dir.Write(root + figure + "character_hero_SkeletonData.asset", assettest::Bytes(R"({"bones":[]})"));
        dir.Write(root + figure + "character_hero.png", assettest::PngHeader(64, 32));
        dir.Write(root + figure + "character_hero.atlas.json",
                  assettest::Bytes(R"({"sprites":[{"name":"head","rect":[0,0,32,32]},{"name":"body","rect":[32,0,32,32]}]})"));
        dir.Write(root + figure + "hat.png", assettest::PngHeader(8, 8));
        dir.Write(root + "SpineImages/characters/character_other/cape.png", assettest::PngHeader(8, 8));
    }
    // Sorts the names so that the comparison does not depend on the order in which parts were
    // collected.
    const auto names = [](const std::shared_ptr<const engine::SkeletonData>& data) {
        std::vector<std::string> out;
        for (const auto& part : data->parts) {
            out.push_back(part->name);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // The cut picture contributes head and body but not itself, hat.png counts whole, and cape
    // from the other folder stays out.
    const std::vector<std::string> expected{"body", "hat", "head"};

    auto packed = BundleWriter::PackFolder(dir.Path() / "src", "event_hero", 1, kPrefix);
    ASSERT_TRUE(packed.writer) << packed.error;
    const auto written = packed.writer->WriteToMemory();
    const auto loaded = AssetBundle::LoadFromMemory(written.bytes);
    ASSERT_TRUE(loaded) << loaded.detail;
    const std::string path = std::string(kPrefix) + "spineimages/characters/character_hero/character_hero_skeletondata.asset";
    const auto inBundle = loaded.bundle->LoadAsset<engine::SkeletonData>(path);
    ASSERT_TRUE(inBundle);
    EXPECT_EQ(names(inBundle), expected);
    EXPECT_EQ(inBundle->FindPart("head"),
              loaded.bundle->LoadAsset<engine::SpriteAtlas>(std::string(kPrefix) +
                                                            "spineimages/characters/character_hero/character_hero.png")
                  ->Find("head"))
        << "the bundle's own sprite, not a copy";

    // Clears static state left by earlier tests; the root must then be set before the first Load.
    engine::Resources::ResetStaticParams();
    engine::Resources::SetRoot(dir.Path() / "resources");
    // Here the path has no prefix and no extension and keeps its capitals, while the bundle
    // request above needed the full stored name.
    const auto builtIn =
        engine::Resources::Load<engine::SkeletonData>(figure + "character_hero_SkeletonData");
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(names(builtIn), expected);
    // Drops the root, which points into this test's temporary folder, so that later tests do not
    // inherit it.
    engine::Resources::ResetStaticParams();
    engine::Log::ResetStaticParams();
}

}  // namespace
