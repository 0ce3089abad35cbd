/*
 * Feeds names, contents and side files to the asset decoder and checks the objects that come back.
 * A file's name gives its kind, the content may refine that kind, and decoding then turns the
 * bytes, plus an optional side file, into a list of objects. The order of that list matters to the
 * tests: the texture comes first, then the atlas if there is one, then the sprites. Input that
 * can't be decoded shows up as an empty list, so the tests look for emptiness and not for an
 * exception. All contents are built in memory.
 */
#include "engine/assets/AssetDecoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Texture.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace {

using engine::AssetDecoder;
using engine::AssetFile;
using engine::AssetKind;
using engine::AssetType;

// The last extension alone can't decide the kind: config.json is Text, while coin.sprite.json,
// which also ends in .json, is no asset. Letter case doesn't matter, as COIN.JPG shows.
TEST(AssetDecoder, KindFollowsTheExtensionAndSideFilesAreNoAssets) {
    const struct {
        const char* file;
        // nullopt stands for a file that is no asset by itself: a side file, a name without an
        // extension, an extension the decoder doesn't take, or ".png" with nothing before the dot.
        std::optional<AssetKind> kind;
    } rows[] = {
        {"coin.png", AssetKind::Picture},        {"COIN.JPG", AssetKind::Picture},
        {"list.txt", AssetKind::Text},           {"config.json", AssetKind::Text},
        {"cow_SkeletonData.asset", AssetKind::Skeleton}, {"idle.anim", AssetKind::Animation},
        {"Window.prefab", AssetKind::Template},  {"harvest.mp3", AssetKind::Audio},
        {"coin.sprite.json", std::nullopt},      {"pack.atlas.json", std::nullopt},
        {"harvest.audio.json", std::nullopt},    {"readme", std::nullopt},
        {"script.lua", std::nullopt},            {".png", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(AssetDecoder::KindForFile(row.file), row.kind) << row.file;
    }
}

TEST(AssetDecoder, SpriteUvRectComesFromTheSecondAndThirdVertex) {
    auto texture = std::make_shared<engine::Texture>("atlas", 200, 100);
    // The rect is x, y, width, height in pixels. Divided by the 200x100 texture, its edges are
    // left 50/200 = 0.25, right 150/200 = 0.75, bottom 25/100 = 0.25 and top 75/100 = 0.75. These
    // fractions are exact in binary, so the floats can be compared with ==.
    const engine::Sprite sprite("coin", texture, {50, 25, 100, 50});
    EXPECT_EQ(sprite.uv[1], (engine::Sprite::Point{0.75f, 0.75f}));  // top right
    EXPECT_EQ(sprite.uv[2], (engine::Sprite::Point{0.25f, 0.25f}));  // bottom left
    // The origin is uv[2] and the size is uv[1] minus uv[2]: 0.75 - 0.25 = 0.5 on both axes.
    EXPECT_EQ(sprite.UvRect(), (engine::Sprite::Rect{0.25f, 0.25f, 0.5f, 0.5f}));
}

TEST(AssetDecoder, PictureWithoutSideFileIsOneWholeSpriteSizedFromItsHeader) {
    const auto objects = AssetDecoder::Decode(AssetKind::Picture, "images/coin.png", assettest::PngHeader(64, 32),
                                              nullptr);
    // An ASSERT, because the next lines index the list and must not run if it is shorter.
    ASSERT_EQ(objects.size(), 2u);
    const auto texture = engine::AssetCast<engine::Texture>(objects[0]);
    const auto sprite = engine::AssetCast<engine::Sprite>(objects[1]);
    ASSERT_TRUE(texture && sprite);
    // The name loses both the folder and the extension: "images/coin.png" becomes "coin".
    EXPECT_EQ(texture->name, "coin");
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(texture->height, 32);
    // Compares pointers: the sprite must share the texture object in the list, not hold an equal
    // one of its own.
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect, (engine::Sprite::Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprite->UvRect(), (engine::Sprite::Rect{0, 0, 1, 1}));
}

TEST(AssetDecoder, AtlasSideFileCutsThePictureIntoNamedSprites) {
    // The content passed with this side file is just the text "jpeg", which has no size to read,
    // so the 100x100 has to come from the JSON. Sprite "a" leaves out pivot and outline, which
    // makes both optional.
    const AssetFile side{"pack.atlas.json", assettest::Bytes(R"({"width":100,"height":100,"sprites":[
        {"name":"a","rect":[0,0,50,50]},{"name":"b","rect":[50,50,50,50],"pivot":[0,1],
         "outline":[[[0,0],[25,50],[50,0]],[[10,10],[10,20],[20,20],[20,10]]]}]})")};
    const auto objects = AssetDecoder::Decode(AssetKind::Picture, "pack.jpg", assettest::Bytes("jpeg"), &side);
    // One texture, one atlas and two sprites. The sprites follow the atlas in the order of the
    // JSON, so "b" is objects[3].
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->Type(), AssetType::Texture);
    const auto atlas = engine::AssetCast<engine::SpriteAtlas>(objects[1]);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->sprites.size(), 2u);
    EXPECT_EQ(atlas->Find("b"), objects[3]);
    EXPECT_EQ(atlas->Find("b")->pivot, (engine::Sprite::Point{0, 1}));
    EXPECT_EQ(atlas->Find("missing"), nullptr);
    EXPECT_TRUE(atlas->Find("a")->outline.empty()) << "no outline: the rect is the shape";
    // Two separate closed shapes, a triangle and a quadrilateral. The reference stays valid
    // because objects still holds the sprite.
    const auto& outline = atlas->Find("b")->outline;
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_EQ(outline[0], (std::vector<engine::Sprite::Point>{{0, 0}, {25, 50}, {50, 0}}));
    EXPECT_EQ(outline[1].size(), 4u);
}

// One bad part refuses the whole asset; no texture is handed out without its sprite. In the second
// row, for instance, the rect starts at 5 and is 10 wide, so it ends at 15 in a picture only 10
// wide.
TEST(AssetDecoder, MalformedContentOrSideFileGivesNothing) {
    const struct {
        AssetKind kind;
        const char* file;
        const char* content;
        // Null when the row has no side file; side is then null too, and the failure message
        // prints the content instead.
        const char* sideName;
        const char* side;
    } rows[] = {
        {AssetKind::Picture, "a.png", "", "a.sprite.json", "not json"},
        {AssetKind::Picture, "a.png", "", "a.sprite.json", R"({"width":10,"height":10,"rect":[5,5,10,10]})"},
        {AssetKind::Picture, "a.png", "", "a.sprite.json", R"({"rect":[0,0,-1,4]})"},
        {AssetKind::Picture, "a.png", "", "a.sprite.json", R"({"width":-3})"},
        {AssetKind::Picture, "a.png", "", "a.sprite.json", R"({"outline":[[[0,0],[1,1]]]})"},
        {AssetKind::Picture, "a.png", "", "a.sprite.json", R"({"outline":[[[0,0],[1,1],[2,"x"]]]})"},
        {AssetKind::Picture, "a.png", "", "a.sprite.json", R"({"outline":[[[0,0],[1,1],[2]]]})"},
        {AssetKind::Picture, "a.png", "", "a.sprite.json", R"({"outline":{"a":1}})"},
        {AssetKind::Picture, "a.png", "", "a.atlas.json", R"({"width":10,"height":10})"},
        {AssetKind::Picture, "a.png", "", "a.atlas.json", R"({"sprites":[{"rect":[0,0,1,1]}]})"},
        {AssetKind::Audio, "a.mp3", "", "a.audio.json", R"({"length":"long"})"},
        {AssetKind::Animation, "a.anim", R"({"length":-1})", nullptr, nullptr},
        {AssetKind::Animation, "a.anim", "[1]", nullptr, nullptr},
        {AssetKind::Template, "a.prefab", "{broken", nullptr, nullptr},
        {AssetKind::Skeleton, "a.asset", "{broken", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        // Declared outside the if so that it outlives the Decode call, which gets a pointer to it.
        std::optional<AssetFile> side;
        // Rows without a side file must skip this: Bytes takes a string_view, and building one
        // from a null pointer is undefined. The empty optional then becomes the nullptr passed to
        // Decode.
        if (row.sideName) {
            side = AssetFile{row.sideName, assettest::Bytes(row.side)};
        }
        EXPECT_TRUE(AssetDecoder::Decode(row.kind, row.file, assettest::Bytes(row.content), side ? &*side : nullptr)
                        .empty())
            << row.file << " " << (row.side ? row.side : row.content);
    }
}

}  // namespace

namespace {

// The braces pick the vector's iterator-range constructor, since the iterators don't convert to
// bytes. No terminating zero is added.
std::vector<std::uint8_t> Text(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

// ".asset" is every data asset's extension: a JSON object that names its
// record type is a data asset, anything else stays skeleton data.
TEST(AssetDecoder, DataAssetsAreToldFromSkeletonsByTheirTypeField) {
    const struct {
        const char* name;
        const char* content;
        AssetKind kind;
    } rows[] = {
        {"a record type", R"({"data_type":"AdventureAssetDataScriptable","assetData":[]})", AssetKind::Data},
        {"skeleton data", R"({"skeleton":{"hash":"x"},"bones":[]})", AssetKind::Skeleton},
        {"a type that is no text", R"({"data_type":3})", AssetKind::Skeleton},
        {"not JSON", "not json", AssetKind::Skeleton},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from Skeleton because that is what KindForFile gives for ".asset". The kind
        // changes only when data_type is a string; the number 3 leaves it as it was.
        EXPECT_EQ(AssetDecoder::RefineKind(AssetKind::Skeleton, Text(row.content)), row.kind);
        // Even the row that does name a record type stays Text here, so refining never touches a
        // kind that the extension has settled.
        EXPECT_EQ(AssetDecoder::RefineKind(AssetKind::Text, Text(row.content)), AssetKind::Text) << "only .asset is shared";
    }
    const auto decoded = AssetDecoder::Decode(
        AssetKind::Data, "AdventureAssetData/adventure_asset_data.asset",
        Text(R"({"data_type":"AdventureAssetDataScriptable","tilesData":[]})"), nullptr);
    ASSERT_EQ(decoded.size(), 1u);
    const auto data = engine::AssetCast<engine::DataAsset>(decoded[0]);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name, "adventure_asset_data");
    EXPECT_EQ(data->dataType, "AdventureAssetDataScriptable");
    // An empty record type counts as malformed and gives no object.
    EXPECT_TRUE(AssetDecoder::Decode(AssetKind::Data, "x.asset", Text(R"({"data_type":""})"), nullptr).empty());
    EXPECT_EQ(AssetDecoder::KindFromName("data"), AssetKind::Data);
}
