// Tests of the GL renderer: pictures of the test city and of small scenes, checked by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "GlFixture.hpp"
#include "TestCity.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ModelKit.hpp"
#include "platform/render/PixelImage.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/Text.hpp"

namespace rd {
// Constants at namespace scope are private to their source file unless declared extern. The array
// has no bound here, so sizeof cannot be used on it and its length comes as a separate constant.
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;
}  // namespace rd

namespace rd::test {
namespace {

// The build draws the desktop icon into the program: a rounded tile, clear in its corners.
TEST(WindowIcon, IsTheDesktopIconAtSixtyFourPixels) {
    const std::optional<PixelImage> icon =
        PixelImage::DecodePng(kWindowIconPng, kWindowIconPngSize);
    // Stops the test when decoding fails, since the lines below dereference the optional.
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 64);
    EXPECT_EQ(icon->height, 64);
    EXPECT_LT(icon->At(0, 0).a, 0.1f) << "outside the rounded tile";
    EXPECT_GT(icon->At(32, 32).a, 0.9f);
}

// Saves a picture for looking at by eye, only when RD_KEEP_PICTURES names a folder; otherwise it
// does nothing. Names should differ between tests, as pictures of the same name go to the same
// path.
void Keep(const PixelImage& image, const char* name) {
    if (const char* folder = std::getenv("RD_KEEP_PICTURES"))
        image.SavePng(std::string(folder) + "/" + name + ".png");
}

class GlRenderTest : public GlFixture {
  protected:
    // Creates its object in the current scene, so it is called from within the scene builders.
    // Angles are in degrees, and a positive x angle looks down.
    static Camera* AddCamera(Vector3 position, Vector3 euler = {}) {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
    // For scenes that check plain colours, which fog would tint.
    static void NoFog() { RenderSettings::current().fog = false; }
};

TEST_F(GlRenderTest, TheCityShowsSkyOnTopAndRoadInTheLowerMiddle) {
    LoadScene([] { BuildTestCity(); });
    const PixelImage image = Capture();
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    Keep(image, "city");

    std::set<std::uint32_t> colours;
    // Steps over seven pixels of four bytes each, enough to tell a real picture from a flat one
    // without visiting each pixel.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 7) {
        // Packs red, green and blue into one number and leaves alpha out, so that only visible
        // colours are told apart.
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";

    // Asphalt: grey, neither black nor white, under the player's car.
    auto asphalt = [](Color c) {
        // A small gap between the strongest and weakest channel makes a colour grey; the limits on
        // lo and hi then exclude black and white.
        const float hi = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
        const float lo = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
        return hi - lo < 0.08f && lo > 0.15f && hi < 0.6f;
    };
    // The rectangle is given in fractions from the top-left: the bottom tenth of the picture,
    // around its middle.
    EXPECT_GT(Share(image, 0.42f, 0.9f, 0.58f, 1.0f, asphalt), 0.7f);
    auto sky = [](Color c) { return c.b > c.r + 0.08f && c.b > 0.6f; };
    EXPECT_GT(Share(image, 0.46f, 0.0f, 0.52f, 0.08f, sky), 0.9f);
}

TEST_F(GlRenderTest, TheHudIsDrawnOverTheCityWithItsTextAndSprites) {
    LoadScene([] {
        BuildTestCity();
        BuildTestHud();
    });
    const PixelImage image = Capture();
    Keep(image, "hud");
    // The score panel is in the top-left corner: dark panel with white letters in it.
    auto white = [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    auto dark = [](Color c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.3f; };
    // Positions on a 1280 × 720 layout turned into fractions, so they hold for the window's real
    // size: 30 / 1280 is pixel 15 of 640.
    const float x0 = 30.0f / 1280, x1 = 310.0f / 1280, y0 = 32.0f / 720, y1 = 78.0f / 720;
    // The share has to lie between two limits, because missing text and solid blocks in place of
    // letters are both failures.
    const float letters = Share(image, x0, y0, x1, y1, white);
    EXPECT_GT(letters, 0.05f) << "no text in the score panel";
    EXPECT_LT(letters, 0.6f) << "the text is a filled block, not letters";
    EXPECT_GT(Share(image, x0, y0, x1, y1, dark), 0.2f) << "no panel behind the text";
    EXPECT_GT(gl->glyphs().renderedGlyphs(), 8);
    // Drawing the same text again renders no glyph again.
    const int glyphs = gl->glyphs().renderedGlyphs();
    // Only the frame drawn by this call matters; its picture is dropped.
    Capture();
    EXPECT_EQ(gl->glyphs().renderedGlyphs(), glyphs);
    // The fuel bar is filled 60% from the left.
    auto green = [](Color c) { return c.g > 0.6f && c.r < 0.4f; };
    // The two samples lie on either side of the end of the fill and leave a gap around it, so a
    // small shift of that end does not matter.
    EXPECT_GT(Share(image, 0.37f, 0.065f, 0.46f, 0.075f, green), 0.9f);
    EXPECT_LT(Share(image, 0.55f, 0.065f, 0.62f, 0.075f, green), 0.05f);
}

// Letters seen for the first time mid-run reach the texture, and the ones already there stay.
TEST_F(GlRenderTest, TextChangedLaterShowsItsNewLettersAndKeepsTheOldOnes) {
    LoadScene([] {
        BuildTestCity();
        BuildTestHud();
    });
    auto white = [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    // The blue limit keeps this apart from white, which needs blue above 0.85.
    auto yellow = [](Color c) { return c.r > 0.85f && c.g > 0.65f && c.b < 0.45f; };
    // The digits' half of the score panel, and the timer's panel.
    const auto digits = [&](const PixelImage& image) {
        return Share(image, 170.0f / 1280, 32.0f / 720, 310.0f / 1280, 78.0f / 720, white);
    };
    const auto timer = [&](const PixelImage& image) {
        return Share(image, 1100.0f / 1280, 32.0f / 720, 1250.0f / 1280, 78.0f / 720, yellow);
    };
    const PixelImage before = Capture();
    // Read after the first capture, when the starting text has been rendered, so the later
    // difference counts new letters only.
    const int glyphs = gl->glyphs().renderedGlyphs();
    // Without visible timer text at the start, the comparison at the end would hold for two empty
    // panels.
    ASSERT_GT(timer(before), 0.03f);

    GameObject::Find("Hud/Score/Text")->GetComponent<Text>()->SetText("SCORE 98765");
    const PixelImage after = Capture();
    Keep(after, "hud-changed");
    // The new glyphs are 9, 8, 7, 6 and 5; the letters of SCORE are reused. This relies on the
    // starting HUD text not having rendered any of these digits in the same way.
    EXPECT_EQ(gl->glyphs().renderedGlyphs(), glyphs + 5);
    EXPECT_GT(digits(after), 0.05f) << "the new digits are missing";
    EXPECT_NE(digits(after), digits(before));
    // The timer's text was not touched, so a changed share would mean that adding glyphs disturbed
    // those already in the texture.
    EXPECT_NEAR(timer(after), timer(before), 0.002f) << "the timer's letters changed or went";
}

TEST_F(GlRenderTest, ABoxShowsItsLitFrontFromEverySide) {
    // The sun shines from the eye: the faces turned to the camera are bright, those turned away
    // would get the ambient light only. A wrongly wound mesh shows its far, dark faces.
    const Vector3 eyes[] = {{0, 0, -4},    {0, 0, 4},      {4, 0, 0}, {-4, 0, 0},
                            {0, 4, 0.01f}, {0, -4, 0.01f}, {3, 3, -3}};
    Camera* camera = nullptr;
    Light* sun = nullptr;
    LoadScene([&] {
        NoFog();
        camera = AddCamera({0, 0, -4});
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black());
        sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->SetColor(Color::white());
        Part(nullptr, "Box", PrimitiveType::Box, {}, Vector3::one(), Color::Bytes(150, 150, 150));
    });
    for (Vector3 eye : eyes) {
        camera->transform()->SetPosition(eye);
        // The box is at the origin, so -eye points from the camera to it, and the sun gets the
        // same direction. The 0.01 in the two vertical eyes keeps -eye off the y axis, where a
        // direction alone would not settle the turn about it.
        camera->transform()->SetRotation(Quaternion::LookRotation(-eye));
        sun->transform()->SetRotation(Quaternion::LookRotation(-eye));
        const PixelImage image = Capture();
        const Color centre = image.At(width / 2, height / 2);
        // The box's own grey is 150 / 255 = 0.59, so a face has to keep about 85% of it to pass.
        EXPECT_GT(centre.r, 0.5f) << "seen from " << eye.x << "," << eye.y << "," << eye.z;
        // The corner shows the background, so the box does not simply fill the picture.
        EXPECT_TRUE(Near(image.At(2, 2), Color::black()));
    }
}

TEST_F(GlRenderTest, CamerasFillTheirViewportsInDepthOrder) {
    Camera *back = nullptr, *front = nullptr;
    LoadScene([&] {
        back = AddCamera({});
        back->SetClearFlags(CameraClearFlags::SolidColor);
        back->SetBackgroundColor(Color::red());
        front = AddCamera({});
        front->SetClearFlags(CameraClearFlags::SolidColor);
        front->SetBackgroundColor(Color::green());
        // The right half of the screen. Red surviving at a quarter of the width shows that the
        // front camera clears only its own viewport.
        front->SetRect({0.5f, 0, 0.5f, 1});
        front->SetDepth(1);
    });
    PixelImage image = Capture();
    EXPECT_TRUE(Near(image.At(width / 4, height / 2), Color::red()));
    EXPECT_TRUE(Near(image.At(width * 3 / 4, height / 2), Color::green()));
    // The full-screen camera drawn last covers the other.
    back->SetDepth(2);
    image = Capture();
    EXPECT_TRUE(Near(image.At(width * 3 / 4, height / 2), Color::red()));
}

// The sky's colour for a pixel, worked out from the camera as the sky shader does (no sun):
// the horizon's colour at and below the horizon, easing into the top colour above it.
Color ExpectedSky(const Camera& camera, Vector3 euler, float xNdc, float yNdc) {
    // Builds the view ray through the pixel at distance 1: the picture reaches t up and down and t
    // * aspect to each side, scaled by the NDC position from -1 to 1.
    const float t = std::tan(camera.fieldOfView() * Mathf::Deg2Rad / 2);
    const Vector3 local{xNdc * t * camera.aspect(), yNdc * t, 1};
    // The y of the unit ray is the sine of its angle above the horizon. From 0.55 (about 33°)
    // upwards the top colour is reached; rays below the horizon clamp to 0.
    const float up = Mathf::Clamp01((Quaternion::Euler(euler) * local).normalized().y / 0.55f);
    const RenderSettings& s = RenderSettings::current();
    // Eases out: a ray with y 0.275 gives up = 0.5 and a blend of 0.5 * 1.5 = 0.75 towards the top
    // colour.
    return Color::Lerp(s.skyHorizonColor, s.skyTopColor, up * (2 - up));
}

TEST_F(GlRenderTest, TheSkyFollowsTheHorizonHoweverTheCameraTurns) {
    // Covers pitch both ways, roll, a mix of all three, nearly straight up and down, and upside
    // down.
    const Vector3 turns[] = {{0, 0, 0},     {40, 0, 0},  {-40, 0, 0}, {0, 0, 30},
                             {10, 45, -20}, {-89, 0, 0}, {89, 0, 0},  {0, 0, 180}};
    for (const Vector3 euler : turns) {
        SCOPED_TRACE(testing::Message()
                     << "camera turned " << euler.x << ", " << euler.y << ", " << euler.z);
        Camera* camera = nullptr;
        LoadScene([&] {
            RenderSettings::current().skyTopColor = Color::Bytes(20, 60, 200);
            RenderSettings::current().skyHorizonColor = Color::Bytes(230, 230, 210);
            camera = AddCamera({}, euler);
        });
        const PixelImage image = Capture();
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                // The middles of a 9 × 9 grid of cells: on 640 × 360, x runs from 35 to 604 and y
                // from 20 to 340.
                const int x = (2 * column + 1) * width / 18;
                const int y = (2 * row + 1) * height / 18;  // from the top
                // Adding 0.5 takes the middle of the pixel, where its colour is worked out.
                const float xNdc = (x + 0.5f) / static_cast<float>(width) * 2 - 1;
                // Rows count from the top but NDC y points up, hence the flip: row 20 of 360 gives
                // 1 - 20.5 / 180 = 0.886.
                const float yNdc = 1 - (y + 0.5f) / static_cast<float>(height) * 2;
                EXPECT_TRUE(
                    Near(image.At(x, y), ExpectedSky(*camera, euler, xNdc, yNdc), 6 / 255.0f))
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(GlRenderTest, FogSwallowsWhatIsFarAndLampsStillGlow) {
    const Color fog = Color::Bytes(150, 160, 170);
    LoadScene([&] {
        RenderSettings& s = RenderSettings::current();
        s.fogColor = fog;
        // The fog is complete from 50 on, so both boxes at 80 lie well beyond it, while the near
        // box, about 8 away, lies before its start at 10.
        s.fogStartDistance = 10;
        s.fogEndDistance = 50;
        Camera* camera = AddCamera({});
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black());
        Part(nullptr, "Far", PrimitiveType::Box, {-8, 0, 80}, {10, 10, 1},
             Color::Bytes(20, 200, 20));
        Part(nullptr, "Lamp", PrimitiveType::Box, {8, 0, 80}, {10, 10, 1},
             Color::Bytes(255, 40, 40), true);
        Part(nullptr, "Near", PrimitiveType::Box, {0, -3, 8}, {2, 1, 1}, Color::Bytes(20, 200, 20));
    });
    const PixelImage image = Capture();
    Keep(image, "fog");
    const Vector3 farLeft = Camera::main()->WorldToScreenPoint({-8, 0, 80});
    const Vector3 farRight = Camera::main()->WorldToScreenPoint({8, 0, 80});
    // Aims just in front of the near box's front face, which is at z 7.5, so the pixel falls on
    // that face.
    const Vector3 nearBox = Camera::main()->WorldToScreenPoint({0, -3, 7.4f});
    auto at = [&](Vector3 s) {
        // Screen points count y from the bottom and picture rows from the top: y 0 is row height -
        // 1.
        return image.At(static_cast<int>(s.x), height - 1 - static_cast<int>(s.y));
    };
    EXPECT_TRUE(Near(at(farLeft), fog));
    const Color lamp = at(farRight);
    EXPECT_GT(lamp.r, fog.r + 0.15f) << "a lamp must shine through the fog";
    const Color close = at(nearBox);
    // The box's own green exceeds its red by 180 / 255 = 0.71, the fog's by only 10 / 255 = 0.04,
    // so a gap of 0.2 cannot come from fog alone.
    EXPECT_GT(close.g, close.r + 0.2f) << "something near is not fogged";
}

TEST_F(GlRenderTest, SeeThroughPartsBlendOverWhatIsBehind) {
    LoadScene([&] {
        NoFog();
        Camera* camera = AddCamera({});
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black());
        // The last argument makes the part emissive, so its colour reaches the picture without
        // lighting and the blend can be worked out exactly.
        Part(nullptr, "Wall", PrimitiveType::Quad, {0, 0, 10}, {20, 20, 1}, Color::red(), true);
        Part(nullptr, "Glass", PrimitiveType::Quad, {0, 0, 5}, {2, 2, 1},
             Color::Bytes(0, 0, 255, 128), true);
    });
    const Color c = Capture().At(width / 2, height / 2);
    // Alpha 128 / 255 is 0.502: the glass adds 0.502 blue and lets 0.498 of the wall's red
    // through.
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
}

TEST_F(GlRenderTest, ABlobShadowDarkensTheGroundUnderItsCar) {
    BlobShadow* shadow = nullptr;
    LoadScene([&] {
        NoFog();
        AddCamera({0, 10, 0.01f}, {90, 0, 0});  // looking straight down
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({90, 0, 0});
        sun->AddComponent<Light>();
        Part(nullptr, "Ground", PrimitiveType::Plane, {}, {40, 1, 40}, Color::Bytes(150, 150, 150));
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition({0, 0.5f, 0});
        // The car has no mesh, so the camera above sees the ground itself at the middle of the
        // picture.
        shadow = car->AddComponent<BlobShadow>(Vector2{3, 3}, 0.6f);
    });
    const Color shaded = Capture().At(width / 2, height / 2);
    // Taking the same pixel of the same scene without the shadow gives the reference, so the
    // limits below do not depend on how bright the sun is: a lit value of 0.5 allows 0.125 to 0.3.
    shadow->SetEnabled(false);
    const Color lit = Capture().At(width / 2, height / 2);
    EXPECT_LT(shaded.r, lit.r * 0.6f);
    EXPECT_GT(shaded.r, lit.r * 0.25f) << "a blob shadow is soft, not black";
}

}  // namespace
}  // namespace rd::test
