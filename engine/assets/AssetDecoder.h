#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"

namespace engine {

// What a file is, decided by its extension (built-in resources) or stated by
// a bundle's manifest.
enum class AssetKind {
    Picture,    // .png .jpg .jpeg: a Texture, its Sprite(s) and, when cut, a SpriteAtlas
    Text,       // .txt .json .bytes .xml .csv .html .htm .yaml .fnt: a TextAsset
    Skeleton,   // .asset: SkeletonData (JSON)
    Animation,  // .anim: AnimationClip (JSON with "length")
    Template,   // .prefab: ObjectTemplate (a JSON object)
    Audio,      // .mp3 .ogg .wav: AudioClip
    // .asset whose JSON object names its record type in "data_type": a
    // DataAsset. The extension is the one every data asset of the engine
    // shares (skeleton data included), so the file's own type field decides:
    // KindForFile answers Skeleton for any .asset and RefineKind turns it
    // into Data when the content says so. Bundle manifests may state "data".
    Data,
};

// A file's name and content, as handed to the decoder.
struct AssetFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Turns the bytes of one asset file (and its optional side file) into asset
// records. Side files sit next to the asset and share its stem:
//   icon.sprite.json  {"width":W,"height":H,"rect":[x,y,w,h],"pivot":[px,py],"pixels_per_unit":100,
//                      "border":[left,bottom,right,top]}
//                     one sprite named after the picture (every key optional)
//   icon.atlas.json   {"width":W,"height":H,"sprites":[{"name":"a","rect":[x,y,w,h],"pivot":[px,py]}]}
//                     the picture cut into named sprites
//   clip.audio.json   {"length":seconds,"frequency":44100,"channels":2}
// Rects are in pixels from the bottom-left corner. A picture without a side
// file is one sprite covering the whole texture; its size is read from the
// PNG header when the side file does not give it. Pixels are never decoded.
// Side-file names are reserved: they are never assets of their own.
class AssetDecoder {
public:
    static std::optional<AssetKind> KindForFile(std::string_view fileName);
    static bool IsSideFile(std::string_view fileName);
    // Names of the side files that may accompany the file, most specific first.
    static std::vector<std::string> SideFileCandidates(AssetKind kind, std::string_view fileName);

    // The kind the content shows, for kinds whose extension is shared: a
    // Skeleton file that is a JSON object with a string "data_type" is Data.
    static AssetKind RefineKind(AssetKind kind, const std::vector<std::uint8_t>& bytes);

    static const char* KindName(AssetKind kind);
    static std::optional<AssetKind> KindFromName(std::string_view name);

    // The decoded records, the main one first (for a picture: texture, then
    // the atlas when cut, then the sprites). Empty when the content or its side
    // file is malformed; the reason is logged.
    static std::vector<std::shared_ptr<const Asset>> Decode(AssetKind kind, std::string_view fileName,
                                                            const std::vector<std::uint8_t>& bytes,
                                                            const AssetFile* side);
    // A skeleton with the sprites its attachments show (the pictures of its
    // folder, decoded by the caller); Decode gives a skeleton without parts.
    static std::vector<std::shared_ptr<const Asset>> DecodeSkeleton(
        std::string_view fileName, const std::vector<std::uint8_t>& bytes,
        std::vector<std::shared_ptr<const Sprite>> parts);
};

}  // namespace engine
