// The gantries' signs: every one names a place of its city, each with a sign of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScenePictureFixture.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SurfaceTextures.hpp"
#include "scenes/RoadSets.hpp"
#include "scenes/SceneryTextures.hpp"

namespace rd::test {
namespace {

void CollectSigns(Transform* node, std::vector<const MeshRenderer*>& out) {
    for (Transform* child : node->children()) {
        if (child->gameObject()->name() == "Sign")
            out.push_back(child->GetComponent<MeshRenderer>());
        CollectSigns(child, out);
    }
}

// Bright pixels inside the sign's green field: the lettering.
int LetterPixels(const PixelImage& image) {
    int letters = 0;
    for (int y = 20; y < image.height - 20; ++y) {
        for (int x = 20; x < image.width - 20; ++x) {
            const std::uint8_t* p =
                &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            letters += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    }
    return letters;
}

TEST(RoadSigns, EveryGantrySignOfEveryCityCarriesItsOwnLettering) {
    Engine engine(7);
    std::set<int> layers;
    for (int city = 0; city < 4; ++city) {
        GameObject* piece = GameObject::Create("Piece");
        std::vector<const MeshRenderer*> signs;
        for (int variant = 0; variant < RoadVariantCount(city); ++variant) {
            GameObject* v = GameObject::Create("Variant", piece->transform());
            BuildRoadPiece(v->transform(), city, variant, 1);
        }
        CollectSigns(piece->transform(), signs);
        // Two signs on each gantry and bridge: Cape Town has three of them, the others two.
        EXPECT_EQ(signs.size(), city == 3 ? 6u : 4u) << "city " << city;
        for (const MeshRenderer* sign : signs) {
            const SurfaceMapping& surface = sign->surface();
            ASSERT_TRUE(surface.textured()) << "a blank sign in city " << city;
            EXPECT_EQ(surface.repeatU, 0) << "a sign is stretched once over its face";
            layers.insert(surface.layer);
            const PixelImage image = SurfaceTextures::Picture(surface.layer);
            EXPECT_GT(LetterPixels(image), 800) << "no lettering on a sign of city " << city;
        }
    }
    EXPECT_EQ(layers.size(), 18u) << "two signs say the same";
}

// A sign is painted when it is first drawn, long after the text it was made from has gone.
TEST(RoadSigns, ASignIsPaintedFromItsOwnCopyOfThePlace) {
    std::string place = "SOMEWHERE";
    const int layer = SignSurface(place, 3).layer;
    place.assign(place.size(), ' ');
    const int blank = SignSurface(place, 3).layer;
    EXPECT_GT(LetterPixels(SurfaceTextures::Picture(layer)),
              LetterPixels(SurfaceTextures::Picture(blank)) + 400)
        << "the place's name is missing";
}

// Dubai's gantry seen from the driver's seat as it comes up, by day: the signs' green with white
// lettering on it, one over each pair of lanes.
class RoadSignsPicture : public ScenePictureFixture {};

TEST_F(RoadSignsPicture, TheGantryShowsItsPlacesToTheDriver) {
    Load("Gantry", [] {
        ApplyCityAir(1);
        GameObject* camera = GameObject::Create("Main Camera");
        camera->transform()->SetPosition({0, 4, -14});
        camera->transform()->SetRotation(Quaternion::Euler(-2, 0, 0));
        camera->AddComponent<Camera>();
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(
            Quaternion::Euler(50, -30, 0));
        GameObject* piece = GameObject::Create("Piece");
        BuildRoadPiece(piece->transform(), 1, RoadVariantCount(1) - 2, 1);  // the gantry
    });
    const PixelImage image = CaptureToPng("road-signs");
    auto green = [](Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; };
    auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.75f; };
    // Each sign left and right of the middle, under the beam: mostly green, with letters.
    for (float x0 : {0.26f, 0.55f}) {
        EXPECT_GT(Share(image, x0, 0.39f, x0 + 0.19f, 0.5f, green), 0.5f) << "no sign at " << x0;
        const float letters = Share(image, x0, 0.39f, x0 + 0.19f, 0.5f, white);
        EXPECT_GT(letters, 0.02f) << "no lettering at " << x0;
        EXPECT_LT(letters, 0.5f) << "a white board, not letters, at " << x0;
    }
}

}  // namespace
}  // namespace rd::test
