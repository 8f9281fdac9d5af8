/*
 * Turns build-time constants and fixed literals into two values: the application's configuration
 * and the server origins from which the content security policy is later made. Both functions
 * build a fresh value on every call and share no state, so neither has to run before the other.
 */
#include "app_config.h"

#include <sstream>

#include "app_identity.h"
#include "build_settings.h"

namespace tvh::config {
namespace {

// Cuts a comma-separated build setting into its entries and trims spaces and tabs: " a, ,b " gives
// "a" and "b". Blank entries are dropped, so an empty setting yields an empty list, not one empty
// origin.
std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    const auto first = item.find_first_not_of(" \t");
    const auto last = item.find_last_not_of(" \t");
    if (first != std::string::npos) items.push_back(item.substr(first, last - first + 1));
  }
  return items;
}

}  // namespace

host::AppConfig app_config() {
  host::AppConfig c;
  c.product_name = "TVH Admin";
  c.version = build::kVersion;
  c.identifier = std::string(kAppIdentifier);

  host::WindowConfig main;
  main.label = "main";
  main.page = "index.html";
  main.title = "TVH Admin";
  main.width = 1200;
  main.height = 800;
  main.maximized = true;
  main.devtools = true;
  main.resizable = true;
  main.create_at_start = true;
  c.windows.push_back(main);

  c.plugins = Json{
      // The SQL plugin opens nothing at start: the page loads its own databases.
      {"sql", {{"allow-load", true}, {"default", true}}},
      {"updater",
       {{"endpoints", Json::array({std::string(build::kUpdaterEndpoint)})},
        {"pubkey", std::string(build::kUpdaterPublicKey)}}},
  };
  return c;
}

host::ServerOrigins server_origins() {
  return host::ServerOrigins{build::kServerOrigin, build::kSocketOrigin,
                             split_list(build::kProbeUrls), build::kMapTileUrl,
                             split_list(build::kImageOrigins)};
}

}  // namespace tvh::config
