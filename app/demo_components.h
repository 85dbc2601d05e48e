#pragma once
// Components of the demo scene (assets/demo): a line in the log on demand, and an item the
// pointer can drag and drop near a target.
#include <string>

#include "engine/core/component.h"
#include "engine/core/pointer_events.h"

namespace app {

// Writes a line to the debug log; buttons call Say with the line as their argument.
class DemoLogger : public engine::Component {
    COOKLING_COMPONENT(DemoLogger, engine::Component)
    static void reflect(engine::Reflector<DemoLogger>& r);

    void Say(std::string line);
};

// Follows the pointer while dragged; on release logs whether it landed within dropDistance world
// units of dropTarget.
class DemoDraggable : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
    COOKLING_COMPONENT(DemoDraggable, engine::Component)
    static void reflect(engine::Reflector<DemoDraggable>& r);

    engine::ObjectRef dropTarget;
    float dropDistance = 1.5f;
    std::string droppedOnTarget = "Demo item dropped on the target";
    std::string droppedElsewhere = "Demo item dropped";

    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;

private:
    engine::Vec3 pointerOnCanvas(engine::Vec2 screen) const;
    engine::Vec3 grabOffset_{};
};

void registerDemoClasses();

}  // namespace app
