#include "meta/league/view/league_icon_view.h"

#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/util/string_extensions.h"
#include "meta/league/model/league_model.h"

namespace Kelvo::Lumora::League {
namespace {

const ViewRegistration<LeagueIconView> Registration;

constexpr Color CollectColor{43 / 255.f, 222 / 255.f, 27 / 255.f, 1};
constexpr Color EndedColor{1, 89 / 255.f, 42 / 255.f, 1};

}  // namespace

void LeagueIconViewBase::ShowRank(bool showRank) {
  _rank->GetNode().SetActive(showRank);
  _rankPill->SetActive(showRank);
}

void LeagueIconViewBase::UpdateRank(int rank) {
  _currentRank = rank;
  ShowRankText();
}

void LeagueIconViewBase::ShowRankText() {
  if (!_isOnline) {
    _rank->SetText("!");
    return;
  }
  _rank->SetText(_currentRank > 0 ? fmt::format("{}", _currentRank) : "");
}

void LeagueIconViewBase::SetStateText(bool isThereUnclaimedReward, bool isFinished) {
  const bool showStatus = isThereUnclaimedReward || isFinished;
  _status->SetActive(showStatus);
  _timer->GetNode().SetActive(!showStatus);
  if (!showStatus) return;
  // The icon shouts what the popup's button says in a sentence; a missing translation shows nothing.
  const std::optional<std::string> status = _terms->Find(isThereUnclaimedReward ? "League/collect" : "League/ended");
  _statusText->SetText(KelvoLib::ToEnLocaleUpper(status.value_or("")));
  _statusText->SetColor(isThereUnclaimedReward ? CollectColor : EndedColor);
}

void LeagueIconViewBase::OnConnectionStatusChanged(bool isConnected) {
  IconViewBase::OnConnectionStatusChanged(isConnected);
  _isOnline = isConnected;
  ShowRankText();
}

void LeagueIconView::UpdateBadge(LeagueTier tier, bool showRank) {
  _cup->SetSprite(CupSprite(tier));
  ShowRank(showRank);
}

}  // namespace Kelvo::Lumora::League
