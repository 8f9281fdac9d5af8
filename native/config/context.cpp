/*
 * Assembles the application context from the other configuration functions. The start page is
 * looked up right after the asset table is set, so a build without it gives an error.
 */
#include "context.h"

#include "app_config.h"
#include "embedded_assets.h"
#include "permission_set.h"

namespace tvh::config {

Result<host::Context> make_context() {
  host::Context ctx;
  ctx.config = app_config();
  ctx.permissions = permission_set();
  ctx.assets = host::AssetTable(embedded_assets());
  if (!ctx.assets.find("/index.html"))
    return make_error("the embedded web application has no /index.html");
  ctx.content_security_policy = host::content_security_policy(server_origins());
  ctx.window_icon_png = window_icon_png();
  return ctx;
}

}  // namespace tvh::config
