#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "board/core/board_core.h"
#include "board/core/i_interaction_controller.h"
#include "board/model/game_model.h"
#include "board/presentation/views/cell_view.h"
#include "board/presentation/views/grid_view.h"
#include "engine/host/engine_installer.h"
#include "engine/runtime/scope.h"
#include "tools/drive/driver.h"
#include "tools/levels/players.h"
#include "ui/panels/scene_loader.h"

namespace Kelvo::Tools {
namespace {

using namespace Lumora;

constexpr float SecondsPerMove = 0.5f;

void Win(Driver& driver, Arguments&) {
  const Scene* scene = driver.GetRuntime().ProcessScope().Resolve<Ui::SceneLoader>().FindScene("Game");
  if (!scene) throw std::runtime_error("No level is open.");
  const auto& board = scene->GetScope().Resolve<Game::BoardCore>();
  const auto& grid = scene->GetScope().Resolve<Game::GridView>();
  HeadlessHost& host = driver.Host();
  Random random(1);

  do {
    std::optional<int> cell;
    const auto canMove = [&] {
      if (!board.State->IsInProgress() || !board.Interaction->GetBlockers().empty()) return false;
      cell = ChooseSimply(board, random);
      return cell && host.IsTappable(grid.GetCellView(*cell).GetNode());
    };
    if (!host.RunUntil(canMove, Driver::Patience)) throw std::runtime_error("The board takes no taps.");
    host.Tap(grid.GetCellView(*cell).GetNode().WorldPosition());
    host.RunFor(SecondsPerMove);
  } while (board.State->IsInProgress());
  if (!board.State->IsWin()) throw std::runtime_error("The level is lost.");
}

void Mash(Driver& driver, Arguments& arguments) {
  Random random(1);
  for (int taps = static_cast<int>(arguments.Number()); taps > 0; --taps) {
    const Vec2 pixel(random.Range(0, static_cast<int>(ScreenWidth)), random.Range(0, static_cast<int>(ScreenHeight)));
    driver.Host().Tap(HeadlessHost::FromScreenshot(pixel));
  }
}

void Reported(Driver& driver, Arguments& arguments) {
  const auto& folders = driver.GetRuntime().ProcessScope().Resolve<AppFolders>();
  std::ifstream records(folders.Data() / "platform" / (arguments.Word() + ".jsonl"));
  do {
    const std::string event = arguments.Word();
    std::string line;
    while (std::getline(records, line) && nlohmann::json::parse(line).value("event", "") != event) continue;
    if (!records) throw std::runtime_error(fmt::format("{} was not reported after the events before it.", event));
  } while (arguments.HasMore());
}

}  // namespace

void AddPlayCommands(Driver::Commands& commands) {
  commands.insert({{"win", Win}, {"mash", Mash}, {"reported", Reported}});
}

}  // namespace Kelvo::Tools
