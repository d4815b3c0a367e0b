// UiSystem: plugs the user interface into the frame: layout, pointer events, the draw list.
#pragma once

#include <memory>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/PointerFrame.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiLayout.hpp"

namespace rd {

class Engine;

// Created by InstallUi and owned by the engine. In BeginFrame, after the input system has read
// the frame's input (install it after InstallInput), it lays the canvases out and dispatches
// the pointer and typing events, so button calls run before the frame's Update sees their
// results. That is the frame's one layout pass unless the frame is drawn: the renderer then
// asks for the draw list after LateUpdate, which lays out again. Widget animations run in
// their own Update hooks. The keys' focus moves after the pointer events, so a click hides it
// in the same frame.
class UiSystem final : public EngineSystem {
  public:
    // Texts are measured with the font; approximate metrics without one.
    explicit UiSystem(std::unique_ptr<FontMetrics> font = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The installed system, or null.
    static UiSystem* active() { return active_; }
    // The font of the installed system; approximate metrics when there is none.
    static FontMetrics& ActiveFont();

    FontMetrics& font() const { return *font_; }

    void BeginFrame() override;

    // Layout and dispatch of one frame's pointers, as BeginFrame does with Input's.
    void Dispatch(const PointerFrame& frame);

    EventSystem& events() { return events_; }
    FocusNavigator& navigator() { return navigator_; }
    const FocusNavigator& navigator() const { return navigator_; }
    const UiLayout& layout() const { return layout_; }
    UiLayout& layout() { return layout_; }
    // Lays the canvases out as they are now and makes what they draw, with the control under
    // the mouse and the focused one marked: for a drawn frame, after LateUpdate. Valid until the
    // next call, as drawList() is.
    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return drawList_; }

    // The frame's pointers and typing read from Input: the left mouse button as pointer -1,
    // each finger by its id.
    static void ReadInput(PointerFrame& frame);

  private:
    static inline UiSystem* active_ = nullptr;

    std::unique_ptr<FontMetrics> font_;
    UiLayout layout_;
    EventSystem events_;
    FocusNavigator navigator_;
    PointerFrame frame_;
    UiDrawList drawList_;
    Ref<GameObject> hovered_;  // the control under the mouse, for its look
    Vector2 lastMouse_{-1, -1};
};

UiSystem* InstallUi(Engine& engine, std::unique_ptr<FontMetrics> font = nullptr);

}  // namespace rd
