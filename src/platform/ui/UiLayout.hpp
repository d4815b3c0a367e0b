// UiLayout: one pass over every canvas that places each active rect on screen, in draw order.
#pragma once

#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Rect.hpp"

namespace rd {

class Canvas;
class GameObject;
class RectTransform;
struct UiDrawList;

// What the draw list marks on the controls: the one under the mouse and the keys' focus, which
// gets a frame of this colour around it.
struct UiHighlights {
    static constexpr Color kFocusColour = Color::Bytes(255, 214, 10);

    const GameObject* hovered = nullptr;
    const GameObject* focused = nullptr;  // null while the focus is hidden
};

// Owned by the user-interface system, which runs it before dispatching events and again before
// a drawn frame's draw list. Only active objects are visited, so nothing inactive is drawn or hit.
class UiLayout {
  public:
    void Run();

    // The topmost object whose enabled, raycast-target graphic contains the point (screen
    // pixels), skipping subtrees that block no hits (closing panels, groups); null if none.
    GameObject* Raycast(Vector2 screenPoint) const;
    // Whether a click at the centre of object's rect would land on it or inside it: the object
    // is on screen, laid out this pass and not covered.
    bool ClickReaches(const GameObject& object) const;
    // Pressed controls draw darker, the hovered and the focused one lighter, and the focus gets a
    // frame drawn over everything.
    void BuildDrawList(UiDrawList& list, const UiHighlights& highlights = {}) const;

    // Rect transforms carrying an enabled graphic, back to front, as of the last Run.
    const std::vector<RectTransform*>& graphics() const { return graphics_; }
    // Rect transforms carrying a control, in draw order, as of the last Run.
    const std::vector<RectTransform*>& controls() const { return controls_; }
    int visitedCount() const { return visited_; }
    unsigned pass() const { return pass_; }

  private:
    // Maps a node's unscaled space to screen pixels: screen = origin + local × scale.
    struct Mapping {
        Vector2 origin;
        Vector2 scale;
    };
    struct Inherited {
        Rect clip;
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
    };

    void Visit(RectTransform& rt, const Rect& local, const Mapping& parent, Inherited state);

    std::vector<Canvas*> roots_;  // kept between passes for its memory
    std::vector<RectTransform*> graphics_;
    std::vector<RectTransform*> controls_;
    unsigned pass_ = 0;
    int visited_ = 0;
};

}  // namespace rd
