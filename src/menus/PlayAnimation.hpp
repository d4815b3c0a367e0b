// PlayAnimation: a panel's part that appears with its animation a moment after the panel opens.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class Routine;

// Put by the menu scene's builder beside an Animation (an appearance); each time the object
// becomes active it waits mDelay seconds and plays it. Going inactive shrinks the object to
// nothing, so the next appearance starts from nothing.
class PlayAnimation : public Behaviour {
  public:
    float mDelay = 0;  // seconds, from the scene

    void OnEnable() override;
    void OnDisable() override;

  private:
    Routine PlayAfterDelay();
};

}  // namespace rd
