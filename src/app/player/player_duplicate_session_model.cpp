/*
 * Copies the level, town, inventory and completed books out of a sync reply, so that they outlive
 * it, and holds them until Reset or the next reply.
 */
#include "app/player/player_duplicate_session_model.h"

#include "app/player/player_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Player {
namespace {

// A null record stays null, so an absent town or inventory can be told from an empty one.
template <class T>
std::shared_ptr<const T> Copy(const std::unique_ptr<T>& record) {
  return record ? std::make_shared<const T>(*record) : nullptr;
}

}  // namespace

void PlayerDuplicateSessionModel::SetPlayerDataInOtherDevice(const Wire::SyncResponseT* reply) {
  if (!reply) {
    KelvoLogger::Info("[PlayerDuplicateSessionModel] trying to set null data");
    return;
  }
  // Replaces the whole value, so the book list starts empty and books from an earlier reply do not
  // pile up.
  _data = {.level = static_cast<int>(reply->level), .town = Copy(reply->town), .inventory = Copy(reply->inventory)};
  for (const auto& book : reply->completed_books) _data->completedBooks.push_back(Copy(book));
  PlayerController::RequireServerRecord(*_persistence);
}

bool PlayerDuplicateSessionModel::HasDataFromOtherDevice() const {
  KelvoLogger::Info("[PlayerDuplicateSessionModel] hasOtherDeviceDataAndLatestAuthResponse: {0}",
                    BoolText(_data.has_value()));
  return _data.has_value();
}

}  // namespace Kelvo::Lumora::Player
