#pragma once
// Adds the audio module's component classes to the class database.

namespace engine {
void registerAudioClasses();
}
