/*
 * Checks the table of embedded web assets: which stored file answers a request path, how its bytes
 * are decompressed, and which content type it gets. A fixture packs plain files and builds a table
 * over them, and lookups then go through the same decompression that the round-trip tests call
 * directly. The packed bytes belong to the test, so they have to outlive the table that refers to
 * them.
 */
#include "host/core/asset_table.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace tvh::host {
namespace {

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }
std::string text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// A table built the way the build does it: every file stored Brotli-compressed.
class Fixture {
 public:
  void add(std::string path, std::vector<std::uint8_t> plain) {
    paths_.push_back(std::move(path));
    packed_.push_back(brotli_compress(plain));
    // The entry borrows the packed bytes through a raw pointer. Its last field is the uncompressed
    // size, which decompression needs besides the packed length.
    entries_.push_back(
        AssetEntry{paths_.back(), packed_.back().data(), packed_.back().size(), plain.size()});
  }
  AssetTable table() const { return AssetTable(entries_); }

 private:
  // Deques keep existing elements in place on push_back, so what earlier entries refer to stays
  // valid as more files are added.
  std::deque<std::string> paths_;
  std::deque<std::vector<std::uint8_t>> packed_;
  std::vector<AssetEntry> entries_;
};

class AssetLookup : public testing::Test {
 protected:
  void SetUp() override {
    files_.add("/index.html", bytes("<!doctype html><title>TVH Admin</title>"));
    files_.add("/manifest.json", bytes(R"({"name":"TVH Admin"})"));
    files_.add("/about.html", bytes("about page"));
    files_.add("/docs/index.html", bytes("docs index"));
    files_.add("/static/app.js", bytes("console.log(1)"));
    table_ = files_.table();
  }
  // Declared before table_, so it is destroyed after it and the entries' bytes remain alive for
  // the table's whole life.
  Fixture files_;
  AssetTable table_;
};

TEST_F(AssetLookup, FallsBackInTheFixedOrder) {
  struct Case {
    const char* request;
    const char* served;
  };
  // An exact file wins, then the path with .html added, then index.html inside it, and last the
  // start page. "/about" thus gives /about.html and "/docs" gives /docs/index.html, while
  // "/admin/x" matches nothing and gets /index.html. A missing script also gets the start page,
  // not an error.
  const Case cases[] = {
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/admin/x", "/index.html"},
      {"/admin/website/inbox", "/index.html"},
      {"/manifest.json", "/manifest.json"},
      {"/about", "/about.html"},
      {"/docs", "/docs/index.html"},
      {"/docs/", "/docs/index.html"},
      {"/static/app.js", "/static/app.js"},
      {"/static/missing.js", "/index.html"},
  };
  for (const auto& c : cases) {
    auto a = table_.lookup(c.request);
    ASSERT_TRUE(a.ok()) << c.request << ": " << a.error();
    EXPECT_EQ(a->path, c.served) << c.request;
  }
}

TEST_F(AssetLookup, ServesDecompressedBytesWithTheirContentType) {
  auto manifest = table_.lookup("/manifest.json");
  ASSERT_TRUE(manifest.ok());
  EXPECT_EQ(text(manifest->bytes), R"({"name":"TVH Admin"})");
  EXPECT_EQ(manifest->mime_type, "application/json");
  // The type follows the file that was served, not the request: "/admin/x" has no extension but is
  // answered with HTML.
  auto page = table_.lookup("/admin/x");
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->mime_type, "text/html; charset=utf-8");
  EXPECT_EQ(table_.lookup("/static/app.js")->mime_type, "text/javascript; charset=utf-8");
}

TEST(AssetTable, WithoutAStartPageAMissingPathFails) {
  Fixture files;
  files.add("/manifest.json", bytes("{}"));
  auto a = files.table().lookup("/nowhere");
  ASSERT_FALSE(a.ok());
  EXPECT_EQ(a.error(), "asset not found: /nowhere");
}

TEST(AssetTable, BrotliRoundTripOfALargeAsset) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<std::uint8_t> plain(3 * 1024 * 1024);
  // Values from 0 to 15 carry four bits of information per byte, so the data can shrink to about
  // half but not to almost nothing.
  for (auto& b : plain) b = static_cast<std::uint8_t>(rng() % 16);  // compressible, not trivial
  auto packed = brotli_compress(plain);
  ASSERT_FALSE(packed.empty());
  EXPECT_LT(packed.size(), plain.size());
  auto back = brotli_decompress(packed.data(), packed.size(), plain.size());
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, plain);
}

TEST(AssetTable, EveryQualityRoundTripsAndAnUnknownOneIsRefused) {
  const auto plain = bytes("<!doctype html><p>" + std::string(4096, 'a') + "</p>");
  // 0 and 11 are the ends of Brotli's quality range. The values just outside it, -1 and 12, give
  // an empty result instead of being moved into the range.
  for (int quality : {0, 5, 11}) {
    auto packed = brotli_compress(plain, quality);
    ASSERT_FALSE(packed.empty()) << quality;
    auto back = brotli_decompress(packed.data(), packed.size(), plain.size());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, plain) << quality;
  }
  EXPECT_TRUE(brotli_compress(plain, 12).empty());
  EXPECT_TRUE(brotli_compress(plain, -1).empty());
}

TEST(AssetTable, DamagedBytesAreAnErrorNotAPage) {
  auto packed = brotli_compress(bytes("<!doctype html>hello"));
  packed.resize(packed.size() / 2);
  // 20 is the length of the full plain text, so the entry is correct except that half of its
  // packed bytes are gone.
  AssetEntry entry{"/index.html", packed.data(), packed.size(), 20};
  AssetTable table(std::span<const AssetEntry>(&entry, 1));
  auto a = table.lookup("/index.html");
  ASSERT_FALSE(a.ok());
  // The error has to name the asset, since the start page must not be served in place of a damaged
  // file.
  EXPECT_NE(a.error().find("/index.html"), std::string::npos);
}

TEST(MimeType, ByExtensionThenByContent) {
  const std::vector<std::uint8_t> none;
  struct Case {
    const char* path;
    std::vector<std::uint8_t> content;
    const char* type;
  };
  // A known extension decides without looking at the content, and its letter case does not matter.
  // Without one the leading bytes decide. In "/dir.v2/blob" the dot belongs to the folder, so the
  // PDF signature is what counts. Unrecognised content falls back to application/octet-stream.
  const Case cases[] = {
      {"/a.css", none, "text/css; charset=utf-8"},
      {"/a.MJS", none, "text/javascript; charset=utf-8"},
      {"/f.woff2", none, "font/woff2"},
      {"/logo.png", none, "image/png"},
      {"/i.svg", none, "image/svg+xml"},
      {"/logoico.ico", none, "image/vnd.microsoft.icon"},
      {"/robots.txt", none, "text/plain; charset=utf-8"},
      {"/blob", bytes("\x89PNG\r\n"), "image/png"},
      {"/dir.v2/blob", bytes("%PDF-1.7"), "application/pdf"},
      {"/blob", bytes("\x01\x02"), "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(mime_type_for(c.path, c.content), c.type) << c.path;
}

}  // namespace
}  // namespace tvh::host
