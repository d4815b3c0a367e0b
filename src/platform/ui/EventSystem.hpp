// EventSystem: sends the frame's pointer presses, releases, clicks and drags to widgets.
#pragma once

#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/PointerFrame.hpp"

namespace rd {

class GameObject;
class UiLayout;

// Owned by the user-interface system. Each pointer is followed from press to release: the
// press goes to the topmost hit widget (its nearest handler at or above it), the release to
// the same handler wherever the pointer is then, and a click only when the release is over
// the handler that was pressed and no drag took over. Several fingers are followed apart.
class EventSystem {
  public:
    static constexpr float kDragThreshold = 10;  // pixels a press moves before it drags

    void Process(const PointerFrame& frame, const UiLayout& layout);

    // The object holding keyboard focus (an input field), or null.
    GameObject* focused() const { return focus_.get(); }
    void SetFocus(GameObject* object);
    void ClearFocus();
    // The object that took pointer id's press, while the pointer is down.
    GameObject* pressed(int pointerId) const;

  private:
    struct Press {
        int id = 0;
        Ref<GameObject> down;   // got OnPointerDown; gets OnPointerUp
        Ref<GameObject> click;  // the click handler pressed
        Ref<GameObject> drag;   // the drag handler above the press
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
        bool clickEligible = true;
    };

    void Down(const PointerSample& sample, const UiLayout& layout);
    void Move(Press& press, const PointerSample& sample, const UiLayout& layout);
    void Up(Press& press, Vector2 position, const UiLayout& layout, bool cancelled);
    void FocusFromPress(GameObject* hit);
    void FeedFocus(const PointerFrame& frame);
    Press* Find(int id);

    std::vector<Press> presses_;
    std::vector<int> seen_;
    Ref<GameObject> focus_;
};

}  // namespace rd
