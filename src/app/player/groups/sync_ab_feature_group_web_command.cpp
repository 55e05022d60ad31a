/*
 * Posts the tests held in ABTestModel with their groups and writes each group in the reply back
 * into that same model, so the server's answer replaces the local one. A failed call is logged and
 * returned, and sets nothing in the model.
 */
#include "app/player/groups/sync_ab_feature_group_web_command.h"

#include "app/player/groups/ab_test_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Player {

Task<Network::WebResult> SyncAbFeatureGroupWebCommand::Send() {
  Wire::ABFeatureGroupSyncRequestT request;
  // The request is filled before the call suspends, so a test set while the reply is on its way is
  // not sent.
  for (const auto& [test, group] : _model->tests) {
    auto& entry = *request.groups.emplace_back(std::make_unique<Wire::ABFeatureGroupT>());
    entry.feature = static_cast<Wire::AbFeature>(test);
    entry.group = group;
  }

  const auto reply = co_await Post<Wire::ABFeatureGroupSyncResponseT>("/ab-feature-group/sync", std::move(request));
  if (!reply) {
    KelvoLogger::Error("[SyncAbFeatureGroupWebCommand] Command failed with error: {0}", reply.Failure().ToString());
    co_return reply;
  }
  for (const auto& entry : reply->groups) {
    _model->SetTest(static_cast<AbTest>(entry->feature), entry->group);
    KelvoLogger::Info("[ABGroupModel] {0} is active and group is {1}", EnumName(entry->feature), entry->group);
  }
  KelvoLogger::Info("[SyncAbFeatureGroupWebCommand] Command sent successfully");
  co_return reply;
}

}  // namespace Kelvo::Lumora::Player
