// ScenePictureFixture: a game scene on the GL renderer in an offscreen window, and picture checks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GlFixture.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/render/PixelImage.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/backends/SdlWindow.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/UiSystem.hpp"

namespace rd {
class GameUi;
}

namespace rd::test {

// How many different colours a sample of the picture holds: a blank picture has one.
std::size_t ColourCount(const PixelImage& image);

// Grey or tinted grey, neither black nor white: asphalt, concrete, a showroom floor.
bool IsGreyish(Color c);

class ScenePictureFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    // The window's size; a fixture that only reads a band of rows may choose a smaller one
    // before SetUp.
    int windowWidth = kWidth;
    int windowHeight = kHeight;

    void SetUp() override;
    void TearDown() override;

    // Registers the builder under its scene name, loads it and runs its first frame.
    void Load(const char* scene, void (*builder)());
    // The main menu of a guest named Sam with a fresh shop, half a second after it opens.
    GameUi* OpenGuestMenu();
    void Frame(int count = 1);
    // A tap of the button at this object path, as a player's finger does it.
    void Tap(const std::string& path);
    // Renders one more frame, saves it as a PNG in a temporary folder (or RD_KEEP_PICTURES)
    // and returns the picture read back from that file.
    PixelImage CaptureToPng(const std::string& name);
    // Pixels of the label colours inside the rectangles of every shown non-empty label.
    int LabelColourPixels(const PixelImage& image) const;
    // Shows or hides every label of the scene.
    void ShowLabels(bool shown);

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    ScriptedInput* script = nullptr;
    UiSystem* ui = nullptr;
    RenderSystem* renderer = nullptr;
};

}  // namespace rd::test
