/*
 * Small components that scenes wire up by name: reflect lists the fields a scene may set and the
 * methods it may call, and registerDemoClasses enters the classes in ClassDB. A drag runs through
 * three handlers that share grabOffset_: the first measures it, the second adds it to the
 * pointer's place, and the last moves the item once more before judging the drop. DemoTween hands
 * its fields to the tween engine, which reports back by method name.
 */
#include "app/demo_components.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"

namespace app {

COOKLING_DEFINE_COMPONENT(DemoLogger)
COOKLING_DEFINE_COMPONENT(DemoDraggable)
COOKLING_DEFINE_COMPONENT(DemoTween)

void DemoLogger::reflect(engine::Reflector<DemoLogger>& r) { r.method("Say", &DemoLogger::Say); }

void DemoLogger::Say(std::string line) { engine::log::info(line); }

void DemoDraggable::reflect(engine::Reflector<DemoDraggable>& r) {
    r.field("dropTarget", &DemoDraggable::dropTarget)
        .field("dropDistance", &DemoDraggable::dropDistance)
        .field("droppedOnTarget", &DemoDraggable::droppedOnTarget)
        .field("droppedElsewhere", &DemoDraggable::droppedElsewhere);
}

engine::Vec3 DemoDraggable::pointerOnCanvas(engine::Vec2 screen) const {
    return engine::screenToWorld(engine::screenContext(world()), screen);
}

void DemoDraggable::onBeginDrag(const engine::PointerEvent& e) {
    // Keep the point that was grabbed under the finger, not the item's centre.
    grabOffset_ = transform().position() - pointerOnCanvas(e.pressPosition);
}

void DemoDraggable::onDrag(const engine::PointerEvent& e) {
    // Relies on grabOffset_ from onBeginDrag. An item at (3, 1) pressed at (2, 1) has the offset
    // (1, 0), so a pointer at (5, 4) puts it at (6, 4).
    transform().setPosition(pointerOnCanvas(e.position) + grabOffset_);
}

void DemoDraggable::onEndDrag(const engine::PointerEvent& e) {
    // Moves to the release point first, so the distance is measured from where the item was let
    // go.
    onDrag(e);
    engine::Object* target = dropTarget.get();
    // Without a target the drop counts as elsewhere; a distance equal to dropDistance is still a
    // hit.
    bool onTarget =
        target && engine::Vec3::distance(transform().position(), target->transform().position()) <= dropDistance;
    engine::log::info(onTarget ? droppedOnTarget : droppedElsewhere);
}

void DemoTween::reflect(engine::Reflector<DemoTween>& r) {
    r.field("to", &DemoTween::to)
        .field("time", &DemoTween::time)
        .field("easeType", &DemoTween::easeType)
        .field("loopType", &DemoTween::loopType)
        .field("onComplete", &DemoTween::onComplete)
        .field("onCompleteTarget", &DemoTween::onCompleteTarget)
        .method("Play", &DemoTween::Play)
        .method("Arrived", &DemoTween::Arrived);
}

void DemoTween::Play() {
    // An unset onCompleteTarget falls back to this object, where the default onComplete finds
    // Arrived.
    engine::tween::MoveTo(objectRef(), {{"position", to},
                                        {"time", time},
                                        {"easeType", easeType},
                                        {"loopType", loopType},
                                        {"onComplete", onComplete},
                                        {"onCompleteTarget", onCompleteTarget ? onCompleteTarget : objectRef()}});
}

void DemoTween::Arrived() { engine::log::info(object().name() + " arrived"); }

void registerDemoClasses() {
    engine::ClassDB::add<DemoLogger>();
    engine::ClassDB::add<DemoDraggable>();
    engine::ClassDB::add<DemoTween>();
}

}  // namespace app
