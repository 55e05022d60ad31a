#pragma once

#include <optional>
#include <string>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Platform {

enum class PushPermission { NotDetermined, Denied, Authorized };

struct PushSubscription {
  std::string userId;
  std::string token;
  bool isSubscribed = false;
  bool isPushDisabled = false;
};

struct PushMessage {
  std::string id;
  std::string templateId;
  std::string title;
  std::string subtitle;
  std::string body;
  std::string rawPayload;
};

// The push service.
class IPushSdk {
 public:
  virtual ~IPushSdk() = default;

  // May be called again.
  virtual void Initialize(const std::string& appId) = 0;
  virtual Task<PushPermission> PromptForPermission() = 0;
  virtual PushSubscription Subscription() const = 0;
  virtual void SetExternalUserId(const std::string& id) = 0;
  virtual void SetTag(const std::string& name, const std::string& value) = 0;

  // These two give the current state and then the previous one.
  Event<std::optional<PushSubscription>, PushSubscription> SubscriptionChanged;
  Event<PushPermission, PushPermission> PermissionChanged;
  Event<std::optional<PushMessage>> Opened;
  // A message that arrives while the game is open is not displayed.
  Event<PushMessage> ReceivedInForeground;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

// It disappears when the player taps it.
struct LocalNotification {
  std::string title;
  std::string body;
  std::string group;
  DateTime deliveryTime;
};

// Notifications that the device itself delivers.
class INotificationCenter {
 public:
  virtual ~INotificationCenter() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns its id.
  virtual int Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  virtual void DismissAllDisplayed() = 0;
  // The one whose tap opened the game.
  virtual std::optional<LocalNotification> LastOpened() const = 0;
};

}  // namespace Kelvo::Platform
