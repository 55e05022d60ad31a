#include "meta/cards/controller/card_collection_icon_controller.h"

#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/cards/card_collection_utils.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/i_card_collection_project_controller.h"
#include "meta/cards/i_card_collection_tutorial_main_controller.h"
#include "meta/cards/i_open_scene_task.h"
#include "meta/main_scene/i_footer_icons_view.h"
#include "meta/town/i_town_canvas_view.h"

namespace Kelvo::Lumora::Cards {

void CardCollectionIconController::Initialize() {
  _project->BookNotificationCountUpdated.Subscribe(this, &CardCollectionIconController::ShowNotification);
  ShowNotification(_project->NewItemAvailableForStampCollection());
  // The shelf's first frame names a dozen books beside its own words: in Japanese, more new characters than a frame
  // can draw.
  std::vector<std::string> shelfTerms;
  for (const auto& [key, text] : _terms->All()) {
    if (key.starts_with("CardCollection/") || key.starts_with("CardBookNames/")) shelfTerms.push_back(key);
  }
  _glyphs->DrawAheadTerms(shelfTerms);
}

void CardCollectionIconController::OnIconClicked() {
  if (!_isInteractable) return;
  _tutorial->OnIconClicked();
  Open().RunSilent();
}

void CardCollectionIconController::ShowNotification(bool hasNewCard) {
  _footer->SetNotificationStatus(MainScene::FooterIconType::CardCollection, hasNewCard);
}

Task<> CardCollectionIconController::Open() {
  KelvoLogger::Info("[CardCollection] icon clicked");
  const std::string context = _queue->CurrentContextType();
  if (context != App::QueueContexts::Town && context != App::QueueContexts::TownBuild) {
    CardUtil::Log("Current context is not Town");
    co_return;
  }
  bool isOpen = co_await _project->CardContentAvailable(/*showNetworkPopupInternal=*/false, {});
  if (isOpen) {
    _townCanvas->SetInteraction(false);
    isOpen = co_await _openScene->ExecuteOpenScene("CardCollection");
    if (isOpen) _analytics->LogEventCollectionOpen(CollectionOpenLocation::MainScene);
    _townCanvas->SetInteraction(true);
  }
  // The tutorial's next steps live in the collection's scene: without it they would hold the town's queue for good.
  if (!isOpen) _tutorial->TryCancelTutorial();
}

}  // namespace Kelvo::Lumora::Cards
