// SceneHelpers: ScriptEnabler, DontDestroy and Test.
#include "menus/SceneHelpers.hpp"

#include "menus/MenuObjects.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace rd {

// Three independent components: one undoes a switch-off in LateUpdate, after the frame's Update
// calls, one acts once at its start, and one copies a bar's value to an image every frame.
void ScriptEnabler::LateUpdate() {
    if (baseBehaviour && !baseBehaviour->enabled()) baseBehaviour->SetEnabled(true);
}

void DontDestroy::Start() {
    Object::DontDestroyOnLoad(gameObject());
}

void Test::Start() {
    ShowValue();
}

void Test::Update() {
    ShowValue();
}

void Test::ShowValue() {
    if (!mMusicBar) return;
    // A bar with fewer than two children gives null here, and the fill is skipped.
    GameObject* fill = menu::ChildOf(mMusicBar->gameObject(), 1);
    auto* image = fill ? fill->GetComponent<Image>() : nullptr;
    if (image) image->SetFillAmount(mMusicBar->value());
}

}  // namespace rd
