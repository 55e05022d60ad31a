/*
 * Checks the table of bots that fill groups and leaderboards, and the rules for names. Nothing
 * about a bot's play is stored: a key made from a round picks the bots, and a score is worked out
 * from the bot, that key, the round's start and the current time. The tests therefore ask the same
 * question twice, or of a second roster, and expect equal answers. Some read the game's own table,
 * others build a tiny one with Table and GoodBot where exact numbers matter.
 */
#include "server/core/roster.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/catalogue.h"
#include "protocol/messages.h"
#include "server/core/files.h"
#include "server/core/goods.h"
#include "server/core/names.h"

namespace Kelvo::Server {
namespace {

using namespace std::chrono_literals;

const Growth Hourly{.step = 1h, .points = 100};
constexpr std::chrono::milliseconds Start = 1'800'000'000'000ms;

// Reads the table that lies beside the program. If the file can't be read, value() throws and the
// test fails there, not later on an empty roster.
Roster GameRoster() {
  const auto file = Engine::ContentLayout::BesideProgram().ServerFiles() / "roster.json";
  return Roster(Json::parse(ReadWhole(file).value()));
}

Json Table(Json bot) { return Json{{"seed", 7}, {"idle", 0.25}, {"bots", Json::array({std::move(bot)})}}; }

// A bot that passes every check, for tests to spoil or slow down in one field. The second number
// of the avatar is the one that Bot keeps as avatarId.
Json GoodBot() { return Json{{"name", "Hazel"}, {"country", "US"}, {"avatar", {1, 2}}, {"pace", 1.0}}; }

TEST(RosterTest, TheGameTableHoldsNamesOfBothScriptsAndManyCountries) {
  const Roster roster = GameRoster();
  std::set<std::string> countries;
  int japanese = 0;
  for (const Bot& bot : roster.Bots()) {
    countries.insert(bot.country);
    // Kana and kanji start with E3 to E9 in UTF-8.
    japanese += static_cast<unsigned char>(bot.name[0]) >= 0xE3 && static_cast<unsigned char>(bot.name[0]) <= 0xE9;
    // Find must return the roster's own entry, not a copy, because bots are compared by pointer
    // throughout.
    EXPECT_EQ(roster.Find(bot.userId), &bot);
  }
  EXPECT_GE(roster.Bots().size(), 130U) << "a leaderboard of a hundred rows lists bots only";
  EXPECT_GE(japanese, 20);
  EXPECT_GE(countries.size(), 10U);
  EXPECT_GE(roster.Draw(1, 1000, "US").size(), 30U) << "the new player's country board";
  EXPECT_EQ(roster.Find(0), nullptr);
  EXPECT_EQ(roster.Find(5), nullptr);
  // Bots have negative ids, which keeps them apart from players. This is the id just past the last
  // bot: with 130 bots it would be -131.
  EXPECT_EQ(roster.Find(-static_cast<std::int64_t>(roster.Bots().size()) - 1), nullptr);
}

TEST(RosterTest, RefusesBotsThatNoPlayerCouldBe) {
  // One field is spoiled at a time. The first name is given with its length of 9, since a plain
  // literal would end at the zero byte and leave the valid name "Null". The others include a
  // character that turns the direction of text, a terminal escape, and 13 letters where 12 are
  // allowed.
  const std::vector<std::pair<const char*, Json>> faults = {
      {"name", std::string("Null\0Byte", 9)},
      {"name", "Turn\u202Eback"},
      {"name", "ThirteenChars"},
      {"name", ""},
      {"last_name", "\u001B[31m"},
      {"country", "usa"},
      {"avatar", Json::array({0, 1})},
      {"pace", 0},
  };
  for (const auto& [field, value] : faults) {
    Json bot = GoodBot();
    bot[field] = value;
    EXPECT_THROW(Roster{Table(bot)}, std::invalid_argument) << field << " " << value.dump();
  }
  // The unspoiled bot has to pass, or the refusals above would prove nothing about the field that
  // was changed.
  EXPECT_NO_THROW(Roster{Table(GoodBot())});
  EXPECT_THROW(Roster(Json{{"seed", 7}, {"idle", 0.25}, {"bots", Json::array()}}), std::invalid_argument);
}

TEST(RosterTest, NamesAreHeldToTheGamesRules) {
  EXPECT_EQ(NameFault("さくら"), std::nullopt);
  EXPECT_EQ(NameFault("Chloé"), std::nullopt);
  EXPECT_EQ(NameFault("ゆいゆいゆいゆいゆいゆい"), std::nullopt) << "twelve kana";
  EXPECT_NE(NameFault("ゆいゆいゆいゆいゆいゆいゆ"), std::nullopt) << "thirteen";
  EXPECT_NE(NameFault("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"), std::nullopt)
      << "seven pictures are fourteen UTF-16 units";
  // In turn: a byte that UTF-8 never uses, an overlong slash, half of a surrogate pair, a
  // character cut off after two of its three bytes, and two control characters, DEL and U+0085.
  for (const std::string_view bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "ab\xe3\x81", "a\x7f", "\xc2\x85"}) {
    EXPECT_NE(NameFault(bad), std::nullopt) << testing::PrintToString(bad);
  }
}

TEST(RosterTest, DrawsTheSameDifferentBotsForTheSameKey) {
  const Roster roster = GameRoster();
  const std::vector<const Bot*> group = roster.Draw(Roster::Key("league", {3, 1}), 29);
  EXPECT_EQ(group, roster.Draw(Roster::Key("league", {3, 1}), 29));
  EXPECT_NE(group, roster.Draw(Roster::Key("league", {3, 2}), 29));
  EXPECT_EQ(std::set(group.begin(), group.end()).size(), 29U);
  for (const Bot* bot : roster.Draw(Roster::Key("local"), 1000, "JP")) EXPECT_EQ(bot->country, "JP");
  // Asking for more bots than there are gives each of them once, not an error or repeats.
  EXPECT_EQ(roster.Draw(9, 5000).size(), roster.Bots().size());
  EXPECT_TRUE(roster.Draw(9, 5, "ZZ").empty());
}

TEST(RosterTest, DrawsApartBotsWithDifferentPicturesWhileThereAreEnough) {
  // Six bots with three pictures between them: three are drawn apart; five take repeats, each bot once.
  Json bots = Json::array();
  for (int index = 0; index < 6; ++index) {
    bots.push_back(
        {{"name", "Bot" + std::to_string(index)}, {"country", "US"}, {"avatar", {1, index % 3}}, {"pace", 1.0}});
  }
  const Roster roster(Json{{"seed", 7}, {"idle", 0.25}, {"bots", bots}});
  // Many keys are tried because one proves little: three bots drawn blindly from these six would
  // have three different pictures in 48 of 120 cases, or 40 percent.
  for (std::uint64_t key = 0; key < 50; ++key) {
    std::set<int> pictures;
    for (const Bot* bot : roster.DrawApart(key, 3)) pictures.insert(bot->avatarId);
    EXPECT_EQ(pictures.size(), 3U) << "key " << key;
    const std::vector<const Bot*> five = roster.DrawApart(key, 5);
    EXPECT_EQ(std::set(five.begin(), five.end()).size(), 5U) << "key " << key;
    EXPECT_EQ(five, roster.DrawApart(key, 5));
  }
  EXPECT_EQ(roster.DrawApart(1, 10).size(), 6U);
}

TEST(RosterTest, ScoresGrowWithTheClockAndNeverShrink) {
  const Roster roster = GameRoster();
  const std::uint64_t round = Roster::Key("league", {3});
  for (const Bot* bot : roster.Draw(round, 10)) {
    EXPECT_EQ(roster.Score(*bot, round, Start, Start - 1h, Hourly), 0);
    EXPECT_EQ(roster.Score(*bot, round, Start, Start, Hourly), 0);
    std::int64_t last = 0;
    // Steps of 7 minutes don't line up with the hourly step, so scores are also read in the middle
    // of one. The last pass is at 257 * 7 = 1799 minutes, which is why the comparison below asks
    // for 30 hours less one minute.
    for (auto now = Start; now < Start + 30h; now += 7min) {
      const std::int64_t score = roster.Score(*bot, round, Start, now, Hourly);
      EXPECT_GE(score, last);
      last = score;
    }
    EXPECT_GT(last, 0) << bot->name << " played for a day and more";
    EXPECT_EQ(last, GameRoster().Score(*bot, round, Start, Start + 30h - 1min, Hourly)) << "the same after a restart";
  }
}

TEST(RosterTest, ABotFarSlowerThanAPointAStepStillClimbs) {
  // A car race's rule: three points a ten-minute step, so this bot earns well under one a step.
  Json slow = GoodBot();
  slow["pace"] = 0.1;
  const Roster roster{Table(slow)};
  const Bot& bot = roster.Bots()[0];
  // At a pace of 0.1 the bot earns 0.3 points a step. Rounding each step to a whole number would
  // leave it at 0 for good, so fractions have to add up over the steps. Six hours are 36 steps,
  // which gives about 8.1 points, and anything from 4.05 to 12.15 passes.
  const Growth race{.step = 10min, .points = 3};
  const std::uint64_t round = Roster::Key("car_race", {1});
  const std::int64_t early = roster.Score(bot, round, Start, Start + 2h, race);
  const std::int64_t later = roster.Score(bot, round, Start, Start + 6h, race);
  EXPECT_GT(early, 0);
  EXPECT_GT(later, early);
  // About its pace: 0.3 points a step on the three quarters of the steps it plays.
  EXPECT_NEAR(static_cast<double>(later), 36 * 0.3 * 0.75, 36 * 0.3 * 0.75 / 2);
}

TEST(RosterTest, AGroupSpreadsOutSoThatAPlayerPassesSomeAndNotOthers) {
  const Roster roster = GameRoster();
  const std::uint64_t round = Roster::Key("league", {3});
  std::vector<std::int64_t> scores;
  for (const Bot* bot : roster.Draw(round, 29)) scores.push_back(roster.Score(*bot, round, Start, Start + 48h, Hourly));
  std::ranges::sort(scores);
  // An average player's two days: as many points as an average bot's.
  const std::int64_t average = static_cast<std::int64_t>(48 * Hourly.points * (1 - 0.35));
  EXPECT_LT(scores.front(), average / 2);
  EXPECT_GT(scores.back(), average * 2);
  EXPECT_NE(scores, std::vector<std::int64_t>(scores.size(), scores.front()));

  // Another round of the same bots comes out otherwise.
  const Bot& bot = roster.Bots()[0];
  // The round's key is part of the score, so a bot that leads one league need not lead the next.
  EXPECT_NE(roster.Score(bot, round, Start, Start + 48h, Hourly),
            roster.Score(bot, Roster::Key("league", {4}), Start, Start + 48h, Hourly));
}

}  // namespace
}  // namespace Kelvo::Server
