/*
 * Checks asset lookup by path against a small resource folder written afresh for each test. It
 * covers typed loads, folder listings and their order, the memory kept between lookups, and paths
 * that must find nothing. The folder index and loaded assets are static state in Resources, so the
 * fixture resets them on both sides of a test and sets the root once the files are in place. A
 * test that changes the folder must call UnloadUnusedAssets or SetRoot before it can expect to see
 * the change.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace {

using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // The resource root is a subfolder of the temporary directory, which leaves room beside it
        // for files that lie outside the root.
        root = dir.Path() / "resources";
        // Content is a generic parameter because the files hold both plain text and the result of
        // PngHeader.
        auto write = [&](const std::string& relative, auto content) { dir.Write("resources/" + relative, content); };
        write("Images/Icons/coin.png", assettest::PngHeader(32, 32));
        write("Images/Icons/gem.png", assettest::PngHeader(16, 16));
        // The side file cuts the sprite to 8 by 8 within a 16 by 16 picture, so a test can tell
        // whether the sprite's rect came from here or from the picture's size.
        write("Images/Icons/gem.sprite.json", R"({"rect":[0,0,8,8],"pivot":[0,0]})");
        write("Images/Icons/Rare/star.png", assettest::PngHeader(8, 8));
        write("Images/Atlas/IconsPack1.png", assettest::PngHeader(64, 64));
        // The sprites are listed as wheat, then corn, which is not alphabetical, so a listing that
        // sorted them by name would show.
        write("Images/Atlas/IconsPack1.atlas.json",
              R"({"sprites":[{"name":"wheat","rect":[0,0,32,32]},{"name":"corn","rect":[32,0,32,32]}]})");
        write("TextAssets/unlock_info_params.txt", R"({"a":1})");
        write("SpineImages/characters/farmer/farmer_SkeletonData.asset", R"({"bones":[]})");
        write("Animations/cow/idle.anim", R"({"length":1.5})");
        write("Prefabs/NewsWindowPrefab.prefab", R"({"name":"NewsWindow","children":[]})");
        write("Audio/harvest.mp3", "ID3");
        write("Audio/harvest.audio.json", R"({"length":2.25,"frequency":44100,"channels":2})");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }

    assettest::TempDir dir;
    std::filesystem::path root;
};

TEST_F(ResourcesTest, LoadsEachAssetTypeByPathWithoutExtension) {
    const auto text = Resources::Load<engine::TextAsset>("TextAssets/unlock_info_params");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, R"({"a":1})");
    EXPECT_EQ(text->name, "unlock_info_params");

    const auto gem = Resources::Load<engine::Sprite>("Images/Icons/gem");
    ASSERT_TRUE(gem);
    // The rect comes from the side file, while the texture below keeps the picture's full width of
    // 16.
    EXPECT_EQ(gem->rect, (engine::Sprite::Rect{0, 0, 8, 8}));
    // One path serves two types here. The sprite must share the very texture object that a direct
    // load returns, as pointers are compared.
    EXPECT_EQ(gem->texture, Resources::Load<engine::Texture>("Images/Icons/gem"));
    EXPECT_EQ(gem->texture->width, 16);

    EXPECT_TRUE(Resources::Load<engine::SkeletonData>("SpineImages/characters/farmer/farmer_SkeletonData"));
    const auto clip = Resources::Load<engine::AnimationClip>("Animations/cow/idle");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    EXPECT_TRUE(Resources::Load<engine::ObjectTemplate>("Prefabs/NewsWindowPrefab"));
    const auto audio = Resources::Load<engine::AudioClip>("Audio/harvest");
    ASSERT_TRUE(audio);
    EXPECT_FLOAT_EQ(audio->length, 2.25f);
    EXPECT_EQ(audio->channels, 2);

    // The same file gives the same objects, so sprites compare by identity.
    EXPECT_EQ(Resources::Load<engine::Sprite>("Images/Icons/gem"), gem);
}

TEST_F(ResourcesTest, LoadAllGivesAFolderRecursivelyOrTheSpritesOfOnePicture) {
    std::vector<std::string> names;
    for (const auto& sprite : Resources::LoadAll<engine::Sprite>("Images/Icons")) {
        names.push_back(sprite->name);
    }
    // Order follows the path below the folder and not the sprite's name, and capitals come before
    // small letters: 'R' is less than 'c'.
    EXPECT_EQ(names, (std::vector<std::string>{"star", "coin", "gem"}));  // "Rare/star" sorts before "coin"

    // The path names a picture and not a folder, so the listing holds that picture's sprites in
    // the order of its atlas file.
    const auto atlas = Resources::LoadAll<engine::Sprite>("Images/Atlas/IconsPack1");
    ASSERT_EQ(atlas.size(), 2u);
    EXPECT_EQ(atlas[0]->name, "wheat");
    EXPECT_EQ(atlas[1]->name, "corn");
    EXPECT_EQ(Resources::Load<engine::SpriteAtlas>("Images/Atlas/IconsPack1")->Find("corn"), atlas[1]);

    // An empty path lists the whole root. Only the .txt file counts as a text asset: the JSON side
    // files, the prefab and the animation are not among the results.
    EXPECT_EQ(Resources::LoadAll<engine::TextAsset>("").size(), 1u);
    EXPECT_TRUE(Resources::LoadAll<engine::Sprite>("Images/Nothing").empty());
}

// The folder is read once and later lookups are answered from memory; they
// give what the first did, and the disk is read again once the loaded assets
// are let go or the folder changes.
TEST_F(ResourcesTest, LaterLookupsGiveWhatTheFirstDidUntilTheFolderIsReadAgain) {
    auto names = [](const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
        std::vector<std::string> out;
        for (const auto& sprite : sprites) {
            out.push_back(sprite->name);
        }
        return out;
    };
    const auto first = Resources::LoadAll<engine::Sprite>("Images/Icons");
    // Comparing the vectors compares shared pointers, so this asks for the same sprite objects and
    // not merely equal ones.
    EXPECT_EQ(Resources::LoadAll<engine::Sprite>("Images/Icons"), first);
    // The listing is star, coin, gem, so index 1 is the coin. A single load and a folder listing
    // must share their objects.
    EXPECT_EQ(Resources::Load<engine::Sprite>("Images/Icons/coin"), first[1]);
    // This miss is asked for before the file exists. The lookup after the unload shows that an
    // earlier miss does not stick.
    EXPECT_FALSE(Resources::Load<engine::Sprite>("Images/Icons/apple"));

    // A picture added beside them, and a folder of its own below.
    dir.Write("resources/Images/Icons/apple.png", assettest::PngHeader(4, 4));
    dir.Write("resources/Images/Icons/Common/bean.png", assettest::PngHeader(4, 4));
    // Makes the next lookup read the disk again. Without it, the two pictures just written need
    // not be seen.
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(Resources::Load<engine::Sprite>("Images/Icons/apple"));
    // Sorted by relative path: Common/bean, Rare/star, apple, coin, gem. Both subfolders start
    // with a capital and so come before the loose files.
    EXPECT_EQ(names(Resources::LoadAll<engine::Sprite>("Images/Icons")),
              (std::vector<std::string>{"bean", "star", "apple", "coin", "gem"}));

    // Another folder: only its own files.
    dir.Write("other/Images/Icons/plum.png", assettest::PngHeader(4, 4));
    Resources::SetRoot(dir.Path() / "other");
    // The coin was loaded under the earlier root, yet it must not be found under the new one.
    EXPECT_FALSE(Resources::Load<engine::Sprite>("Images/Icons/coin"));
    EXPECT_EQ(names(Resources::LoadAll<engine::Sprite>("")), (std::vector<std::string>{"plum"}));
    Resources::SetRoot(root);
    EXPECT_EQ(names(Resources::LoadAll<engine::Sprite>("Images/Icons")),
              (std::vector<std::string>{"bean", "star", "apple", "coin", "gem"}));
}

TEST_F(ResourcesTest, MissingAssetsGiveNull) {
    EXPECT_FALSE(Resources::Load<engine::Sprite>("Images/Icons/absent"));
    EXPECT_FALSE(Resources::Load<engine::Sprite>("No/Such/Folder/coin"));
    EXPECT_FALSE(Resources::Load<engine::Sprite>("images/icons/coin"));  // paths are case-sensitive
    EXPECT_FALSE(Resources::Load<engine::Sprite>("Images/Icons/coin.png"));  // no extension in paths
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("Images/Icons/coin"));  // wrong type
    EXPECT_FALSE(Resources::Load<engine::Sprite>("Images/Icons/gem.sprite"));  // side files are no assets

    // A root that does not exist is no error: loads give null and listings are empty.
    Resources::SetRoot(dir.Path() / "missing-root");
    EXPECT_FALSE(Resources::Load<engine::Sprite>("Images/Icons/coin"));
    EXPECT_TRUE(Resources::LoadAll<engine::Sprite>("").empty());
}

TEST_F(ResourcesTest, PathsThatWouldLeaveTheFolderAreRefused) {
    // Lies directly above the root with an extension that text assets use, so "../secret" names a
    // real file. A null result then shows a refusal and not just a missing file.
    dir.Write("secret.txt", "outside");
    dir.Write("outside/Images/leak.txt", "outside");
    // One link leads to a directory and one to a file, since a folder walk and a direct load may
    // meet either kind.
    std::filesystem::create_directory_symlink(dir.Path() / "outside", root / "Linked");
    std::filesystem::create_symlink(dir.Path() / "secret.txt", root / "TextAssets/link.txt");

    // Besides steps upward, the list holds an absolute path, a doubled slash before a file that
    // does exist, a backslash, a drive letter, the two links and the empty path.
    for (const char* path : {"../secret", "/" "tmp/secret", "TextAssets/../../secret", "TextAssets/./../../secret",
                             "TextAssets//unlock_info_params", "..\\secret", "C:/secret", "Linked/Images/leak",
                             "TextAssets/link", ""}) {
        EXPECT_FALSE(Resources::Load<engine::TextAsset>(path)) << path;
        // The empty path is let through here because for LoadAll it means the whole root, which
        // holds a text asset. For Load it names nothing and gives null.
        EXPECT_TRUE(Resources::LoadAll<engine::TextAsset>(path).empty() || std::string(path).empty()) << path;
    }
    EXPECT_TRUE(Resources::LoadAll<engine::TextAsset>("Linked").empty());
    // A link inside the folder is not followed even by the whole-folder walk.
    for (const auto& text : Resources::LoadAll<engine::TextAsset>("")) {
        EXPECT_NE(text->text, "outside");
    }
}

}  // namespace
