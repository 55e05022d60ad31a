#include "tutorials/views/tutorial_tooltip.h"

#include <fmt/format.h>

#include <functional>

#include "tests/support/held_picture.h"
#include "tests/support/scene_test.h"
#include "tutorials/game/booster_tutorial_intro_view.h"
#include "tutorials/views/tutorial_pointer_base.h"

namespace Kelvo::Lumora::Tutorials {
namespace {

// Taps where it stands.
class TappingHand final : public TutorialPointerBase {
 public:
  TappingHand() : TutorialPointerBase(DefaultWaitInterval, {}) {}

 private:
  std::optional<Vec2> GetNextPosition() override { return GetNode().WorldPosition(); }
};

const ViewRegistration<TappingHand> Registration;

class LessonPiecesTest : public Testing::SceneTest {
 protected:
  LessonPiecesTest() {
    const Ref<Node> root = ShowXml(R"(
      <Node stretch="both">
        <TutorialBubble name="Bubble" term="Tutorial/tap_build"/>
        <TutorialArrow name="Arrow"/>
        <Node name="Booster" size="160 160"><Node name="Content" stretch="both"/></Node>
        <BoosterFreeBadgeView name="FreeBadge" with="Image" sprite="badge_green" size="120 64" alpha="0"
                              active="false">
          <Text name="Label" style="Number" term="Tutorial/free" stretch="both"/>
        </BoosterFreeBadgeView>
      </Node>)");
    bubble = &root->Find("Bubble")->Get<TutorialTooltip>();
    arrow = &root->Find("Arrow")->Get<TutorialArrowPointer>();
    badge = &root->Find("FreeBadge")->Get<BoosterFreeBadgeView>();
    content = root->Find("Booster/Content");
  }

  TutorialTooltip* bubble = nullptr;
  TutorialArrowPointer* arrow = nullptr;
  BoosterFreeBadgeView* badge = nullptr;
  Node* content = nullptr;
};

// What a lesson turns on by itself, outside its screen's own wait: a bubble, an arrow, the free badge that goes onto a
// booster's button. In a window each comes once its pictures are decoded, the frames going on meanwhile, rather than
// decode them in the frame that first shows it; one taken away meanwhile stays away.
TEST_F(LessonPiecesTest, EachComesOnceItsPicturesAreDecoded) {
  struct Piece {
    const char* name;
    Node* node;
    std::function<void()> show;
    std::function<void()> hide;
  };
  const Piece pieces[] = {
      {"bubble", &bubble->GetNode(), [this] { bubble->Show().RunSilent(); }, [this] { bubble->Hide().RunSilent(); }},
      {"arrow", &arrow->GetNode(), [this] { arrow->Play(); }, [this] { arrow->Stop(); }},
      {"badge", &badge->GetNode(), [this] { badge->Show(*content, false); }, [this] { badge->Hide(false); }},
  };
  for (const Piece& piece : pieces) {
    for (const bool isHiddenMeanwhile : {false, true}) {
      SCOPED_TRACE(fmt::format("{}{}", piece.name, isHiddenMeanwhile ? ", taken away meanwhile" : ""));
      Testing::HeldPicture picture(scope);
      picture.AddTo(*piece.node);
      piece.show();
      RunFor(1);
      EXPECT_FALSE(piece.node->IsActive());
      if (isHiddenMeanwhile) piece.hide();

      // Ends with the piece's own wait, for the same pictures.
      const Task<> decoded = scope.Resolve<PictureGate>().Ready(Ref(piece.node));
      picture.Decoded();
      StepUntilInRealTime([&decoded] { return decoded.IsDone(); });
      RunFor(1);
      EXPECT_EQ(piece.node->IsActive(), !isHiddenMeanwhile);
      piece.hide();
      RunFor(1);
      EXPECT_FALSE(piece.node->IsActive());
    }
  }
}

// The hand of a lesson that starts with a popup, as the knights' first one does, is made for it a moment after the
// popup's own wait: its first tap waits for the hand's pictures, and a tap that the player has cut short meanwhile
// stays away until the next one, which comes the usual pause after.
TEST_F(LessonPiecesTest, TheHandTapsOnceItsPicturesAreDecoded) {
  TappingHand& pointer = ShowXml("<TappingHand/>")->Get<TappingHand>();
  pointer.StartTutorial();
  Node& hand = *pointer.GetNode().Find("TutorialPointer");
  // Only the held picture is waited for: without a window nothing uploads the hand's own, which the gate lets go
  // again while undrawn.
  hand.Find("Skeleton")->SetActive(false);
  for (const bool isCutShort : {false, true}) {
    SCOPED_TRACE(isCutShort ? "cut short" : "tapping");
    Testing::HeldPicture picture(scope);
    picture.AddTo(hand);
    RunFor(3);
    EXPECT_FALSE(hand.IsActive());
    if (isCutShort) pointer.ResetTimer();

    picture.Decoded();
    float waited = 0;
    EXPECT_TRUE(StepUntilInRealTime([&hand, &waited] {
      waited += FrameSeconds;
      return hand.IsActive();
    }));
    if (isCutShort) EXPECT_GE(waited, 2);
    pointer.ResetTimer();
    hand.Find("HeldPicture")->Destroy();
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Tutorials
