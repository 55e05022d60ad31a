#pragma once

#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/league/controller/league_icon_controller.h"

namespace Kelvo::Lumora::LadyBug {

class LadyBugLeagueModel;

// What the ladybug league's icon asks of the league.
class ILadyBugLeagueIconControllerDelegate {
 public:
  // The icon of a league that concerns the player, or of a preview.
  virtual Task<> OnLeagueIconClicked() = 0;
  virtual Task<> OnLeaguePreviewIconClicked() = 0;

 protected:
  ~ILadyBugLeagueIconControllerDelegate() = default;
};

// The ladybug league's icon.
class LadyBugLeagueIconController final : public League::BaseLeagueIconController {
 public:
  static constexpr std::string_view IconKey = "LadyBugLeagueIconView";

  LadyBugLeagueIconController()
      : BaseLeagueIconController(IconKey, LadyBugConstants::AssetLabel, "[LadyBug][League] ") {}

  void SetDelegate(Weak<ILadyBugLeagueIconControllerDelegate> iconDelegate) { _delegate = std::move(iconDelegate); }
  void OnIconTimerExpired() override;

  // Raised as the icon's countdown ends, before the icon decides whether to stay.
  Event<> OnLeagueIconTimerExpired;

 private:
  League::BaseLeagueModel& Model() const override;
  Task<> OpenLeague() override;
  Task<> OpenPreview() override;
  std::vector<std::string> IntroTerms() const override {
    return {"LadyBug/league_title", "LadyBug/league_intro_title", "LadyBug/league_preview"};
  }

  Inject<LadyBugLeagueModel> _league{this};
  Weak<ILadyBugLeagueIconControllerDelegate> _delegate;
};

}  // namespace Kelvo::Lumora::LadyBug
