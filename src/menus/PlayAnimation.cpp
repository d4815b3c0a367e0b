// PlayAnimation: the wait counts game time; the routine ends with the behaviour.
#include "menus/PlayAnimation.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Routine.hpp"
#include "platform/ui/Animation.hpp"

namespace rd {

void PlayAnimation::OnEnable() {
    StartCoroutine(PlayAfterDelay());
}

void PlayAnimation::OnDisable() {
    if (GetComponent<Animation>()) transform()->SetLocalScale({0, 0, 0});
}

Routine PlayAnimation::PlayAfterDelay() {
    co_await WaitForSeconds{mDelay};
    if (auto* animation = GetComponent<Animation>()) animation->Play();
}

}  // namespace rd
