#pragma once
// The application context: everything fixed at build time that the host needs to run
// (identity, the window list, plugin settings, the permission set, the embedded web
// application and the window icon). Built once at start-up and owned by the host.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "acl.h"
#include "asset_table.h"
#include "json.h"

namespace tvh::host {

struct WindowConfig {
  std::string label;
  std::string page;  // asset path opened at start, relative to the embedded origin
  std::string title;
  int width = 800;
  int height = 600;
  bool maximized = false;
  bool devtools = false;
  bool resizable = true;
  bool create_at_start = true;
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  Json plugins = Json::object();  // plugin name -> settings
};

struct Context {
  AppConfig config;
  PermissionSet permissions;
  AssetTable assets;
  std::string content_security_policy;
  std::span<const std::uint8_t> window_icon_png;
};

// The embedded origin: every page the host trusts is served from here.
inline constexpr std::string_view kAssetScheme = "tvh";
inline constexpr std::string_view kEmbeddedOrigin = "tvh://localhost";

}  // namespace tvh::host
