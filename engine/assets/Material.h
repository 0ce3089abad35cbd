#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

class Texture;

// A drawing material a graphic or renderer is drawn with, referred to by name
// (the shader belongs to the renderer) and carrying the shader's settings as
// float, colour and texture properties addressed by numeric ids (PropertyToID
// of the property's name) or by the name itself. Graphics share materials by pointer; comparing pointers
// tells whether two use the same one, and a renderer's own copy is a new
// Material with the same name and properties.
class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The one material every graphic without its own is drawn with.
    static const std::shared_ptr<const Material>& DefaultUI();

    // The same name always gives the same id, in every run.
    static int PropertyToID(std::string_view name);

    void SetFloat(int id, float value) { floats_[id] = value; }
    // 0 for a property never set, as an unset shader uniform reads.
    float GetFloat(int id) const;
    std::optional<float> FindFloat(int id) const;
    void SetColor(int id, Color value) { colors_[id] = value; }
    // Transparent black for a property never set.
    Color GetColor(int id) const;
    std::optional<Color> FindColor(int id) const;
    // A picture the shader samples; null clears it (an unset sampler reads
    // as none, and the renderer draws nothing of it).
    void SetTexture(int id, std::shared_ptr<const Texture> texture);
    std::shared_ptr<const Texture> GetTexture(int id) const;
    bool HasProperty(int id) const {
        return floats_.count(id) != 0 || colors_.count(id) != 0 || textures_.count(id) != 0;
    }

    // The same, by the property's name.
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetTexture(PropertyToID(name), std::move(texture));
    }
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }

private:
    std::string name_;
    std::map<int, float> floats_;
    std::map<int, Color> colors_;
    std::map<int, std::shared_ptr<const Texture>> textures_;
};

}  // namespace engine
