/*
 * Picks one picture size for the device and fetches profile pictures in that size through
 * ImageRepo. Both public getters end in GetPicture, one with a filled-in address and the other
 * with an address built from a Facebook id. A missing address or a failed load gives the default
 * picture instead of an empty sprite.
 */
#include "app/services/images/profile_picture_service.h"

#include "app/services/social/facebook_sdk_service.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "ui/views/screen_fitting.h"

namespace Kelvo::Lumora::Services {

namespace {

constexpr int LargePictureSize = 210;
constexpr int SmallPictureSize = 100;
constexpr float TabletStartInch = 7;
constexpr float TabletStartHeight = 2000;
constexpr char DefaultPicture[] = "avatar_empty";

}  // namespace

ProfilePictureService::ProfilePictureService() {
  const auto& screen = GetScope().Resolve<Ui::ScreenMetrics>();
  KelvoLogger::Info("Screen Inches : {}", screen.Inches());
  // Both tests must pass: 8 inches with a height of 2048 gives 210, while 6.7 inches with 2796
  // gives 100, as does a height of exactly 2000.
  const bool isLarge = screen.Inches() >= TabletStartInch && screen.Size().y > TabletStartHeight;
  _profilePictureSize = isLarge ? LargePictureSize : SmallPictureSize;
  KelvoLogger::Info("Profile Picture Size : {}", _profilePictureSize);
}

Task<Sprite> ProfilePictureService::GetPictureWithUrl(std::string rawUrl) {
  if (rawUrl.empty()) return Completed(_assets->GetSprite(DefaultPicture));
  // Not a format pattern: the address comes from outside.
  for (const std::string_view placeholder : {"{0}", "{1}"}) {
    // With a size of 100, "w={0}&h={1}" becomes "w=100&h=100". The digits put in hold no brace, so
    // the search cannot match them again and comes to an end.
    for (size_t at = rawUrl.find(placeholder); at != rawUrl.npos; at = rawUrl.find(placeholder, at)) {
      rawUrl.replace(at, placeholder.size(), std::to_string(_profilePictureSize));
    }
  }
  return GetPicture(std::move(rawUrl));
}

Task<Sprite> ProfilePictureService::GetPictureWithId(std::string facebookUserId) {
  return GetPicture(_facebook->GetProfilePictureUrl(facebookUserId, _profilePictureSize, _profilePictureSize));
}

Task<Sprite> ProfilePictureService::GetPicture(std::string url) {
  const ImageRepo::Picture picture = co_await _imageRepo->GetImage(url);
  // The sprite is tested first because wasDownloaded is also true after a failed download.
  const char* outcome = !picture.sprite ? "failed to download" : picture.wasDownloaded ? "downloaded" : "loaded";
  KelvoLogger::Info("*** profile pic {} for : {}", outcome, ImageRepo::WithoutQuery(url));
  co_return picture.sprite ? picture.sprite : _assets->GetSprite(DefaultPicture);
}

}  // namespace Kelvo::Lumora::Services
