#include "platform/desktop/sheet.h"

#include "engine/graphics/picture_gate.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "engine/view.h"

namespace Kelvo::Platform {

namespace {

class PlatformSheet final : public Component {
 public:
  Task<std::string> Present(const Sheet& sheet) {
    _heading->SetTerm(sheet.headingTerm);
    _message->SetText(_terms->Get(sheet.message));
    for (const std::string& choice : sheet.choices) {
      const Ref<HitArea> button = Instantiate<HitArea>(*this, "PlatformSheetButton", *_choices);
      button->GetNode().SetName(choice);
      button->GetNode().FindAll<Text>().at(0)->SetTerm("Platform/" + choice);
      button->Clicked.Subscribe(this, [this, choice] { _choice.Resolve(choice); });
    }
    return _choice.GetTask();
  }

 private:
  Inject<Terms> _terms{this};
  Child<Text> _heading{this, "Heading"};
  Child<Text> _message{this, "Message"};
  Child<Node> _choices{this, "Choices"};
  Completion<std::string> _choice;
};

const ViewRegistration<PlatformSheet> Registration;

// The longest that a sheet waits for its words.
constexpr float GlyphWaitSeconds = 1;

std::vector<std::string> TermsOf(const Sheet& sheet) {
  std::vector<std::string> keys{sheet.headingTerm, sheet.message};
  for (const std::string& choice : sheet.choices) keys.push_back("Platform/" + choice);
  return keys;
}

}  // namespace

void DrawAhead(Object& owner, const Sheet& sheet) {
  auto& glyphs = owner.GetScope().Resolve<GlyphPredrawer>();
  glyphs.DrawAheadTerms(TermsOf(sheet));
  if (!owner.GetScope().Resolve<Terms>().Find(sheet.message)) glyphs.DrawAheadTexts({sheet.message});
}

Task<std::string> Ask(Object& owner, Sheet sheet) {
  auto& glyphs = owner.GetScope().Resolve<GlyphPredrawer>();
  const std::vector<std::string> keys = TermsOf(sheet);
  if (!glyphs.HasDrawnTerms(keys)) {
    // Those asked for earlier may still wait behind others: the words in the player's language come first.
    Terms& terms = owner.GetScope().Resolve<Terms>();
    std::vector<std::string> texts;
    for (const std::string& key : keys) texts.push_back(terms.Get(key));
    glyphs.DrawAheadTerms(keys);
    glyphs.DrawAheadTexts(texts);
    co_await WhenAny(owner.WaitUntil([&glyphs, keys] { return glyphs.HasDrawnTerms(keys); }),
                     owner.DelayUnscaled(GlyphWaitSeconds));
  }
  const Ref<Node> root = owner.GetScope().Resolve<Stage>().AddRoot(owner.GetScope(), "Platform");
  // It shows once its pictures can be drawn without holding a frame up: the first to draw the kit's page of cards over
  // the town, it decoded and uploaded that in its first frame (about 100 ms in a window).
  root->SetActive(false);
  const Task<std::string> chosen = Instantiate<PlatformSheet>(owner, "PlatformSheet", *root)->Present(sheet);
  if (const Task<> ready = owner.GetScope().Resolve<PictureGate>().Ready(root); !ready.IsDone()) co_await ready;
  root->SetActive(true);
  const std::string choice = co_await chosen;
  root->Destroy();
  co_await owner.NextFrame();
  co_return choice;
}

}  // namespace Kelvo::Platform
