// GlRenderBackend: one frame's passes, the picture read back, and the swap a frame later.
#include "platform/render/backends/GlRenderBackend.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Debug.hpp"
#include "platform/render/RenderScale.hpp"
#include "platform/render/backends/GlApi.hpp"
#include "platform/render/backends/SdlWindow.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace rd {

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(SdlWindow& window) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(window));
    if (!backend->scene_.Init() || !backend->ui_.Init()) return nullptr;
    return backend;
}

namespace {

// Whether the first camera clears every pixel of the screen itself, to a solid colour or to the
// sky's.
bool FirstCameraFillsScreen(const RenderFrame& frame, int width, int height) {
    if (frame.cameras.empty()) return false;
    const CameraView& view = frame.cameras.front();
    if (view.clearFlags != CameraClearFlags::Skybox &&
        view.clearFlags != CameraClearFlags::SolidColor) {
        return false;
    }
    const Rect& r = view.viewport;
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(width) &&
           r.y + r.height >= static_cast<float>(height);
}

// A side of the scaled picture, rounded as the cameras' viewports are.
int Scaled(int pixels, float scale) {
    return static_cast<int>(static_cast<float>(pixels) * scale + 0.5f);
}

}  // namespace

float GlRenderBackend::BindSceneTarget(int width, int height) {
    const RenderScaleChoice& choice = RenderScale::choice();
    const float scale = choice.automatic ? automatic_.scale() : choice.fixed;
    const int w = Scaled(width, scale);
    const int h = Scaled(height, scale);
    // At the window's size the view goes straight to the window: no picture, no copy.
    if ((w >= width && h >= height) || w < 1 || h < 1 || !target_.Bind(w, h)) {
        target_.Free();
        return 1;
    }
    return scale;
}

void GlRenderBackend::DrawScene(const RenderFrame& frame) {
    frameStart_ = std::chrono::steady_clock::now();
    PresentPending();
    const int width = window_.drawableWidth();
    const int height = window_.drawableHeight();
    sceneScale_ = BindSceneTarget(width, height);
    const bool scaled = sceneScale_ < 1;
    // Parts of the screen that no camera covers stay black, not last frame's leftovers; when
    // the first camera covers it all, its own clear does, and clearing here too would only
    // write every pixel twice, which the software rasteriser pays for in full.
    if (!FirstCameraFillsScreen(frame, width, height)) {
        gl::Viewport(0, 0, scaled ? target_.width() : width, scaled ? target_.height() : height);
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scene_.Draw(frame, sceneScale_);
    if (scaled) target_.CopyToWindow(width, height);
    // Hands the 3-D view to the rasteriser's threads now, so they work on it while this
    // thread lays out the interface and mixes sound, instead of only once the swap waits.
    gl::Flush();
}

void GlRenderBackend::DrawUi(const UiDrawList& list) {
    ui_.Draw(list, window_.drawableWidth(), window_.drawableHeight());
}

std::optional<PixelImage> GlRenderBackend::Capture() {
    PixelImage image;
    image.width = window_.drawableWidth();
    image.height = window_.drawableHeight();
    if (image.empty()) return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(row * image.height);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom; image files start at the top.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = &image.rgba[y * row];
        std::uint8_t* b = &image.rgba[(image.height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;  // the window is opaque whatever alpha blending left behind
    return image;
}

void GlRenderBackend::FinishFrame() {
    gl::Flush();  // the interface's pixels start now, not when the swap asks for them
    swapPending_ = true;
    using Seconds = std::chrono::duration<double>;
    const auto now = std::chrono::steady_clock::now();
    const double interval = previousStart_.time_since_epoch().count() == 0
                                ? 0.0
                                : Seconds(frameStart_ - previousStart_).count();
    previousStart_ = frameStart_;
    if (!RenderScale::choice().automatic) return;
    const float before = automatic_.scale();
    automatic_.AddFrame(Seconds(now - frameStart_).count(), interval);
    if (automatic_.scale() != before) {
        const double tenths = std::round(automatic_.lastMedian() * 1e4);
        Debug::Log("Render: the 3-D view is drawn at ", automatic_.scale(),
                   " of the window's size from now on (frames took ", tenths / 10, " ms)");
    }
}

void GlRenderBackend::PresentPending() {
    if (!swapPending_) return;
    swapPending_ = false;
    window_.Swap();
}

}  // namespace rd
