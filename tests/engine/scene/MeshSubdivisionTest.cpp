// The nine-way split of a mesh: every whole triangle becomes nine of a ninth
// of its area, the surface keeps its outline, winding and texture
// coordinates, and a triangle naming a missing vertex is dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// Signed area of triangle i in the xy plane (positive counter-clockwise).
double SplitSignedArea(const Mesh& mesh, std::size_t first) {
    const Vector3 a = mesh.vertices()[static_cast<std::size_t>(mesh.triangles()[first])];
    const Vector3 b = mesh.vertices()[static_cast<std::size_t>(mesh.triangles()[first + 1])];
    const Vector3 c = mesh.vertices()[static_cast<std::size_t>(mesh.triangles()[first + 2])];
    return 0.5 * ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                  (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y));
}

TEST(MeshSubdivision, EachPassSplitsEveryTriangleIntoNineKeepingAreaWindingAndUV) {
    // A flag cloth: a 3 x 2 quad from its bottom-left corner.
    std::shared_ptr<const Mesh> mesh = Mesh::Quad("cloth", Vector2{3.0f, 2.0f}, Vector2{0.0f, 0.0f});
    ASSERT_TRUE(mesh->HasUV());
    std::size_t triangles = 2;
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        mesh = mesh->SubdividedNine();
        triangles *= 9;
        ASSERT_EQ(mesh->triangles().size(), triangles * 3);
        ASSERT_TRUE(mesh->HasUV());
        double area = 0.0;
        for (std::size_t t = 0; t < mesh->triangles().size(); t += 3) {
            ASSERT_TRUE(mesh->IsValidTriangle(t));
            const double piece = SplitSignedArea(*mesh, t);
            // Every piece is a ninth of a ninth... of its quad half, and
            // turned the way the quad's triangles are (clockwise here).
            EXPECT_NEAR(piece, -3.0 / std::pow(9.0, pass), 1e-5);
            area += piece;
        }
        EXPECT_NEAR(area, -6.0, 1e-4) << "the cloth keeps its area";
        // The outline and the texture: the box is the quad's, and every
        // vertex's coordinate is its place over the cloth's size.
        EXPECT_NEAR(mesh->bounds().size.x, 3.0f, 1e-5f);
        EXPECT_NEAR(mesh->bounds().size.y, 2.0f, 1e-5f);
        for (std::size_t v = 0; v < mesh->vertices().size(); ++v) {
            EXPECT_NEAR(mesh->uv()[v].x, mesh->vertices()[v].x / 3.0f, 1e-5f);
            EXPECT_NEAR(mesh->uv()[v].y, mesh->vertices()[v].y / 2.0f, 1e-5f);
        }
    }
}

TEST(MeshSubdivision, BrokenTrianglesAreDroppedAndAMeshWithoutUVStaysWithout) {
    const Mesh broken("broken", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 7, 2, 1});
    const std::shared_ptr<Mesh> split = broken.SubdividedNine();
    EXPECT_EQ(split->triangles().size(), 9u * 3u) << "the one whole triangle, nine times";
    EXPECT_FALSE(split->HasUV());
    double area = 0.0;
    for (std::size_t t = 0; t < split->triangles().size(); t += 3) {
        area += SplitSignedArea(*split, t);
    }
    EXPECT_NEAR(area, 0.5, 1e-6);
    EXPECT_TRUE(Mesh("empty", {}, {}).SubdividedNine()->triangles().empty());
}

}  // namespace
