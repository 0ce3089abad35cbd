#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AssetType {
    Texture,
    Sprite,
    SpriteAtlas,
    TextAsset,
    SkeletonData,
    AnimationClip,
    ObjectTemplate,
    AudioClip,
    DataAsset,
};

const char* AssetTypeName(AssetType type);

// Common base of every loaded asset record. Assets are handed out as
// shared_ptr<const T>, so a holder never dangles; when a bundle is unloaded
// together with its loaded objects, those objects are marked destroyed and
// callers that must treat them as gone test IsDestroyed() (or Alive()).
class Asset {
public:
    virtual ~Asset() = default;

    AssetType Type() const { return type_; }
    bool IsDestroyed() const { return destroyed_; }

    // A live asset: not null and not destroyed by an unload.
    static bool Alive(const std::shared_ptr<const Asset>& asset) { return asset && !asset->IsDestroyed(); }

    // Marks the record as gone; only the owner of the loaded object calls it.
    void MarkDestroyed() const { destroyed_ = true; }

    std::string name;

protected:
    explicit Asset(AssetType type, std::string assetName = {}) : name(std::move(assetName)), type_(type) {}
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

private:
    AssetType type_;
    mutable bool destroyed_ = false;
};

// Downcast by the record's own type tag; null when the asset is of another type.
template <typename T>
std::shared_ptr<const T> AssetCast(const std::shared_ptr<const Asset>& asset) {
    if (!asset || asset->Type() != T::kType) {
        return nullptr;
    }
    return std::static_pointer_cast<const T>(asset);
}

}  // namespace engine
