// MeshRenderer: the list of enabled renderers, kept by swapping out the one that leaves.
#include "platform/render/MeshRenderer.hpp"

namespace rd {

void MeshRenderer::OnEnable() {
    if (enabledIndex_ != kNotEnabled) return;
    enabled_.Add(*this);
}

void MeshRenderer::Leave() {
    if (enabledIndex_ == kNotEnabled) return;
    enabled_.Remove(*this);
    enabledIndex_ = kNotEnabled;
}

}  // namespace rd
