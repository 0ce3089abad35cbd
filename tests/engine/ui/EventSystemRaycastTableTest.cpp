// The pointer's ray cast walks the registry of graphics instead of every
// object of every scene. On random interfaces (nested and sorting canvases,
// groups that stop rays, masks, objects switched off, graphics disabled,
// re-parented, re-ordered, made after their later siblings) it must list the
// hits a walk of the whole hierarchy lists, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Canvas;
using engine::EventSystem;
using engine::GameObject;
using engine::Graphic;
using engine::RectTransform;
using engine::Vector2;

// A hit with its two sort keys: the sorting order of its canvas, and its place in one drawing
// sequence that runs through all scenes.
struct Expected {
    Graphic* graphic;
    int order;
    int depth;
};

// Every object of every loaded scene, depth first, as the interface is drawn.
void Walk(const GameObject& object, Vector2 point, int& depth, std::vector<Expected>& hits) {
    // An inactive object hides its whole subtree, so the walk does not go into its children.
    if (!object.activeInHierarchy()) {
        return;
    }
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        // The number is taken before the ray is tested, so graphics that are missed use one up
        // too. The gaps do no harm, as only the relative order counts. Passing depth by reference
        // carries the count on across siblings, roots and scenes.
        const int d = depth++;
        if (g.Raycast(point)) {
            // A graphic with no canvas above it is dropped even when the ray meets it.
            if (Canvas* canvas = Canvas::SortingCanvasOf(object)) {
                hits.push_back({&g, canvas->sortingOrder(), d});
            }
        }
    });
    // Children come after their parent's own graphics, so they get larger depths and rank over the
    // parent within the same sorting order.
    object.ForEachChild([&](const GameObject& child) { Walk(child, point, depth, hits); });
}

std::vector<Graphic*> Exhaustive(Vector2 point) {
    std::vector<Expected> hits;
    int depth = 0;
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene == nullptr || !scene->isLoaded()) {
            continue;
        }
        for (GameObject* root : scene->GetRootGameObjects()) {
            Walk(*root, point, depth, hits);
        }
    }
    // Front to back: a hit of order 2 and depth 3 comes before one of order 0 and depth 7, and
    // within one order the greater depth wins. Depths are unique, so no two hits tie.
    std::stable_sort(hits.begin(), hits.end(), [](const Expected& a, const Expected& b) {
        return a.order != b.order ? a.order > b.order : a.depth > b.depth;
    });
    std::vector<Graphic*> graphics;
    for (const Expected& e : hits) {
        graphics.push_back(e.graphic);
    }
    return graphics;
}

class RandomInterface : public UiFixture {
protected:
    // The standard fixes what mt19937 yields but not how the distributions use it, so a seed from
    // a failure message repeats the same interface only with the same standard library.
    std::mt19937 random;
    std::vector<GameObject*> containers;
    std::vector<Graphic*> graphics;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    // Gives 0 to n - 1 and needs n of at least 1, so Any must not be handed an empty vector.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    template <typename T>
    T* Any(const std::vector<T*>& v) {
        return v[static_cast<std::size_t>(Pick(static_cast<int>(v.size())))];
    }

    void Build(unsigned seed) {
        random.seed(seed);
        containers = {canvasObject};
        GameObject* other = GameObject::Create("Other");
        auto* otherCanvas = other->AddComponent<Canvas>();
        otherCanvas->SetScreenSize({1000.0f, 800.0f});
        // Orders from -1 to 1 let this root canvas fall below, level with or above a canvas of
        // order 0.
        otherCanvas->SetSortingOrder(Pick(3) - 1);
        containers.push_back(other);
        GameObject* nested = canvasObject->CreateChild("Nested");
        auto* nestedCanvas = nested->AddComponent<Canvas>();
        // When the override stays off, the order set next must have no effect, and the cast has to
        // respect that.
        nestedCanvas->SetOverrideSorting(Pick(2) == 0);
        nestedCanvas->SetSortingOrder(Pick(5) - 2);
        containers.push_back(nested);
        RectTransform* group = AddRect(canvasObject, "Group", {1000, 800});
        group->gameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(Pick(2) == 0);
        containers.push_back(&group->gameObject());
        RectTransform* masked = AddRect(other, "Masked", {Uniform(200, 900), Uniform(200, 700)});
        masked->gameObject().AddComponent<engine::RectMask2D>();
        containers.push_back(&masked->gameObject());
        // Not under any canvas: never hit.
        containers.push_back(GameObject::Create("Bare"));
        for (int i = 0; i < 50; ++i) {
            AddImage();
        }
    }

    void AddImage() {
        // About one image in three hangs under an earlier image, which gives nested graphics. The
        // list is checked for being empty before Any draws from it.
        GameObject* parent = Pick(3) == 0 && !graphics.empty() ? &Any(graphics)->gameObject() : Any(containers);
        RectTransform* rt = AddRect(parent, "image", {Uniform(20, 600), Uniform(20, 500)});
        rt->SetPosition({Uniform(0, 1000), Uniform(0, 800), 0});
        auto* image = rt->gameObject().AddComponent<engine::Image>();
        image->SetRaycastTarget(Pick(5) != 0);
        graphics.push_back(image);
    }

    // One change of the kind a screen makes between taps.
    void Mutate() {
        Graphic* g = Any(graphics);
        GameObject& o = g->gameObject();
        switch (Pick(9)) {
            case 0: o.SetActive(!o.activeSelf()); break;
            case 1: g->SetEnabled(!g->enabled()); break;
            case 2: g->SetRaycastTarget(!g->raycastTarget()); break;
            case 3: o.SetSiblingIndex(static_cast<std::size_t>(Pick(4))); break;
            // Containers are never placed under an image, so this move cannot make an object its
            // own ancestor.
            case 4: o.SetParent(Any(containers)); break;
            case 5: RectTransform::Of(o)->SetPosition({Uniform(0, 1000), Uniform(0, 800), 0}); break;
            case 6: AddImage(); break;
            case 7:
                if (graphics.size() > 10) {
                    engine::Object::Destroy(&o);
                    // Images can be nested under the destroyed one, so the whole list is swept for
                    // destroyed objects instead of dropping just g. A later Any would otherwise
                    // hand out a dead graphic.
                    graphics.erase(std::remove_if(graphics.begin(), graphics.end(),
                                                  [](Graphic* x) { return x->gameObject().IsDestroyed(); }),
                                   graphics.end());
                }
                break;
            default: Any(containers)->SetActive(Pick(3) != 0); break;
        }
    }
};

TEST_F(RandomInterface, RegistryCastListsTheHitsOfTheWholeHierarchyInOrder) {
    for (unsigned seed : {1u, 5u, 8u, 13u, 21u, 34u}) {
        // Clears away what the previous seed built; on the first pass the list is still empty. The
        // canvas object belongs to the fixture and stays, losing only its children. The frame that
        // follows lets the destruction finish before the lists are refilled.
        for (GameObject* c : containers) {
            if (c != canvasObject) {
                engine::Object::Destroy(c);
            }
        }
        canvasObject->ForEachChild([](GameObject& child) { engine::Object::Destroy(&child); });
        harness.Step();
        graphics.clear();
        Build(seed);
        int multiple = 0;
        for (int round = 0; round < 40; ++round) {
            for (int i = 0; i < 25; ++i) {
                const Vector2 p{Uniform(0, 1000), Uniform(0, 800)};
                const std::vector<Graphic*> expected = Exhaustive(p);
                std::vector<Graphic*> all;
                for (const engine::RaycastResult& hit : EventSystem::RaycastAll(p)) {
                    all.push_back(hit.graphic.Get());
                }
                ASSERT_EQ(all, expected) << "seed " << seed << " round " << round << " at " << p.x << "," << p.y;
                // RaycastTop has to name the object of the first hit in the full list, or null
                // when there is none.
                GameObject* top = expected.empty() ? nullptr : &expected.front()->gameObject();
                ASSERT_EQ(EventSystem::RaycastTop(p), top) << "seed " << seed << " round " << round;
                multiple += expected.size() > 1 ? 1 : 0;
            }
            for (int i = 0; i < 3; ++i) {
                Mutate();
            }
            // A frame runs only every tenth round, so most casts come straight after the changes
            // and must see them without one.
            if (round % 10 == 9) {
                harness.Step();
            }
        }
        // Each seed casts 40 * 25 = 1000 rays. Points with one hit or none say nothing about
        // order, so more than a tenth of them must have several.
        EXPECT_GT(multiple, 100) << "enough points must be under several graphics to test the order";
    }
}

}  // namespace
