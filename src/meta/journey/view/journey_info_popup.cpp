/*
 * Collapses the pictures, texts, arrows and divider on awake, then opens them on start in reading
 * order through one overlapping sequence. Closing just resolves a completion for whoever awaits
 * it; the popup does not hide or destroy itself.
 */
#include "meta/journey/view/journey_info_popup.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyInfoPopup> Registration;

constexpr float DelayBetweenPanels = 0.1f;
constexpr float ScaleUpDuration = 0.3f;

}  // namespace

void JourneyInfoPopup::OnAwake() {
  int index = 1;
  for (Text* text : {_infoText1.Get(), _infoText2.Get(), _infoText3.Get(), _infoText4.Get()}) {
    text->SetTerm(fmt::format("Journey/info_screen_message_{0}", index++));
  }
  for (Node* node : {_image1.Get(), _image2.Get(), _image3.Get(), _image4.Get(), _arrow1.Get(), _arrow2.Get(),
                     &_infoText1->GetNode(), &_infoText2->GetNode(), &_infoText3->GetNode(), &_infoText4->GetNode()}) {
    node->SetScale(0);
  }
  // Just the width is collapsed, because OnStart opens the divider through ScaleX alone; a height
  // of 0 would keep it invisible.
  _divider->SetScale({0, 1});
  _dismiss->Clicked.Subscribe(this, [this] { Dismiss().RunSilent(); });
}

void JourneyInfoPopup::OnStart() {
  _sequence.Kill(false);
  _sequence = Tweens::Sequence(this);
  // `at` is the start time of the next tween. Starts lie 0.1 s apart while a pop lasts 0.3 s, so
  // neighbours overlap. After eight nodes the divider opens at 0.8 s and the fourth picture at 0.9
  // s.
  float at = 0;
  for (Node* node : {_image1.Get(), &_infoText1->GetNode(), _arrow1.Get(), _image2.Get(), &_infoText2->GetNode(),
                     _arrow2.Get(), _image3.Get(), &_infoText3->GetNode()}) {
    _sequence.Insert(at, Tweens::Scale(*node, 1, ScaleUpDuration).SetEase(Ease::OutBack));
    at += DelayBetweenPanels;
  }
  _sequence.Insert(at, Tweens::ScaleX(*_divider, 1, ScaleUpDuration / 2));
  at += DelayBetweenPanels;
  for (Node* node : {_image4.Get(), &_infoText4->GetNode()}) {
    _sequence.Insert(at, Tweens::Scale(*node, 1, ScaleUpDuration).SetEase(Ease::OutBack));
    at += DelayBetweenPanels;
  }
}

Task<> JourneyInfoPopup::Show() {
  GetNode().SetActive(true);
  co_return;
}

Task<> JourneyInfoPopup::Dismiss() {
  _dismissed.Resolve();
  co_return;
}

}  // namespace Kelvo::Lumora::Journey
