/*
 * Stages the celebration of a won level, from the entrance of title, hammer and coin plate to the
 * flight of the prizes. The plain page runs through `Play` and `Complete`; other pages take the
 * same entrance and then call the single steps themselves. `_earnedCoinCount` links the steps: the
 * entrance sets it to the plain win, a multiplier may raise it, and the launch sends that many
 * coins. So a multiplier has to come after the entrance and before the launch, and
 * `PrepareForReuse` has to run before the next win.
 */
#include "board/session/level_end/level_complete_anim.h"

#include "app/startup/game_config.h"
#include "board/presentation/particles/lumora_particle_system.h"
#include "board/session/level_end/level_complete_button_manager.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/string_extensions.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_game_header_view.h"
#include "meta/town/i_town_canvas_view.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<LevelCompleteRewardView, LevelCompleteAnim> Registration;

constexpr int WinCoins = App::GameConfig::LevelWinRewardCoin;
constexpr int WinHammers = App::GameConfig::LevelWinRewardHammer;

constexpr float OverlayAlpha = 0.8f;
constexpr float OverlayDuration = 11.f / 30;
constexpr float EntrancePause = 0.2f;
constexpr float ClosingDuration = 1.35f;
constexpr float HurriedTitleSpeed = 1.5f;

constexpr float CoinSpeed = 1.75f;
constexpr float HammerDelay = 0.1f;
constexpr float HammerFlightDuration = 1;
constexpr float HammerShrinkDelay = 0.1f;
constexpr Vec2 HammerSwing = Units(-10, 2.5f);
constexpr float HammerScaleInHeader = 0.24f;
constexpr float HammerScaleOnBuildButton = 0.33f;

}  // namespace

// Rewrites the text on each call, because a multiplier run leaves the raised number in it. The
// plate stays hidden until `Show`.
void LevelCompleteRewardView::Init(int amount) {
  _amount = amount;
  SetActive(false);
  _amountText->SetText(std::to_string(amount));
}

void LevelCompleteRewardView::Hide() { _animator->SetTrigger("Hide"); }

// The label pops in, drops onto the amount and vanishes at 0.95 s, where the count starts from the
// plain amount. With 25 coins and a multiplier of 1.5 it runs up to 37.5, shown as 37 because the
// cast cuts the fraction. `_amount` itself keeps the plain value.
Task<> LevelCompleteRewardView::PlayMultiplierAnimation(float rewardMultiplier) {
  constexpr float DropTime = 0.65f;
  constexpr float ImpactTime = 0.95f;
  constexpr float SettleTime = 1.33f;
  constexpr float ReadingPause = 0.3f;

  _multiplierText->SetText(fmt::format("{0}X", rewardMultiplier));
  // The drop ends at a local height of 0, so the resting place is kept here and restored after the
  // sequence for the next run.
  const Vec2 rest = _multiplierText->GetNode().LocalPosition();
  const auto base = static_cast<float>(_amount);
  const auto showAmount = [this](float amount) { _amountText->SetText(SFormat(static_cast<int64_t>(amount))); };

  _multiplierText->SetActive(true);
  co_await Tweens::Sequence(*this)
      .Insert(0, Tweens::Scale(_multiplierText, 1.f, 0.4f).From(0.f).SetEase(Ease::OutBack))
      .Insert(DropTime, Tweens::LocalMoveY(_multiplierText, 0, ImpactTime - DropTime).SetEase(Ease::InBack))
      .InsertCallback(ImpactTime, [this] { _multiplierText->SetActive(false); })
      .Insert(ImpactTime, Tweens::Value(*this, base, base * rewardMultiplier, 0.5f, showAmount))
      .Insert(ImpactTime, Tweens::Scale(_amountText, 1.4f, 0.1f))
      .Insert(SettleTime, Tweens::Scale(_amountText, 1.f, 0.15f));
  _multiplierText->GetNode().SetLocalPosition(rest);
  co_await Delay(ReadingPause);
}

void LevelCompleteAnim::Init() { _rewardView->Init(WinCoins); }

// Undoes what the last win left: `FlyHammer` ends with the hammer hidden, moved and shrunk, and
// `ClearStage` leaves the title sped up.
void LevelCompleteAnim::PrepareForReuse() {
  _hammer->SetActive(true);
  _hammer->SetLocalPosition({0, 0});
  _hammer->SetRotation(0);
  _hammer->SetScale(1);
  _shadow->SetActive(false);
  _overlay->SetAlpha(0);
  _title->SetSpeed(1);
}

Task<> LevelCompleteAnim::Play() {
  // Set up before the entrance but awaited last, so the page ends with the claim and not with the
  // buttons' appearance.
  const Task<> claim = ListenForClaim(ClaimBy::ButtonOrAd);
  co_await PlayEntranceAnim();
  ShowEarnedCoins();
  co_await Delay(ButtonsDelay);
  _buttons->ShowEnabledButtons();
  _buttons->SetButtonInteraction(true);
  co_await claim;
}

Task<> LevelCompleteAnim::Complete() {
  _buttons->HideTapToContinue().RunSilent();
  PlayTextClaimAnimation();
  _animator->SetTrigger("claim");
  SetOverlay(false);
  co_await NextFrame();

  // Waits only `HammerDelay`, not for the coins to land, so the hammer follows them by 0.1 s.
  co_await LaunchCoins(true);
  FlyHammer(_townCanvas->GetBuildButton().GetParticlePosition(), HammerScaleOnBuildButton, [this] {
    if (_townCanvas) _townCanvas->GetBuildButton().OnParticleHit();
  });
  _rewardView->Hide();
  // These 1.35 s outlast the hammer's flight of 1 s, so its landing runs before the stage is
  // switched off.
  co_await Delay(ClosingDuration);
  SetActive(false);
}

Task<> LevelCompleteAnim::PlayEntranceAnimHammerHeader() {
  co_await PlayEntranceAnim();
  ShowEarnedCoins();
}

Task<> LevelCompleteAnim::PlayEntranceAnim() {
  SetActive(true);
  _hammerAnimator->Play("HammerIn");
  _hammerAnimator->Queue("HammerIdle", true);
  _title->Play("text2");
  co_await NextFrame();
  SetOverlay(true);
  co_await Delay(EntrancePause);
}

void LevelCompleteAnim::ShowEarnedCoins() {
  // Starts from the plain win again, so a multiplier from an earlier win does not carry over.
  _earnedCoinCount = WinCoins;
  // The player holds the coins and the hammer already. The win's commit left them out of the header as this does, so
  // the header never shows them and then takes them back.
  _header->ShowAwaitingFlights(WinCoins, WinHammers);
  _rewardView->Show();
}

void LevelCompleteAnim::SetOverlay(bool show) {
  // Ends a fade still under way, so that two never drive the same alpha. The new one starts from
  // the fixed opposite value, wherever the old one stopped.
  _overlayFade.Kill();
  _overlayFade = Tweens::Fade(_overlay, show ? OverlayAlpha : 0, OverlayDuration).From(show ? 0 : OverlayAlpha);
}

Task<> LevelCompleteAnim::PlayCoinMultiplyAnimation(float rewardMultiplier) {
  // Cuts the fraction just as the plate does, so the coins that fly match the number shown. As
  // this is no coroutine, the count is set by the call itself, before the returned task is
  // awaited.
  _earnedCoinCount = static_cast<int64_t>(rewardMultiplier * WinCoins);
  KelvoLogger::Info("[LevelCompleteAnim] PlayCoinMultiplyAnimation earned Coin Count:{0}, multiplier:{1}",
                    _earnedCoinCount, rewardMultiplier);
  return _rewardView->PlayMultiplierAnimation(rewardMultiplier);
}

void LevelCompleteAnim::PlayTextClaimAnimation() { _title->Play("claim"); }

void LevelCompleteAnim::PlayClaimWithOverlay() { _animator->SetTrigger("claimWithOverlay"); }

void LevelCompleteAnim::ClearStage() {
  _title->SetSpeed(HurriedTitleSpeed);
  PlayTextClaimAnimation();
  SetOverlay(false);
}

Task<> LevelCompleteAnim::FlyPrizesToHeader(bool setToModel) {
  co_await LaunchCoins(setToModel);
  // The flight outlives this task by about a second. The header's hammer counter goes up only in
  // the landing callback, which makes up for what `ShowAwaitingFlights` held back.
  FlyHammer(_headerView->GetHammerView().GetParticlePosition(), HammerScaleInHeader, [this] {
    _header->UpdateHammer(WinHammers, false).RunSilent();
    _headerView->GetHammerView().OnParticleHit();
  });
  _rewardView->Hide();
}

// For coins beyond the win's own: they start at `_rewardSpawn` and leave `_earnedCoinCount` alone.
void LevelCompleteAnim::PlayRewardCoinParticle(int64_t rewardCoins, bool setToModel) {
  FlyCoins(rewardCoins, *_rewardSpawn, setToModel);
}

Task<> LevelCompleteAnim::LaunchCoins(bool setToModel) {
  FlyCoins(_earnedCoinCount, _rewardView->GetNode(), setToModel);
  _shadow->SetActive(true);
  return Delay(HammerDelay);
}

void LevelCompleteAnim::FlyCoins(int64_t amount, const Node& from, bool setToModel) {
  _particleSystem->CreateCoinParticles(amount, from.WorldPosition(), CoinSpeed, setToModel).Play().RunSilent();
}

// The path bends through a point offset from where the hammer is now. Shrinking starts at 0.1 s
// and takes 0.9 s, so it ends together with the move at 1 s. On landing, the hammer and its shadow
// go first, then `onArrival` runs, and the build button's count is refreshed last if the town
// canvas is there.
void LevelCompleteAnim::FlyHammer(Vec2 target, float endScale, std::function<void()> onArrival) {
  const Vec2 swing = _hammer->WorldPosition() + HammerSwing;
  Tweens::Sequence(*this)
      .Append(Tweens::MoveAlong(_hammer, {swing, target}, HammerFlightDuration).SetEase(Ease::InQuint))
      .Insert(HammerShrinkDelay,
              Tweens::Scale(_hammer, endScale, HammerFlightDuration - HammerShrinkDelay).SetEase(Ease::InCubic))
      .OnComplete([this, onArrival = std::move(onArrival)] {
        _hammer->SetActive(false);
        _shadow->SetActive(false);
        onArrival();
        if (_townCanvas) _townCanvas->UpdateBuildButtonHammerCountIndicator();
      });
}

}  // namespace Kelvo::Lumora::Game
