// CanvasGroup: fades a subtree and switches its pointer hits and interaction on or off at once.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

// Multiplies into every group above it: alpha scales the colours drawn below, and a group with
// blocksRaycasts or interactable off turns that off for its whole subtree. The Animator drives
// one on each panel to fade it and to keep a closing panel from being hit.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace rd
