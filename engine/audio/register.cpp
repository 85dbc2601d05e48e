/*
 * Makes AudioSource known to ClassDB; other code must call it.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_source.h"

namespace engine {

void registerAudioClasses() { ClassDB::add<AudioSource>(); }

}  // namespace engine
