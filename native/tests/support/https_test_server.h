#pragma once
// A small HTTPS server on 127.0.0.1 for tests of code that downloads. Its certificate comes
// from a throw-away authority made at start; only callers given ca_file() trust it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvh::testing {

struct Route {
  int status = 200;
  std::string reason = "OK";  // what the server sends, which callers must not rely on
  std::string body;
  bool send_length = true;
  // Send only this many body bytes (with the full Content-Length), then close.
  std::size_t truncate_after = std::string::npos;
  // Send the headers and `stall_after` body bytes, then nothing until the server stops.
  bool stall = false;
  std::uint64_t stall_after = 0;
  // Read the request, then answer nothing at all until the server stops.
  bool no_answer = false;
  // A large body made on the fly instead of `body`: byte i is generated_byte(i).
  std::uint64_t generated_size = 0;
  std::function<std::uint8_t(std::uint64_t)> generated_byte{};
};

class HttpsTestServer {
 public:
  HttpsTestServer();  // makes the certificate and starts listening
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  void set_route(const std::string& path, Route route);
  std::string url(const std::string& path) const;
  const std::filesystem::path& ca_file() const { return cert_; }
  int requests() const { return requests_.load(); }

 private:
  void serve();
  void answer(void* handle);

  std::filesystem::path dir_;
  std::filesystem::path cert_;
  std::filesystem::path key_;
  int listen_fd_ = -1;
  int port_ = 0;
  void* ctx_ = nullptr;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::thread thread_;
  std::vector<std::thread> connections_;  // touched only by thread_
};

}  // namespace tvh::testing
