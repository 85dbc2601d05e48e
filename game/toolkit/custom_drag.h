#pragma once
// Drag relays. CustomDrag makes a UI item draggable by finger: while dragged it is lifted under the
// object named "Canvas" as its last child (drawn above everything), follows the pointer and raises
// its scene events; when let go it glides back to where it was (unless isResetPos is off).
// CustomDragHandler, one per scene on the object named "CustomDragHandler", records the item whose
// drag began last, with the item number and group parsed from its name ("12", "3-2").
#include <optional>
#include <string_view>

#include "engine/core/scene_event.h"
#include "engine/ui/event_trigger.h"

class CustomDragHandler : public engine::Component {
    COOKLING_COMPONENT(CustomDragHandler, engine::Component)
    static void reflect(engine::Reflector<CustomDragHandler>& r);

    engine::ObjectRef curObj;  // the item whose drag began last
    int curDragID = 0;         // its item number
    int GroupID = 0;           // its group number
    // The scene's SettingsManager (on "SettingPanel"), held by class name so that the toolkit
    // does not depend on the menus.
    engine::ComponentRef settingsMngr;

    // Called by the scene (they are not the engine's enable and disable hooks): onEnable finds the
    // settings component, onDisable stops its sounds.
    void onEnable();
    void onDisable();

    // Takes the numbers from an item's name: "7" -> item 7; "4-1" -> item 4, group 1; a part that
    // is not a whole number ("x-2": the item) leaves that field as it was.
    void recordDrag(const engine::ObjectRef& item);
};

class CustomDrag : public engine::EventTrigger {
    COOKLING_COMPONENT(CustomDrag, engine::EventTrigger)
    static void reflect(engine::Reflector<CustomDrag>& r);

    engine::SceneEvent BeginDrag;
    engine::SceneEvent Drag;
    engine::SceneEvent EndDrag;
    bool isResetPos = true;
    // Where the item goes back to: its place in the hierarchy and its home (homeOnPickUp).
    int tempIndx = 0;
    engine::ObjectRef tempParent;
    engine::Vec3 Pos{};
    engine::Ref<CustomDragHandler> custom;

    void start() override;
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;
    void onPointerClick(const engine::PointerEvent& e) override;  // a click does nothing
};

// Where a dragged item goes back to, taken as the finger picks it up: an item still gliding back
// from the last drag stops where the finger has it and keeps the place it was going to; one at
// rest is at home where it stands. So an item grabbed mid-glide never takes that spot for home.
engine::Vec3 homeOnPickUp(const engine::ObjectRef& item);

// A whole decimal number as an item name part writes it: optional surrounding white space and
// sign, digits only, within 32 bits.
std::optional<int> parseWholeNumber(std::string_view text);
