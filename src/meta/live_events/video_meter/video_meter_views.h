#pragma once

#include <vector>

#include "kit/icons/icon_view_base.h"
#include "meta/live_events/video_meter/video_meter_model.h"
#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::LiveEvents {

struct VideoMeterPopupData : Ui::IPopupData {
  std::vector<IrregularProgressBarPhase> phases;
  DateTime endDate{};
  // The count that the meter is drawn at, and the one that it runs to.
  int cachedWatchedVideosCount = 0;
  int newWatchCount = 0;
  bool isAdReady = false;
  bool animateAdLoadingWaveText = true;
};

class IVideoMeterPopupDelegate {
 public:
  virtual ~IVideoMeterPopupDelegate() = default;

  virtual void OnWatchClicked() = 0;
  virtual void OnDismissClicked() = 0;
  virtual void OnTimerComplete() = 0;
};

// The meter's popup. It decides nothing: every tap goes to its delegate.
class IVideoMeterPopup : public virtual Ui::IPopup {
 public:
  // The waiting text in place of the watch button while no ad is loaded.
  virtual void SetLoadingState(bool show, bool isFirstStage) = 0;
  virtual void SetDelegate(Weak<IVideoMeterPopupDelegate> delegate) = 0;
  virtual void ShowLoadingView(bool show) = 0;
  virtual void HideDismissButton() = 0;
  virtual void ShowDismissButton() = 0;
  virtual void SetNewWatchCount(int count) = 0;
  virtual Task<> ShowContent() = 0;
  virtual Task<> HideContent() = 0;
  // From the count of its data to the new count.
  virtual Task<> PlayProgressAnimation(float delay) = 0;
  virtual void SetButtonInteraction(bool isEnabled) = 0;
  virtual void KillAnimations() = 0;
};

// The icon's fill and "watched/needed".
class IVideoMeterIcon {
 public:
  virtual ~IVideoMeterIcon() = default;

  virtual void SetFillAmount(float value, float max) = 0;
  virtual void SetProgressText(int progress, int maxProgress) = 0;
  virtual Task<> UpdateProgress(int currentProgress, int maxProgress, int cachedProgress) = 0;
  virtual void UpdateCountdownTimer(DateTime endDate) = 0;
  virtual int ViewProgress() const = 0;
};

class VideoMeterIconView final : public MainScene::IconViewBase, public IVideoMeterIcon {
 public:
  void SetFillAmount(float value, float max) override;
  void SetProgressText(int progress, int maxProgress) override;
  Task<> UpdateProgress(int currentProgress, int maxProgress, int cachedProgress) override;
  void UpdateCountdownTimer(DateTime endDate) override { UpdateTimer(endDate); }
  int ViewProgress() const override { return _viewProgress; }

 private:
  Child<Text> _progressText{this, "Progress"};
  Child<Image> _progressImage{this, "Fill"};
  int _viewProgress = 0;
};

}  // namespace Kelvo::Lumora::LiveEvents
