#pragma once
// Scene JSON for UI tests: the main camera and a canvas, with image objects written compactly.
#include <string>

namespace uitest {

// A scene of "Main Camera" and "Canvas" holding the given children (JSON objects, comma-separated).
inline std::string canvasScene(const std::string& children) {
    return R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
               {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           children + "]}]";
}

// An object with a centre-anchored layout rectangle and an Image; `extraComponents` go after the
// Image in its component list, `members` (",\"children\": [...]") after the list.
inline std::string image(const std::string& name, float x, float y, float w, float h,
                         const std::string& extraComponents = "", const std::string& members = "") {
    auto n = [](float v) { return std::to_string(v); };
    return R"({"name": ")" + name + R"(", "rect": {"anchoredPosition": [)" + n(x) + "," + n(y) +
           R"(], "sizeDelta": [)" + n(w) + "," + n(h) + R"(]}, "components": [{"type": "Image"})" +
           (extraComponents.empty() ? "" : "," + extraComponents) + "]" + members + "}";
}

}  // namespace uitest
