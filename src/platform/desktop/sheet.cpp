#include "platform/desktop/sheet.h"

#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"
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

}  // namespace

Task<std::string> Ask(Object& owner, Sheet sheet) {
  const Ref<Node> root = owner.GetScope().Resolve<Stage>().AddRoot(owner.GetScope(), "Platform");
  const std::string choice = co_await Instantiate<PlatformSheet>(owner, "PlatformSheet", *root)->Present(sheet);
  root->Destroy();
  co_await owner.NextFrame();
  co_return choice;
}

}  // namespace Kelvo::Platform
