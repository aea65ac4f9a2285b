/*
 * Flattens the canvas trees into one list. collectUiElements picks and sorts the root canvases,
 * then visit walks each tree, adding an object's graphics before its children's and handing down
 * the frame from which each child's frame is computed.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace minicade {

namespace {

void visit(GameObject& object, const UiFrame& frame, const Canvas& canvas, std::vector<UiElement>& out) {
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        // The element keeps bare pointers, so the list is good only while its graphics and
        // canvases live.
        if (g && g->isActiveAndEnabled()) out.push_back({g, &canvas, frame, frame.screenRect()});
    }
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;
        visit(o, childFrame(o, frame), canvas, out);
    }
}

}  // namespace

std::vector<UiElement> collectUiElements(Engine& engine) {
    std::vector<Canvas*> roots;
    // A canvas nested in another is reached by its root's walk; starting there too would list its
    // graphics twice.
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (Canvas::rootOf(c->gameObject()) == c) roots.push_back(c);
    // Stable, so canvases of equal sort order keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    std::vector<UiElement> out;
    for (Canvas* c : roots) visit(c->gameObject(), rootCanvasFrame(c->gameObject()), *c, out);
    return out;
}

}  // namespace minicade
