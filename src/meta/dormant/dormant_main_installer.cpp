#include "meta/dormant/dormant_main_installer.h"

#include "engine/runtime/scope.h"
#include "meta/dormant/dormant_level_features.h"
#include "meta/leaderboard/i_leaderboard_analytics.h"
#include "meta/main_scene/i_footer_icons_controller.h"

namespace Kelvo::Lumora {
namespace {

class DormantLeaderboardAnalytics final : public Object, public Leaderboard::ILeaderboardAnalytics {
 public:
  void LeaderboardClick(std::string_view) override {}
};

// The footer's buttons, which open nothing yet.
template <MainScene::FooterIconType Type>
class DormantFooterIcon final : public Object, public MainScene::IFooterIconController {
 public:
  MainScene::FooterIconType IconType() const override { return Type; }
  void OnIconClicked() override {}
};

}  // namespace

void InstallDormantMainFeatures(Scope& main) {
  InstallDormantLevelFollowers(main);
  main.Bind<DormantLeaderboardAnalytics, Leaderboard::ILeaderboardAnalytics>().Export();
  main.Bind<DormantFooterIcon<MainScene::FooterIconType::Leaderboard>, MainScene::IFooterIconController>();
}

}  // namespace Kelvo::Lumora
