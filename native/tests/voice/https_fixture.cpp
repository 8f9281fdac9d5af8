#include "https_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tvh::voice::testing {

uint8_t body_byte(std::uint64_t i) { return static_cast<uint8_t>((i * 31) ^ (i >> 9)); }

std::string body_sha1(std::uint64_t size) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr);
  std::vector<uint8_t> chunk(1 << 20);
  for (std::uint64_t done = 0; done < size;) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - done));
    for (std::size_t k = 0; k < n; ++k) chunk[k] = body_byte(done + k);
    EVP_DigestUpdate(ctx.get(), chunk.data(), n);
    done += n;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_DigestFinal_ex(ctx.get(), digest, &len);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xf]);
  }
  return out;
}

std::string HttpsFixture::ca_file() { return TVH_TEST_CERT_DIR "/cert.pem"; }

HttpsFixture::HttpsFixture(HttpsReply reply) : reply_(std::move(reply)) {
  ::signal(SIGPIPE, SIG_IGN);  // a client that gives up must not end the test process
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, TVH_TEST_CERT_DIR "/cert.pem") != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, TVH_TEST_CERT_DIR "/key.pem", SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("cannot load the test certificate");
  ssl_ctx_ = ctx;

  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 8) != 0)
    throw std::runtime_error("cannot listen on loopback");
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { serve(); });
}

HttpsFixture::~HttpsFixture() {
  stopping_ = true;
  ::shutdown(listen_fd_, SHUT_RDWR);
  thread_.join();
  ::close(listen_fd_);
  SSL_CTX_free(static_cast<SSL_CTX*>(ssl_ctx_));
}

std::string HttpsFixture::url() const {
  return "https://127.0.0.1:" + std::to_string(port_) + "/ggml-base.en.bin";
}

void HttpsFixture::serve() {
  while (!stopping_) {
    pollfd p{listen_fd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    handle(client);
    ::close(client);
  }
}

void HttpsFixture::handle(int client) {
  std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(static_cast<SSL_CTX*>(ssl_ctx_)), SSL_free);
  SSL_set_fd(ssl.get(), client);
  if (SSL_accept(ssl.get()) != 1) return;  // e.g. a client that does not trust us
  std::string request;
  char buf[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    int n = SSL_read(ssl.get(), buf, sizeof buf);
    if (n <= 0) return;
    request.append(buf, static_cast<std::size_t>(n));
  }
  ++requests_;

  auto quiet_until_stopped = [this] {
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  if (reply_.kind == HttpsReply::Kind::NoAnswer) return quiet_until_stopped();

  const std::string head = "HTTP/1.1 " + std::to_string(reply_.status) + " " + reply_.reason +
                           "\r\nContent-Length: " + std::to_string(reply_.body_size) +
                           "\r\nConnection: close\r\n\r\n";
  if (SSL_write(ssl.get(), head.data(), static_cast<int>(head.size())) <= 0) return;
  const std::uint64_t limit =
      reply_.kind == HttpsReply::Kind::StallAfterHeaders ? reply_.stall_after : reply_.body_size;
  std::vector<char> chunk(1 << 16);
  for (std::uint64_t done = 0; done < limit && !stopping_;) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), limit - done));
    for (std::size_t k = 0; k < n; ++k) chunk[k] = static_cast<char>(body_byte(done + k));
    if (SSL_write(ssl.get(), chunk.data(), static_cast<int>(n)) <= 0) return;
    done += n;
  }
  if (reply_.kind == HttpsReply::Kind::StallAfterHeaders) return quiet_until_stopped();
  SSL_shutdown(ssl.get());
}

}  // namespace tvh::voice::testing
