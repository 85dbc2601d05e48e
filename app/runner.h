#pragma once
// One run of the game: set-up from the options, the frame loop, and the exit code (0 done; 1 the
// run did not get where it was asked to: a failed expectation, a dead end, the run ending before
// the script, the --until scene or the --screenshot-at frame; 2 a usage, script or start-up
// error, or a screenshot or log file that cannot be written). Errors are one line on stderr.
#include "app/options.h"

namespace app {

int run(const Options& options);

}  // namespace app
