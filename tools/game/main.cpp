/*
 * Passes the command line to StartGame and returns its exit code.
 */
#include "tools/game_start.h"

int main(int argc, char** argv) {
  return Kelvo::Tools::StartGame(argc, argv, "Pebblemoor, a tile-matching puzzle game");
}
