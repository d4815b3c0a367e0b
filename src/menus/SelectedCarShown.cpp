// SelectedCarShown: one child shown, the rest hidden.
#include "menus/SelectedCarShown.hpp"

#include "menus/MenuObjects.hpp"
#include "profile/GameShop.hpp"

namespace rd {

void SelectedCarShown::Update() {
    const int selected = GameShop::IS().CarSel;
    if (selected == shown_) return;
    shown_ = selected;
    const int cars = transform()->childCount();
    for (int i = 0; i < cars; ++i)
        menu::Show(menu::ChildOf(gameObject(), i), i == selected);
}

}  // namespace rd
