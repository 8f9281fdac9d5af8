// Helper for the restart test: records each start of itself (its arguments) in the file named
// by TVH_RESTART_LOG and, on its first start, asks the process plugin to restart it.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "host/plugins/process/process_plugin.h"
#include "plugin_call.h"

int main(int argc, char** argv) {
  const char* log = std::getenv("TVH_RESTART_LOG");
  if (!log) return 2;
  std::size_t starts = 0;
  {
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) ++starts;
  }
  {
    std::ofstream out(log, std::ios::app);
    for (int i = 1; i < argc; ++i) out << argv[i] << (i + 1 < argc ? "|" : "");
    out << "\n";
  }
  if (starts > 0) return 0;
  // The restart ends the process inside the call: nothing here may need cleaning up after it.
  tvh::test::FakeApp app(tvh::test::dirs_under(std::filesystem::path(log).parent_path()));
  auto plugin = tvh::host::make_process_plugin();
  plugin->init(app);
  auto r = tvh::test::call_plugin(*plugin, app, "restart");
  // Reaching this line means the restart did not end the process.
  std::cerr << "restart returned: " << (r.ok() ? r->dump() : r.error()) << "\n";
  return 3;
}
