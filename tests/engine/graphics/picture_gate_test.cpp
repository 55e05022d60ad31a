#include "engine/graphics/picture_gate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/assets/texture.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/renderer.h"
#include "engine/host/window.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Engine {
namespace {

// The gate as a window installs it, over a renderer that gives back what no frame has drawn for a short while.
class PictureGateTest : public Testing::RuntimeTest {
 protected:
  static constexpr std::chrono::milliseconds Unlisted{50};

  PictureGateTest() {
    gate->Install([this](const std::shared_ptr<Texture>& texture) { return renderer.UploadAhead(texture, frame); });
  }
  ~PictureGateTest() override {
    gate->Uninstall();
    Texture::WaitForDecodingAhead();
  }

  // A step of the game, and the frame that it draws, with or without that texture.
  void Frame(Texture* drawn = nullptr) {
    Step();
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(0x000000)});
    if (drawn) list.AddRect({}, {{-200, -200}, {200, 200}}, {}, {.texture = drawn});
    renderer.DrawChanges(list, 100, 100);
    ++frame;
  }

  Window window{"Test", Window::Mode::Offscreen};
  Renderer renderer{Unlisted};
  Ref<PictureGate> gate = scope.Make<PictureGate>();
  DrawList list;
  int64_t frame = 0;
};

// A screen that draws a picture still in the driver, from the screen before, and one that is still decoding: the first
// stays in the driver for as long as the screen waits for the second, however long that is.
TEST_F(PictureGateTest, KeepsWhatIsInAlreadyForAsLongAsTheScreenWaits) {
  int decoded = 0;
  const auto shared = std::make_shared<Texture>(1, 1, [&decoded] {
    ++decoded;
    return Bitmap::Blank(1, 1);
  });
  std::promise<void> decoding;
  const auto held = std::make_shared<Texture>(1, 1, [decoded = decoding.get_future().share()] {
    decoded.wait();
    return Bitmap::Blank(1, 1);
  });
  Frame(shared.get());
  ASSERT_EQ(decoded, 1);

  const Task<> ready = gate->Ready({shared, held});
  for (int frames = 0; frames < 3; ++frames) {
    std::this_thread::sleep_for(2 * Unlisted);
    Frame();
  }
  EXPECT_FALSE(ready.IsDone());
  decoding.set_value();
  for (const auto start = std::chrono::steady_clock::now();
       !ready.IsDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
    Frame();
  }
  ASSERT_TRUE(ready.IsDone());
  EXPECT_TRUE(shared->uploaded) << "the driver gave it back while the screen waited";
  Frame(shared.get());
  EXPECT_EQ(decoded, 1);
}

// Where a picture is ready once decoded ahead, as the screens' tests have it: one decoded for the screen before is let
// go a while after that has shown without drawing it, which may be while the next screen still waits for others.
TEST_F(PictureGateTest, KeepsWhatWasDecodedForTheScreenBeforeForAsLongAsTheScreenWaits) {
  gate->Install([](const std::shared_ptr<Texture>& texture) { return texture->IsReadyAhead(); });
  const auto shared = std::make_shared<Texture>(1, 1, [] { return Bitmap::Blank(1, 1); });
  std::promise<void> decoding;
  const auto held = std::make_shared<Texture>(1, 1, [decoded = decoding.get_future().share()] {
    decoded.wait();
    return Bitmap::Blank(1, 1);
  });
  const Task<> before = gate->Ready({shared});
  ASSERT_TRUE(StepUntilInRealTime([&before] { return before.IsDone(); }));

  const Task<> ready = gate->Ready({shared, held});
  RunFor(2 * PictureGate::KeptUndrawnSeconds);
  EXPECT_FALSE(ready.IsDone());
  decoding.set_value();
  ASSERT_TRUE(StepUntilInRealTime([&ready] { return ready.IsDone(); }));
  EXPECT_TRUE(shared->IsReadyAhead()) << "it was let go while the screen waited";
}

}  // namespace
}  // namespace Kelvo::Engine
