#pragma once

#include "engine/core.h"
#include "meta/cards/i_card_content_gate.h"

namespace Kelvo::Lumora::Cards {

// The collection's life across scenes: it keeps the books loaded, and says when there are new cards to see.
class ICardCollectionProjectController : public ICardContentGate {
 public:
  // Some book that is open at the player's level has cards that the player has not seen.
  virtual bool NewItemAvailableForStampCollection() const = 0;
  // The collection's art is on the device and its books are loaded.
  virtual bool IsCardCollectionReady() const = 0;
  // Rebuilds the books from the device's copy, which every change of the collection has kept in step.
  virtual void InvalidateAndFetchBookshelf() = 0;
  // The same from the device's copy or the server, ending when the books are in.
  virtual Task<> FetchBooks(bool fromCache) = 0;
  // Raises BookNotificationCountUpdated.
  virtual void NotifyBookCount() = 0;

  // With whether there are new cards to see.
  Event<bool> BookNotificationCountUpdated;
};

}  // namespace Kelvo::Lumora::Cards
