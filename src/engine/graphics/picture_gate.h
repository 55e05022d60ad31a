#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/object.h"
#include "engine/runtime/task.h"

namespace Kelvo::Engine {

class Node;
class Texture;

// Holds a scene or a popup back until the pictures that it draws are ready to draw, so that the frame in which it
// first shows decodes and uploads none of them; the frames before it go on meanwhile. Only a window installs it:
// without one, as in the driver and its screenshots, nothing waits and not a frame is added.
class PictureGate final : public Object {
 public:
  // How long a picture decoded for a showing that has not drawn it yet is kept for it.
  static constexpr float KeptUndrawnSeconds = 2.5f;

  // Asked in each frame of a wait, `upload` says whether drawing a texture would cost the frame no decoding nor more
  // than a little uploading; it may go on uploading one that has been decoded ahead, a part a frame.
  void Install(std::function<bool(const std::shared_ptr<Texture>&)> upload) { _upload = std::move(upload); }
  void Uninstall() { _upload = nullptr; }

  // Ends once each texture that `head`, active or not, and the active nodes below it draw on the screen has been
  // decoded, with its mipmaps, on a thread of its own and uploaded: at once where all had been, or where no window
  // installed the gate.
  Task<> Ready(Ref<Node> head);
  // The same for what the screen shows once `cover`, such as a loading screen, has gone.
  Task<> ReadyBelow(Ref<Node> cover);
  // The same for a node that slides back onto the screen, such as the town's bars after a scene: what lies off the
  // screen as yet counts too.
  Task<> ReadyToSlideIn(Ref<Node> head);
  // The same for pictures that a screen will show only once it has come, such as a level's blurred backdrop.
  Task<> Ready(std::vector<std::shared_ptr<Texture>> textures);
  // For a node whose pictures have just been set, as a list's rows filled by a reply: hides it until they are ready
  // as Ready(head) has them, asked once a frame has laid it out, and then gives it back its alpha; the frames go on
  // meanwhile. A node that is off waits, hidden, until it is on. At once, and without hiding it, where no window
  // installed the gate.
  Task<> ShowOnceReady(Ref<Node> node);

 private:
  Task<> ReadyAll(const std::vector<Ref<Node>>& heads, const Node* leftOut, bool isOffScreenDrawn = false);
  // Until all that is drawn is ready; what was decoded for the wait is then let go unless drawn soon.
  Task<> WaitFor(std::vector<std::weak_ptr<Texture>> drawn, std::vector<std::weak_ptr<Texture>> decoding);
  Task<> ForgetUndrawn(std::vector<std::weak_ptr<Texture>> textures);
  bool AreReady(const std::vector<std::weak_ptr<Texture>>& textures) const;

  std::function<bool(const std::shared_ptr<Texture>&)> _upload;
  // The nodes that ShowOnceReady hides, with the alpha that each shows again with and how many of its calls wait.
  struct Hidden {
    Weak<Node> node;
    float alpha = 1;
    int waits = 0;
  };
  std::vector<Hidden> _hidden;
};

}  // namespace Kelvo::Engine
