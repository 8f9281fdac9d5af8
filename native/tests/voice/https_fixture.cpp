/*
 * Generates model bodies from a formula and sets up a server route that sends them. The same byte
 * function feeds the route and the checksum, so a test can know a large body's SHA-1 without
 * storing the body.
 */
#include "https_fixture.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace tvh::voice::testing {

// The shift varies the pattern every 512 bytes: byte 1 is 31, but byte 513 is 31 ^ 1 = 30, so
// misplaced blocks show.
uint8_t body_byte(std::uint64_t i) { return static_cast<uint8_t>((i * 31) ^ (i >> 9)); }

std::string body_sha1(std::uint64_t size) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr);
  std::vector<uint8_t> chunk(1 << 20);
  for (std::uint64_t done = 0; done < size;) {
    // The last piece may be shorter than the 1 MiB chunk.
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
    // High digit first, in lower case: 0xa7 becomes "a7".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xf]);
  }
  return out;
}

HttpsFixture::HttpsFixture(const HttpsReply& reply) {
  tvh::testing::Route route;
  route.status = reply.status;
  route.reason = reply.reason;
  route.generated_size = reply.body_size;
  route.generated_byte = body_byte;
  route.stall = reply.kind == HttpsReply::Kind::StallAfterHeaders;
  route.stall_after = reply.stall_after;
  route.no_answer = reply.kind == HttpsReply::Kind::NoAnswer;
  server_.set_route("/ggml-base.en.bin", std::move(route));
}

}  // namespace tvh::voice::testing
