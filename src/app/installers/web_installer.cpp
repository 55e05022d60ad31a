/*
 * Binds the way to the server in three steps that match three lifetimes. The process scope gets
 * the transport, the root scope the general commands, and a further scope the commands of events
 * and matchmaking. A command is sent through the transport and writes its reply into injected
 * models, so a model's scope decides how long a reply is remembered. The steps run in this order,
 * as the second already resolves the host that the first has bound.
 */
#include "app/installers/web_installer.h"

#include "app/network/ad_mon_available_web_command.h"
#include "app/network/auth_web_command.h"
#include "app/network/facebook_link_web_command.h"
#include "app/network/facebook_token_web_command.h"
#include "app/network/feedback_web_command.h"
#include "app/network/fetch_fb_state_web_command.h"
#include "app/network/fetch_game_config_request_web_command.h"
#include "app/network/fetch_store_review_state_command.h"
#include "app/network/progress_loss_feedback_web_command.h"
#include "app/network/switch_player_web_command.h"
#include "app/network/sync_web_command.h"
#include "app/network/update_push_credentials_command.h"
#include "app/network/update_store_review_state_command.h"
#include "app/popups/feedback_model.h"
#include "app/popups/store_review_model.h"
#include "app/services/notifications/push_notification_model.h"
#include "app/services/social/facebook_model.h"
#include "app/shop/model/in_game_costs_model.h"
#include "app/shop/model/reward_response_helper.h"
#include "board/model/level_fail_tracking_model.h"
#include "engine/runtime/scope.h"
#include "foundation/net/main_thread_dispatcher.h"
#include "foundation/net/network_checker.h"
#include "foundation/net/web_service.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_mon_seen_web_command.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "meta/live_events/video_meter/video_meter_model.h"
#include "meta/offers/network/buy_free_endless_offer_command.h"
#include "meta/offers/network/endless_offer_claim_chest_command.h"
#include "protocol/commands/fetch_events_request_command.h"
#include "protocol/commands/lucky_spin_web_commands.h"
#include "protocol/commands/send_replay_web_command.h"
#include "protocol/commands/user_event_state_request_command.h"
#include "protocol/commands/video_meter_state_web_command.h"
#include "protocol/commands/video_meter_timeout_web_command.h"
#include "protocol/commands/video_meter_watch_command.h"
#include "protocol/realtime/cancel_matchmaking_remote_task.h"
#include "protocol/realtime/cancel_matchmaking_web_command.h"
#include "protocol/realtime/duel_network_model.h"
#include "protocol/realtime/long_polling_command.h"
#include "protocol/realtime/long_polling_controller.h"
#include "protocol/realtime/long_polling_model.h"
#include "protocol/realtime/match_making_result_provider.h"
#include "protocol/realtime/matchmaking_controller.h"
#include "protocol/realtime/matchmaking_model.h"
#include "protocol/realtime/start_matchmaking_remote_task.h"
#include "protocol/realtime/start_matchmaking_web_command.h"
#include "protocol/transport/flat_web_service.h"
#include "protocol/transport/remote_host.h"

namespace Kelvo::Lumora::App {

using namespace Network;

// The transport stays in place during a soft restart, so the commands that are built afresh in the
// root scope find the same host and web service again.
void InstallWebServices(Scope& process, const std::string& serverUrl) {
  process.Bind<MainThreadDispatcher, IThreadDispatcher>();
  // The address is a constructor argument of the host, which makes this the one place where
  // `serverUrl` enters the scope. Other code asks RemoteHost for its addresses, as the
  // connectivity checker does.
  process.Bind<RemoteHost>(serverUrl);
  process.Bind<WebService, IWebService>();
  process.Bind<FlatWebService, IFlatWebService>();

  // These two live in the process scope, unlike the models in InstallWebCommands. The access token
  // and the account id in FacebookModel are therefore still there after a soft restart, when
  // FacebookTokenWebCommand and FacebookLinkWebCommand are new objects.
  process.Bind<Services::FacebookModel>();
  process.Bind<Services::PushNotificationModel>();
}

void InstallWebCommands(Scope& root) {
  // Resolve runs now, during installation, and not when the checker is first used. RemoteHost must
  // already be bound in a scope that `root` can reach, and the checker keeps the address built
  // from the path "/ping" at this moment.
  root.Bind<NetworkChecker, INetworkChecker>(root.Resolve<RemoteHost>().Url("/ping"));
  root.Bind<RewardResponseHelper, IRewardResponseHelper>();

  // What these models hold is gone after a soft restart. AdMonModel, for one, then has to be
  // filled again by AdMonAvailableWebCommand.
  root.Bind<Services::AdMonModel>();
  root.Bind<Popups::FeedbackModel>();
  root.Bind<Popups::StoreReviewModel>();
  root.Bind<Shop::InGameCostsModel>();
  root.Bind<Game::LevelFailTrackingModel>();
  // The receiver interface lets the network code hand over a match without knowing the duel's own
  // model.
  root.Bind<Duel::DuelMatchModel, IDuelMatchReceiver>();
  root.Bind<Duel::DuelEventModel>();

  root.Bind<AuthWebCommand>();
  root.Bind<SyncWebCommand>();
  root.Bind<SwitchPlayerWebCommand>();
  root.Bind<FetchGameConfigRequestWebCommand>();
  root.Bind<FetchStoreReviewStateCommand>();
  root.Bind<UpdateStoreReviewStateCommand>();
  root.Bind<UpdatePushCredentialsCommand>();
  root.Bind<AdMonAvailableWebCommand>();
  root.Bind<AdMonSeenWebCommand>();
  root.Bind<FacebookTokenWebCommand>();
  root.Bind<FacebookLinkWebCommand>();
  root.Bind<FetchFbStateWebCommand>();
  root.Bind<FeedbackWebCommand>();
  root.Bind<ProgressLossFeedbackWebCommand>();
  root.Bind<SendReplayWebCommand>();

  // The models of polling and matchmaking sit in the root scope, while the commands that start and
  // cancel a search are bound by InstallEventWebCommands. Their state is thus not tied to the
  // scope of those commands.
  root.Bind<LongPollingModel>();
  root.Bind<MatchmakingModel>();
  root.Bind<DuelNetworkModel>();
  root.Bind<LongPollingCommand>();
  root.Bind<LongPollingController>();
}

// `main` needs access to the bindings of the root and the process scope, because the transport and
// the matchmaking models are not bound again here. Binding them a second time would give the
// commands a state of their own, apart from the one that long polling uses.
void InstallEventWebCommands(Scope& main) {
  main.Bind<LiveEvents::VideoMeterModel>();

  main.Bind<FetchEventsRequestCommand>();
  main.Bind<UserEventStateRequestCommand>();
  main.Bind<LuckySpinStateWebCommand>();
  main.Bind<LuckySpinSyncWebCommand>();
  main.Bind<VideoMeterStateWebCommand>();
  main.Bind<VideoMeterWatchCommand>();
  main.Bind<VideoMeterTimeoutWebCommand>();
  main.Bind<BuyFreeEndlessOfferCommand>();
  main.Bind<EndlessOfferClaimChestCommand>();

  main.Bind<StartMatchmakingWebCommand>();
  main.Bind<CancelMatchmakingWebCommand>();
  main.Bind<MatchMakingResultProvider>();
  main.Bind<StartMatchmakingRemoteTask>();
  main.Bind<CancelMatchmakingRemoteTask>();
  main.Bind<MatchmakingController>();
}

}  // namespace Kelvo::Lumora::App
