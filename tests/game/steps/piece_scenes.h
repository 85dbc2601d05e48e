#pragma once
// Small scenes for the pan frying and fish steps, written as JSON: the pan or bowl on the left,
// the items on the table at the bottom right, the plate top right, the hand and the
// parent-while-dragging object. Every draggable is wired to the step on "Step" and carries a
// fade group; those that start out of reach have it closed.
#include <string>

#include "tests/game/steps/step_scene.h"

namespace steptest {

// A draggable item at (x, y), wired to `cls`'s OnBeginDrag, OnDrag and `endDrag`.
inline json piece(const std::string& name, float x, float y, const std::string& cls, bool draggable,
                  const std::string& endDrag = "OnEndDrag", float alpha = 1) {
    json o = ui(name, x, y);
    o["components"].push_back(dragWiring(cls, "OnBeginDrag", "OnDrag", endDrag));
    o["components"].push_back(
        {{"type", "CanvasGroup"}, {"alpha", alpha}, {"interactable", draggable}, {"blocksRaycasts", draggable}});
    return o;
}

inline json group(const std::string& name, json children) {
    json g = ui(name, 0, 0, false);
    g["rect"]["sizeDelta"] = {1920, 1080};
    g["children"] = std::move(children);
    return g;
}

inline json hand() {
    json h = inactive(ui("Hand", 0, 0));
    h["components"][0]["raycastTarget"] = false;  // the hint never takes the finger
    return h;
}

// Camera, sounds, a canvas with `children` plus the drag layer and the hand, and the step.
inline json stepScene(json children, json step) {
    children.push_back(ui("Drag", 0, 0, false));
    children.push_back(hand());
    json objects = soundObjects();
    objects.push_back(camera());
    objects.push_back(
        {{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", children}});
    step["HandAnim"] = "Canvas/Hand";
    step["ParentObj"] = "Canvas/Drag";
    objects.push_back({{"name", "Step"}, {"components", json::array({step})}});
    return objects;
}

// The pan with its oil layer, and the pan's effects (all hidden).
inline json panObjects(json inPan) {
    json oil = ui("OilObj", 0, 0);
    oil["transform"] = {{"scale", {0, 0, 1}}};
    json pan = ui("Pan", -400, -100);
    inPan.insert(inPan.begin(), oil);
    pan["children"] = inPan;
    return json::array({pan, inactive(ui("OilAnim", -300, 100)), inactive(ui("Smoke", -400, 0, false)),
                        inactive(ui("Next", 800, -400))});
}

inline void panFields(json& step) {
    step.update({{"Pan", "Canvas/Pan"},
                 {"OilObj", "Canvas/Pan/OilObj"},
                 {"OilAnim", "Canvas/OilAnim"},
                 {"Nextbtn", "Canvas/Next"},
                 {"OilProps", "Canvas/Table/0"},
                 {"SmokePart", "Canvas/Smoke"}});
}

// The chicken: the oil "0" and the food plate "1" (closed) on the table, the raw and fried
// chicken in the pan, the frying effect and one instruction per item.
inline json chakalaFryScene() {
    const std::string cls = "ChakalaFry";
    json children = panObjects(json::array({inactive(ui("Raw", 0, 0)), inactive(ui("Fried", 0, 0))}));
    children.push_back(
        group("Table", json::array({piece("0", 600, -300, cls, true), piece("1", 250, -300, cls, false)})));
    children.push_back(inactive(ui("MixPart", -400, -100, false)));
    children.push_back(
        group("Texts", json::array({inactive(ui("T0", 0, 400, false)), inactive(ui("T1", 0, 400, false))})));
    json step = {{"type", cls},
                 {"PlateChicken", "Canvas/Table/1"},
                 {"MixPart", "Canvas/MixPart"},
                 {"BeforeFry", {"Canvas/Pan/Raw"}},
                 {"AfterFry", {"Canvas/Pan/Fried"}},
                 {"TextArr", {"Canvas/Texts/T0", "Canvas/Texts/T1"}}};
    panFields(step);
    return stepScene(children, step);
}

// The fish: the oil "0" and the raw pieces "1" and "2" (closed) on the table, the raw pieces
// in the pan, the fried pieces "3" and "4" in the pan (transparent and closed), the plate with
// its two pieces (hidden).
inline json fishFryScene() {
    const std::string cls = "FishFry";
    json children = panObjects(
        json::array({inactive(ui("B0", -80, 0)), inactive(ui("B1", 80, 0)),
                     piece("3", -80, 0, cls, false, "OnEndDrag", 0), piece("4", 80, 0, cls, false, "OnEndDrag", 0)}));
    children.push_back(group("Table", json::array({piece("0", 750, -300, cls, true), piece("1", 250, -300, cls, false),
                                                   piece("2", 500, -300, cls, false)})));
    json plate = inactive(ui("Plate", 500, 250));
    plate["children"] = json::array({inactive(ui("P0", -60, 0)), inactive(ui("P1", 60, 0))});
    children.push_back(plate);
    json step = {{"type", cls},
                 {"plate", "Canvas/Plate"},
                 {"BeforeFry", {"Canvas/Pan/B0", "Canvas/Pan/B1"}},
                 {"AfterFry", {"Canvas/Pan/3", "Canvas/Pan/4"}},
                 {"PlateArr", {"Canvas/Plate/P0", "Canvas/Plate/P1"}},
                 {"PlateFish", {"Canvas/Table/1", "Canvas/Table/2"}}};
    panFields(step);
    return stepScene(children, step);
}

// The fish mix: the raw pieces "R0" and "R1" on the table, the bowl with the mixed pieces "M0"
// and "M1" (hidden and closed), the plate with its pieces, the loader with its bar at a tenth.
inline json fishMixScene() {
    const std::string cls = "FishMix";
    json bowl = ui("Bowl", -400, -100);
    bowl["children"] = json::array({inactive(piece("M0", -80, 0, cls, false, "OnEndDrag1")),
                                    inactive(piece("M1", 80, 0, cls, false, "OnEndDrag1"))});
    json plate = ui("Plate", 500, 250);
    plate["children"] = json::array({inactive(ui("Q0", -60, 0)), inactive(ui("Q1", 60, 0))});
    json bar = ui("Bar", 0, 0);
    bar["transform"] = {{"scale", {0.1, 1, 1}}};
    json loader = inactive(ui("Loader", 0, 350, false));
    loader["children"] = json::array({bar});
    json children = json::array(
        {bowl, plate, loader, inactive(ui("Next", 800, -400)),
         group("Table", json::array({piece("R0", 300, -300, cls, true), piece("R1", 600, -300, cls, true)}))});
    json step = {{"type", cls},
                 {"Bowl", "Canvas/Bowl"},
                 {"plate", "Canvas/Plate"},
                 {"NextBtn", "Canvas/Next"},
                 {"Loader", "Canvas/Loader"},
                 {"LoaderBar", "Canvas/Loader/Bar"},
                 {"PropsArr", {"Canvas/Table/R0", "Canvas/Table/R1"}},
                 {"MixArr", {"Canvas/Bowl/M0", "Canvas/Bowl/M1"}},
                 {"MixArr1", {"Canvas/Plate/Q0", "Canvas/Plate/Q1"}}};
    return stepScene(children, step);
}

}  // namespace steptest
