#pragma once
// Whether web content can be drawn on a graphics processor here at all.

#include <filesystem>

namespace tvh::host {

// True when `dri_dir` holds a DRM render node (renderD*) this process may open for reading and
// writing. Without one, WebKit draws every frame in software.
bool has_gpu_render_node(const std::filesystem::path& dri_dir = "/dev/dri");

}  // namespace tvh::host
