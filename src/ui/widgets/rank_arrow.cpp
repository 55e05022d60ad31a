/*
 * Plays a rank change as one sequence on the matching arrow: fade in, swing, fade out, hide. A new
 * play first completes the sequence held in _sequence, and destruction kills it.
 */
#include "ui/widgets/rank_arrow.h"

#include "engine/graphics/image.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<RankArrow> Registration;

// Up and down twice: it ends where it began.
constexpr int Swings = 4;

}  // namespace

void RankArrow::Configure(const Attributes& attributes) {
  _distance = attributes.GetFloat("distance", _distance);
  _moveDuration = attributes.GetFloat("move-duration", _moveDuration);
  _fadeDuration = attributes.GetFloat("fade-duration", _fadeDuration);
}

Task<> RankArrow::Animate(RankUpdateType type) {
  const bool up = type == RankUpdateType::Up;
  if (_up) _up->GetNode().SetActive(up);
  if (_down) _down->GetNode().SetActive(type == RankUpdateType::Down);
  // Must come before the new arrow is set up: the old sequence's OnKill hides its node, which may
  // be the same one.
  _sequence.Complete();
  Image* target = up ? _up.Get() : type == RankUpdateType::Down ? _down.Get() : nullptr;
  // None, or an arrow that the template lacks, ends here with nothing to play.
  if (!target) co_return;
  const float swing = up ? _distance : -_distance;
  Node& node = target->GetNode();
  // With a distance of 8 the up arrow starts at -8 and first moves to 8; the down arrow does the
  // reverse.
  node.SetAnchoredPosition({0, -swing});
  target->SetColor(Color::White().WithAlpha(0));
  node.SetActive(true);
  // With the default durations this takes 0.15 + 4 x 0.25 + 0.15 = 1.3 seconds.
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::Fade(*target, 1, _fadeDuration))
                  .Append(Tweens::AnchoredMoveY(node, swing, _moveDuration).SetLoops(Swings, LoopType::Yoyo))
                  .Append(Tweens::Fade(*target, 0, _fadeDuration))
                  .OnKill([shown = Ref<Node>(&node)] { shown->SetActive(false); });
  co_await _sequence;
}

}  // namespace Kelvo::Lumora::Ui
