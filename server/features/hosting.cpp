#include "protocol/messages.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

// The game asks for "<engine version>/Android/Secondary/catalog_<build>.json"; every build gets the same one.
bool IsCatalogue(std::string_view path) {
  return path.find("/Secondary/catalog_") != std::string_view::npos && path.ends_with(".json");
}

// Files are named by their digest, so nothing else that a request says becomes a path.
bool IsDigest(std::string_view name) {
  return !name.empty() && name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

Reply ServeAsset(const std::filesystem::path& folder, std::string_view path) {
  constexpr std::string_view Files = "files/";
  if (IsCatalogue(path)) return FileReply(folder / "secondary.json", "application/json");
  if (!path.starts_with(Files) || !IsDigest(path.substr(Files.size()))) throw Refusal::NotFound();
  return FileReply(folder / path, "application/octet-stream");
}

}  // namespace

void AddHosting(const Setup& setup) {
  setup.router.Add({.method = "GET", .path = "/ping", .access = Access::Anyone, .handler = [](Call&) {
                      return Reply{.body = "pong"};
                    }});
  if (setup.options.assetsFolder.empty()) return;
  setup.router.Add(
      {.method = "GET",
       .path = "/assets/",
       .access = Access::Anyone,
       .handler = [folder = setup.options.assetsFolder](Call& call) { return ServeAsset(folder, call.subpath); }});
}

}  // namespace Kelvo::Server
