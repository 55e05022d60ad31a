/*
 * Fits the shared league popup to the ladybug league: the panels fill in their texts and blocks,
 * while the adapter and the popup hand the base the ladybug league's model. The popup's data must
 * be the ladybug kind, because the intro panel's minimum is read from it.
 */
#include "meta/league/lady_bug/lady_bug_league_popup.h"

#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "meta/ladybug/model/lady_bug_league_model.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugLeagueIntroPanel, LadyBugLeagueResultPanel, LadyBugLeagueAdapter, LadyBugLeaguePopup>
    Registration;

}  // namespace

void LadyBugLeagueIntroPanel::UpdateInfoText(int16_t minBugCatchToJoin) {
  _infoText->SetTerm("LadyBug/ladybug_leaderboard_intro_title", minBugCatchToJoin);
}

void LadyBugLeagueResultPanel::ConfigureContent(const std::optional<League::LeagueRankReward>& myUserData) {
  BaseLeagueResultPanel::ConfigureContent(myUserData);
  // A missing row pays no chest.
  const bool hasChest = myUserData && myUserData->chestType != Shop::ChestType::None;
  // Goods are judged apart from the chest: a row with no chest but one reward shows the lose block
  // with the prize text, and a missing row shows it with the lose text.
  const bool paysGoods = myUserData && myUserData->rewards && !myUserData->rewards->empty();
  _loseText->SetTerm(paysGoods ? "LadyBug/league_result_prize" : "LadyBug/league_result_lose");
  _loseContent->SetActive(!hasChest);
  _winContent->SetActive(hasChest);
  SetConfettiEnable(hasChest, ConfettiDelayMilliseconds);
}

League::BaseLeagueModel& LadyBugLeagueAdapter::Model() { return *_league; }

std::optional<League::LeagueLeaderboardData> LadyBugLeagueAdapter::GetUserRankData(int64_t userId, bool isMyUser) {
  std::optional<League::LeagueLeaderboardData> row = LeagueListAdapter::GetUserRankData(userId, isMyUser);
  // The base's row is kept except for its cup update, which is switched off here; a missing row
  // stays missing.
  if (row) row->updateCup = false;
  return row;
}

void LadyBugLeaguePopup::SetData(const Ui::IPopupData& data) {
  BaseLeaguePopup::SetData(data);
  if (auto* intro = dynamic_cast<LadyBugLeagueIntroPanel*>(_introPanel.Get())) {
    // The cast is unchecked, so whoever opens this popup must pass LadyBugLeaderboardPopupData, as
    // MakePopupTask does.
    intro->UpdateInfoText(static_cast<const LadyBugLeaderboardPopupData&>(data).minCatchToJoin);
  }
}

League::BaseLeagueModel& LadyBugLeaguePopup::Model() { return *_league; }

}  // namespace Kelvo::Lumora::LadyBug
