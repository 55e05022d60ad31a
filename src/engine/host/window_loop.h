#pragma once

namespace Kelvo::Engine {

class Runtime;
class Window;

// Runs frames in the window until it is closed or the game asks to quit. While it is minimised nothing runs.
void RunInWindow(Runtime& runtime, Window& window);

}  // namespace Kelvo::Engine
