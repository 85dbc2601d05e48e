/*
 * Gives a container its emptied look on request; standBackPoured first makes the item active
 * again, then applies the look if the item has one.
 */
#include "game/steps/emptied.h"

#include "engine/core/field_codecs.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

COOKLING_DEFINE_COMPONENT(Emptied)

void Emptied::reflect(engine::Reflector<Emptied>& r) {
    r.field("sprite", &Emptied::sprite).field("contents", &Emptied::contents).method("Show", &Emptied::Show);
}

void Emptied::Show() {
    // Picture and contents are handled separately, so either may be unset; an object without an
    // Image keeps its look too.
    if (sprite)
        if (auto* image = object().getComponent<engine::Image>()) image->sprite = sprite;
    if (engine::Object* c = contents.get()) c->setActive(false);
}

namespace steps {
void standBackPoured(const engine::ObjectRef& item) {
    item->setActive(true);
    if (auto* look = item->getComponent<Emptied>()) look->Show();
}
}  // namespace steps
