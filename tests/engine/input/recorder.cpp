/*
 * Writes pointer events as short lines into one journal shared by all recorders, so tests can
 * compare the order across objects, while each recorder keeps its own full events.
 */
#include "tests/engine/input/recorder.h"

#include <stdexcept>

#include "engine/core/field_codecs.h"

namespace inputtest {

COOKLING_DEFINE_COMPONENT(Recorder)

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void Recorder::reflect(engine::Reflector<Recorder>& r) {
    r.field("throwOnDown", &Recorder::throwOnDown).method("Note", &Recorder::Note);
}

void Recorder::onPointerDown(const engine::PointerEvent& e) {
    // Thrown before noting, so a failed press leaves neither a journal line nor a stored event.
    if (throwOnDown) throw std::runtime_error("handler failed");
    note("down", e);
}

void Recorder::Note(engine::ObjectRef o) { journal().push_back("note " + (o ? o->name() : std::string("none"))); }

void Recorder::note(const std::string& what, const engine::PointerEvent& e) {
    journal().push_back(name() + " " + what);
    events.push_back(e);
}

void registerTestClasses() { engine::ClassDB::add<Recorder>(); }

}  // namespace inputtest
