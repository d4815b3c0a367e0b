// SceneHelpers: the menu scene's small keepers: a behaviour kept on, an object kept across
// scenes, a scrollbar's fill, and two placeholders with no behaviour.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class Scrollbar;

// Switches baseBehaviour back on after every frame's updates whenever it has been switched off.
class ScriptEnabler : public Behaviour {
  public:
    Behaviour* baseBehaviour = nullptr;

    void LateUpdate() override;
};

// Its object survives scene changes from its start on.
class DontDestroy : public Behaviour {
  public:
    void Start() override;
};

// The image on the scrollbar's second child fills as far as the scrollbar's value.
class Test : public Behaviour {
  public:
    Scrollbar* mMusicBar = nullptr;

    void Start() override;
    void Update() override;

  private:
    void ShowValue();
};

// Placeholders the scene carries with no behaviour.
class CameraController : public Behaviour {
  public:
    GameObject* mPlayer = nullptr;
};

class DownloadTex : public Behaviour {};

}  // namespace rd
