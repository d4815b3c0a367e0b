// MeshRenderer: draws one primitive mesh in one colour at its object's pose.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/SlotList.hpp"
#include "platform/render/PrimitiveType.hpp"
#include "platform/render/Registry.hpp"
#include "platform/render/SurfaceTextures.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

// Plain data the renderer reads every frame: changing the colour or the mesh shows at once.
// Emissive parts (lamps, indicators, siren bars) ignore the light and glow through the fog;
// a colour with alpha below 1 is drawn see-through after everything solid.
class MeshRenderer final : public Behaviour, public Registry<MeshRenderer> {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType mesh, Color color = Color::white(), bool emissive = false)
        : mesh_(mesh), color_(color), emissive_(emissive) {}
    // A copy (an instantiated clone) joins the enabled list by its own OnEnable.
    MeshRenderer(const MeshRenderer& other)
        : Behaviour(other),
          Registry<MeshRenderer>(other),
          mesh_(other.mesh_),
          color_(other.color_),
          emissive_(other.emissive_),
          background_(other.background_),
          surface_(other.surface_) {}

    PrimitiveType mesh() const { return mesh_; }
    void SetMesh(PrimitiveType mesh) { mesh_ = mesh; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool emissive() const { return emissive_; }
    void SetEmissive(bool emissive) { emissive_ = emissive; }
    // Background parts (wide ground, far mountains) are drawn plain after the other solid
    // parts, so the pixels that what stands in front of them covers are never shaded.
    bool background() const { return background_; }
    void SetBackground(bool background) { background_ = background; }
    // A painted layer on the faces (solid parts only; a see-through part stays plain).
    const SurfaceMapping& surface() const { return surface_; }
    void SetSurface(const SurfaceMapping& surface) { surface_ = surface; }

    // The renderers between their OnEnable and OnDisable, in no order: the few hundred the
    // frame draws, without walking the thousands held inactive in templates and pools.
    static const auto& enabled() { return enabled_; }

    ~MeshRenderer() override { Leave(); }
    void OnEnable() override;
    void OnDisable() override { Leave(); }

  private:
    static constexpr std::size_t kNotEnabled = static_cast<std::size_t>(-1);
    void Leave();

    std::size_t enabledIndex_ = kNotEnabled;
    inline static SlotList<MeshRenderer, &MeshRenderer::enabledIndex_> enabled_;
    PrimitiveType mesh_ = PrimitiveType::Box;
    Color color_ = Color::white();
    bool emissive_ = false;
    bool background_ = false;
    SurfaceMapping surface_;
};

}  // namespace rd
