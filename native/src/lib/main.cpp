#include <string_view>

#include "run.h"

int main(int argc, char** argv) {
  tvh::app::RunOptions options;
#ifdef TVH_AUTOMATION_BUILD
  // Only the end-to-end build reads its command line.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
#endif
  tvh::app::run(options);
  return 0;
}
