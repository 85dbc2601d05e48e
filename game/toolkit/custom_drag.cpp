/*
 * Moves a UI item with the finger and sends it home on release. Picking up stores the item's
 * parent, sibling index and home position, reparents it under the canvas and reports it to the
 * scene's handler, which reads the item and group numbers out of its name. Dragging places it
 * under the pointer; letting go raises the end event and then, if asked, undoes the reparenting
 * and glides it back. The start hook must have found the handler before the first drag begins.
 */
#include "game/toolkit/custom_drag.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(CustomDragHandler)
COOKLING_DEFINE_COMPONENT(CustomDrag)

namespace {
constexpr float kGlideBackTime = 0.3f;

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Gives one part more than there are dashes, empty ones included: "3-2" gives "3" and "2", "-5"
// gives "" and "5". The parts are views into s, so its text must outlive them.
std::vector<std::string_view> splitAtDashes(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '-') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// Raised only when the scene configured listeners for it, with the item as the dynamic argument.
void raiseIfWired(const engine::SceneEvent& e, const engine::ObjectRef& item) {
    if (e.persistentCount() > 0) e.invoke(item);
}
}  // namespace

std::optional<int> parseWholeNumber(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so a plus is removed by hand; "+-5" is then refused
    // below, since it would otherwise read as -5.
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12a" parses as 12 but stops early, and 3000000000 overflows the
    // int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

engine::Vec3 homeOnPickUp(const engine::ObjectRef& item) {
    const engine::Vec3 here = item->transform().position();
    return engine::tween::StopMove(item).value_or(here);
}

// ---- CustomDragHandler

void CustomDragHandler::reflect(engine::Reflector<CustomDragHandler>& r) {
    r.field("curObj", &CustomDragHandler::curObj)
        .field("curDragID", &CustomDragHandler::curDragID)
        .field("GroupID", &CustomDragHandler::GroupID)
        .method("onEnable", &CustomDragHandler::onEnable)
        .method("onDisable", &CustomDragHandler::onDisable);
}

void CustomDragHandler::onEnable() {
    engine::ObjectRef panel = world().find("SettingPanel");
    settingsMngr = panel->getComponentByName("SettingsManager");
}

void CustomDragHandler::onDisable() {
    // Filled by onEnable, which the scene has to call first.
    engine::Component& settings = *settingsMngr;
    const engine::MethodInfo* stop = settings.classInfo().method("StopSounds");
    if (!stop) throw engine::MissingObjectError("missing object: " + settings.describe() + " has no StopSounds");
    stop->call(settings, {});
}

void CustomDragHandler::recordDrag(const engine::ObjectRef& item) {
    curObj = item;
    const std::string& name = item->name();
    if (name.find('-') != std::string::npos) {
        // A dash guarantees two parts, so parts[1] exists; parts after the second are ignored. For
        // "-5" the empty first part leaves curDragID alone and GroupID becomes 5.
        auto parts = splitAtDashes(name);
        if (auto id = parseWholeNumber(parts[0])) curDragID = *id;
        if (auto group = parseWholeNumber(parts[1])) GroupID = *group;
    } else if (auto id = parseWholeNumber(name)) {
        curDragID = *id;
    }
}

// ---- CustomDrag

void CustomDrag::reflect(engine::Reflector<CustomDrag>& r) {
    r.field("BeginDrag", &CustomDrag::BeginDrag)
        .field("Drag", &CustomDrag::Drag)
        .field("EndDrag", &CustomDrag::EndDrag)
        .field("isResetPos", &CustomDrag::isResetPos)
        .field("tempIndx", &CustomDrag::tempIndx)
        .field("tempParent", &CustomDrag::tempParent)
        .field("Pos", &CustomDrag::Pos);
}

void CustomDrag::start() {
    engine::ObjectRef handler = world().find("CustomDragHandler");
    custom = &handler->requireComponent<CustomDragHandler>();
}

void CustomDrag::onBeginDrag(const engine::PointerEvent&) {
    engine::ObjectRef self = objectRef();
    // Read before the item moves under the canvas, which changes both its parent and its index.
    tempParent = transform().parent();
    tempIndx = transform().siblingIndex();
    Pos = homeOnPickUp(self);
    // Lifted above everything while dragged.
    engine::ObjectRef canvas = world().find("Canvas");
    transform().setParent(canvas->ref(), true);
    transform().setAsLastSibling();
    custom->recordDrag(self);
    raiseIfWired(BeginDrag, self);
}

void CustomDrag::onDrag(const engine::PointerEvent&) {
    ExtensionMethods::getMousePosition(objectRef());
    raiseIfWired(Drag, objectRef());
}

void CustomDrag::onEndDrag(const engine::PointerEvent&) {
    engine::ObjectRef self = objectRef();
    // Listeners see the item where it was dropped, before it glides back.
    raiseIfWired(EndDrag, self);
    if (!isResetPos) return;
    // Parent first: the sibling index counts among the children of the parent the item is under.
    transform().setParent(tempParent, true);
    transform().setSiblingIndex(tempIndx);
    ExtensionMethods::moveTo(self, self, Pos, kGlideBackTime);
}

void CustomDrag::onPointerClick(const engine::PointerEvent&) {}
