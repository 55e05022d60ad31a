/*
 * Draws the two sides of a challenge and splits the bar between them by score. OnStart fills both
 * sides from the challenge model; after that nothing here watches the model, so callers use
 * UpdateForOpponent when the opponent changes and SetScore when points do. SetScore keeps the
 * scores as floats for UpdateBar, which derives the split ratio and moves the anchors of both
 * halves and the marker. The reel takes the opponent's place until one is known.
 */
#include "meta/knights/view/versus_bar.h"

#include "app/player/player_model.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/name_utility.h"
#include "meta/knights/knights_challenge_model.h"
#include "ui/avatars/player_avatar_view.h"
#include "ui/widgets/reel_view.h"

namespace Kelvo::Lumora::Knights {
namespace {

const ViewRegistration<KnightChallengeAvatarView> AvatarRegistration;
const ViewRegistration<VersusBar> Registration;

constexpr float NameFade = 0.15f;
constexpr float StopWaitSeconds = 5;

}  // namespace

// A player without a name gets no plate at all, rather than an empty one; otherwise the plate
// fades in from zero at each call.
void KnightChallengeAvatarView::SetAvatar(const Ui::ProfilePictureParams& picture, const std::string& username,
                                          bool isNamePaletteActive, Ui::IPMProfilePictureProvider& pictureProvider) {
  _nameText->SetText(username);
  if (isNamePaletteActive && !username.empty()) {
    _namePalette->SetActive(true);
    Tweens::Fade(_namePalette, 1, NameFade).From(0.f);
  } else {
    _namePalette->SetActive(false);
  }
  _avatar->SetAvatar(picture, pictureProvider);
}

Ui::ProfilePictureParams VersusBar::GetPictureParams(const KnightsChallengePlayer& player) {
  return {.avatarId = player.avatarId, .bundleId = player.bundleId, .pictureUrl = player.facebookImageUrl};
}

// The current bounds go in as the fallback. The lower one must not exceed the upper, since
// UpdateBar hands them to std::clamp.
void VersusBar::Configure(const Attributes& attributes) { _minMax = attributes.GetVec2("min-max", _minMax); }

void VersusBar::OnStart() {
  _myAvatar->SetAvatar(GetPictureParams(_model->player),
                       Player::NameUtility::AbbreviateMiddleAndLastName(_player->Name(), _player->LastName()), true,
                       *_pictureProvider);
  UpdateForOpponent();
  SetScore(_model->player.score, _model->opponent.score);
}

void VersusBar::UpdateForOpponent() {
  // A user id of 0 stands for no opponent yet; the reel and the avatar are never both active after
  // this.
  const bool known = _model->opponent.userId != 0;
  _avatarAnim->GetNode().SetActive(!known);
  _opponentAvatar->GetNode().SetActive(known);
  if (known) {
    _opponentAvatar->SetAvatar(GetPictureParams(_model->opponent), _model->opponent.name, true, *_pictureProvider);
  }
}

void VersusBar::SetScore(int64_t leftScore, int64_t rightScore) {
  _leftScore->SetText(fmt::format("{0}", leftScore));
  _rightScore->SetText(fmt::format("{0}", rightScore));
  _leftScoreVal = static_cast<float>(leftScore);
  _rightScoreVal = static_cast<float>(rightScore);
  UpdateBar();
}

void VersusBar::ResetBar() {
  _icon->SetAnchors({0.5f, _icon->AnchorMin().y}, {0.5f, _icon->AnchorMax().y});
  _icon->SetAnchoredPosition({0, 0});
  _leftBar->SetAnchors({0, 0}, {0.5f, 1});
  _rightBar->SetAnchors({0.5f, 0}, {1, 1});
  _leftBar->SetAnchoredPosition({0, 0});
  _rightBar->SetAnchoredPosition({0, 0});
}

void VersusBar::UpdateBar() {
  // Starting from the even split lets both early returns below leave a correct bar, whatever ratio
  // was shown before.
  ResetBar();
  // Equal scores are settled before the division, which at 0 to 0 would be 0 / 0.
  if (_leftScoreVal == _rightScoreVal) {
    _barRatio = 0.5f;
    return;
  }
  // With bounds 0.2 and 0.8, scores of 30 and 10 give 0.75, while 10 and 0 give 1, held at 0.8 so
  // that the losing side stays visible.
  _barRatio = std::clamp(_leftScoreVal / (_leftScoreVal + _rightScoreVal), _minMax.x, _minMax.y);
  if (_barRatio == 0.5f) return;
  _icon->SetAnchors({_barRatio, _icon->AnchorMin().y}, {_barRatio, _icon->AnchorMax().y});
  _leftBar->SetAnchors({0, 0}, {_barRatio, 1});
  _rightBar->SetAnchors({_barRatio, 0}, {1, 1});
}

void VersusBar::StartAvatarAnim() { _avatarAnim->StartSpin(); }

void VersusBar::ShowAvatarAnimDefault() { _avatarAnim->ShowDefault(); }

Task<> VersusBar::StopAvatarAnimForResult() {
  const Ui::ProfilePictureParams picture = GetPictureParams(_model->opponent);
  KelvoLogger::Info("[KnightsChallenge] StopAvatarAnimForResult player params: {0}/{1} {2}", picture.avatarId,
                    picture.bundleId, picture.pictureUrl);
  // Shared with the callbacks, because the picture may arrive after the time limit has ended this
  // coroutine. The bar is held weakly for the same reason, and a bar that is gone still resolves
  // the wait.
  const auto rest = std::make_shared<Completion<>>();
  const Weak<VersusBar> self(this);
  _pictureProvider->GetProfilePic(picture, [self, rest](Sprite sprite) {
    const Ref<VersusBar> bar = self.Lock();
    if (!bar) {
      rest->Resolve();
      return;
    }
    bar->_avatarAnim->SetResultAvatar(sprite);
    bar->_avatarAnim->StopSpin(0, [rest] { rest->Resolve(); });
  });
  co_await WhenAny(rest->GetTask(), Delay(StopWaitSeconds));
}

}  // namespace Kelvo::Lumora::Knights
