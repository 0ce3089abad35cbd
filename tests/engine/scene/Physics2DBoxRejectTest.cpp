// The hit test turns colliders away by a cached world box before the exact
// test; on random scenes it must find the very hits, in the very order, that
// the exact test over every collider finds, however the colliders were moved,
// turned, scaled, re-shaped, re-parented or switched off between queries.
// The colliders are looked up through a grid of their boxes: on scenes wide
// over many cells, with colliders far out, larger than the grid takes, made
// and destroyed between queries, and points on the cells' edges, the hits
// and their order stay those of the exact test.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/CircleCollider2D.h"
#include "engine/scene/ColliderGrid.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Every collider through the exact test, nearest first, equal depths in the
// order made: what the box only speeds up.
std::vector<Collider2D*> Exhaustive(Vector2 point) {
    std::vector<std::pair<float, Collider2D*>> found;
    engine::ComponentList& all = Collider2D::allColliders();
    for (std::size_t i = 0; i < all.Size(); ++i) {
        auto* c = static_cast<Collider2D*>(all.At(i));
        if (c != nullptr && c->OverlapPoint(point)) {
            found.emplace_back(c->transform().position().z, c);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> hits;
    for (const auto& f : found) {
        hits.push_back(f.second);
    }
    return hits;
}

struct Scene {
    std::mt19937 random;
    std::vector<GameObject*> holders;
    std::vector<Collider2D*> colliders;
    // How far from the middle things are placed.
    float spread = 6.0f;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    void Place(Transform& t) {
        t.SetLocalPosition({Uniform(-spread, spread), Uniform(-spread, spread), static_cast<float>(Pick(4))});
        t.SetLocalEulerAngles({0, 0, Pick(3) == 0 ? 0.0f : Uniform(-180, 180)});
        const float sx = Pick(8) == 0 ? 0.0f : Uniform(0.3f, 2.0f) * (Pick(4) == 0 ? -1.0f : 1.0f);
        t.SetLocalScale({sx, Uniform(0.3f, 2.0f) * (Pick(4) == 0 ? -1.0f : 1.0f), 1});
    }

    void Reshape(Collider2D* c) {
        c->SetOffset({Uniform(-1, 1), Uniform(-1, 1)});
        if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c)) {
            box->SetSize({Uniform(-3, 3), Uniform(0.2f, 3)});
        } else if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(c)) {
            circle->SetRadius(Uniform(0.1f, 2));
        } else if (auto* polygon = dynamic_cast<engine::PolygonCollider2D*>(c)) {
            std::vector<Vector2> points;
            for (int i = 0, n = 3 + Pick(4); i < n; ++i) {
                points.push_back({Uniform(-2, 2), Uniform(-2, 2)});
            }
            polygon->SetPoints(std::move(points));
        }
    }

    explicit Scene(unsigned seed, float spreadOver = 6.0f, int count = 60) : random(seed), spread(spreadOver) {
        for (int i = 0; i < 6; ++i) {
            GameObject* holder = GameObject::Create("holder" + std::to_string(i));
            Place(*Transform::Of(*holder));
            holders.push_back(holder);
        }
        for (int i = 0; i < count; ++i) {
            Add();
        }
    }

    void Add() {
        GameObject* parent = holders[static_cast<std::size_t>(Pick(static_cast<int>(holders.size())))];
        GameObject* o = parent->CreateChild("c" + std::to_string(colliders.size()));
        Place(*Transform::Of(*o));
        Collider2D* c = nullptr;
        switch (Pick(3)) {
            case 0: c = o->AddComponent<engine::BoxCollider2D>(); break;
            case 1: c = o->AddComponent<engine::CircleCollider2D>(); break;
            default: c = o->AddComponent<engine::PolygonCollider2D>(); break;
        }
        Reshape(c);
        colliders.push_back(c);
    }

    // One change of the kind a farm makes between taps.
    void Mutate() {
        Collider2D* c = colliders[static_cast<std::size_t>(Pick(static_cast<int>(colliders.size())))];
        switch (Pick(7)) {
            case 0: Place(*Transform::Of(*holders[static_cast<std::size_t>(Pick(6))])); break;
            case 1: Place(c->transform()); break;
            case 2: Reshape(c); break;
            case 3: c->SetEnabled(!c->enabled()); break;
            case 4: c->gameObject().SetActive(!c->gameObject().activeSelf()); break;
            case 5: c->gameObject().SetParent(holders[static_cast<std::size_t>(Pick(6))]); break;
            default: holders[static_cast<std::size_t>(Pick(6))]->SetActive(Pick(2) == 0); break;
        }
    }

    // Random points, and the corners of a few colliders' boxes, where
    // rounding decides.
    std::vector<Vector2> Points() {
        std::vector<Vector2> points;
        for (int i = 0; i < 30; ++i) {
            points.push_back({Uniform(-14, 14), Uniform(-14, 14)});
        }
        for (int i = 0; i < 4; ++i) {
            const engine::Bounds b = colliders[static_cast<std::size_t>(Pick(static_cast<int>(colliders.size())))]->bounds();
            points.push_back({b.min().x, b.min().y});
            points.push_back({b.max().x, b.center.y});
            points.push_back({b.center.x, b.center.y});
        }
        return points;
    }
};

TEST(Physics2D, BoxRejectionFindsTheHitsOfTheExactTestOnRandomScenes) {
    for (unsigned seed : {1u, 2u, 3u, 17u, 99u}) {
        testsupport::FrameHarness harness;
        Scene scene(seed);
        int hits = 0;
        for (int round = 0; round < 40; ++round) {
            for (Vector2 p : scene.Points()) {
                const std::vector<Collider2D*> expected = Exhaustive(p);
                hits += static_cast<int>(expected.size());
                ASSERT_EQ(Physics2D::OverlapPointAll(p), expected)
                    << "seed " << seed << " round " << round << " at " << p.x << "," << p.y;
            }
            for (int i = 0; i < 3; ++i) {
                scene.Mutate();
            }
            if (round == 20) {
                engine::Object::Destroy(&scene.colliders.back()->gameObject());
                scene.colliders.pop_back();
                harness.Step();
            }
        }
        EXPECT_GT(hits, 100) << "the scenes must be dense enough to tell anything";
    }
}

// A floor under everything, boxes far out and very long ones: the colliders
// the grid keeps aside.
void AddOutliers(Scene& scene) {
    GameObject* floor = GameObject::Create("floor");
    auto* ground = floor->AddComponent<engine::BoxCollider2D>();
    ground->SetSize({400, 300});
    Transform::Of(*floor)->SetPosition({0, 0, 9});
    scene.colliders.push_back(ground);
    GameObject* far = GameObject::Create("far");
    Transform::Of(*far)->SetPosition({3.0e9f, -2.5e9f, 1});
    auto* outlier = far->AddComponent<engine::CircleCollider2D>();
    outlier->SetRadius(1.0e9f);
    scene.colliders.push_back(outlier);
    // Boxes whose edges lie on the cells' edges, where a cell too small by a
    // rounding would lose them.
    const float cell = engine::ColliderGrid::kCellSize;
    for (int i = 0; i < 24; ++i) {
        GameObject* tile = GameObject::Create("tile" + std::to_string(i));
        const float wide = static_cast<float>(1 + scene.Pick(2));
        auto* box = tile->AddComponent<engine::BoxCollider2D>();
        box->SetSize({wide * cell, cell});
        Transform::Of(*tile)->SetPosition({cell * (static_cast<float>(scene.Pick(24) - 12) + 0.5f * wide),
                                           cell * (static_cast<float>(scene.Pick(24) - 12) + 0.5f),
                                           static_cast<float>(scene.Pick(4))});
        scene.colliders.push_back(box);
    }
    GameObject* rail = scene.holders.front()->CreateChild("rail");
    auto* long_ = rail->AddComponent<engine::BoxCollider2D>();
    long_->SetSize({90, 0.5f});
    scene.colliders.push_back(long_);
}

TEST(Physics2D, TheGridFindsTheHitsOfTheExactTestOnWideScenes) {
    for (unsigned seed : {5u, 8u, 13u, 21u}) {
        testsupport::FrameHarness harness;
        Scene scene(seed, 40.0f, 240);
        AddOutliers(scene);
        const float cell = engine::ColliderGrid::kCellSize;
        int hits = 0;
        for (int round = 0; round < 40; ++round) {
            std::vector<Vector2> points = scene.Points();
            for (int i = 0; i < 60; ++i) {
                points.push_back({scene.Uniform(-50, 50), scene.Uniform(-50, 50)});
            }
            // On the cells' edges and corners, and just either side.
            for (int i = 0; i < 6; ++i) {
                const float x = cell * static_cast<float>(scene.Pick(24) - 12);
                const float y = cell * static_cast<float>(scene.Pick(24) - 12);
                for (const float dx : {-1e-5f, 0.0f, 1e-5f}) {
                    points.push_back({x + dx, y});
                    points.push_back({x, y + dx});
                }
            }
            points.push_back({3.0e9f, -2.5e9f});
            for (Vector2 p : points) {
                const std::vector<Collider2D*> expected = Exhaustive(p);
                hits += static_cast<int>(expected.size());
                ASSERT_EQ(Physics2D::OverlapPointAll(p), expected)
                    << "seed " << seed << " round " << round << " at " << p.x << "," << p.y;
            }
            for (int i = 0; i < 8; ++i) {
                scene.Mutate();
            }
            // Colliders made and destroyed between queries, and holders
            // carrying theirs across the cells.
            switch (round % 4) {
                case 0:
                    scene.Add();
                    break;
                case 1: {
                    const std::size_t gone = static_cast<std::size_t>(scene.Pick(static_cast<int>(scene.colliders.size()) - 3));
                    engine::Object::Destroy(&scene.colliders[gone]->gameObject());
                    scene.colliders.erase(scene.colliders.begin() + static_cast<std::ptrdiff_t>(gone));
                    harness.Step();
                    break;
                }
                case 2: {
                    Transform& holder = *Transform::Of(*scene.holders[static_cast<std::size_t>(scene.Pick(6))]);
                    holder.SetPosition(holder.position() + Vector3{scene.Uniform(-3 * cell, 3 * cell), scene.Uniform(-3 * cell, 3 * cell), 0});
                    break;
                }
                default:
                    scene.Place(*Transform::Of(*scene.holders[static_cast<std::size_t>(scene.Pick(6))]));
                    break;
            }
        }
        EXPECT_GT(hits, 1000) << "the scenes must be dense enough to tell anything";
    }
}

}  // namespace
