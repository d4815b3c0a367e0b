// Tests of the camera's projection and viewport, the primitive meshes and the vehicle model.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/Application.hpp"
#include "platform/core/EngineFixture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ModelKit.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/TestVehicle.hpp"

namespace rd::test {
namespace {

// Every test here starts from the same 800 × 400 screen and a 60° camera at (0, 2, -10) looking
// along +z, so the expected pixels below follow from these numbers. The mesh tests use plain TEST,
// as they need no engine or scene.
class CameraTest : public EngineFixture {
  protected:
    void SetUp() override {
        Screen::SetSize(800, 400);
        LoadScene([&] {
            GameObject* object = GameObject::Create("Camera");
            object->transform()->SetPosition({0, 2, -10});
            camera = object->AddComponent<Camera>();
            camera->SetFieldOfView(60);
        });
    }
    // Set by the scene builder in SetUp, and owned by its game object, not by the fixture.
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldPointsLandWhereTheLensPutsThem) {
    // Half the field of view is 30°. At distance d the picture reaches d * tanHalf above and below
    // its middle, and twice that to each side, as the screen is twice as wide as it is high.
    const float tanHalf = std::tan(30 * Mathf::Deg2Rad);
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    // Screen y grows upwards and z is the distance in front of the camera. For "left and down" the
    // distance is 10, so the half width is 20 * tanHalf and the half height 10 * tanHalf; the
    // point lies half of each away from the middle, giving x = 400 - 200 = 200 and y = 200 - 100 =
    // 100.
    const Case cases[] = {
        {"straight ahead", {0, 2, 10}, {400, 200, 20}},
        {"top edge", {0, 2 + 20 * tanHalf, 10}, {400, 400, 20}},
        {"right edge (2:1 screen)", {2 * 20 * tanHalf, 2, 10}, {800, 200, 20}},
        {"left and down", {-10 * tanHalf, 2 - 5 * tanHalf, 0}, {200, 100, 10}},
    };
    for (const Case& c : cases) {
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.what;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.what;
    }
    EXPECT_LT(camera->WorldToScreenPoint({0, 2, -20}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, TurningTheCameraTurnsTheView) {
    camera->transform()->SetEulerAngles({0, 90, 0});  // now looking along +x
    // Ten units along +x from the camera, so after the turn it is straight ahead at distance 10.
    const Vector3 s = camera->WorldToScreenPoint({10, 2, -10});
    EXPECT_NEAR(s.x, 400, 0.05f);
    EXPECT_NEAR(s.z, 10, 1e-4f);
    // +z is now on the camera's left.
    EXPECT_LT(camera->WorldToScreenPoint({10, 2, -8}).x, 400);
}

TEST_F(CameraTest, TheViewportRectMapsIntoItsPartOfTheScreen) {
    camera->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(camera->pixelRect(), (Rect{400, 200, 400, 200}));
    // Straight ahead lands in the middle of the viewport, not of the screen: 400 + 400 / 2 = 600
    // and 200 + 200 / 2 = 300.
    const Vector3 centre = camera->WorldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(centre.x, 600, 0.05f);
    EXPECT_NEAR(centre.y, 300, 0.05f);
    // Unclipped this would span x 600 to 1400 and y -200 to 200; cutting it to the 800 × 400
    // screen leaves 200 × 200 pixels starting at (600, 0).
    camera->SetRect({0.75f, -0.5f, 1, 1});
    EXPECT_EQ(camera->pixelRect(), (Rect{600, 0, 200, 200})) << "clipped to the screen";
}

// Every mesh a part may be drawn with: the full ones and the coarse ones of far parts.
std::vector<const PrimitiveMesh*> AllMeshes(PrimitiveType type) {
    return {&PrimitiveMesh::Get(type), &PrimitiveMesh::GetCoarse(type)};
}

TEST(PrimitiveMeshTest, EveryTriangleFacesTheWayItsNormalsSayAndFitsItsBounds) {
    // Runs through the types twice: i % kPrimitiveCount is the type, and i / kPrimitiveCount is 0
    // for the full mesh and 1 for the coarse one.
    for (std::size_t i = 0; i < kPrimitiveCount * 2; ++i) {
        const PrimitiveMesh& mesh =
            *AllMeshes(static_cast<PrimitiveType>(i % kPrimitiveCount))[i / kPrimitiveCount];
        ASSERT_FALSE(mesh.vertices.empty()) << i;
        // The vertices are a plain triangle list without indices, so a remainder would make the
        // loop below read past the end.
        ASSERT_EQ(mesh.vertices.size() % 3, 0u) << i;
        for (std::size_t v = 0; v < mesh.vertices.size(); v += 3) {
            const MeshVertex &a = mesh.vertices[v], &b = mesh.vertices[v + 1],
                             &c = mesh.vertices[v + 2];
            // The cross product follows the winding of a, b, c. A positive dot product with the
            // summed normals means that winding and normals point to the same side; a triangle
            // without area gives 0 and fails too.
            const Vector3 cross = Vector3::Cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(Vector3::Dot(cross, a.normal + b.normal + c.normal), 0)
                << "mesh " << i << " triangle " << v / 3;
            for (const MeshVertex* p : {&a, &b, &c}) {
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_LE(Mathf::Abs(p->position[axis]), 0.5f + 1e-5f) << i;
                EXPECT_LE(p->position.magnitude(), mesh.boundingRadius + 1e-5f);
            }
        }
    }
    // The half diagonal of a unit cube: √(3 * 0.5²) = √0.75.
    EXPECT_NEAR(PrimitiveMesh::Get(PrimitiveType::Box).boundingRadius, std::sqrt(0.75f), 1e-5f);
}

TEST(PrimitiveMeshTest, ClosedMeshesAreWatertight) {
    // In a closed mesh every edge is shared by one triangle each way round.
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Wedge,
                               PrimitiveType::Sphere}) {
        for (const PrimitiveMesh* mesh : AllMeshes(type)) {
            const auto& v = mesh->vertices;
            // Triangles carry their own copies of shared corners, so corners are matched by
            // position, rounded to 1/10000 to absorb float error.
            auto key = [](Vector3 p) {
                return std::tuple{std::lround(p.x * 1e4), std::lround(p.y * 1e4),
                                  std::lround(p.z * 1e4)};
            };
            std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
            for (std::size_t t = 0; t < v.size(); t += 3) {
                for (int e = 0; e < 3; ++e) {
                    // The edge keeps its direction, start to end; (e + 1) % 3 leads from the third
                    // corner back to the first.
                    ++edges[{key(v[t + e].position), key(v[t + (e + 1) % 3].position)}];
                }
            }
            for (const auto& [edge, count] : edges) {
                // A neighbour wound the same way runs along the shared edge in the opposite
                // direction. A hole leaves no reverse edge, and a flipped triangle upsets the
                // match as well.
                auto reverse = edges.find({edge.second, edge.first});
                ASSERT_NE(reverse, edges.end()) << "open edge in mesh " << static_cast<int>(type);
                EXPECT_EQ(reverse->second, count);
            }
        }
    }
}

TEST(PrimitiveMeshTest, CoarseRoundMeshesHaveFewerTrianglesInTheSameBounds) {
    for (PrimitiveType type : {PrimitiveType::Cylinder, PrimitiveType::Sphere}) {
        ASSERT_TRUE(PrimitiveMesh::HasCoarse(type));
        const PrimitiveMesh& full = PrimitiveMesh::Get(type);
        const PrimitiveMesh& coarse = PrimitiveMesh::GetCoarse(type);
        // With whole numbers this means at most half the vertices: 72 full ones allow 36 coarse
        // ones (72 < 73) but not 37.
        EXPECT_LT(coarse.vertices.size() * 2, full.vertices.size() + 1) << static_cast<int>(type);
        EXPECT_NEAR(coarse.boundingRadius, full.boundingRadius, 1e-5f);
    }
    EXPECT_FALSE(PrimitiveMesh::HasCoarse(PrimitiveType::Box));
    // Comparing addresses shows that a type without a coarse form hands out the very same mesh,
    // not a copy.
    EXPECT_EQ(&PrimitiveMesh::GetCoarse(PrimitiveType::Box),
              &PrimitiveMesh::Get(PrimitiveType::Box));
}

TEST_F(CameraTest, AVehicleHasBodyWheelsAndRoofInThatOrder) {
    VehicleShape shape;
    shape.lightBar = true;
    // The tests reach the parts by child index and by path, so both the order and the names of the
    // children are fixed here.
    GameObject* car = BuildVehicle(shape, "Police");
    ASSERT_EQ(car->transform()->childCount(), 3);
    EXPECT_EQ(car->transform()->GetChild(0)->gameObject()->name(), "Body");
    Transform* wheels = car->transform()->GetChild(1);
    EXPECT_EQ(wheels->gameObject()->name(), "Wheels");
    EXPECT_EQ(wheels->childCount(), 4);
    EXPECT_EQ(car->transform()->GetChild(2)->gameObject()->name(), "Roof");
    EXPECT_NE(car->transform()->Find("Roof/BarRed"), nullptr);
    for (Transform* wheel : wheels->children()) {
        const Vector3 p = wheel->position();
        EXPECT_NEAR(p.y, shape.wheelRadius, 1e-5f) << "wheels stand on the road";
        // Turned on its side: the axle runs across the car.
        EXPECT_NEAR(Mathf::Abs(wheel->up().x), 1, 1e-5f);
    }
    int emissive = 0;
    // emissive() counts as 0 or 1, so the sum is the number of glowing parts.
    for (MeshRenderer* part : car->GetComponentsInChildren<MeshRenderer>())
        emissive += part->emissive();
    EXPECT_EQ(emissive, 6) << "two head lamps, two tail lamps, two bar halves";
    shape.lightBar = false;
    EXPECT_EQ(BuildVehicle(shape, "Taxi")->transform()->Find("Roof/BarRed"), nullptr);
}

}  // namespace
}  // namespace rd::test
