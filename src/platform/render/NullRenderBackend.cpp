// NullRenderBackend: counts what it would have drawn.
#include "platform/render/RenderBackend.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace rd {

void NullRenderBackend::DrawScene(const RenderFrame& frame) {
    lastInstances_ = 0;
    for (const CameraView& view : frame.cameras)
        lastInstances_ += view.visibleCount();
}

void NullRenderBackend::DrawUi(const UiDrawList& list, std::size_t first) {
    lastUiItems_ = list.items.size() - first;
}

}  // namespace rd
