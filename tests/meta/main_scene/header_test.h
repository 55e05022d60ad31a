/*
 * Builds the game's header on a test scene, with the real controllers and view and one fake for
 * the services around it. Taps on the header end up in the fake's list of opened screens, and the
 * tests read the rest from the visible texts.
 */
#pragma once

#include "app/player/i_life_countdown_service.h"
#include "app/player/max_life_provider.h"
#include "app/player/player_model.h"
#include "app/popups/i_popup_controllers.h"
#include "app/queue_tasks/action_queue_installer.h"
#include "app/shop/i_shop_controller.h"
#include "app/startup/game_config.h"
#include "kit/popups/queue_contexts.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/main_scene/header/game_header_controller.h"
#include "meta/main_scene/header/infinite_life_mod_controller.h"
#include "tests/support/player_models.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::MainScene {

// What the header listens to and opens.
struct HeaderNeighbours final : Object,
                                Player::ILifeCountdownService,
                                Shop::IShopController,
                                Popups::IGetLivesPopupController {
  int64_t GetRemaining() const override { return -1; }
  int64_t GetNow() const override { return 0; }
  void StartCountdownUpdate() override {}
  void MaxLifeIncreased() override {}
  void AdjustMaxLife() override {}
  Task<> ShowInternalFromMenu(std::function<void()>) override { return {}; }
  // Logs the placement's name, which tells the tests which button asked for the shop.
  Task<> TryShowShop(Shop::ShopRequest request) override { return Open(EnumName(request.placement)); }
  Task<> ShowPopup(bool) override { return Open("GetLives"); }
  Task<> Open(std::string screen) {
    opened.push_back(std::move(screen));
    return {};
  }

  std::vector<std::string> opened;
};

class HeaderTest : public Testing::SceneTest {
 protected:
  // A derived fixture binds more in its constructor.
  void SetUp() override {
    // Bound here rather than in the constructor, so that what a derived fixture binds in its own
    // is in place before the build.
    Testing::BindPlayerModels(*game);
    App::InstallActionQueue(*game);
    // One object answers for all three interfaces, which puts the shop and the lives popup into
    // one list in the order they opened.
    game->BindInstance<Player::ILifeCountdownService, Shop::IShopController, Popups::IGetLivesPopupController>(around);
    game->BindInstance<IGameHeaderView>(view);
    game->Bind<GameHeaderViewModel>();
    game->Bind<GameHeaderController, IGameHeaderController>();
    game->Bind<InfiniteLifeModController, IInfiniteLifeController>();
    // The sums in the tests start from these amounts.
    Me().Update({.coinToAdd = 100, .lifeToAdd = 5});
    game->Build();
    Step();
  }

  Player::PlayerModel& Me() { return game->Resolve<Player::PlayerModel>(); }
  GameHeaderController& Header() { return game->Resolve<GameHeaderController>(); }
  // A node that is missing or not visible gives a fixed word, so tests compare hidden and shown in
  // the same way. A visible node at the path must hold a text.
  std::string Shown(std::string_view path) {
    const Node* node = host.FindVisible(path);
    return node ? node->Get<Text>().GetText() : "(hidden)";
  }

  // Both are made before SetUp runs, which binds them.
  Ref<HeaderNeighbours> around = game->Make<HeaderNeighbours>();
  Ref<GameHeaderView> view = Show<GameHeaderView>("GameHeader");
};

}  // namespace Kelvo::Lumora::MainScene
