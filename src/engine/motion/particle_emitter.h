#pragma once

#include <optional>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/motion/curve.h"
#include "engine/runtime/random.h"
#include "engine/scene/graphic.h"

namespace Kelvo::Engine {

// Sparks, dust and confetti: small pictures that fly out of the node's rectangle and fade. It plays whenever it is
// enabled and loses its particles when disabled. The attributes are listed in docs/motion.md.
class ParticleEmitter final : public Graphic {
 public:
  // From the start: the burst, then the steady stream.
  void Play();
  // The particles in flight live on.
  void Stop() { _time.reset(); }
  void Clear() { _particles.clear(); }
  void Emit(int count);

  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  bool IsPlaying() const { return _time || !_particles.empty(); }

  void Draw(DrawList& list, const DrawState& state) override;
  void AddTextures(std::vector<std::shared_ptr<Texture>>& textures) const override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float rotation;
    float spin;
    float size;
    // From 0 to 1, and how much of it passes in a second.
    float age;
    float ageing;
    const Sprite* sprite;
    Color color;
  };

  void Configure(const Attributes& attributes) override;
  void OnEnable() override;
  void OnUpdate() override;
  bool IsStill() const override { return !IsPlaying(); }
  void OnDisable() override;

  void Release(float seconds);
  Particle MakeParticle();
  float Pick(Vec2 range) { return _random.Range(range.x, range.y); }

  std::vector<Sprite> _sprites;
  std::vector<Color> _colors;
  Curve _sizeOverLife;
  Curve _alphaOverLife;
  // Ranges, from which each particle draws its own.
  Vec2 _lifetime{1, 1};
  Vec2 _speed{0, 0};
  Vec2 _direction{0, 360};
  Vec2 _size{32, 32};
  Vec2 _startRotation{0, 0};
  Vec2 _spin{0, 0};
  float _gravity = 0;
  float _drag = 0;
  float _delay = 0;
  float _duration = 0;
  float _rate = 0;
  int _burst = 0;
  bool _playsOnEnable = true;
  bool _leavesTrail = false;
  bool _isAdditive = false;

  // Its own, so that decoration takes few numbers from the game's: one, as it is built, unless its `seed` is given.
  Random _random{0};
  std::vector<Particle> _particles;
  // Since `Play`, while it lasts.
  std::optional<float> _time;
  float _owed = 0;
  bool _hasBurst = false;
};

}  // namespace Kelvo::Engine
