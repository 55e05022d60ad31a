#pragma once

#include "app/services/ads/i_ad_monetization_controller.h"
#include "board/session/i_level_result_listener.h"
#include "engine/core.h"
#include "meta/car_race/i_car_race_main_controller.h"
#include "meta/cards/i_card_collection_tutorial_main_controller.h"
#include "meta/journey/i_journey_main_controller.h"
#include "meta/knights/i_knights_challenge_main_controller.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/leaderboard/i_leaderboard_tutorial_main_controller.h"
#include "meta/league/i_league_main_controller.h"
#include "meta/live_events/i_video_meter_controller.h"
#include "meta/profile/i_profile_avatar_tutorial_main_controller.h"

namespace Kelvo::Lumora::Game {

// The order of its calls is the order in which the features queue what they have to show.
class LevelResultListener final : public Object, public ILevelResultListener {
 public:
  void OnLevelCompleted() override;
  void OnExitConfirmed() override;
  void OnShowLevel() override;
  void OnShowReplayPopup() override;

 private:
  Inject<League::ILeagueMainController> _league{this};
  Inject<CarRace::ICarRaceMainController> _carRace{this};
  Inject<Services::IAdMonetizationController> _ads{this};
  Inject<LiveEvents::IVideoMeterController> _videoMeter{this};
  Inject<Knights::IKnightsChallengeMainController> _knights{this};
  Inject<Journey::IJourneyMainController> _journey{this};
  Inject<Leaderboard::ILeaderboardTutorialMainController> _leaderboardTutorial{this};
  Inject<Cards::ICardCollectionTutorialMainController> _cardTutorial{this};
  Inject<Profile::IProfileAvatarTutorialMainController> _profileTutorial{this};
  Inject<LadyBug::ILadyBugLeagueController> _ladyBugLeague{this};
};

}  // namespace Kelvo::Lumora::Game
