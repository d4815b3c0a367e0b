// RenderSettings: the scene-wide look: ambient light, fog, the sky's colours, the night's lights.
#pragma once

#include "platform/ui/Color.hpp"

namespace rd {

enum class FogMode { Linear, Exponential };

// One set for the whole game, edited by scene builders when they build a scene (each city has
// its own air). Reset to these defaults when a renderer is installed.
struct RenderSettings {
    Color ambientLight = Color::Bytes(120, 128, 146);
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color::Bytes(196, 214, 232);
    float fogStartDistance = 60;
    float fogEndDistance = 320;
    float fogDensity = 0.01f;  // for Exponential
    Color skyTopColor = Color::Bytes(66, 128, 214);
    Color skyHorizonColor = Color::Bytes(196, 214, 232);
    // The light painted surfaces give off where their layer's alpha says (windows at night).
    Color surfaceGlow = Color::black();
    // How strongly lamps light the ground round them (GroundLight): faint by day.
    float groundLightStrength = 0.35f;

    static RenderSettings& current() { return current_; }
    static void Reset() { current_ = RenderSettings{}; }

  private:
    static RenderSettings current_;
};

}  // namespace rd
