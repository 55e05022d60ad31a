#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/tasks/base_task.h"
#include "kit/network/response_data_provider.h"
#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Services {
class AdMonModel;
}

namespace Kelvo::Lumora::Network {
class VideoMeterStateWebCommand;
class VideoMeterWatchCommand;
}  // namespace Kelvo::Lumora::Network

namespace Kelvo::Lumora::LiveEvents {

class VideoMeterModel;

// The last video meter state, for an offline start.
class VideoMeterDataProvider final : public Network::ResponseDataProvider {
 public:
  VideoMeterDataProvider() : ResponseDataProvider("VideoMeterDataProviderKey") {}
};

// Fetches the video meter's state, from the server or the cache, and keeps when its popup last opened by itself and
// the tracking number of those openings.
class VideoMeterInteractor final : public Object {
 public:
  static constexpr char VideoMeterPopupShowTimeStampKey[] = "VideoMeterPopupShowTimeStampKey";
  static constexpr char VideoMeterTrackingIdKey[] = "VideoMeterTrackingIdKey";
  static constexpr char VideoMeterReportedWatchKey[] = "VideoMeterReportedWatchKey";

  // A state without a running event, or a failure, calls `onFail`; a cached one without its save time calls neither.
  void FetchEventState(bool fromCache, std::function<void()> onSuccess, std::function<void()> onFail);
  // The event's popup has not opened by itself yet: its end lies more than 5 minutes after the stored one.
  bool IsNewEvent() const;
  void SaveEventShowDate();
  int GetEventTrackingId() const;
  void SetTrackingId();
  // Writes the count into the held state and caches it again, with its time shortened to what is left now.
  void SetWatchCount(int watchCount);
  // A watch is marked on the disk before its report leaves, and the mark goes in the save that pays what the report
  // won, so that a kill between the server's count and the payment leaves the next start to pay it.
  void MarkWatchReported(int countBefore);
  // The count before the watch that an earlier run marked last for this event, if any. The mark is dropped; the caller
  // saves that. Nothing once this run has reported a watch of its own, whose answer may still come.
  std::optional<int> TakeReportedWatch();
  void ClearReportedWatch();

 private:
  Task<> ExecuteWebCommand(std::function<void()> onSuccess, std::function<void()> onFail);
  void TryToGetDataFromCache(const std::function<void()>& onSuccess, const std::function<void()>& onFail);

  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Network::VideoMeterStateWebCommand> _videoMeterStateWebCommand{this};
  Inject<VideoMeterModel> _videoMeterModel{this};
  Inject<VideoMeterDataProvider> _dataProvider{this};
  Inject<Player::TimeModel> _time{this};
  std::shared_ptr<Wire::VideoMeterEventStateResponseT> _cachedResponseT;
  // When the held record's duration was what is left.
  DateTime _cachedAt{};
  bool _markedInThisRun = false;
};

// Reports one watched ad of the meter, between showing the ad and consuming it. True when the server took it within
// 10 s; a later answer still reaches the model, and raises `LateReportTaken` as the server has counted that ad.
class VideoMeterWatchTask final : public BaseTask<bool> {
 public:
  static constexpr float Timeout = 10;

  Task<bool> Execute() override;

  int watchCount = 0;
  Event<> LateReportTaken;

 private:
  Task<bool> Report(std::shared_ptr<bool> gaveUp);

  Inject<Network::VideoMeterWatchCommand> _videoMeterWatchCommand{this};
  Inject<Services::AdMonModel> _adMonModel{this};
  Inject<VideoMeterInteractor> _interactor{this};
  Inject<VideoMeterModel> _model{this};
};

}  // namespace Kelvo::Lumora::LiveEvents
