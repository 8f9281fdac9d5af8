#pragma once
// A loopback HTTPS server for the model download: one connection at a time, with a
// certificate made for the test build that only the tests trust.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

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

class HttpsFixture {
 public:
  explicit HttpsFixture(HttpsReply reply);
  ~HttpsFixture();
  HttpsFixture(const HttpsFixture&) = delete;
  HttpsFixture& operator=(const HttpsFixture&) = delete;

  std::string url() const;  // https://127.0.0.1:<port>/ggml-base.en.bin
  int requests() const { return requests_.load(); }
  static std::string ca_file();

 private:
  void serve();
  void handle(int client);

  HttpsReply reply_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  void* ssl_ctx_ = nullptr;
  std::thread thread_;
};

}  // namespace tvh::voice::testing
