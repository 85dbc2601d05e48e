/*
 * Registers the UI component classes one by one in the class database. Graphic goes in ahead of
 * Text, and Selectable ahead of Slider and Toggle, so these bases precede the classes derived from
 * them.
 */
#include "engine/ui/register.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

void registerUiClasses() {
    ClassDB::add<RectTransform>();
    ClassDB::add<Canvas>();
    ClassDB::add<CanvasGroup>();
    ClassDB::add<Graphic>();
    ClassDB::add<Image>();
    ClassDB::add<Text>();
    ClassDB::add<Selectable>();
    ClassDB::add<Button>();
    ClassDB::add<Slider>();
    ClassDB::add<Toggle>();
    ClassDB::add<EventTrigger>();
}

}  // namespace engine
