#pragma once

#include <memory>
#include <string>

namespace engine {

// A drawing material a UI graphic is drawn with, referred to by name (the
// shader and its settings belong to the renderer). Graphics share materials
// by pointer; comparing pointers tells whether two graphics use the same one.
class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The one material every graphic without its own is drawn with.
    static const std::shared_ptr<const Material>& DefaultUI();

private:
    std::string name_;
};

}  // namespace engine
