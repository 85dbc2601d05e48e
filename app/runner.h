#pragma once
// One run of the game: set-up from the options, the frame loop, and the exit code
// (0 done, 1 a failed expectation or a screenshot that could not be taken, 2 a usage, script or
// start-up error). Errors are one line on stderr.
#include "app/options.h"

namespace app {

int run(const Options& options);

}  // namespace app
