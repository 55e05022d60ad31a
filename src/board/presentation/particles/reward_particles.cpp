/*
 * Gives reward particles their look: a booster takes its sprite from a map filled out of the
 * template's attributes, and a star switches its picture and animator together.
 */
#include "board/presentation/particles/reward_particles.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<BoosterParticle, AvatarParticle, StarParticle> Registration;

}  // namespace

void BoosterParticle::Configure(const Attributes& attributes) {
  _sprites = {
      {BoosterType::Undo, attributes.GetSprite("undo")},
      {BoosterType::Shuffle, attributes.GetSprite("shuffle")},
      {BoosterType::MagicWand, attributes.GetSprite("magic-wand")},
      {BoosterType::ExtraSlot, attributes.GetSprite("extra-slot")},
      {BoosterType::TileReturn, attributes.GetSprite("tile-return")},
  };
}

void BoosterParticle::SetBoosterType(BoosterType type) {
  const auto sprite = _sprites.find(type);
  // A type without an entry leaves picture and shadow as they are.
  if (sprite == _sprites.end()) return;
  _shadowRenderer->SetSprite(sprite->second);
  SpriteRenderer().SetSprite(sprite->second);
}

void StarParticle::ShowStar(bool show) {
  _star->SetActive(show);
  // The animator follows the picture, so a hidden star does not go on animating.
  _animator->SetEnabled(show);
}

}  // namespace Kelvo::Lumora::Game
