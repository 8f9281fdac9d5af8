/*
 * Starts the application with default options, or in the automation build with those from the
 * command line; run() then ends the process itself.
 */
#include <string_view>

#include "run.h"
#ifdef TVH_AUTOMATION_BUILD
#include "automation_commands.h"
#endif

int main(int argc, char** argv) {
  tvh::app::RunOptions options;
#ifdef TVH_AUTOMATION_BUILD
  // Only the end-to-end build reads its command line.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  if (options.automation) options.extra_commands = tvh::app::automation_commands();
#endif
  tvh::app::run(options);
  return 0;
}
