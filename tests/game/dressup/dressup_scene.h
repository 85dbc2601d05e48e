/*
 * Builds the test scene in memory as JSON, so that a test can vary the number of parts, the number
 * of item buttons and the component's own fields. A test calls registerClasses() first, then dumps
 * the result of dressScene() and loads it into its test world. The component refers to the scene's
 * objects by path, so an object renamed here must be renamed in the matching field too. Since the
 * sprite paths handed out are distinct, comparing what spriteOf() reads back is enough to tell
 * which item a slot shows.
 */
#pragma once
// Scene pieces for the decoration and dress-up tests: a dress-up screen with its model, part
// panel and item panel, and distinct sprites to tell items apart.
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "game/dressup/register.h"
#include "tests/game/steps/step_scene.h"

namespace dresstest {

using steptest::json;
using steptest::ui;

// n distinct sprite paths.
inline json sprites(int n, int from = 0) {
    // Twenty entries, read without a bounds check, so callers keep from + n at 20 or below.
    static const char* const all[] = {
        "food/cabbage.svg",      "food/capsicum.svg",    "food/carrot.svg",     "food/egg.svg",
        "food/noodles.svg",      "food/oil.svg",         "food/onion.svg",      "food/salt.svg",
        "food/soy_sauce.svg",    "food/cabbage_cut.svg", "food/carrot_cut.svg", "food/onion_cut.svg",
        "food/capsicum_cut.svg", "food/egg_in.svg",      "food/oil_in.svg",     "food/salt_in.svg",
        "food/soy_in.svg",       "food/noodles_in.svg",  "food/carrot_in.svg",  "food/onion_in.svg"};
    json out = json::array();
    for (int i = from; i < from + n; ++i) out.push_back(std::string("sprites/") + all[i]);
    return out;
}

// A ui() object whose click calls `method` on the `cls` component of "Step" with the fixed `arg`;
// the arrows pass 0 for previous and 1 for next.
inline json button(const std::string& name, float x, float y, const std::string& cls, const std::string& method,
                   int arg) {
    json b = ui(name, x, y);
    b["components"].push_back(
        {{"type", "Button"},
         {"onClick", json::array({{{"target", "Step"}, {"component", cls}, {"method", method}, {"arg", arg}}})}});
    return b;
}

// A dress-up screen of class `cls` on "Step": `parts` part slots on "Canvas/Model", the part
// panel "Canvas/Panel2" (template button and arrows), the item panel "Canvas/Panel3" with
// `itemButtons` buttons "B0".. and arrows, the hand, and 8 item sprites per part. `fields`
// are added to (or override) the component's fields.
inline json dressScene(const std::string& cls, int parts, int itemButtons, const json& fields = json::object()) {
    json model = ui("Model", -500, 0, false);
    model["children"] = json::array();
    // Slots fill columns of three from the top: slot 4 gets x = -600 + 300 * 1 = -300 and y = 300
    // - 300 * 1 = 0. p / 3 must stay an integer division.
    for (int p = 0; p < parts; ++p)
        model["children"].push_back(ui("Slot" + std::to_string(p), -600 + 300.0f * (p / 3), 300 - 300.0f * (p % 3)));
    json templ = steptest::inactive(ui("PartTemplate", -850, 300));
    // Unlike the arrows, this call carries no fixed arg: Panel2ButtonClick takes the clicked
    // button itself.
    templ["components"].push_back(
        {{"type", "CustomButton"},
         {"OnClick",
          json::array(
              {{{"target", "Step"}, {"component", cls}, {"method", "Panel2ButtonClick"}, {"dynamic", true}}})}});
    json panel2 = ui("Panel2", 0, 0, false);
    panel2["children"] = json::array({templ, button("Prev", -400, -480, cls, "Panel2BtnPrevNext", 0),
                                      button("Next", -250, -480, cls, "Panel2BtnPrevNext", 1)});
    json panel3 = ui("Panel3", 0, 0, false);
    panel3["children"] = json::array();
    // An explicit array, so that zero buttons gives an empty list and not null.
    json btns = json::array();
    for (int i = 0; i < itemButtons; ++i) {
        // Rows of four: button 5 sits at x = 420, y = 150. The screen renames these buttons to the
        // items they show, so tests reach them through Panel3Btns and not by "B" names.
        json b = ui("B" + std::to_string(i), 300 + 120.0f * (i % 4), 300 - 150.0f * (i / 4));
        b["components"].push_back(steptest::dragWiring(cls, "BeginDragButton", "OnDrag", "EndDragButton"));
        panel3["children"].push_back(b);
        btns.push_back("Canvas/Panel3/B" + std::to_string(i));
    }
    panel3["children"].push_back(button("Prev", 300, -400, cls, "Panel3BtnPrevNext", 0));
    panel3["children"].push_back(button("Next", 700, -400, cls, "Panel3BtnPrevNext", 1));
    json hand = steptest::inactive(ui("Hand", 0, 0));
    // Keeps the hand from catching the pointer meant for the button beneath it.
    hand["components"][0]["raycastTarget"] = false;

    json slots = json::array();
    for (int p = 0; p < parts; ++p) slots.push_back("Canvas/Model/Slot" + std::to_string(p));
    // Each digit of Panel2Breakup is the size of one page, so up to nine parts share a single page
    // by default. The item sprites stop at the 20 available: five parts get 20, not 40.
    json comp = {{"type", cls},
                 {"Panel2", "Canvas/Panel2"},
                 {"Panel3", "Canvas/Panel3"},
                 {"Panel2Btn", "Canvas/Panel2/PartTemplate"},
                 {"HandAnim", "Canvas/Hand"},
                 {"ModelParts", slots},
                 {"Panel3Btns", btns},
                 {"Panel2PrevNextBtns", {"Canvas/Panel2/Prev", "Canvas/Panel2/Next"}},
                 {"Panel3PrevNextBtns", {"Canvas/Panel3/Prev", "Canvas/Panel3/Next"}},
                 {"Panel2Breakup", std::to_string(parts)},
                 {"Panel2BtnSpacing", {0, -150}},
                 {"Panel2BtnSpr", sprites(parts)},
                 {"ModelPartsSpr", sprites(std::min(20, 8 * parts))}};
    // Runs after the defaults so that a test's value wins; a list is replaced whole, not merged.
    for (auto it = fields.begin(); it != fields.end(); ++it) comp[it.key()] = it.value();

    // Canvas stays second to last and Step last: a test adds children to the canvas through
    // scene[scene.size() - 2].
    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    objects.push_back({{"name", "Canvas"},
                       {"components", json::array({{{"type", "Canvas"}}})},
                       {"children", json::array({model, panel2, panel3, hand})}});
    objects.push_back({{"name", "Step"}, {"components", json::array({comp})}});
    return objects;
}

inline void registerClasses() {
    steptest::registerGameClasses();
    registerDressupClasses();
}

// The sprite an object's image shows ("" for none).
inline std::string spriteOf(engine::Object& o) {
    auto* s = o.requireComponent<engine::Image>().sprite.get();
    return s ? s->path : "";
}

}  // namespace dresstest
