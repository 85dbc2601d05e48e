#pragma once
// Sound effects synthesised from a ".sfx" recipe: a few oscillator layers mixed into one mono
// 44.1 kHz sound.
//
// One setting a line; a word starting with "#" begins a comment. The sound's own settings come
// first:
//   length 0.3         seconds, required (at most 30)
//   level -4           loudness in LU from the standard effect level (-20 to 6, default 0)
//   loop               the sound repeats seamlessly (see below)
// then one or more layers, each a "layer" line followed by its settings:
//   layer sine         sine | square | triangle | noise
//   freq 880 -> 440    Hz or a note name (A4); "-> END" sweeps over the layer, exponentially, or
//                      straight with "linear" at the end. Required except for noise, where it is
//                      the rate of new random values (lower is rumblier; white noise without it)
//   start 0.05         seconds into the sound, default 0
//   length 0.1         seconds, default to the end of the sound
//   envelope A D S R   attack and decay seconds, sustain level 0-1, release seconds
//                      (default 0.002 0 1 0.01, shortened for a very short layer); the
//                      release ends with the layer
//   volume 0.5         default 1
//   vibrato 6 0.3      rate in Hz, depth in semitones
//   tremolo 8 0.5      rate in Hz, depth 0-1
//   lowpass 3000       cutoff in Hz, may sweep like freq ("lowpass 4000 -> 300")
//   highpass 200       likewise; both together make a band
//   repeat 0.2 0.05    plays the layer again every 0.2 s to the end of the sound, each time moved
//                      by up to 0.05 s at random; needs the layer's own length
//   spread 3           each repeat detuned at random by up to 3 semitones
// Noise comes from a fixed-seed generator: a recipe always renders the same samples.
//
// The mix is scaled by its measured loudness on a small speaker as the mixer plays it (loudness.h:
// on both sides) to -15 LUFS plus the level, as far as a peak ceiling allows. A one-shot ends where its last layer
// falls silent (a layer that decays to a sustain of 0 is silent from the end of its decay), so its length is known from
// the recipe without rendering it.
//
// A looping sound holds its layers at their sustain level past the end (their release is not
// used; they start at 0) and cross-fades that overrun into its start; layers with their own
// length (one-off events such as bubbles) wrap around instead. Either way the last sample runs on
// into the first.
#include <string_view>

#include "engine/media/pcm.h"

namespace engine::media {

// Renders a recipe. Throws std::runtime_error "NAME:LINE: what was expected" on a bad recipe.
Pcm synthesizeEffect(std::string_view recipe, std::string_view nameForErrors);
// The length synthesizeEffect gives, from the recipe alone (without rendering); the recipe is
// checked as synthesizeEffect checks it.
ClipInfo effectInfo(std::string_view recipe, std::string_view nameForErrors);

}  // namespace engine::media
