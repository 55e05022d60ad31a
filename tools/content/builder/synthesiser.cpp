/*
 * Renders a score, given as text lines, into WAV bytes. SynthesiseWav parses the lines into a
 * Score, then mixes its voices note by note into one buffer as long as the score's beats. Echoes,
 * the closing fade and the encoding follow in that order, since each works on the mix that the
 * step before it left. Times stay in beats until SampleAt turns them into samples.
 */
#include "tools/content/builder/synthesiser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace Kelvo::Tools {
namespace {

constexpr int SampleRate = 44100;

using Samples = std::vector<float>;

// One sine wave of a note, with its pitch as a multiple of the note's. A decay of 5 leaves exp(-5)
// of the gain, under 1%, after a second.
struct Partial {
  float frequencyRatio;
  float gain;
  float decayPerSecond;
};

struct Instrument {
  std::vector<Partial> partials;
  float attackSeconds;
  float releaseSeconds;
  // A note starts this many octaves away and slides to its pitch.
  float bendOctaves = 0;
};

// Voices keep pointers to these entries. The bend of -1 starts "pop" an octave below its pitch.
const std::map<std::string, Instrument> Instruments = {
    {"marimba", {{{1, 1, 5}, {4, 0.25f, 22}, {2, 0.1f, 9}}, 0.003f, 0.25f}},
    {"bell", {{{1, 1, 2.6f}, {2, 0.3f, 5}, {3, 0.1f, 9}}, 0.004f, 0.4f}},
    {"pluck", {{{1, 1, 7}, {2, 0.5f, 10}, {3, 0.25f, 15}}, 0.005f, 0.1f}},
    {"bass", {{{1, 1, 1.8f}, {2, 0.4f, 3}, {3, 0.1f, 5}}, 0.012f, 0.08f}},
    {"pad", {{{1, 1, 0.1f}, {1.004f, 0.6f, 0.1f}, {2, 0.15f, 0.3f}}, 0.7f, 0.8f}},
    {"pop", {{{1, 1, 34}, {2, 0.2f, 60}}, 0.002f, 0.02f, -1}},
};

struct Note {
  float beat;
  float beats;
  float frequency;
};

// While parsing, beats is where the next note starts; afterwards it is the voice's length, after
// which a loop plays it again.
struct Voice {
  const Instrument* instrument;
  float gain;
  float defaultBeats;
  std::vector<Note> notes;
  float beats = 0;
};

struct Score {
  // At tempo 120 a beat is 22050 samples. Positions are rounded from the start of the score, so
  // rounding errors do not add up from note to note.
  size_t SampleAt(float beat) const { return std::lround(beat * 60 / tempo * SampleRate); }

  float tempo = 120;
  float beats = 0;
  bool loops = false;
  float echoBeats = 0;
  float echoGain = 0;
  std::vector<Voice> voices;
};

// "A4" is 440 Hz; "F#5" and "Bb3" are notes too.
float ParsePitch(const SourceLine& line, std::string_view name) {
  // A letter's index is its semitone above C, and the dots stand for the notes between. "F#5"
  // gives 5 - 9 + 1 = -3 semitones from A, one octave above the fourth: 440 * 2^(1 - 3/12), about
  // 740 Hz.
  constexpr std::string_view Scale = "C.D.EF.G.A.B";
  if (name.size() < 2 || name[0] == '.' || Scale.find(name[0]) == Scale.npos) {
    line.Fail(fmt::format("'{}' is not a note", name));
  }
  const int accidental = (name[1] == '#') - (name[1] == 'b');
  const float octave = line.Number(name.substr(accidental == 0 ? 1 : 2));
  const int semitonesFromA = static_cast<int>(Scale.find(name[0]) - Scale.find('A')) + accidental;
  return 440 * std::exp2(octave - 4 + semitonesFromA / 12.f);
}

float ParsePositive(const SourceLine& line, std::string_view word) {
  const float value = line.Number(word);
  // The negation also refuses NaN, which from_chars can read.
  if (!(value > 0)) line.Fail(fmt::format("'{}' must be above zero", word));
  return value;
}

void ParseNotes(const SourceLine& line, Voice& voice) {
  // With a default of 1 beat, "C4+E4:2 - G4" starts C4 and E4 together at beat 0 for two beats,
  // rests for one and starts G4 at beat 3.
  for (const std::string& word : line.Words()) {
    const auto fields = Split(word, ':');
    const float beats = fields.size() > 1 ? ParsePositive(line, fields[1]) : voice.defaultBeats;
    if (fields[0] != "-") {
      for (const auto& name : Split(fields[0], '+'))
        voice.notes.push_back({voice.beats, beats, ParsePitch(line, name)});
    }
    voice.beats += beats;
  }
}

Score ParseScore(const std::vector<SourceLine>& lines) {
  Score score;
  for (const SourceLine& line : lines) {
    const auto words = line.Words();
    // A missing word is read as an empty one, which Number refuses with the line's place.
    const auto number = [&](size_t index) { return ParsePositive(line, index < words.size() ? words[index] : ""); };
    if (words[0] == "tempo") {
      score.tempo = number(1);
    } else if (words[0] == "beats") {
      score.beats = number(1);
    } else if (words[0] == "loop") {
      score.loops = true;
    } else if (words[0] == "echo") {
      score.echoBeats = number(1);
      score.echoGain = number(2);
    } else if (words[0] == "voice") {
      if (words.size() < 2 || !Instruments.contains(words[1])) line.Fail("unknown instrument");
      score.voices.push_back({.instrument = &Instruments.at(words[1]), .gain = number(2), .defaultBeats = number(3)});
    } else if (score.voices.empty()) {
      // A line that starts with none of the keywords is notes for the latest voice.
      line.Fail("notes need a voice");
    } else {
      ParseNotes(line, score.voices.back());
    }
  }
  // Catches a score without 'beats' and one too short for a single sample. MixIn divides by the
  // length of the mix, so it must not be zero.
  if (score.SampleAt(score.beats) == 0) throw std::runtime_error("the score needs a line 'beats'");
  return score;
}

Samples RenderNote(const Instrument& instrument, float frequency, size_t heldSamples) {
  constexpr float BendPerSecond = 70;
  const float heldSeconds = static_cast<float>(heldSamples) / SampleRate;
  // The release comes after the held time, so a note rings on beyond its beats.
  Samples samples(heldSamples + static_cast<size_t>(instrument.releaseSeconds * SampleRate));
  double phase = 0;
  for (size_t index = 0; index < samples.size(); ++index) {
    const float time = static_cast<float>(index) / SampleRate;
    const float bend = std::exp2(instrument.bendOctaves * std::exp(-time * BendPerSecond));
    // The phase is summed step by step because the pitch changes during a bend; working it out
    // from the time alone would make the wave jump.
    phase += 2 * std::numbers::pi * frequency * bend / SampleRate;
    float value = 0;
    for (const auto& [ratio, gain, decay] : instrument.partials) {
      value += gain * std::exp(-decay * time) * std::sin(phase * ratio);
    }
    const float attack = std::min(1.f, time / instrument.attackSeconds);
    // Above 1, and so cut to 1, while the note is held; then it falls in a straight line to 0 over
    // the release.
    const float release = std::min(1.f, 1 - (time - heldSeconds) / instrument.releaseSeconds);
    samples[index] = value * attack * release;
  }
  return samples;
}

// In a loop, what rings past the end sounds at the start, so the seam cannot be heard.
void MixIn(Samples& mix, const Samples& sound, size_t start, float gain, bool loops) {
  // A loop wraps the whole sound round, however long it is; otherwise the part past the end is
  // dropped.
  for (size_t index = 0; index < sound.size() && (loops || start + index < mix.size()); ++index) {
    mix[(start + index) % mix.size()] += sound[index] * gain;
  }
}

void MixVoice(Samples& mix, const Score& score, const Voice& voice) {
  if (voice.notes.empty()) return;
  std::map<std::pair<float, float>, Samples> rendered;
  // A voice of 6 beats in a loop of 16 plays three times, and the third round stops at beat 16. A
  // voice without notes has returned already, so its length here is above zero.
  const int repeats = score.loops ? static_cast<int>(std::ceil(score.beats / voice.beats)) : 1;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    for (const Note& note : voice.notes) {
      const float beat = repeat * voice.beats + note.beat;
      // Notes are stored in the order they start, so the rest of this round would be too late as
      // well.
      if (beat >= score.beats) break;
      // Notes of the same pitch and length are rendered once and mixed in again at each start.
      Samples& sound = rendered[{note.frequency, note.beats}];
      if (sound.empty()) sound = RenderNote(*voice.instrument, note.frequency, score.SampleAt(note.beats));
      MixIn(mix, sound, score.SampleAt(beat), voice.gain, score.loops);
    }
  }
}

void AddEchoes(Samples& mix, const Score& score) {
  constexpr int Echoes = 3;
  // The echoes are taken from a copy, or each would repeat the ones before it. A gain of 0.5 gives
  // 0.5, 0.25 and 0.125.
  const Samples dry = mix;
  for (int echo = 1; echo <= Echoes; ++echo) {
    MixIn(mix, dry, score.SampleAt(echo * score.echoBeats), std::pow(score.echoGain, echo), score.loops);
  }
}

// A sound that is cut off while it rings would click.
void FadeOutEnd(Samples& mix) {
  // A fiftieth of a second, 882 samples, or the whole sound if it is shorter. The last sample
  // becomes 0.
  const size_t length = std::min<size_t>(mix.size(), SampleRate / 50);
  for (size_t index = 0; index < length; ++index) mix[mix.size() - 1 - index] *= static_cast<float>(index) / length;
}

std::string EncodeWav(const Samples& mix) {
  std::string wav;
  // Writes a value as it lies in memory, so the type of each argument sets the width of its header
  // field, and WAV's little-endian order needs a little-endian machine.
  const auto put = [&]<class T>(T value) { wav.append(reinterpret_cast<const char*>(&value), sizeof value); };
  constexpr uint32_t FormatBytes = 16;
  constexpr uint32_t HeaderBytesAfterSize = 36;
  constexpr uint16_t Pcm = 1;
  constexpr uint16_t Channels = 1;
  constexpr uint16_t SampleBytes = 2;
  const uint32_t dataBytes = mix.size() * SampleBytes;
  wav += "RIFF";
  put(HeaderBytesAfterSize + dataBytes);
  wav += "WAVEfmt ";
  put(FormatBytes);
  put(Pcm);
  put(Channels);
  put(uint32_t{SampleRate});
  put(uint32_t{SampleRate * SampleBytes});
  put(SampleBytes);
  put(uint16_t{SampleBytes * 8});
  wav += "data";
  put(dataBytes);
  for (const float sample : mix) {
    // Fails rather than clamps, so that a score that is too loud is noticed in the build.
    if (std::abs(sample) > 1) throw std::runtime_error("the sound clips; lower the gain of its voices");
    put(static_cast<int16_t>(sample * std::numeric_limits<int16_t>::max()));
  }
  return wav;
}

}  // namespace

std::string SynthesiseWav(const std::vector<SourceLine>& lines) {
  const Score score = ParseScore(lines);
  Samples mix(score.SampleAt(score.beats));
  for (const Voice& voice : score.voices) MixVoice(mix, score, voice);
  if (score.echoGain > 0) AddEchoes(mix, score);
  // A loop needs no fade, as MixIn has carried its tails over to the start.
  if (!score.loops) FadeOutEnd(mix);
  return EncodeWav(mix);
}

}  // namespace Kelvo::Tools
