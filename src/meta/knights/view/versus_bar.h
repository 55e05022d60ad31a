#pragma once

#include "engine/view.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Lumora::Ui {
class PlayerAvatarView;
class ReelView;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Knights {

struct KnightsChallengePlayer;
class KnightsChallengeModel;

// An avatar with its name on a plate: "Avatar" (a `PlayerAvatarView`), "Plate" and "Plate/Name".
class KnightChallengeAvatarView final : public Component {
 public:
  void SetAvatar(const Ui::ProfilePictureParams& picture, const std::string& username, bool isNamePaletteActive,
                 Ui::IPMProfilePictureProvider& pictureProvider);

 private:
  Child<Ui::PlayerAvatarView> _avatar{this, "Avatar"};
  Child<Node> _namePalette{this, "Plate"};
  Child<Text> _nameText{this, "Plate/Name"};
};

// The head-to-head of a challenge: the player's avatar and points on the left, the opponent's on the right, and the bar
// between them split where the points divide, at the marker "Icon"; the search reel "Reel" stands for an opponent not
// yet known. Children "MyAvatar", "OpponentAvatar", "Bar/LeftScore", "Bar/RightScore" and "Bar/Track" with "LeftBar",
// "RightBar" and "Icon"; the attribute
// min-max bounds the split. It reads the challenge when it first runs.
class VersusBar final : public Component {
 public:
  void UpdateForOpponent();
  void SetScore(int64_t leftScore, int64_t rightScore);
  // Stops the reel on the opponent's picture; ends when it rests, or after 5 s.
  Task<> StopAvatarAnimForResult();
  void StartAvatarAnim();
  void ShowAvatarAnimDefault();
  float BarRatio() const { return _barRatio; }

  static Ui::ProfilePictureParams GetPictureParams(const KnightsChallengePlayer& player);

 private:
  void Configure(const Attributes& attributes) override;
  void OnStart() override;
  void ResetBar();
  void UpdateBar();

  Inject<Ui::IPMProfilePictureProvider> _pictureProvider{this};
  Inject<KnightsChallengeModel> _model{this};
  Inject<Player::PlayerModel> _player{this};
  Child<Node> _leftBar{this, "Bar/Track/LeftBar"};
  Child<Node> _rightBar{this, "Bar/Track/RightBar"};
  Child<Text> _leftScore{this, "Bar/LeftScore"};
  Child<Text> _rightScore{this, "Bar/RightScore"};
  Child<KnightChallengeAvatarView> _myAvatar{this, "MyAvatar"};
  Child<KnightChallengeAvatarView> _opponentAvatar{this, "OpponentAvatar"};
  Child<Ui::ReelView> _avatarAnim{this, "Reel"};
  Child<Node> _icon{this, "Bar/Track/Icon"};
  Vec2 _minMax{0.2f, 0.8f};
  float _barRatio = 0.5f;
  float _leftScoreVal = 0;
  float _rightScoreVal = 0;
};

}  // namespace Kelvo::Lumora::Knights
