/*
 * Flies a chest along an arc to its target and sets off its opening shortly before it lands. Show
 * first has the attached chest take its skin and stand still, then starts the shadow's fade and a
 * delayed call to Open, and finally waits for the flight alone.
 */
#include "app/shop/chests/chest_skeleton.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "ui/particles/modifiers.h"

namespace Kelvo::Lumora::Shop {
namespace {

// Speeds up the flight, the shadow and the opening alike.
constexpr float TimeScale = 1.25f;
constexpr float FlightDuration = 0.75f;
constexpr float OpeningLead = 0.15f;
constexpr float TopOffset = Units(1.5f);
constexpr float TopHandle = Units(2.f);
constexpr float ShadowDelay = 0.25f;
constexpr float ShadowFade = 0.65f;
constexpr int LidInFrontOrder = 70;
constexpr float LidInFrontSeconds = 1.4f;

const ViewRegistration<ChestSkeletonAnimation, ChestSkeleton> Registration;

// A remote chest without settings falls through to the skin of its type. The result may point into
// the data's settings, so the data has to outlive it.
std::string_view SkinOf(const ChestAnimationData& data) {
  if (data.type == ChestType::Remote && data.remoteChestSettings) return data.remoteChestSettings->customChestSkin;
  return ChestSkinType::ResolveSkinFromType(data.type);
}

}  // namespace

void ChestSkeletonAnimation::Prepare(std::string_view skin) {
  _animator->SetSkin(_animator->HasSkin(skin) ? skin : ChestSkinType::OrFallback(skin));
  // The animation is started at speed zero, which holds the chest at its beginning until Open
  // raises the speed.
  _animator->SetSpeed(0);
  _animator->Play("Open");
  if (!_hasLidInFront) return;
  _lid->SetSortingOrder(LidInFrontOrder);
  // Counted from here, before the flight, and not from the opening.
  Tweens::DelayedCall(*this, LidInFrontSeconds, [this] { _lid->SetSortingOrder(std::nullopt); }).SetUnscaled();
}

void ChestSkeletonAnimation::Exit(float duration) { Tweens::Fade(GetNode(), 0, duration); }

Task<> ChestSkeleton::Show(ChestAnimationData data, Vec2 target) {
  if (!_current) co_return;
  Node& node = GetNode();
  node.SetActive(true);
  node.SetScale(data.initialScale);
  _current->Prepare(SkinOf(data));
  KelvoLogger::Info("[ChestAnimation] type: {0} skin: {1}", EnumName(data.type), SkinOf(data));

  Tweens::Fade(_shadow, 0, ShadowFade).From(1.f).SetDelay(ShadowDelay).SetTimeScale(TimeScale);
  // Comes (0.75 - 0.15) / 1.25 = 0.48 seconds after the start, while the flight lands after 0.75 /
  // 1.25 = 0.6.
  Tweens::DelayedCall(*this, FlightDuration - OpeningLead, [this] { _current->Open(TimeScale); })
      .SetUnscaled()
      .SetTimeScale(TimeScale);

  // The move works in the parent's space, so both ends are converted before the arc is built.
  const Vec2 from = node.Parent()->ToLocal(data.spawnPos);
  const Vec2 to = node.Parent()->ToLocal(target);
  // Halfway across and above the higher of the two ends, so the path arches whether the chest goes
  // up or down.
  const Vec2 top((from.x + to.x) / 2, std::max(from.y, to.y) + TopOffset);
  // A chest that comes down gathers speed; one that rises or stays level slows towards the end.
  const Ui::ModifierTiming timing{.duration = FlightDuration, .ease = from.y > to.y ? Ease::InQuad : Ease::OutSine};
  co_await Tweens::Sequence(*this)
      .Append(Ui::ScaleModifier{node, data.initialScale, 1.f, timing}.GetTweener())
      .Join(Ui::CubicBezierMoveModifier{node, from, top, to, 0, TopHandle, 0, timing}.GetTweener())
      .SetTimeScale(TimeScale);
}

void ChestSkeleton::Hide(float duration) {
  if (_current) _current->Exit(duration);
}

}  // namespace Kelvo::Lumora::Shop
