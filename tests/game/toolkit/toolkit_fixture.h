#pragma once
// A headless world with the game's classes and a scene of "Main Camera" and "Canvas", items written
// compactly (centre-anchored image objects).
#include <string>

#include "game/toolkit/register.h"
#include "tests/testkit/testkit.h"

namespace toolkit_test {

struct GameClasses {
    GameClasses() { registerToolkitClasses(); }
};

class ToolkitWorld : public GameClasses, public testkit::TestWorld {
public:
    // Loads "Main Camera", "Canvas" with `canvasChildren`, then `roots` (comma-separated objects).
    void loadCanvas(const std::string& canvasChildren, const std::string& roots = "") {
        load(R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
                 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
             canvasChildren + "]}" + (roots.empty() ? "" : "," + roots) + "]");
    }

    engine::ObjectRef ref(const std::string& path) { return obj(path).ref(); }
    // An object by name, active or not.
    engine::ObjectRef any(const std::string& name) {
        engine::ObjectRef found;
        world().forEachObject(
            [&](engine::Object& o) {
                if (!found && o.name() == name) found = o.ref();
            },
            true);
        return found;
    }
};

// A centre-anchored 200 x 200 image object at canvas position (x, y) (world (x/100, y/100)).
inline std::string item(const std::string& name, float x, float y, const std::string& extraComponents = "",
                        const std::string& members = "") {
    auto n = [](float v) { return std::to_string(v); };
    return R"({"name": ")" + name + R"(", "rect": {"anchoredPosition": [)" + n(x) + "," + n(y) +
           R"(], "sizeDelta": [200, 200]}, "components": [{"type": "Image"})" +
           (extraComponents.empty() ? "" : "," + extraComponents) + "]" + members + "}";
}

}  // namespace toolkit_test
