#pragma once
// Generated model bodies and the loopback HTTPS server that serves them; its certificate is
// made for each server and trusted only by the tests.

#include <cstdint>
#include <string>

#include "support/https_test_server.h"

namespace tvh::voice::testing {

// Byte `i` of every generated body.
uint8_t body_byte(std::uint64_t i);
std::string body_sha1(std::uint64_t size);

struct HttpsReply {
  enum class Kind { Respond, StallAfterHeaders, NoAnswer } kind = Kind::Respond;
  int status = 200;
  std::string reason = "OK";  // what the server says, whatever the standard phrase is
  std::uint64_t body_size = 0;
  std::uint64_t stall_after = 0;  // StallAfterHeaders: body bytes sent before going quiet
};

// The model download server: the shared loopback HTTPS server answering the model's path.
class HttpsFixture {
 public:
  explicit HttpsFixture(const HttpsReply& reply);

  std::string url() const { return server_.url("/ggml-base.en.bin"); }
  int requests() const { return server_.requests(); }
  std::string ca_file() const { return server_.ca_file().string(); }

 private:
  tvh::testing::HttpsTestServer server_;
};

}  // namespace tvh::voice::testing
