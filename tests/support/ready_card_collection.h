#pragma once

#include "meta/cards/i_card_collection_project_controller.h"

namespace Kelvo::Testing {

// A card collection whose art and books are always in and which has no new cards: what a test of something that
// only asks the collection whether it can open needs of it.
struct ReadyCardCollection : Object, Lumora::Cards::ICardCollectionProjectController {
  Task<bool> CardContentAvailable(bool, Weak<Lumora::MainScene::ILoadingViewController>) override {
    return Completed(true);
  }
  bool NewItemAvailableForStampCollection() const override { return false; }
  bool IsCardCollectionReady() const override { return true; }
  void InvalidateAndFetchBookshelf() override {}
  Task<> FetchBooks(bool) override { return {}; }
  void NotifyBookCount() override {}
};

}  // namespace Kelvo::Testing
