#pragma once

namespace engine {

// The scene's drawing components by the names templates give them:
// "SpriteRenderer", "MeshRenderer", "SkinnedMeshRenderer", "ParticleSystem",
// "ParticleSystemRenderer" and "SortingGroup", each copied with its authored
// settings; the colliders ("BoxCollider2D", "PolygonCollider2D",
// "CircleCollider2D") and the animation players ("Animator", "Animation",
// "SkeletonAnimation"). A particle system brings its renderer, so a template
// that lists both gets one renderer, not two. Registered once when the client
// starts; again is harmless.
class SceneComponentTypes {
public:
    static void Register();
};

}  // namespace engine
