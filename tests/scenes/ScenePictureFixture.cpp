// ScenePictureFixture: opens the offscreen window, installs the platform, captures to PNG files.
#include "ScenePictureFixture.hpp"

#include <filesystem>
#include <set>

#include <unistd.h>

#include "GlFixture.hpp"
#include "menus/GameUi.hpp"
#include "platform/Platform.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/backends/GlRenderBackend.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd::test {

// Runs a game scene on the GL renderer and turns what it draws into numbers that tests can check.
// SetUp builds the window, engine and platform, and the other members work through the pointers it
// leaves. The scene advances when Frame runs, and Load, Tap and CaptureToPng call it too, so each
// of them moves animations on. Captures come back as plain pictures, but LabelColourPixels also
// reads the live labels, so call it before the scene changes from what the picture shows.
std::size_t ColourCount(const PixelImage& image) {
    std::set<std::uint32_t> colours;
    // One pixel in seven is sampled, without its alpha. 1280 is not a multiple of 7, so the
    // sampled columns shift from row to row.
    for (std::size_t i = 0; i + 2 < image.rgba.size(); i += 4 * 7)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    return colours.size();
}

bool IsGreyish(Color c) {
    const float hi = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    const float lo = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    // (0.40, 0.42, 0.47) passes with a spread of 0.07; (0.30, 0.30, 0.45) is too blue with 0.15.
    return hi - lo < 0.1f && lo > 0.1f && hi < 0.65f;
}

namespace {

std::vector<Text*> AllLabels(Engine& engine) {
    std::vector<Text*> labels;
    for (const auto& object : engine.objects()) {
        for (Text* text : object->GetComponents<Text>())
            labels.push_back(text);
    }
    return labels;
}

}  // namespace

void ScenePictureFixture::SetUp() {
    window = OpenOffscreenTestWindow(windowWidth, windowHeight);
    // A fatal failure in SetUp makes GoogleTest skip the test's body but still run TearDown.
    ASSERT_TRUE(window) << "no offscreen GL window";
    engine = std::make_unique<Engine>(7);
    auto backend = GlRenderBackend::Create(*window);
    ASSERT_TRUE(backend);
    auto source = std::make_unique<ScriptedInput>();
    // Taken before the move below hands the input over to the platform.
    script = source.get();
    InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, std::move(backend)});
    ui = engine->GetSystem<UiSystem>();
    renderer = engine->GetSystem<RenderSystem>();
    ASSERT_NE(renderer, nullptr);
}

void ScenePictureFixture::TearDown() {
    engine.reset();  // GL objects go while the context still exists
    window.reset();
}

void ScenePictureFixture::Load(const char* scene, void (*builder)()) {
    SceneManager::Register(scene, builder);
    // A failure leaves only Load: the calling test runs on unless it checks for fatal failures
    // itself.
    ASSERT_TRUE(SceneManager::LoadScene(scene));
    Frame();
}

GameUi* ScenePictureFixture::OpenGuestMenu() {
    PlayerPrefs::SetString("LoginMode", "Guest");
    PlayerPrefs::SetString("PlayerNickName", "Sam");
    GameShop::IS().InitShop();
    SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
    Load(kGameUiScene, BuildGameUiScene);
    Frame(30);
    GameObject* object = GameObject::Find("GameUi");
    return object ? object->GetComponent<GameUi>() : nullptr;
}

void ScenePictureFixture::Frame(int count) {
    for (int i = 0; i < count; ++i)
        engine->RunFrame(kFrame);
}

void ScenePictureFixture::Tap(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    ASSERT_NE(object, nullptr) << path;
    // Brings the rectangles up to date, so that the tap lands where the button is now.
    ui->layout().Run();
    script->PointerDown(object->GetComponent<RectTransform>()->screenRect().center());
    Frame();
    // The press has had a frame of its own; otherwise press and release would fall into the same
    // one.
    script->PointerUp();
    Frame();
}

PixelImage ScenePictureFixture::CaptureToPng(const std::string& name) {
    const char* keep = std::getenv("RD_KEEP_PICTURES");
    // A passing picture is thrown away: its name carries the process, so two test runs on one
    // machine (two checkouts, or the binary run in parallel) never read each other's.
    const std::string path = keep && *keep
                                 ? (std::filesystem::path(keep) / (name + ".png")).string()
                                 : (std::filesystem::path(testing::TempDir()) /
                                    (name + "-" + std::to_string(::getpid()) + ".png"))
                                       .string();
    renderer->RequestCapture(path);
    Frame();
    // EXPECT, because ASSERT cannot be used in a function that returns a value. A failed capture
    // is reported and yields an empty picture.
    EXPECT_TRUE(renderer->lastCaptureSucceeded()) << path;
    auto image = PixelImage::LoadPng(path);
    EXPECT_TRUE(image) << path;
    if (!keep || !*keep) std::filesystem::remove(path);
    return image ? *image : PixelImage{};
}

int ScenePictureFixture::LabelColourPixels(const PixelImage& image) const {
    int count = 0;
    for (Text* label : AllLabels(*engine)) {
        if (!label->isActiveAndEnabled() || label->text().empty()) continue;
        const auto* rect = label->gameObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect& r = rect->screenRect();
        // Screen rectangles count from the bottom; pictures from the top.
        const int x0 = Mathf::Max(0, static_cast<int>(r.x));
        const int x1 = Mathf::Min(image.width, static_cast<int>(r.x + r.width));
        // A label at y 100 and 40 high in a picture of 720 rows covers rows 580 to 619. One wholly
        // off the screen gives an empty range and adds nothing.
        const int y0 = Mathf::Max(0, static_cast<int>(image.height - (r.y + r.height)));
        const int y1 = Mathf::Min(image.height, static_cast<int>(image.height - r.y));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                count += Near(image.At(x, y), label->color(), 0.12f) ? 1 : 0;
        }
    }
    return count;
}

// Sets all labels alike, without remembering which were hidden before; a picture shows the change
// from the next frame drawn.
void ScenePictureFixture::ShowLabels(bool shown) {
    for (Text* label : AllLabels(*engine))
        label->SetEnabled(shown);
}

}  // namespace rd::test
