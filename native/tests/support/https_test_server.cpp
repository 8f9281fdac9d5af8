/*
 * A small HTTPS server on the loopback address that gives tests scripted answers, including
 * missing, stalled and cut-off ones. The constructor makes a certificate, listens on a free port
 * and starts the thread that runs serve(), which gives each connection its own thread for one
 * request. Routes can change while it runs: mutex_ guards the table and answer() works on a copy.
 * The destructor sets stopping_, which ends the accept loop and any answer still held back.
 */
#include "https_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace tvh::testing {

HttpsTestServer::HttpsTestServer() {
  ::signal(SIGPIPE, SIG_IGN);  // a client that gives up must not end the test process
  char tmpl[] = "/tmp/tvh-https-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  cert_ = dir_ / "cert.pem";
  key_ = dir_ / "key.pem";
  // The address must be in subjectAltName because url() names the host by IP. CA:TRUE lets a
  // client load this same certificate as its trusted authority.
  std::string cmd =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
      " -subj '/CN=TVH test authority' -addext 'subjectAltName=IP:127.0.0.1'"
      " -addext 'basicConstraints=critical,CA:TRUE'"
      " -keyout " +
      key_.string() + " -out " + cert_.string() + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0)
    throw std::runtime_error("openssl could not make a certificate");

  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx || SSL_CTX_use_certificate_file(ctx, cert_.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, key_.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("could not load the test certificate");
  ctx_ = ctx;

  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below reads back which.
  addr.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 16) != 0)
    throw std::runtime_error("could not listen on loopback");
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, since serve() uses the socket and the TLS context at once.
  thread_ = std::thread([this] { serve(); });
}

HttpsTestServer::~HttpsTestServer() {
  stopping_ = true;
  ::shutdown(listen_fd_, SHUT_RDWR);
  ::close(listen_fd_);
  // serve() joins the connection threads before it returns, so nothing uses the context when it is
  // freed.
  thread_.join();
  SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void HttpsTestServer::set_route(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::string HttpsTestServer::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpsTestServer::serve() {
  while (!stopping_) {
    pollfd p{listen_fd_, POLLIN, 0};
    // The 100 ms limit makes the loop look at stopping_ again even when no client connects.
    if (::poll(&p, 1, 100) <= 0) continue;
    int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    // One thread per connection, so a stalled answer does not hold up the next request.
    connections_.emplace_back([this, fd] {
      SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) == 1) answer(ssl);
      SSL_shutdown(ssl);
      SSL_free(ssl);
      ::close(fd);
    });
  }
  for (auto& t : connections_) t.join();
}

void HttpsTestServer::answer(void* handle) {
  auto* ssl = static_cast<SSL*>(handle);
  std::string request;
  char buf[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    int n = SSL_read(ssl, buf, sizeof buf);
    if (n <= 0) return;
    request.append(buf, static_cast<std::size_t>(n));
  }
  ++requests_;
  auto sp1 = request.find(' ');
  auto sp2 = request.find(' ', sp1 + 1);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a".
  std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
  Route route;
  {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(path);
    if (it == routes_.end()) {
      route.status = 404;
      route.reason = "Nope";
      route.body = "missing";
    } else {
      route = it->second;
    }
  }
  auto quiet_until_stopped = [this] {
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  if (route.no_answer) return quiet_until_stopped();

  const bool generated = static_cast<bool>(route.generated_byte);
  const std::uint64_t size = generated ? route.generated_size : route.body.size();
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + route.reason + "\r\n";
  if (route.send_length) head += "Content-Length: " + std::to_string(size) + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (SSL_write(ssl, head.data(), static_cast<int>(head.size())) <= 0) return;
  // The header announces the full size, while limit is what is really sent. With a size of 1000
  // and truncate_after 300, the client is promised 1000 bytes and the connection closes after 300.
  std::uint64_t limit = route.stall ? std::min<std::uint64_t>(size, route.stall_after) : size;
  limit = std::min<std::uint64_t>(limit, route.truncate_after);
  std::string chunk;
  for (std::uint64_t sent = 0; sent < limit && !stopping_;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(limit - sent, 65536));
    if (generated) {
      chunk.resize(n);
      // Each byte is computed from its offset in the body, so a large body never has to be in
      // memory whole.
      for (std::size_t k = 0; k < n; ++k)
        chunk[k] = static_cast<char>(route.generated_byte(sent + k));
    } else {
      chunk.assign(route.body, static_cast<std::size_t>(sent), n);
    }
    int w = SSL_write(ssl, chunk.data(), static_cast<int>(n));
    if (w <= 0) return;
    sent += static_cast<std::uint64_t>(w);
  }
  // A stalled answer keeps the connection open and silent, where a truncated one closes it at
  // once.
  if (route.stall) quiet_until_stopped();
}

}  // namespace tvh::testing
