/*
 * Registers the engine's component classes by calling each module's registration function in turn,
 * and adds BookView to the database directly.
 */
#include "engine/setup/register_engine.h"

#include "engine/anim/register.h"
#include "engine/audio/register.h"
#include "engine/core/register.h"
#include "engine/ui/book_view.h"
#include "engine/ui/register.h"

namespace engine {

void registerEngineClasses() {
    registerCoreClasses();
    registerUiClasses();
    ClassDB::add<BookView>();
    registerAudioClasses();
    registerAnimClasses();
}

}  // namespace engine
