#pragma once

namespace engine {

// The scene's drawing components by the names templates give them:
// "SpriteRenderer", "MeshRenderer", "SkinnedMeshRenderer", "ParticleSystem",
// "ParticleSystemRenderer" and "SortingGroup", each copied with its authored
// settings. A particle system brings its renderer, so a template that lists
// both gets one renderer, not two.
class SceneComponentTypes {
public:
    static void Register();
};

}  // namespace engine
