/*
 * Supplies the desktop versions of the platform services and binds them to their interfaces.
 * Instead of reaching a real service, most calls append a record to a file, and some answers are
 * read from state files. Results that the game waits for come a frame later or through After, not
 * within the call. The notification center also holds state of its own, which it gathers and
 * writes out at set moments.
 */
#include "platform/desktop/desktop_installer.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/guid.h"
#include "platform/analytics.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_social.h"
#include "platform/desktop/desktop_store.h"
#include "platform/desktop/record_file.h"
#include "platform/desktop/sheet.h"
#include "platform/device.h"
#include "platform/notifications.h"

namespace Kelvo::Platform {

namespace {

// The parameters are pairs, since their order counts and a name may repeat.
Json EventRecord(const std::string& name, const Parameters& parameters) {
  Json pairs = Json::array();
  for (const Parameter& parameter : parameters) {
    // The visitor keeps the type of each value: a number stays a number and an unset text becomes
    // null, so a "level" of 5 is stored as ["level", 5]. Json::array spells out the pair, rather
    // than leaving nlohmann to choose between array and object.
    std::visit([&](const auto& value) { pairs.push_back(Json::array({parameter.name, value})); }, parameter.value);
  }
  return {{"event", name}, {"parameters", pairs}};
}

class DesktopAnalytics final : public Object, public IAnalyticsSdk {
 public:
  Task<DependencyStatus> CheckDependencies() override {
    // Suspends even though the answer is known, so the caller goes through a real wait.
    co_await NextFrame();
    co_return DependencyStatus::Available;
  }
  void SetUserId(const std::string& id) override { AppendRecord(*this, "analytics", {{"user_id", id}}); }
  void LogEvent(const std::string& name, const Parameters& parameters) override {
    AppendRecord(*this, "analytics", EventRecord(name, parameters));
  }
  // A desktop sends no crash reports; the log files hold the same lines.
  std::function<void(std::string_view)> CrashLog() override { return {}; }
  void RecordException(const std::string& message) override {
    AppendRecord(*this, "crashes", {{"exception", message}});
  }
};

class DesktopAttribution final : public Object, public IAttributionSdk {
 public:
  void Start(const Options& options) override {
    AppendRecord(*this, "attribution", {{"start", options.appId}, {"customer_user_id", options.customerUserId}});
    // Raised after Start has returned, so a handler subscribed just after the call still gets it.
    // The text is a JSON object, as the event requires.
    After(0, [this] { ConversionDataReceived.Raise(R"({"af_status":"Organic"})"); });
  }
  void LogEvent(const std::string& name, const Parameters& parameters) override {
    AppendRecord(*this, "attribution", EventRecord(name, parameters));
  }
};

// Grants the permission unless its state file holds {"denied": true}, and subscribes once for good.
class DesktopPush final : public Object, public IPushSdk {
 public:
  void Initialize(const std::string&) override { AppendRecord(*this, Name, {{"initialized", true}}); }
  Task<PushPermission> PromptForPermission() override {
    co_await NextFrame();
    // A missing file or entry counts as not denied.
    if (State().value("denied", false)) co_return PushPermission::Denied;
    // Scheduled rather than called, so the subscription events do not come before the answer to
    // the prompt.
    After(0, [this] { Subscribe(); });
    co_return PushPermission::Authorized;
  }
  PushSubscription Subscription() const override {
    const Json state = State();
    // The presence of a token is what makes a subscription. With no state saved, both texts are
    // empty and the flag is false.
    return {state.value("user", ""), state.value("token", ""), state.contains("token")};
  }
  void SetExternalUserId(const std::string& id) override { AppendRecord(*this, Name, {{"external_user_id", id}}); }
  void SetTag(const std::string& name, const std::string& value) override {
    AppendRecord(*this, Name, {{"tag", name}, {"value", value}});
  }

 private:
  static constexpr char Name[] = "push";

  Json State() const { return LoadState(*this, Name, Json::object()); }
  void Subscribe() {
    // Taken before the save, because the event below reports both the old and the new
    // subscription.
    const PushSubscription previous = Subscription();
    // Keeps the saved user and token: later prompts make no new ids and raise no events.
    if (previous.isSubscribed) return;
    // Has to come before the events, since Subscription() reads the saved state back.
    SaveState(*this, Name, {{"user", NewGuid()}, {"token", NewGuid()}});
    PermissionChanged.Raise(PushPermission::Authorized, PushPermission::NotDetermined);
    SubscriptionChanged.Raise(Subscription(), previous);
  }
};

// Keeps the pending notifications in a file, by id, and delivers none. The file is written once for all the changes of
// a frame, such as the week of reminders set at the start, on a worker, and at once while the game is in the background
// or ending, when no frame may follow.
class DesktopNotificationCenter final : public Object,
                                        public INotificationCenter,
                                        public IInitializable,
                                        public IDisposable {
 public:
  void Initialize() override {
    // All three moments lead to the same method, which does nothing unless a change is waiting.
    for (Event<>* moment : {&GetRuntime().FrameEnding, &GetRuntime().Paused, &GetRuntime().Quitting}) {
      moment->Subscribe(this, &DesktopNotificationCenter::SavePending);
    }
  }
  // No worker may be left to make a write.
  void Dispose() override {
    // With no change waiting, only a write already handed over has to be finished. Otherwise the
    // latest state is written here. The exchange marks it saved either way.
    if (std::exchange(_isSaved, true)) {
      _file.Flush();
    } else {
      _file.SaveNow(_pending);
    }
  }

  void RegisterChannel(const NotificationChannel& channel) override {
    AppendRecord(*this, Name, {{"channel", channel.id}});
  }
  int Schedule(const LocalNotification& notification) override {
    // Rounds down to whole seconds, so 12.9 s is stored as 12.
    const auto time = std::chrono::floor<std::chrono::seconds>(notification.deliveryTime).time_since_epoch().count();
    const Json record{
        {"title", notification.title}, {"body", notification.body}, {"group", notification.group}, {"time", time}};
    // Ids start at 1, as the counter is raised first. They become text because the keys of a JSON
    // object are strings.
    _pending[std::to_string(++_lastId)] = record;
    Record({{"scheduled", _lastId}, {"notification", record}});
    return _lastId;
  }
  void Cancel(int id) override {
    // An unknown id erases nothing, but the cancellation is still recorded.
    _pending.erase(std::to_string(id));
    Record({{"cancelled", id}});
  }
  void CancelAll() override {
    _pending.clear();
    Record({{"cancelled", "all"}});
  }
  // Nothing is ever delivered, so there is nothing to dismiss and none that could have been
  // opened.
  void DismissAllDisplayed() override {}
  std::optional<LocalNotification> LastOpened() const override { return std::nullopt; }

 private:
  static constexpr char Name[] = "notifications";

  // Each change is appended to the record at once, while the state file waits: seven reminders set
  // in one frame make seven records and one write of the whole set.
  void Record(const Json& change) {
    AppendRecord(*this, Name, change);
    // Has to be cleared before SavePending, which returns at once while the flag is set.
    _isSaved = false;
    if (GetRuntime().IsPaused() || GetRuntime().HasQuit()) SavePending();
  }
  void SavePending() {
    // Reads the old flag and sets it in one step, so a second call with no change in between
    // writes nothing.
    if (std::exchange(_isSaved, true)) return;
    if (GetRuntime().IsPaused() || GetRuntime().HasQuit()) {
      _file.SaveNow(_pending);
    } else {
      _file.Save(_pending);
    }
  }

  StateFile _file{*this, Name};
  // Starts empty and is not filled from the file here, so it holds only what this object has
  // scheduled.
  Json _pending = Json::object();
  int _lastId = 0;
  // True at first, so frames before the first change write nothing.
  bool _isSaved = true;
};

class DesktopDevice final : public Object, public IVibrator, public IGallery, public IWebView, public IInstalledApps {
 public:
  void Vibrate(int64_t milliseconds, int amplitude) override {
    KelvoLogger::Debug("[DesktopDevice] {} ms at {}", milliseconds, amplitude);
  }
  void Play(Pattern pattern) override { KelvoLogger::Debug("[DesktopDevice] {}", EnumName(pattern)); }

  bool IsBusy() const override { return _isPicking; }
  // Picks the file that the state file "gallery.json" names as {"picture": PATH}.
  Task<std::optional<std::filesystem::path>> PickImage(std::string, std::string) override {
    // Makes IsBusy true for the one frame that the pick takes.
    _isPicking = true;
    co_await NextFrame();
    _isPicking = false;
    const std::string picture = LoadState(*this, "gallery", Json::object()).value("picture", "");
    // No entry gives the same result as an empty one: no picture. The path is passed on without a
    // check that the file exists.
    if (picture.empty()) co_return std::nullopt;
    co_return picture;
  }

  // Opens no page: the address is the message of a sheet with a single button, and the task ends
  // with the player's answer.
  Task<> Show(std::string address) override { return Ask(*this, {"Platform/page_heading", address, {"ClosePage"}}); }

  std::vector<std::string> PackageNames() const override { return {}; }

 private:
  bool _isPicking = false;
};

}  // namespace

// The one function here that other files can call, since the classes above are local to this file.
// The game is meant to ask for the interfaces, so a new service needs its class and a line here.
void InstallDesktopPlatform(Scope& process) {
  process.Bind<DesktopStore, IStore>();
  process.Bind<DesktopAds, IAdSdk>();
  process.Bind<DesktopSocial, ISocialSdk>();
  process.Bind<DesktopAnalytics, IAnalyticsSdk>();
  process.Bind<DesktopAttribution, IAttributionSdk>();
  process.Bind<DesktopPush, IPushSdk>();
  process.Bind<DesktopNotificationCenter, INotificationCenter>();
  // One class serves four small interfaces, which saves a nearly empty class for each.
  process.Bind<DesktopDevice, IVibrator, IGallery, IWebView, IInstalledApps>();
}

}  // namespace Kelvo::Platform
