#pragma once
// Music rendered from a ".score" text: a tempo, a few instrument voices and their notes, mixed
// into one 44.1 kHz stereo loop.
//
// One setting a line; a word starting with "#" begins a comment. The header comes first:
//   tempo 120          quarter notes a minute (30 to 300), required
//   meter 3/4          beats a bar and the beat's note value (1, 2, 4, 8 or 16), default 4/4
//   bars 8             the piece's length; every voice fills exactly this many bars
// or, instead of "bars", sections that a form plays (a tune's A and B parts, repeats for free):
//   section A 4        a section's name and its length in bars
//   form A A.2 B A.3   the order the sections play in; the piece lasts their bars together.
//                      "A.2" plays section A again as its variant "2" (any name after the dot)
//   swing 0.6          where off-beat eighths fall within the beat: 0.5 is straight (default)
//   echo 0.75 0.35     echo delay in quarter notes and its feedback, for voices that send to it
// then the voices, each a "voice" line followed by its note lines:
//   voice NAME INSTRUMENT [volume 0-2] [pan -1..1] [echo 0-1]
//     melodic: soft (warm, a few harmonics), marimba, pluck, bell, flute, reed, pad
//     basses: bass (round), pickbass (picked, light), upright (woody), synbass (hollow), tuba (held)
//     percussion: kick, snare, brush, rim, clap, shaker, tambourine, block, tom
//   Note lines are words separated by spaces:
//     C5/4         a note: letter, optional # or b, octave 0-9, then "/" and a note value
//                  (1 2 4 8 16 32), "." dotted (may repeat), "t" triplet: "E4/8." "Bb3/4t".
//                  Without "/" the voice's previous value is used (a quarter at first).
//     C4+E4+G4/2   a chord
//     x/8          a hit: the only thing percussion voices play
//     r/4          a rest
//     _/4          holds the sounding notes longer (a tie), also across lines
//     |            a bar line: it must fall on a bar boundary
//     *4           last on a line: the line is played 4 times
//   In a score with sections, "part A" in a voice starts its notes for section A, which fill
//   exactly that section's bars; the form then plays them wherever A comes. "part A.2" gives the
//   voice other notes for the variant A.2 only (a new lead, a fill, another voicing); where a
//   voice has no part for a variant it plays its part for the section. A voice written in parts
//   rests in sections it has no part for; a voice without parts plays the whole piece.
// Notes get a light accent on the first beat of a bar and a lighter one on each beat.
//
// The result is exactly bars × bar length long. Sound that rings past the end (releases, echoes)
// wraps around into the start, so the piece loops without a click. Every score is scaled to the
// same loudness (-24 LUFS K-weighted, see loudness.h; peaks at most -1 dBFS), so tracks sound
// equally loud and the effects stand out over them.
#include <string>
#include <string_view>

#include "engine/media/pcm.h"
#include "engine/media/pcm_steps.h"

namespace engine::media {

// Renders a score. Throws std::runtime_error "NAME:LINE: what was expected" on a bad score.
Pcm renderScore(std::string_view score, std::string_view nameForErrors);
// The same render a piece at a time (a few milliseconds each), for a program without threads.
PcmSteps renderScoreInSteps(std::string score, std::string nameForErrors);
// The length renderScore gives, from the header (tempo, meter, bars or the form), without
// rendering; the score is checked as renderScore checks it.
ClipInfo scoreInfo(std::string_view score, std::string_view nameForErrors);

}  // namespace engine::media
