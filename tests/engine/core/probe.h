/*
 * Gives tests a component whose lifecycle and by-name calls leave "label:what" lines in one
 * journal, in the order they happen, so a test can compare a whole sequence. All probes share that
 * journal, so labels tell them apart and a test clears it before the part it checks. Updates are
 * counted, and are journalled only on request.
 */
#pragma once
// A component that records its lifecycle calls and by-name calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"

namespace coretest {

std::vector<std::string>& journal();

class Probe : public engine::Component {
    COOKLING_COMPONENT(Probe, engine::Component)
    static void reflect(engine::Reflector<Probe>& r);

    std::string label = "p";
    bool throwInUpdate = false;
    bool noteUpdates = false;  // journal each update as "label:update"
    int number = 0;
    float amount = 0;
    std::vector<int> numbers;
    engine::ObjectRef other;
    engine::Ref<Probe> peer;
    engine::SceneEvent onPoke;

    void awake() override { note("awake"); }
    void onEnabled() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        // Thrown before the count goes up, so a failed update does not add to updates.
        if (throwInUpdate) throw std::runtime_error("boom");
        if (noteUpdates) note("update");
        ++updates;
    }
    void onDisabled() override { note("disable"); }
    void onDestroyed() override { note("destroy"); }

    void Ping() { note("Ping"); }
    void TakeInt(int n) { note("TakeInt " + std::to_string(n)); }
    void TakeObject(engine::ObjectRef o) { note("TakeObject " + (o ? o->name() : std::string("none"))); }
    void Fail() { throw std::runtime_error("listener failed"); }

    int updates = 0;

private:
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

}  // namespace coretest
