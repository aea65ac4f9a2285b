#pragma once
// Pointer events as listener lists, for binding code to a sprite or a widget without writing a
// handler class. It takes only the kinds of event that have listeners, so the others reach its
// parents.
#include "platform/Component.h"
#include "platform/ui/EventList.h"
#include "platform/ui/PointerHandler.h"

namespace minicade {

class PointerEvents : public Component, public PointerHandler {
public:
    EventList<const PointerEvent&> entered, exited, pressed, released, clicked, doubleTapped, dragBegan, dragged,
        dragEnded;

    unsigned pointerEvents() const override;
    void onPointerEnter(const PointerEvent& e) override { entered.invoke(e); }
    void onPointerExit(const PointerEvent& e) override { exited.invoke(e); }
    void onPointerDown(const PointerEvent& e) override { pressed.invoke(e); }
    void onPointerUp(const PointerEvent& e) override { released.invoke(e); }
    void onPointerClick(const PointerEvent& e) override { clicked.invoke(e); }
    void onDoubleTap(const PointerEvent& e) override { doubleTapped.invoke(e); }
    void onBeginDrag(const PointerEvent& e) override { dragBegan.invoke(e); }
    void onDrag(const PointerEvent& e) override { dragged.invoke(e); }
    void onEndDrag(const PointerEvent& e) override { dragEnded.invoke(e); }

protected:
    void onCreate() override;
};

}  // namespace minicade
