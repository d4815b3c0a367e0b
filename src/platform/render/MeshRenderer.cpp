// MeshRenderer: the list of enabled renderers, kept by swapping out the one that leaves.
#include "platform/render/MeshRenderer.hpp"

namespace rd {

void MeshRenderer::OnEnable() {
    if (enabledIndex_ != kNotEnabled) return;
    enabledIndex_ = enabled_.size();
    enabled_.push_back(this);
}

void MeshRenderer::Leave() {
    if (enabledIndex_ == kNotEnabled) return;
    MeshRenderer* last = enabled_.back();
    enabled_[enabledIndex_] = last;
    last->enabledIndex_ = enabledIndex_;
    enabled_.pop_back();
    enabledIndex_ = kNotEnabled;
}

}  // namespace rd
