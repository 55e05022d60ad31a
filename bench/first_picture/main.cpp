// The game as a player starts it, up to its first picture: it runs the game's window loop, prints when its window
// showed its first frame and its first picture, in seconds of the steady clock, which every process shares, and ends.
// It links what the game links, so that the process that starts it, timing from just before it does, counts loading
// it and setting it up as a player's start of the game counts them.
//   pebblemoor-first-picture --data-dir FOLDER

#include <fmt/format.h>

#include <cstdio>

#include "bench/first_picture_watch.h"
#include "engine/runtime/scope.h"
#include "tools/game_start.h"

int main(int argc, char** argv) {
  using namespace Kelvo;
  const auto seconds = [](std::chrono::steady_clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
  };
  return Tools::StartGame(argc, argv, "The game up to its first picture", [&seconds](Runtime& runtime, Window& window) {
    const Ref<Tools::FirstPictureWatch> watch = runtime.ProcessScope().Make<Tools::FirstPictureWatch>(
        window, [&seconds, &window, &runtime](std::chrono::steady_clock::time_point shown) {
          fmt::print("{:.6f} {:.6f}\n", seconds(window.FirstShown().value()), seconds(shown));
          std::fflush(stdout);
          runtime.RequestQuit();
        });
    watch->Start();
    return Ref<Object>(watch);
  });
}
