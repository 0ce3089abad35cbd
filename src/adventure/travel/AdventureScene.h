#pragma once

#include <string>

namespace engine {
class Scene;
}  // namespace engine

namespace Adventures {

// The adventure scene, as the client builds it: the island's start-up and
// its managers, the camera, the ground, the map objects, the character, the
// HUD and the loading screen. The world's scene bundle gives the scene its
// name; the scene switcher registers the builder under that name before it
// loads the scene.
class AdventureScene {
public:
    static void Build(engine::Scene& scene);
    // Registers Build under the name, unless a builder is registered for it.
    static void RegisterAs(const std::string& name);
};

}  // namespace Adventures
