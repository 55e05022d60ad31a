#pragma once

#include <map>

#include "board/model/booster_type.h"
#include "ui/avatars/player_avatar_sprite_view.h"
#include "ui/particles/particle.h"

namespace Kelvo::Lumora::Game {

// Attributes: the sprites undo, shuffle, magic-wand, extra-slot and tile-return.
class BoosterParticle final : public Ui::SpriteParticle {
 public:
  void SetBoosterType(BoosterType type);

 private:
  void Configure(const Attributes& attributes) override;

  Child<Image> _shadowRenderer{this, "Shadow"};
  std::map<BoosterType, Sprite> _sprites;
};

class AvatarParticle final : public Ui::ParticleWithShadow {
 public:
  void SetViewData(int avatarId, int bundleId, Ui::IPMProfilePictureProvider& provider) {
    _view->SetAvatar(avatarId, bundleId, provider, "");
  }

 private:
  Child<Ui::PlayerAvatarSpriteView> _view{this, "Avatar"};
};

// The star of a town item that has been built. It rises to its place above the particle's origin.
class StarParticle final : public Ui::Particle {
 public:
  static constexpr float TopOffset = Units(3.13f);

  void Reset() override { ShowStar(true); }
  void ShowStar(bool show);

 private:
  Child<Node> _star{this, "Star"};
  Child<Animator> _animator{this};
};

}  // namespace Kelvo::Lumora::Game
