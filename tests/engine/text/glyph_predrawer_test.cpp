#include "engine/text/glyph_predrawer.h"

#include <fmt/format.h>

#include <set>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"
#include "engine/storage/settings.h"
#include "engine/text/font.h"
#include "engine/text/terms.h"
#include "engine/text/text_layout.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"
#include "tests/support/thread_cpu.h"

namespace Kelvo::Testing {
namespace {

struct Glyph {
  FontWeight weight;
  uint32_t id;

  bool IsDrawn() const { return Font::Get(weight).HasPicture(id); }
  auto operator<=>(const Glyph&) const = default;
};

// The fonts are the process's, and a glyph stays drawn for the rest of it; so each test draws rare characters that no
// other test draws, and finds them undrawn in any order.
class GlyphPredrawerTest : public RuntimeTest {
 protected:
  // Terms of each language as JSON; markup and a term's share of its characters as the game's own.
  void Load(std::string_view english, std::string_view japanese) {
    // Choosing a language that drew few glyphs of its own keeps them, as those of the tests before may be.
    Font::ForgetPictures();
    content.Add({.key = "terms/English"}, english);
    content.Add({.key = "terms/Japanese"}, japanese);
    scope.Bind<HttpClient>();
    scope.Bind<Settings>();
    scope.Bind<AssetStore>(content.Layout(), content.CacheFolder());
    scope.Bind<Terms>();
    scope.Bind<Stage>();
    scope.Bind<Templates>();
    scope.Bind<GlyphPredrawer>();
    scope.Build();
    terms = &scope.Resolve<Terms>();
    predrawer = &scope.Resolve<GlyphPredrawer>();
  }

  // What the language's terms show, as laid out for the screen.
  std::set<Glyph> GlyphsOfTerms() {
    std::set<Glyph> glyphs;
    for (const auto& [key, term] : terms->All()) {
      for (const PlacedGlyph& glyph : LayOutText(term, {}, {}).glyphs) {
        if (glyph.sprite.empty()) glyphs.insert({FontWeight::Black, glyph.id});
      }
    }
    return glyphs;
  }

  static Glyph Shaped(FontWeight weight, std::string_view character) {
    const Glyph glyph{weight, Font::Get(weight).Shape(character).at(0).id};
    EXPECT_NE(glyph.id, 0u) << character << " is not in the font";
    return glyph;
  }
  static std::vector<Glyph> ShapedAll(FontWeight weight, const std::vector<std::string_view>& characters) {
    std::vector<Glyph> glyphs;
    for (const std::string_view character : characters) glyphs.push_back(Shaped(weight, character));
    return glyphs;
  }
  static long CountDrawn(const auto& glyphs) { return std::ranges::count_if(glyphs, &Glyph::IsDrawn); }

  ContentFolder content;
  Terms* terms = nullptr;
  GlyphPredrawer* predrawer = nullptr;
};

// With no time to spare a frame draws one new glyph, which shows the order; a glyph found drawn costs nothing.
TEST_F(GlyphPredrawerTest, DrawsTheShortTermsFirstOneGlyphAFrameWithoutTime) {
  Load(R"({"Title": "Hello"})", R"({"Title": "鷺", "Button": "<color=#ff0000>鸞</color>鳳",
                                    "Message": "鬱麟<size=90%>鷲鷹</size><br>鴨鵬鶴 鷺"})");
  terms->SetLanguage(Terms::Japanese);
  std::set<Glyph> planned = GlyphsOfTerms();
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const Glyph& glyph : ShapedAll(weight, {"A", "z", "0", "9", "!", "?", "~"})) planned.insert(glyph);
  }
  predrawer->SetFrameBudget({});
  predrawer->Start();
  // The screen draws the title in the first frame.
  Font::Get(FontWeight::Black).Picture(Shaped(FontWeight::Black, "鷺").id);

  const std::vector<Glyph> button = ShapedAll(FontWeight::Black, {"鸞", "鳳"});
  const std::vector<Glyph> message = ShapedAll(FontWeight::Black, {"鬱", "麟", "鷲", "鷹", "鴨", "鵬", "鶴"});
  Step();
  EXPECT_EQ(CountDrawn(button), 0) << "the frame's one glyph was the screen's";
  Step(2);
  EXPECT_EQ(CountDrawn(button), 2);
  EXPECT_EQ(CountDrawn(message), 0);
  Step(3);
  EXPECT_EQ(CountDrawn(message), 3);

  predrawer->SetFrameBudget(GlyphPredrawer::FrameBudget);
  ASSERT_TRUE(RunUntil([&] { return predrawer->IsDone(); }, 10));
  for (const Glyph& glyph : planned) EXPECT_TRUE(glyph.IsDrawn()) << glyph.id;
}

TEST_F(GlyphPredrawerTest, DrawsTheTermsAskedForFirstInBothWeights) {
  Load(R"({"Title": "Café", "Rare": "鰻 鯖"})", R"({"Title": "鯛"})");
  predrawer->SetFrameBudget({});
  predrawer->Start();
  predrawer->DrawAheadTerms({"Rare", "Unknown", "Rare"});
  std::vector<Glyph> asked;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const Glyph& glyph : ShapedAll(weight, {"鰻", "鯖"})) asked.push_back(glyph);
  }
  Step(4);
  EXPECT_EQ(CountDrawn(asked), 4) << "the bold ones would come last among the terms'";
}

// A screen that waits for its words finds them drawn only once both weights of each character are; and it waits for
// nothing while no predrawer runs, which would never draw them.
TEST_F(GlyphPredrawerTest, TellsWhenTheTermsAskedForAreDrawn) {
  Load(R"({"Title": "Café", "Rare": "鱈 鰯"})", R"({"Title": "鯛"})");
  EXPECT_TRUE(predrawer->HasDrawnTerms({"Rare"}));
  predrawer->SetFrameBudget({});
  predrawer->Start();
  predrawer->DrawAheadTerms({"Rare"});
  EXPECT_FALSE(predrawer->HasDrawnTerms({"Rare"}));
  Step(3);
  EXPECT_FALSE(predrawer->HasDrawnTerms({"Rare", "Unknown"})) << "the second character's bold weight is not drawn";
  Step();
  EXPECT_TRUE(predrawer->HasDrawnTerms({"Rare", "Unknown"}));
}

// The words of what shows as the start ends are drawn at once, in both weights, however little time a frame has, and
// then forgotten; not while no predrawer runs.
TEST_F(GlyphPredrawerTest, DrawsWhatIsLeftOfTheStartsTermsAtOnce) {
  Load(R"({"Title": "Café", "Rare": "鯰 鮫"})", R"({"Title": "鯛"})");
  std::vector<Glyph> asked;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const Glyph& glyph : ShapedAll(weight, {"鯰", "鮫"})) asked.push_back(glyph);
  }
  predrawer->DrawAheadForStart({"Rare"});
  predrawer->DrawStartTermsNow();
  EXPECT_EQ(CountDrawn(asked), 0);
  predrawer->SetFrameBudget({});
  predrawer->Start();
  predrawer->DrawAheadForStart({"Rare", "Unknown"});
  Step();
  EXPECT_EQ(CountDrawn(asked), 1);
  EXPECT_FALSE(predrawer->HasDrawnStartTerms());
  predrawer->DrawStartTermsNow();
  EXPECT_EQ(CountDrawn(asked), 4);
  EXPECT_TRUE(predrawer->HasDrawnStartTerms());
}

// Players' names are no terms: each character once, markup-looking ones as they are.
TEST_F(GlyphPredrawerTest, DrawsTheCharactersOfTextsAskedForNextAsPlainText) {
  Load(R"({"Title": "Café"})", R"({"Title": "鯛"})");
  predrawer->SetFrameBudget({});
  predrawer->Start();
  predrawer->DrawAheadTexts({"鮎 鮎", "<鱒>"});
  std::vector<Glyph> asked;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const Glyph& glyph : ShapedAll(weight, {"鮎", "鱒", "<", ">"})) asked.push_back(glyph);
  }
  Step(std::ssize(asked));
  EXPECT_EQ(CountDrawn(asked), std::ssize(asked));
}

// A shop that asks for its prices' characters each time they come grows no plan for the session: what is drawn goes
// as more is asked for, and the whole plan once it is done.
TEST_F(GlyphPredrawerTest, LetsGoOfTheCharactersItHasDrawn) {
  Load(R"({"Title": "Tea"})", R"({"Title": "鯛"})");
  predrawer->SetFrameBudget({});
  predrawer->Start();
  ASSERT_TRUE(RunUntil([&] { return predrawer->IsDone(); }));
  EXPECT_EQ(predrawer->PlanSize(), 0u);
  predrawer->DrawAheadTexts({"鰺 鱚"});
  EXPECT_EQ(predrawer->PlanSize(), 4u);
  Step(1);
  predrawer->DrawAheadTexts({"鱸"});
  EXPECT_EQ(predrawer->PlanSize(), 5u) << "the glyph drawn is still held";
  ASSERT_TRUE(RunUntil([&] { return predrawer->IsDone(); }));
  EXPECT_EQ(predrawer->PlanSize(), 0u);
  EXPECT_EQ(predrawer->PlanCapacity(), 0u) << "the plan's room is held";
  std::vector<Glyph> asked;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const Glyph& glyph : ShapedAll(weight, {"鰺", "鱚", "鱸"})) asked.push_back(glyph);
  }
  EXPECT_EQ(CountDrawn(asked), std::ssize(asked));
}

// The time that a screen spends on its own glyphs in a frame counts against the frame's, so that a screen that opens
// with new words does not pay for those drawn ahead on top.
TEST_F(GlyphPredrawerTest, LeavesLessToAFrameWhoseScreenDrewGlyphs) {
  Load(R"({"Fish": "鰊鰤鰹鰆"})", R"({"Title": "鯉"})");
  predrawer->Start();
  predrawer->DrawAheadTerms({"Fish"});
  std::vector<Glyph> fish;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const Glyph& glyph : ShapedAll(weight, {"鰊", "鰤", "鰹", "鰆"})) fish.push_back(glyph);
  }
  // The screen's two take more than a frame's time.
  predrawer->SetFrameBudget(std::chrono::nanoseconds(1));
  for (const Glyph& own : ShapedAll(FontWeight::Bold, {"鯵", "鮪"})) Font::Get(own.weight).Picture(own.id);
  Step();
  EXPECT_EQ(CountDrawn(fish), 0);
  Step();
  EXPECT_EQ(CountDrawn(fish), 1);

  predrawer->SetFrameBudget(std::chrono::seconds(1));
  Step();
  EXPECT_EQ(CountDrawn(fish), std::ssize(fish)) << "a frame with time draws them all";
}

// A frame that builds from a template is left to its screen, and a run of them still lets the predrawer through now
// and then, so that a screen that keeps opening parts while it waits for its words gets them.
TEST_F(GlyphPredrawerTest, HoldsBackInFramesThatBuildFromTemplates) {
  Load(R"({"Birds": "鵜鷽鶉鴎"})", R"({"Title": "鯉"})");
  Templates& templates = scope.Resolve<Templates>();
  templates.Define("Panel", "<Node/>");
  templates.Define("Row", "<Node/>");
  predrawer->SetFrameBudget({});
  predrawer->Start();
  predrawer->DrawAheadTerms({"Birds"});
  std::vector<Glyph> birds;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const Glyph& glyph : ShapedAll(weight, {"鵜", "鷽", "鶉", "鴎"})) birds.push_back(glyph);
  }

  EXPECT_TRUE(templates.Prepare("Panel"));
  Step();
  EXPECT_EQ(CountDrawn(birds), 0) << "a template read ahead opens a screen too";
  InstantiateNode(*probe, "Panel", nullptr)->Destroy();
  Step();
  Step();
  EXPECT_EQ(CountDrawn(birds), 1) << "only the frames that built hold back";

  long drawn = CountDrawn(birds);
  std::vector<long> perFrame;
  for (int frame = 0; frame < 2 * (GlyphPredrawer::MaxFramesHeldBack + 1); ++frame) {
    InstantiateNode(*probe, "Row", nullptr)->Destroy();
    Step();
    perFrame.push_back(CountDrawn(birds) - std::exchange(drawn, CountDrawn(birds)));
  }
  std::vector<long> expected(perFrame.size());
  expected[GlyphPredrawer::MaxFramesHeldBack] = expected[(2 * GlyphPredrawer::MaxFramesHeldBack) + 1] = 1;
  EXPECT_EQ(perFrame, expected) << "every frame builds, and each one after a full run of held-back frames draws";

  // Behind the splash.
  predrawer->SetHoldsBack(false);
  InstantiateNode(*probe, "Row", nullptr)->Destroy();
  Step();
  EXPECT_EQ(CountDrawn(birds), drawn + 1);
}

TEST_F(GlyphPredrawerTest, FollowsTheLanguage) {
  Load(R"({"Title": "Café <sprite name=coin> {0}", "Note": "Naïve", "Eel": "鱧"})",
       R"({"Title": "鴫", "Message": "鶫<br>鵯"})");
  terms->SetLanguage(Terms::Japanese);
  predrawer->Start();
  ASSERT_TRUE(RunUntil([&] { return predrawer->IsDone(); }));
  for (const Glyph& glyph : GlyphsOfTerms()) EXPECT_TRUE(glyph.IsDrawn()) << glyph.id;
  EXPECT_FALSE(Shaped(FontWeight::Black, "鱧").IsDrawn());

  terms->SetLanguage(Terms::English);
  EXPECT_FALSE(predrawer->IsDone());
  ASSERT_TRUE(RunUntil([&] { return predrawer->IsDone(); }));
  for (const Glyph& glyph : GlyphsOfTerms()) EXPECT_TRUE(glyph.IsDrawn()) << glyph.id;
  EXPECT_TRUE(Shaped(FontWeight::Black, "é").IsDrawn());
  // The plan made for the way back, which the terms asked for all session make large, is let go once done.
  EXPECT_EQ(predrawer->PlanCapacity(), 0u);
}

// A table of 20,000 terms, each the pattern with its number; reading and planning one takes some milliseconds.
std::string ManyTerms(std::string_view pattern) {
  std::string table = "{";
  for (int term = 0; term < 20000; ++term) {
    table += fmt::format(R"({}"Term{}": "{}")", term > 0 ? "," : "", term, fmt::format(fmt::runtime(pattern), term));
  }
  return table + "}";
}
constexpr std::string_view JapaneseTerm = "タイルを<color=#ffd000>{}</color>枚";

// The way back to a language chosen before reads none of its terms again: reading its table, freeing the other's and
// planning its glyphs anew took the frame in which the player chose it 2 ms.
TEST_F(GlyphPredrawerTest, TheWayBackToALanguageReadsItsTermsNoMore) {
  Load(ManyTerms("Match <color=#ffd000>{}</color> tiles"), ManyTerms(JapaneseTerm));
  predrawer->Start();
  auto cpu = ThreadCpu();
  terms->SetLanguage(Terms::Japanese);
  const auto choosing = ThreadCpu() - cpu;
  cpu = ThreadCpu();
  terms->SetLanguage(Terms::English);
  const auto wayBack = ThreadCpu() - cpu;
  EXPECT_LT(wayBack, choosing / 4);
  EXPECT_EQ(terms->Get("Term7"), "Match <color=#ffd000>7</color> tiles");
  terms->SetLanguage(Terms::Japanese);
  EXPECT_EQ(terms->Get("Term7"), "タイルを<color=#ffd000>7</color>枚");
}

// A language read ahead, as while the page that chooses it shows, is chosen without reading or planning its terms in
// the press's frame: both took the first choice of Japanese 1.8 ms of it.
TEST_F(GlyphPredrawerTest, ALanguageReadAheadIsChosenWithoutReadingItsTerms) {
  content.Add({.key = "terms/German"}, ManyTerms("Spiele <color=#ffd000>{}</color> Steine"));
  Load(R"({"Term7": "Match"})", ManyTerms(JapaneseTerm));
  predrawer->Start();
  predrawer->DrawAheadTerms({"Term7"});
  auto cpu = ThreadCpu();
  terms->SetLanguage("German");
  const auto unread = ThreadCpu() - cpu;
  terms->SetLanguage(Terms::English);

  terms->ReadAhead(Terms::Japanese);
  ASSERT_TRUE(RunUntil([&] { return !runtime.GetWorkers().IsBusy(); }));
  cpu = ThreadCpu();
  terms->SetLanguage(Terms::Japanese);
  const auto readAhead = ThreadCpu() - cpu;
  EXPECT_LT(readAhead, unread / 4);
  EXPECT_EQ(terms->Get("Term7"), "タイルを<color=#ffd000>7</color>枚");
  // The plan worked out ahead starts with the terms asked for in both weights, as one made in the frame would: a glyph
  // a frame here.
  Step(12);
  EXPECT_TRUE(predrawer->HasDrawnTerms({"Term7"}));
}

// What was worked out ahead for a language not chosen goes with the terms read ahead, as the page that chooses closes,
// and so does a working-out that ends after the page has closed.
TEST_F(GlyphPredrawerTest, LetsGoOfWhatItWorkedOutAheadAsTheTermsLetGoOfTheirs) {
  Load(R"({"Term7": "Match"})", ManyTerms(JapaneseTerm));
  predrawer->Start();
  terms->ReadAhead(Terms::Japanese);
  ASSERT_TRUE(RunUntil([&] { return predrawer->HasWorkedOutAhead(); }));
  terms->ForgetReadAhead();
  EXPECT_FALSE(predrawer->HasWorkedOutAhead());

  bool isClosed = false;
  terms->ReadAheadArrived.Subscribe(probe.Get(), [&] {
    terms->ForgetReadAhead();
    isClosed = true;
  });
  terms->ReadAhead(Terms::Japanese);
  ASSERT_TRUE(RunUntil([&] { return isClosed && !runtime.GetWorkers().IsBusy(); }));
  Step(3);
  EXPECT_FALSE(predrawer->HasWorkedOutAhead());
}

}  // namespace
}  // namespace Kelvo::Testing
