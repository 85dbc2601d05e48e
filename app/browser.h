#pragma once
// The browser's side of a run (web builds only). A page cannot block in a loop of its own: its
// display refresh calls the frame step instead, and what the page and its tests want to know is
// told to the page's script (Module.cooklingEvent: "first-frame", "frame", "exit").
#include <functional>

namespace engine {
class World;
namespace sdl {
class SdlPlatform;
}
}  // namespace engine

namespace app::browser {

// Hands the run to the browser: `frame` is called at each display refresh until it returns
// false, then the exit code `finish` gives is told to the page. Returns at once. The platform and
// the world must live as long as the frames run (they answer the page's questions).
void play(engine::sdl::SdlPlatform& platform, engine::World& world, std::function<bool()> frame,
          std::function<int()> finish);

}  // namespace app::browser
