#pragma once
// "plugin:opener|open_url" {url}: hands a mail, telephone or web link to the desktop's
// default handler, without a shell; any other URL fails with "Not allowed to open url <url>".

#include <functional>
#include <memory>
#include <string>

#include "host/core/plugin.h"
#include "host/core/result.h"

namespace tvh::host {

// Launches an allowed URL; the default asks GIO for the desktop's handler.
using UrlLauncher = std::function<Result<void>(const std::string& url)>;

std::unique_ptr<Plugin> make_opener_plugin(UrlLauncher launcher = {});

}  // namespace tvh::host
