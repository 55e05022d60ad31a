/*
 * Fetches the event's state from the server or from the saved record, and passes either one to the
 * model before the success callback runs. The last response is also kept in memory, together with
 * the time at which its remaining duration was true, so that a new watch count can be saved
 * without another fetch. Separate persisted entries remember which event has been shown, its
 * tracking id, and a watch reported but not yet settled. The watch task at the end sends such a
 * report under a time limit, and still takes an answer that comes too late.
 */
#include "meta/live_events/video_meter/video_meter_interactor.h"

#include <charconv>

#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/network/response_cache.h"
#include "kit/time/time_model.h"
#include "meta/live_events/video_meter/video_meter_model.h"
#include "protocol/commands/video_meter_state_web_command.h"
#include "protocol/commands/video_meter_watch_command.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

// An end that has moved by no more than this belongs to the same event.
constexpr std::chrono::minutes SameEventLeeway{5};

// Whole seconds, with the fraction cut off: 1.9 seconds give 1. The result is negative if `then`
// lies after `now`.
std::int64_t SecondsSince(DateTime then, DateTime now) {
  return std::chrono::duration_cast<std::chrono::seconds>(now - then).count();
}

}  // namespace

void VideoMeterInteractor::FetchEventState(bool fromCache, std::function<void()> onSuccess,
                                           std::function<void()> onFail) {
  if (fromCache) {
    TryToGetDataFromCache(onSuccess, onFail);
  } else {
    ExecuteWebCommand(std::move(onSuccess), std::move(onFail)).RunSilent();
  }
}

Task<> VideoMeterInteractor::ExecuteWebCommand(std::function<void()> onSuccess, std::function<void()> onFail) {
  const auto reply = co_await _videoMeterStateWebCommand->Send();
  // A failed request leaves the saved record and the model as they were; only the response in
  // memory is dropped.
  if (!reply) {
    _cachedResponseT = nullptr;
    KelvoLogger::Error("[VideoMeterStateWebCommand] failed");
    if (onFail) onFail();
    co_return;
  }
  KelvoLogger::Info("[VideoMeterStateWebCommand] start");
  // A reply without time left or without a player state means no running event, so unlike a failed
  // request it also wipes the saved record and the model.
  if (reply->duration_seconds <= 0 || !reply->user_video_meter_state) {
    _cachedResponseT = nullptr;
    KelvoLogger::Info("[VideoMeterStateWebCommand] success but duration < 0");
    _dataProvider->ClearData();
    _videoMeterModel->Reset();
    if (onFail) onFail();
    co_return;
  }
  _cachedResponseT = reply.Value();
  // The moment at which duration_seconds was true; SetWatchCount measures from here.
  _cachedAt = _time->CountsFrom();
  _dataProvider->SaveData(*_cachedResponseT);
  _videoMeterModel->SetData(*_cachedResponseT);
  KelvoLogger::Info("[VideoMeterStateWebCommand] success");
  if (onSuccess) onSuccess();
}

void VideoMeterInteractor::TryToGetDataFromCache(const std::function<void()>& onSuccess,
                                                 const std::function<void()>& onFail) {
  _cachedResponseT = _dataProvider->TryToGetData<Wire::VideoMeterEventStateResponseT>();
  if (!_cachedResponseT || !_cachedResponseT->user_video_meter_state) {
    _cachedResponseT = nullptr;
    _dataProvider->ClearData();
    if (onFail) onFail();
    return;
  }
  const std::optional<DateTime> savedAt = _dataProvider->GetDataSaveTime();
  if (!savedAt) return;
  // Only the copy in memory is aged. The saved record keeps its old duration with its old time
  // stamp, so reading it again does not take the same seconds off twice.
  _cachedResponseT->duration_seconds =
      Player::SecondsLeftAfter(_cachedResponseT->duration_seconds, SecondsSince(*savedAt, _time->CountsFrom()));
  _cachedAt = _time->CountsFrom();
  _videoMeterModel->SetData(*_cachedResponseT);
  if (onSuccess) onSuccess();
}

bool VideoMeterInteractor::IsNewEvent() const {
  const std::string stored = _persistence->GetString(VideoMeterPopupShowTimeStampKey, "");
  if (stored.empty()) return true;
  std::int64_t ticks = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
  // Text that is not wholly a number counts as never shown, so the event is treated as new.
  if (error != std::errc() || end != stored.data() + stored.size()) return true;
  // Only an end that has moved later makes a new event. If the saved end is 12:00, then 12:05 is
  // still the same event and 12:06 is a new one.
  return _videoMeterModel->endDate - FromTicks(ticks) > SameEventLeeway;
}

void VideoMeterInteractor::SaveEventShowDate() {
  _persistence->SetString(VideoMeterPopupShowTimeStampKey, std::to_string(ToTicks(_videoMeterModel->endDate)), true);
}

int VideoMeterInteractor::GetEventTrackingId() const { return _persistence->GetInt(VideoMeterTrackingIdKey, 0); }

void VideoMeterInteractor::SetTrackingId() {
  // The id is 0 before any event has opened, so the first one gets 1.
  _persistence->SetInt(VideoMeterTrackingIdKey, GetEventTrackingId() + 1, true);
}

void VideoMeterInteractor::MarkWatchReported(int countBefore) {
  _markedInThisRun = true;
  _persistence->SetString(VideoMeterReportedWatchKey,
                          fmt::format("{0} {1}", ToTicks(_videoMeterModel->endDate), countBefore), true);
  // Saved at once, since the mark is meant for a run that ends before the answer comes.
  _persistence->Persist();
}

std::optional<int> VideoMeterInteractor::TakeReportedWatch() {
  const std::string stored = _persistence->GetString(VideoMeterReportedWatchKey, "");
  // A mark set in this run belongs to a report that may still be under way. It must be left in
  // place, so this test comes before the clearing.
  if (stored.empty() || _markedInThisRun) return std::nullopt;
  // Cleared before it is parsed, so a mark that is malformed or belongs to another event is
  // dropped too.
  ClearReportedWatch();
  std::int64_t ticks = 0;
  int countBefore = 0;
  const char* const last = stored.data() + stored.size();
  const auto [space, tickError] = std::from_chars(stored.data(), last, ticks);
  // The first number must be followed by exactly one space. The test for the end comes first, so
  // that the pointer is not read past the text.
  if (tickError != std::errc() || space == last || *space != ' ') return std::nullopt;
  const auto [end, countError] = std::from_chars(space + 1, last, countBefore);
  if (countError != std::errc() || end != last) return std::nullopt;
  const auto moved = _videoMeterModel->endDate - FromTicks(ticks);
  // Looks both ways, unlike IsNewEvent: the count means something only for the same event, whose
  // end may have shifted slightly earlier or later.
  if (moved > SameEventLeeway || moved < -SameEventLeeway) return std::nullopt;
  return countBefore;
}

void VideoMeterInteractor::ClearReportedWatch() { _persistence->SetString(VideoMeterReportedWatchKey, "", true); }

void VideoMeterInteractor::SetWatchCount(int watchCount) {
  if (!_cachedResponseT || !_cachedResponseT->user_video_meter_state) return;
  // The field is eight bits wide, so the count has to stay within 127.
  _cachedResponseT->user_video_meter_state->watch_count = static_cast<int8_t>(watchCount);
  // Saving stamps the record anew, so the time that has passed since its duration was true comes off first; else an
  // offline run would end the event later than it ends.
  const DateTime now = _time->CountsFrom();
  _cachedResponseT->duration_seconds =
      Player::SecondsLeftAfter(_cachedResponseT->duration_seconds, SecondsSince(_cachedAt, now));
  // Moves together with the duration; otherwise the next call would take the same time off again.
  _cachedAt = now;
  _dataProvider->SaveData(*_cachedResponseT);
}

Task<bool> VideoMeterWatchTask::Execute() {
  _adMonModel->AdWatched(Services::AdMonPlacement::VideoMeter);
  // Shared with Report, which can outlive this coroutine when the time runs out and must still be
  // able to read it.
  const auto gaveUp = std::make_shared<bool>(false);
  const Task<bool> report = Report(gaveUp);
  // Running out of time ends the wait, not the report. The flag tells Report that its caller has
  // already answered false.
  if (!co_await EndsWithin(report, Timeout)) {
    *gaveUp = true;
    co_return false;
  }
  if (!report.HasSucceeded()) co_return false;
  co_return report.Result();
}

Task<bool> VideoMeterWatchTask::Report(std::shared_ptr<bool> gaveUp) {
  // Marked before sending, with the count from before the watch. If no answer comes, the mark
  // stays for a later run to settle.
  _interactor->MarkWatchReported(_model->watchCount);
  const auto reply = co_await _videoMeterWatchCommand->Send(_model->watchCount);
  if (!reply) co_return false;
  _model->SetData(*reply);
  watchCount = _model->watchCount;
  _interactor->SetWatchCount(watchCount);
  // Raised only for a late answer; an answer in time reaches the caller through the result of
  // Execute.
  if (*gaveUp) LateReportTaken.Raise();
  co_return true;
}

}  // namespace Kelvo::Lumora::LiveEvents
