/*
 * Runs the push SDK and passes its news on to the game. Initialize attaches the handlers and
 * launches Start, which asks for the permission, while OnSubscriptionChanged stores the
 * credentials whenever the SDK reports an active subscription. The stored values and the
 * UpdatedUserPushInfo event are what OneSignalController works from.
 */
#include "app/services/notifications/one_signal_service.h"

#include "app/services/service_settings.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/time_utils.h"

namespace Kelvo::Lumora::Services {

namespace {

using namespace Platform;

constexpr float SecondInitializationDelay = 10;

void Log(std::string_view message) { KelvoLogger::Info("OneSignal => {}", message); }

void LogOpened(const std::optional<PushMessage>& message) {
  Log("Notification opened!");
  Log(message ? fmt::format("Notification opened: Body:{}, Title:{}, Subtitle: {}", message->body, message->title,
                            message->subtitle)
              : "Notification result is empty!");
}

void LogReceived(const PushMessage& message) {
  Log(fmt::format("OnNotificationWillShow => id: {}, templateId: {}, rawPayload: {}", message.id, message.templateId,
                  message.rawPayload));
}

}  // namespace

void OneSignalService::Initialize() {
  // The handlers are attached before Start initializes the SDK, so that an event raised during its
  // start finds them.
  _sdk->Opened.Subscribe(this, LogOpened);
  _sdk->ReceivedInForeground.Subscribe(this, LogReceived);
  _sdk->SubscriptionChanged.Subscribe(this, &OneSignalService::OnSubscriptionChanged);
  _sdk->PermissionChanged.Subscribe(this, [this](PushPermission current, PushPermission previous) {
    Log(fmt::format("OnNotificationPermissionChanged current : {0} previous : {1}", EnumName(current),
                    EnumName(previous)));
    LogSubscription();
  });
  Start().RunSilent();
}

void OneSignalService::UpdateUserRelatedData(const std::string& userId) {
  // Needed for back() below, which must not be called on an empty string.
  if (userId.empty()) return;
  _sdk->SetExternalUserId(userId);
  // The group is the last character of the id: player 48213 goes into group "3". Decimal ids thus
  // give ten groups.
  _sdk->SetTag("user_group", {userId.back()});
}

void OneSignalService::UpdatePlayerLevelData(int levelId) {
  // 0 counts as no level and leaves the tag as it was.
  if (levelId != 0) _sdk->SetTag("level", std::to_string(levelId));
}

Task<> OneSignalService::Start() {
  _sdk->Initialize(_settings->pushAppId);
  const bool isGranted = co_await _sdk->PromptForPermission() == PushPermission::Authorized;
  Log(fmt::format("is user granted push notification permission : {0}", BoolText(isGranted)));
  // Also raised by OnSubscriptionChanged, so a listener can hear a grant more than once.
  PushNotificationPermissionResponse.Raise(isGranted);
  if (isGranted) {
    // Holds up this coroutine alone. After a grant the time zone tag below waits too; without one
    // it is set straight away.
    co_await Delay(SecondInitializationDelay);
    Log("initializing second time");
    _sdk->Initialize(_settings->pushAppId);
  }
  SetTimeZoneTag();
}

void OneSignalService::OnSubscriptionChanged(const std::optional<PushSubscription>& current,
                                             const PushSubscription& previous) {
  if (!current) {
    Log("OnPushSubscriptionStateChanged current is null");
    return;
  }
  Log(fmt::format("OnPushSubscriptionStateChanged current : {} previous : {} userId : {}",
                  BoolText(current->isSubscribed), BoolText(previous.isSubscribed), current->userId));
  LogSubscription();
  // The end of a subscription stops here, so the credentials stored earlier stay as they are.
  if (!current->isSubscribed) return;

  PushNotificationPermissionResponse.Raise(true);
  Log("SavePushCredentialsToLocal");
  // Stored and persisted before the event is raised, so that a listener which reads the storage
  // finds the same values. OneSignalController reads these two keys at its next start.
  _persistence->SetString(PushUserIdKey, current->userId, /*addToDeletionList=*/true);
  _persistence->SetString(PushTokenKey, current->token, /*addToDeletionList=*/true);
  _persistence->Persist();
  UpdatedUserPushInfo.Raise(current->userId, current->token);
  SetTimeZoneTag();
}

void OneSignalService::LogSubscription() const {
  const PushSubscription state = _sdk->Subscription();
  Log(fmt::format("userId : {} isSubscribed : {} isPushDisabled : {}", state.userId, BoolText(state.isSubscribed),
                  BoolText(state.isPushDisabled)));
}

void OneSignalService::SetTimeZoneTag() {
  _sdk->SetTag("utc_offset", std::to_string(TimeUtils::GetTimeZoneTag(GetRuntime().GetWallClock())));
}

}  // namespace Kelvo::Lumora::Services
