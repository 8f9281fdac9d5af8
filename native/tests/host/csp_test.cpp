/*
 * Checks the content security policy that is assembled from the configured server addresses. Each
 * address is first reduced to its origin, and the origins are then placed in the directives that
 * need them, without duplicates. Values that do not yield an origin are left out.
 */
#include "host/core/csp.h"

#include <gtest/gtest.h>

namespace tvh::host {
namespace {

TEST(ContentSecurityPolicy, BuiltFromTheServerSettings) {
  // Paths and queries are dropped, so the two probe.example addresses become one entry. The first
  // two servers also get a wss twin in connect-src, with the port kept, while the probes do not.
  // The tile server appears only under img-src.
  ServerOrigins o{
      "https://school.example",
      "https://live.school.example:8443",
      {"https://probe.example/a", "https://probe.example/b?x=1", "https://other.example/p"},
      "https://tile.example/{z}/{x}/{y}.png",
      {}};
  EXPECT_EQ(content_security_policy(o),
            "default-src 'self'; script-src 'self'; worker-src 'self' blob:; "
            "style-src 'self' 'unsafe-inline'; "
            "img-src 'self' data: blob: https://school.example https://tile.example; "
            "font-src 'self' data:; "
            "connect-src 'self' https://school.example wss://school.example "
            "https://live.school.example:8443 wss://live.school.example:8443 "
            "https://probe.example https://other.example; "
            "frame-src 'self' blob:; object-src 'none'; base-uri 'none'; form-action 'none'");
}

TEST(ContentSecurityPolicy, OneLocalServerAppearsOnce) {
  // Plain http gets a ws twin, and an empty tile address adds nothing.
  ServerOrigins o{
      "http://127.0.0.1:4100", "http://127.0.0.1:4100", {"http://127.0.0.1:4100/probe/a"}, "", {}};
  const auto csp = content_security_policy(o);
  EXPECT_NE(csp.find("img-src 'self' data: blob: http://127.0.0.1:4100; "), std::string::npos);
  EXPECT_NE(csp.find("connect-src 'self' http://127.0.0.1:4100 ws://127.0.0.1:4100; "),
            std::string::npos);
}

TEST(ContentSecurityPolicy, SettingsThatAreNotOriginsAddNothing) {
  struct Case {
    const char* url;
    const char* origin;
  };
  // Placeholders are accepted in the path but not in the host. A semicolon would end the directive
  // and begin another, so that address yields no origin at all.
  const Case cases[] = {
      {"https://a.example/x/y", "https://a.example"},
      {"http://127.0.0.1:4100", "http://127.0.0.1:4100"},
      {"https://{s}.tile.example/{z}.png", ""},
      {"https://evil.example; script-src *", ""},
      {"javascript:alert(1)", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(origin_of(c.url), c.origin) << c.url;
}

TEST(ContentSecurityPolicy, ImageOriginsMayShowAndBeFetchedOnly) {
  ServerOrigins o{
      "https://school.example",
      "https://school.example",
      {},
      "",
      {"https://cdn.example/photos/", "https://evil.example; script-src *", "https://cdn.example"}};
  // The two cdn.example entries collapse into one, which is added to img-src and connect-src but
  // gets no wss twin, and script-src stays at 'self'.
  const auto csp = content_security_policy(o);
  EXPECT_NE(csp.find("img-src 'self' data: blob: https://school.example https://cdn.example; "),
            std::string::npos);
  EXPECT_NE(csp.find("connect-src 'self' https://school.example wss://school.example "
                     "https://cdn.example; "),
            std::string::npos);
  EXPECT_NE(csp.find("script-src 'self'; "), std::string::npos);
  EXPECT_EQ(csp.find("evil"), std::string::npos);
}

}  // namespace
}  // namespace tvh::host
