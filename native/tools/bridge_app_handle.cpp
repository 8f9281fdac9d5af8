/*
 * Takes over the directories; the header's initialisers set up the rest.
 */
#include "bridge_app_handle.h"

namespace tvh::tools {

BridgeAppHandle::BridgeAppHandle(host::AppDirs dirs) : dirs_(std::move(dirs)) {}

}  // namespace tvh::tools
