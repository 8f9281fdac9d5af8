#pragma once
// Base64 (RFC 4648, standard alphabet, padded): how bytes cross the bridge as JSON text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace tvh::host {

std::string base64_encode(const unsigned char* data, std::size_t size);
inline std::string base64_encode(const std::vector<std::uint8_t>& bytes) {
  return base64_encode(bytes.data(), bytes.size());
}

// Refuses characters outside the alphabet and misplaced padding; white space is not allowed.
Result<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}  // namespace tvh::host
