#pragma once
#include <nlohmann/json.hpp>

namespace tvh {
using Json = nlohmann::json;
}
