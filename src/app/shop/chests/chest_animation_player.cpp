/*
 * Loads the view of an opening and its chest, plays them once and destroys them. Init may run
 * ahead of Play to get the loading done early; Play calls it again, and it returns at once when a
 * chest is already attached. Between the two calls the view waits in _animation.
 */
#include "app/shop/chests/chest_animation_player.h"

#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Shop {
namespace {

// Empty for a remote chest without settings.
std::string SkeletonKey(const ChestAnimationData& data) {
  if (data.type != ChestType::Remote) return "DefaultChestAnimation";
  return data.remoteChestSettings ? data.remoteChestSettings->chestSkeletonAnimationKey : "";
}

}  // namespace

Task<> ChestAnimationPlayer::Init(ChestAnimationData data) {
  if (_animation && _animation->Skeleton().HasAnimation()) co_return;
  const std::string key = SkeletonKey(data);
  const Task<> download = TryDownloadChestSkeleton(key);
  if (!_animation)
    _animation = co_await Services::InstantiateComponent<ChestAnimation>(*this, "ChestAnimation", _layer);
  // With an empty key the view is left without a chest: its flight ends at once and the rewards
  // still appear.
  if (!_animation || key.empty()) co_return;

  // Held by a Ref of its own, since a Play may empty _animation while this waits for the download.
  const Ref<ChestSkeleton> skeleton(&_animation->Skeleton());
  co_await download;
  skeleton->SetChestSkeleton(
      co_await Services::InstantiateComponent<ChestSkeletonAnimation>(*this, key, &skeleton->GetNode()));
}

Task<> ChestAnimationPlayer::Play(ChestAnimationData data, int sortingGroup, bool setToModelValues) {
  co_await Init(data);
  // Taken out before it plays, so an Init during the opening builds a new view instead of touching
  // this one.
  const Ref<ChestAnimation> animation = std::exchange(_animation, nullptr);
  if (!animation) {
    KelvoLogger::Error("[ChestAnimationController] Can't play chest animation");
    co_return;
  }
  // Also after a failure, or the opening would shield the screen for good.
  const Finally destroy([&] { animation->GetNode().Destroy(); });
  animation->Init(_delegate);
  co_await animation->Play(data, sortingGroup, setToModelValues);
}

Task<> ChestAnimationPlayer::TryDownloadChestSkeleton(std::string key) {
  using namespace Services::RemoteAssetHelpers;
  if (IsValid(*this, key) && !IsAssetDownloaded(*this, key)) co_await Services::DownloadRemoteAsset(*this, key);
}

}  // namespace Kelvo::Lumora::Shop
