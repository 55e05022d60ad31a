/*
 * Simulates small particles and draws them as sprites or plain squares. Play starts a clock; each
 * update moves and ages the living particles, drops the expired ones and then lets Release emit
 * the burst and the stream through Emit. Positions are in the node's space, or in world space when
 * a trail is left, and MakeParticle and Draw must agree on which. Particles point into the sprite
 * list, so that list must not change while any are alive.
 */
#include "engine/motion/particle_emitter.h"

#include "engine/graphics/draw_list.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Engine {
namespace {

constexpr int MaxParticles = 1000;
// Bounds the divisor in MakeParticle: a lifetime of 0 gives an ageing of 1 / 0.001 = 1000 a second
// instead of a division by zero.
constexpr float ShortestLife = 0.001f;

Curve GetCurve(const Attributes& attributes, std::string_view name, std::string_view fallback) {
  try {
    return Curve::Parse(attributes.GetText(name, fallback));
  } catch (const std::invalid_argument& error) {
    // Nothing is returned after this call, so Fail must not return.
    attributes.Fail(std::string(name) + ": " + error.what());
  }
}

}  // namespace

void ParticleEmitter::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  for (const std::string& name : attributes.GetWords("sprite")) _sprites.push_back(attributes.ParseSprite(name));
  for (const std::string& name : attributes.GetWords("colors")) _colors.push_back(attributes.ParseColor(name));
  _sizeOverLife = GetCurve(attributes, "size-over-life", "0: 1");
  // By default a particle stays opaque up to age 0.6 and then fades evenly: at 0.8 its alpha is
  // 0.5.
  _alphaOverLife = GetCurve(attributes, "alpha-over-life", "0.6: 1; 1: 0");
  _lifetime = attributes.GetVec2("lifetime", _lifetime);
  _speed = attributes.GetVec2("speed", _speed);
  _direction = attributes.GetVec2("direction", _direction);
  _size = attributes.GetVec2("particle-size", _size);
  _startRotation = attributes.GetVec2("particle-rotation");
  _spin = attributes.GetVec2("spin");
  _gravity = attributes.GetFloat("gravity");
  _drag = attributes.GetFloat("drag");
  _delay = attributes.GetFloat("delay");
  _duration = attributes.GetFloat("duration");
  _rate = std::max(attributes.GetFloat("rate"), 0.f);
  _burst = attributes.GetInt("burst");
  _playsOnEnable = attributes.GetBool("autoplay", true);
  _leavesTrail = attributes.GetBool("trail");
  _isAdditive = attributes.GetBool("additive");
  const int seed = attributes.GetInt("seed", -1);
  // A given seed makes the emitter draw the same numbers each time; a negative one takes a fresh
  // seed from the shared generator.
  _random = Random(seed >= 0 ? static_cast<uint64_t>(seed) : GetRandom().Next());
}

void ParticleEmitter::OnEnable() {
  if (_playsOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  Stop();
  Clear();
}

void ParticleEmitter::Play() {
  _time = 0;
  _owed = 0;
  _hasBurst = false;
  // Estimates the most particles alive together, to spare regrowth: burst 20, rate 50 and a
  // longest life of 2 give 20 + 100 + 1, plus one longest frame's worth. The clamp comes before
  // the cast, so a negative estimate reserves nothing.
  const float mostAtOnce = static_cast<float>(_burst) + _rate * (_lifetime.y + Runtime::MaxDeltaTime) + 1;
  _particles.reserve(static_cast<size_t>(std::clamp<float>(mostAtOnce, 0, MaxParticles)));
}

void ParticleEmitter::Emit(int count) {
  if (!IsActiveAndEnabled()) return;
  // With 990 alive, a count of 50 adds 10 and the other 40 are dropped, not postponed.
  for (; count > 0 && ParticleCount() < MaxParticles; --count) _particles.push_back(MakeParticle());
}

// The random draws happen in the order written, direction first, so reordering them changes what a
// given seed produces.
ParticleEmitter::Particle ParticleEmitter::MakeParticle() {
  const Rect area = GetNode().LocalRect();
  const float direction = Radians(Pick(_direction));
  Particle particle{
      .position = {Pick({area.min.x, area.max.x}), Pick({area.min.y, area.max.y})},
      .velocity = Vec2(std::cos(direction), std::sin(direction)) * Pick(_speed),
      .rotation = Pick(_startRotation),
      .spin = Pick(_spin),
      .size = Pick(_size),
      .age = 0,
      .ageing = 1 / std::max(Pick(_lifetime), ShortestLife),
      .sprite = _sprites.empty() ? nullptr : &_random.Pick(_sprites),
      .color = _colors.empty() ? Color::White() : _random.Pick(_colors),
  };
  // Converting once at birth detaches the particle from the node, which can then move on without
  // it. Gravity acts along the world's axes from then on.
  if (_leavesTrail) {
    const Affine& toWorld = GetNode().WorldTransform();
    particle.position = toWorld.Apply(particle.position);
    particle.velocity = toWorld.ApplyToDirection(particle.velocity);
    particle.size *= glm::length(toWorld.x);
  }
  return particle;
}

void ParticleEmitter::OnUpdate() {
  if (!IsPlaying()) return;
  const float seconds = GetRuntime().DeltaTime();
  // Exponential slowing makes two frames of 0.01 s damp as much as one of 0.02 s.
  const float slowing = std::exp(-_drag * seconds);
  for (Particle& particle : _particles) {
    particle.velocity = (particle.velocity - Vec2(0, _gravity * seconds)) * slowing;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
    particle.age += particle.ageing * seconds;
  }
  // Removal comes before Release, so that the freed places count towards the limit and new
  // particles are not aged in their first frame.
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= 1; });
  // Tests whether the clock is set, not its value, so a time of 0 counts as running.
  if (_time) Release(seconds);
}

void ParticleEmitter::Release(float seconds) {
  const float elapsed = (*_time += seconds) - _delay;
  if (elapsed < 0) return;
  if (!std::exchange(_hasBurst, true)) Emit(_burst);
  // Without a rate the burst is all there is. A duration of 0 lets the stream run until it is
  // stopped.
  if (_rate == 0 || (_duration > 0 && elapsed > _duration)) return Stop();

  // The fraction is carried over: at rate 30, a frame of 0.05 s owes 1.5, emits 1 and leaves 0.5,
  // so the next such frame emits 2.
  _owed = std::min<float>(_owed + _rate * seconds, MaxParticles);
  const int due = static_cast<int>(_owed);
  _owed -= static_cast<float>(due);
  Emit(due);
}

void ParticleEmitter::AddTextures(std::vector<std::shared_ptr<Texture>>& textures) const {
  for (const Sprite& sprite : _sprites) {
    if (sprite) textures.push_back(sprite.texture);
  }
}

void ParticleEmitter::Draw(DrawList& list, const DrawState& state) {
  const Affine toScreen = _leavesTrail ? Affine() : GetNode().WorldTransform();
  for (const Particle& particle : _particles) {
    Color color = particle.color * GetColor();
    color.a *= state.alpha * _alphaOverLife.Evaluate(particle.age);
    const float halfWidth = particle.size * _sizeOverLife.Evaluate(particle.age) / 2;
    const Affine place = toScreen * Affine::From(particle.position, particle.rotation, {halfWidth, halfWidth});
    if (const Sprite* sprite = particle.sprite) {
      // The place is scaled by half the width, so x runs from -1 to 1 and y keeps the picture's
      // proportions: a 64 by 32 sprite gets the corner (1, 0.5).
      const Vec2 corner(1, sprite->size.y / sprite->size.x);
      list.AddSprite(place, *sprite, {-corner, corner}, color, _isAdditive);
    } else {
      list.AddRect(place, {{-1, -1}, {1, 1}}, {}, {nullptr, color, 0, _isAdditive, {}});
    }
  }
}

}  // namespace Kelvo::Engine
