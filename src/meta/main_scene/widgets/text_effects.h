#pragma once

#include "engine/motion/curve.h"
#include "engine/motion/particle_emitter.h"
#include "engine/view.h"

namespace Kelvo::Lumora::MainScene {

// Bends the text of its node along a curve, so that a title arcs or waves.
//
// Attributes: warp-curve (keys of the height over the text's width, from 0 to 1), warp-scale.
class WarpText final : public Component {
 private:
  void Configure(const Attributes& attributes) override;
  // Every frame, since a new text or language straightens the characters.
  void OnLateUpdate() override;
  // It bends its text by where the glyphs are, and a change to them comes in a frame that bends it.
  bool IsStill() const override { return true; }

  Child<Text> _text{this};
  Curve _vertexCurve = Curve::Parse("0: 0; 0.25: 2 InOutSine; 0.5: 0 InOutSine; 0.75: 2 InOutSine; 1: 0 InOutSine");
  float _curveScale = 1;
};

// Fires its child emitters one after another whenever it is enabled.
//
// Attribute: firework-interval.
class FireworkAnimation final : public Component {
 private:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;

  Children<ParticleEmitter> _fireworks{this};
  float _fireworkInterval = 0.025f;
};

}  // namespace Kelvo::Lumora::MainScene
