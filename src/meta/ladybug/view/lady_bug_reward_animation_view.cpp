#include "meta/ladybug/view/lady_bug_reward_animation_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/ladybug/view/lady_bug_progress_view.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugRewardAnimationView> Registration;

constexpr float JarOpenDelay = 0.5f;
constexpr float FlightStartDelay = 0.2f;
// The bar pulses just before a bug reaches it.
constexpr float HitLead = 0.94f;
constexpr float FirstArrivalLead = 0.08f;
// Many bugs keep the jar open a little longer.
constexpr int ManyBugs = 6;
constexpr float WaitPerBug = 0.038f;
constexpr float FadeOutDelay = 0.5f;

}  // namespace

Task<> LadyBugRewardAnimationView::PlayBugParticles(int count, Ref<LadyBugProgressView> bar) {
  const int shown = std::min({count, MaxBugParticleCount, _bugs.Count()});
  _isJarOut = true;
  GetNode().SetActive(true);
  _count->SetText(fmt::format("{0}", count));
  _jarHolder->SetActive(true);
  _jarHolder->SetAlpha(0);
  _jar->Play("jar_idle");
  Tweens::Fade(_jarHolder, 1, JarFadeDuration);
  co_await Delay(JarFadeDuration + JarOpenDelay - FlightStartDelay);
  _jar->Play("jar_opening");
  co_await Delay(FlightStartDelay);
  FlyBugs(shown, std::move(bar)).RunSilent();
  co_await Delay(BugFlightDuration - FirstArrivalLead);
}

Task<> LadyBugRewardAnimationView::FlyBugs(int count, Ref<LadyBugProgressView> bar) {
  const Vec2 target = bar->BugTarget();
  for (int i = 0; i < count; ++i) {
    Node& bug = _bugs[i];
    bug.SetWorldPosition(_jarHolder->WorldPosition());
    bug.SetScale(1);
    bug.SetActive(true);
    std::vector<Vec2> path;
    if (_paths.Count() > 0) {
      for (const Ref<Node>& point : _paths[i % _paths.Count()].Children()) path.push_back(point->WorldPosition());
    }
    path.push_back(target);
    bar->PlayHitAnimation(HitLead * BugFlightDuration);
    Tweens::MoveAlong(bug, std::move(path), BugFlightDuration).SetEase(Ease::InSine).OnComplete([&bug] {
      bug.SetActive(false);
    });
    Tweens::Scale(bug, 0.6f, BugFlightDuration).SetEase(Ease::InSine);
    co_await Delay(BugGap);
  }
}

Task<> LadyBugRewardAnimationView::HideJar(int bugCount) {
  if (!_isJarOut) co_return;
  _isJarOut = false;
  if (bugCount >= ManyBugs) co_await Delay(static_cast<float>(bugCount) * WaitPerBug);
  _jar->Play("jar_closing");
  co_await Delay(FadeOutDelay);
  co_await Tweens::Fade(_jarHolder, 0, JarFadeDuration);
  for (int i = 0; i < _bugs.Count(); ++i) _bugs[i].SetActive(false);
  _jarHolder->SetActive(false);
}

}  // namespace Kelvo::Lumora::LadyBug
