#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/popup_type.h"
#include "kit/popups/queue_contexts.h"
#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::Ui {
struct IPopupProvider;
}

namespace Kelvo::Lumora::App {

// Shows one popup, and holds the action queue until it is dismissed. `Run` shows it at once, outside the queue.
//
//   const auto task = Make<PopupTask>(PopupType::StarsPopup, StarsPopupData{...});
//   _queue->Enqueue(PebblemoorQueueItemType::Popup, task);
//   if (const auto popup = co_await task->GetPopup<StarsPopup>()) ...
class PopupTask : public QueueTask {
 public:
  explicit PopupTask(Popups::PopupType type) : PopupTask(EnumName(type)) {}
  explicit PopupTask(std::string popupKey) { itemName = std::move(popupKey); }
  template <class Address, std::derived_from<Ui::IPopupData> Data>
  PopupTask(Address address, Data data) : PopupTask(std::move(address)) {
    _popupData = std::make_unique<Data>(std::move(data));
  }

  // Ends as soon as the popup exists, before it has its data or shows. Yields nothing if there will be no popup.
  template <class T = Ui::IPopup>
  Task<Ref<T>> GetPopup() {
    const Ref<Ui::IPopup> popup = co_await _created;
    const Ref<T> view = popup.template As<T>();
    if (popup && !view) throw std::logic_error(itemName + " is no " + std::string(TypeName<T>()) + ".");
    co_return view;
  }
  // Ends once the popup has been dismissed, or as soon as it is clear that there will be none.
  Task<> WaitForDismissal();

  void OnRemove() override;
  void OnCancel() override;

 protected:
  Task<> Execute() override;

 private:
  Lazy<Ui::IPopupProvider> _popupProvider{this};
  std::unique_ptr<Ui::IPopupData> _popupData;
  Completion<Ref<Ui::IPopup>> _created;
  CancellationSource _creation;
  Weak<Ui::IPopup> _popup;
};

// Shows its popup only if the condition still holds when its turn comes.
class ConditionalPopupTask final : public PopupTask {
 public:
  template <class... Args>
  explicit ConditionalPopupTask(std::function<bool()> condition, Args... args)
      : PopupTask(std::move(args)...), _condition(std::move(condition)) {}

 private:
  Task<> Execute() override;

  std::function<bool()> _condition;
};

// Holds the queue until it is told to let go.
class ManualCompleteQueueTask final : public QueueTask {
 public:
  void ManualComplete() { Complete(); }

 private:
  Task<> Execute() override { return Completed(); }
};

}  // namespace Kelvo::Lumora::App
