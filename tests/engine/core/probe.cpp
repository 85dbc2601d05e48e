/*
 * Describes the test component Probe by name, so that scene files can set its fields and listeners
 * or delayed calls can reach its methods. The journal is one list for the whole process, so tests
 * clear it before the steps they check.
 */
#include "tests/engine/core/probe.h"

#include "engine/core/field_codecs.h"

namespace coretest {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

COOKLING_DEFINE_COMPONENT(Probe)

void Probe::reflect(engine::Reflector<Probe>& r) {
    // These strings are the keys used in scene files; renaming one breaks the JSON in the tests.
    r.field("label", &Probe::label)
        .field("throwInUpdate", &Probe::throwInUpdate)
        .field("number", &Probe::number)
        .field("amount", &Probe::amount)
        .field("numbers", &Probe::numbers)
        .field("other", &Probe::other)
        .field("peer", &Probe::peer)
        .field("onPoke", &Probe::onPoke)
        .method("Ping", &Probe::Ping)
        .method("TakeInt", &Probe::TakeInt)
        .method("TakeObject", &Probe::TakeObject)
        .method("Fail", &Probe::Fail);
}

}  // namespace coretest
