#pragma once
// Components of the demo scene (assets/demo) and the examples (assets/examples): a line in the
// log on demand, an item the pointer can drag and drop near a target, and a move by a tween whose
// arguments the scene names.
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

// Play() moves the object to `to` (world units) by a tween built from named arguments: `time`,
// `easeType` and `loopType` by name ("easeOutBack", "pingPong"); at the end the tween calls
// `onComplete` by name on `onCompleteTarget` (this object when none).
class DemoTween : public engine::Component {
    COOKLING_COMPONENT(DemoTween, engine::Component)
    static void reflect(engine::Reflector<DemoTween>& r);

    engine::Vec3 to{};
    float time = 1;
    std::string easeType = "linear";
    std::string loopType = "none";
    std::string onComplete = "Arrived";
    engine::ObjectRef onCompleteTarget;

    void Play();
    // Logs "<name> arrived".
    void Arrived();
};

void registerDemoClasses();

}  // namespace app
