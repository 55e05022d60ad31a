#include "tools/levels/dealer.h"

#include <map>
#include <numeric>

namespace Kelvo::Tools {
namespace {

constexpr int OrderTries = 6;
constexpr int SolveTries = 200;
// A frog jumps at random, so its level must be won wherever it goes in this many games.
constexpr int FrogSeeds = 6;
constexpr int TuningGames = 20;
constexpr float EasyWinRate = 0.95f;
constexpr int FewestKinds = 5;
constexpr int MostKinds = 24;

// The most tiles that the dealt solution leaves in the tray. A frog's level keeps room for detours.
constexpr int FullestTray = 5;
constexpr int FullestTrayWithFrog = 3;
constexpr float NewKindChance = 0.45f;

bool HasFrog(const Sketch& sketch) {
  return std::ranges::count(sketch.tiles, BlockerType::FrogBlocker, &Sketch::Tile::blocker) > 0;
}

// The kinds that the taps send to the tray, in the order in which they arrive.
std::vector<int*> ArrivalsOf(Sketch& sketch, const Solution& order) {
  std::vector<int*> arrivals;
  std::map<int, int> tapsOnCell;
  for (const int id : order) {
    Sketch::Tile& tile = sketch.TileOf(id);
    const int earlierTaps = tapsOnCell[id]++;
    arrivals.push_back(earlierTaps == 0 ? &tile.kind : &sketch.Beside(tile, 0, -1)->queue.at(earlierTaps - 1));

    Sketch::Tile* left = sketch.Beside(tile, -1, 0);
    if (tile.blocker == BlockerType::GlueBlocker) arrivals.push_back(&sketch.Beside(tile, 1, 0)->kind);
    if (left && left->blocker == BlockerType::GlueBlocker) arrivals.push_back(&left->kind);
  }
  return arrivals;
}

// A run of `count` kinds from `palette` that never leaves more than `fullest` tiles in the tray, and empties it.
std::vector<int> DealTriples(int count, std::vector<int> palette, int fullest, Random& random) {
  std::vector<int> dealt;
  // A kind is in here once or twice.
  std::vector<int> tray;
  for (int unopened = count / 3; std::ssize(dealt) < count;) {
    // Taking the kind that has waited longest uses all kinds about equally.
    const auto fresh = std::ranges::find_if(palette, [&tray](int kind) { return std::ranges::count(tray, kind) == 0; });
    const bool mayOpen = unopened > 0 && fresh != palette.end() && std::ssize(tray) + 2 <= fullest;
    int kind = 0;
    if (mayOpen && (tray.empty() || random.Value() < NewKindChance)) {
      kind = *fresh;
      std::rotate(fresh, fresh + 1, palette.end());
      --unopened;
    } else {
      do {
        kind = random.Pick(tray);
      } while (std::ssize(tray) == fullest && std::ranges::count(tray, kind) < 2);
    }
    dealt.push_back(kind);
    tray.push_back(kind);
    if (std::ranges::count(tray, kind) == 3) std::erase(tray, kind);
  }
  return dealt;
}

}  // namespace

std::optional<Solution> Dealer::FindOrder(const Sketch& sketch) {
  // While all tiles are of one kind the tray never fills, and only the layout and its obstacles decide.
  const LevelDescription level = sketch.Describe();
  for (int attempt = 0; attempt < OrderTries; ++attempt) {
    _board.Load(level);
    if (auto order = PlayOut(_board, [this] { return ChooseSimply(_board.Core(), _random); })) return order;
  }
  return std::nullopt;
}

std::optional<ProvedLevel> Dealer::DealAlong(Sketch sketch, const Solution& order, int kinds) {
  std::vector<int> palette(KindCount);
  std::iota(palette.begin(), palette.end(), 0);
  _random.Shuffle(palette);
  palette.resize(kinds);

  const std::vector<int*> arrivals = ArrivalsOf(sketch, order);
  if (std::ssize(arrivals) != sketch.TileCount()) return std::nullopt;
  const int fullest = HasFrog(sketch) ? FullestTrayWithFrog : FullestTray;
  const std::vector<int> dealt = DealTriples(sketch.TileCount(), palette, fullest, _random);
  for (size_t index = 0; index < dealt.size(); ++index) *arrivals[index] = dealt[index];

  ProvedLevel candidate{sketch.Describe(), order};
  return Proves(candidate, HasFrog(sketch)) ? std::optional(std::move(candidate)) : std::nullopt;
}

bool Dealer::Proves(const ProvedLevel& candidate, bool hasFrog) {
  for (int seed = 0; seed < (hasFrog ? FrogSeeds : 1); ++seed) {
    Solution remaining = candidate.solution;
    _board.Load(candidate.level, seed);
    if (!PlayOut(_board, [&] { return ChooseFromSolution(_board.Core(), remaining); })) return false;
  }
  return true;
}

std::optional<ProvedLevel> Dealer::DealEasy(const Sketch& sketch, int kinds) {
  const std::optional<Solution> order = FindOrder(sketch);
  std::optional<ProvedLevel> dealt = order ? DealAlong(sketch, *order, kinds) : std::nullopt;
  return dealt && MeasureWinRate(_board, dealt->level, 2 * TuningGames, _random) >= EasyWinRate ? dealt : std::nullopt;
}

std::optional<ProvedLevel> Dealer::DealForWinRate(const Sketch& sketch, float winRate) {
  const std::optional<Solution> order = FindOrder(sketch);
  if (!order) return std::nullopt;

  // More kinds make a level harder, so the number is found by halving.
  std::optional<ProvedLevel> best;
  float bestMiss = 1;
  for (int fewest = FewestKinds, most = std::min(MostKinds, sketch.TileCount() / 3); fewest <= most;) {
    const int kinds = (fewest + most) / 2;
    std::optional<ProvedLevel> candidate = DealAlong(sketch, *order, kinds);
    const float measured = candidate ? MeasureWinRate(_board, candidate->level, TuningGames, _random) : 0;
    if (candidate && measured > 0 && std::abs(measured - winRate) < bestMiss) {
      bestMiss = std::abs(measured - winRate);
      best = std::move(candidate);
    }
    if (measured > winRate) {
      fewest = kinds + 1;
    } else {
      most = kinds - 1;
    }
  }
  return best;
}

std::optional<ProvedLevel> Dealer::Solve(const Sketch& sketch) {
  ProvedLevel candidate{sketch.Describe(), {}};
  for (int attempt = 0; attempt < SolveTries; ++attempt) {
    _board.Load(candidate.level);
    const auto taps = PlayOut(_board, [this] { return ChooseSimply(_board.Core(), _random); });
    candidate.solution = taps.value_or(Solution());
    if (taps && Proves(candidate, HasFrog(sketch))) return candidate;
  }
  return std::nullopt;
}

}  // namespace Kelvo::Tools
