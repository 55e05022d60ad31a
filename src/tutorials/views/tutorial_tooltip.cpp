#include "tutorials/views/tutorial_tooltip.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

const ViewRegistration<TutorialTooltip, TutorialArrowPointer> Registration;

}  // namespace

Task<> TutorialTooltip::Show() {
  _hideAnimation->Kill(true);
  // A lesson's bubble draws from the lessons' own pages, which the screen below it may not hold: it waits for them
  // rather than decode and upload them in the frame that first shows it.
  const int turn = ++_turns;
  if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) {
    co_await ready;
    if (turn != _turns) co_return;
  }
  SetActive(true);
  ReplaceDynamicValues();
  co_await _showAnimation->Play();
}

Task<> TutorialTooltip::Hide() {
  ++_turns;
  // One still waiting for its pictures has nothing to play out.
  if (GetNode().IsActiveSelf()) co_await _hideAnimation->Play();
  SetActive(false);
}

void TutorialArrowPointer::Play() { PlayOnceReady(++_plays).RunSilent(); }

void TutorialArrowPointer::Stop() {
  ++_plays;
  SetActive(false);
}

Task<> TutorialArrowPointer::PlayOnceReady(int play) {
  if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) {
    co_await ready;
    if (play != _plays) co_return;
  }
  SetActive(true);
  _animator->SetTrigger("BackAndForth");
}

}  // namespace Kelvo::Lumora::Tutorials
