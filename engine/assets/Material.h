#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

// A drawing material a graphic or renderer is drawn with, referred to by name
// (the shader belongs to the renderer) and carrying the shader's settings as
// float and colour properties addressed by numeric ids (PropertyToID of the
// property's name). Graphics share materials by pointer; comparing pointers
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
    bool HasProperty(int id) const { return floats_.count(id) != 0 || colors_.count(id) != 0; }

private:
    std::string name_;
    std::map<int, float> floats_;
    std::map<int, Color> colors_;
};

}  // namespace engine
