#pragma once

#include <string>
#include <vector>

#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::Popups {

enum class GenericTextPopupType {
  NoLevel,
  LevelNetwork,
  NoTown,
  TownNetwork,
  NoNetwork,
  PurchaseFailed,
  Maintenance,
  LoadingProblem,
  // With the level's number.
  LevelFail,
  // These two with the duel's cost.
  DuelReadyPlayerFailed,
  DuelReadyOpponentFailed,
  // With the other account's name and the player's. The only kind with a second button.
  SwitchPlayer,
};

struct GenericTextPopupData : Ui::IPopupData {
  GenericTextPopupData(GenericTextPopupType type, std::vector<std::string> texts = {})
      : popupType(type), params(std::move(texts)) {}

  GenericTextPopupType popupType;
  std::vector<std::string> params;
};

}  // namespace Kelvo::Lumora::Popups
