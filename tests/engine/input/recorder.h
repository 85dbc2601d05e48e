#pragma once
// A component that takes every kind of pointer event and notes it, with its object's name, in a
// shared journal ("Item down", "Item drag"); Note(object) is there for scene events.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/pointer_events.h"

namespace inputtest {

std::vector<std::string>& journal();

class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
    COOKLING_COMPONENT(Recorder, engine::Component)
    static void reflect(engine::Reflector<Recorder>& r);

    bool throwOnDown = false;
    std::vector<engine::PointerEvent> events;  // as received, in order

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override { note("up", e); }
    void onPointerClick(const engine::PointerEvent& e) override { note("click", e); }
    void onBeginDrag(const engine::PointerEvent& e) override { note("begin", e); }
    void onDrag(const engine::PointerEvent& e) override { note("drag", e); }
    void onEndDrag(const engine::PointerEvent& e) override { note("end", e); }
    void Note(engine::ObjectRef o);

private:
    void note(const std::string& what, const engine::PointerEvent& e);
};

// Registers the test classes (once is enough; repeating is harmless).
void registerTestClasses();

}  // namespace inputtest
