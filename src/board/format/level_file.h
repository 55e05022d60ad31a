// Reads, writes and checks level and tileset files.
#pragma once

#include <span>
#include <stdexcept>
#include <string_view>

#include "board/format/level_description.h"

namespace Kelvo::Lumora::Game {

// A file that is damaged or that the rules cannot play. The message names the file and the reason.
class LevelFileError : public std::runtime_error {
 public:
  LevelFileError(std::string_view name, std::string_view reason);
};

// Returns only levels that pass `ValidateLevel`. `name` is what an error calls the file.
LevelDescription DecodeLevel(std::span<const uint8_t> bytes, std::string_view name);
std::vector<uint8_t> EncodeLevel(const LevelDescription& level);

// Throws `LevelFileError` unless the level has everything that building and playing it rely on. Whether it can be
// won is not examined.
void ValidateLevel(const LevelDescription& level, std::string_view name);
// Also throws unless the level can be won at all: every tile can come free, and every kind, with what the tile makers
// bring, makes whole triples. A level that arrives to be played must pass this.
void ValidateWinnable(const LevelDescription& level, std::string_view name);

TilesetDescription DecodeTileset(std::span<const uint8_t> bytes, std::string_view name);
std::vector<uint8_t> EncodeTileset(const TilesetDescription& tileset);

}  // namespace Kelvo::Lumora::Game
