#pragma once

#include <string>
#include <vector>

#include "app/popups/messages/generic_text_popup_data.h"
#include "ui/popups/popup.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora::Popups {

// A short message with a button, or two.
class GenericTextPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;

  // Raised before the popup starts to go.
  Event<> OnContinue;
  Event<> OnDismiss;

 private:
  void OnAwake() override;

  Inject<Terms> _terms{this};
  Child<Text> _header{this, "Title"};
  Child<Text> _message{this, "Message"};
  Child<Image> _picture{this, "Picture"};
  Child<Button> _continueButton{this, "Continue"};
  Child<Text> _continueButtonText{this, "Continue/Label"};
  Child<Button> _dismissButton{this, "Cancel"};
};

struct InfoPopupData : Ui::IPopupData {
  InfoPopupData(std::string headerText, std::string messageText)
      : header(std::move(headerText)), message(std::move(messageText)) {}

  std::string header;
  std::string message;
};

// A message whose texts are given ready. Its template is "InfoPopup".
class InfoPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;
  Task<> Show() override;

 private:
  void OnAwake() override;

  Child<Text> _headerText{this, "Title"};
  Child<Text> _messageText{this, "Message"};
  Child<Button> _dismissButton{this, "Close"};
};

}  // namespace Kelvo::Lumora::Popups
