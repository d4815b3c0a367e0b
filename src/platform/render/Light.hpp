// Light: the sun of a scene, shining along its object's +z.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/Registry.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

enum class LightType { Directional };

// The first enabled light on an active object lights the scene; the ambient part comes from
// RenderSettings. Without a light, only the ambient light shows.
class Light final : public Behaviour, public Registry<Light> {
  public:
    LightType type() const { return LightType::Directional; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = Mathf::Max(intensity, 0.0f); }

  private:
    Color color_ = Color::Bytes(255, 244, 214);
    float intensity_ = 1;
};

}  // namespace rd
