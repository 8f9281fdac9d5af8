#pragma once
// The embedded web application: a read-only table from asset path ("/index.html",
// "/static/app.1a2b.js") to Brotli-compressed bytes compiled into the program.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace tvh::host {

struct AssetEntry {
  std::string_view path;  // leading slash, forward slashes
  const std::uint8_t* data;
  std::size_t compressed_size;
  std::size_t plain_size;
};

struct Asset {
  std::string path;  // the table entry that answered
  std::string mime_type;
  std::vector<std::uint8_t> bytes;  // decompressed
};

class AssetTable {
 public:
  AssetTable() = default;
  // `entries` must outlive the table (it points into the compiled-in blob).
  explicit AssetTable(std::span<const AssetEntry> entries);

  const AssetEntry* find(std::string_view path) const;
  std::size_t size() const { return sorted_.size(); }

  // Tries the path, then path + ".html", then path + "/index.html", then "/index.html", so
  // every client-side route answers the start page. Fails with "asset not found: <path>"
  // or with the decompression error.
  Result<Asset> lookup(std::string_view request_path) const;

 private:
  std::vector<const AssetEntry*> sorted_;
};

Result<std::vector<std::uint8_t>> brotli_decompress(const std::uint8_t* data, std::size_t size,
                                                    std::size_t expected_size);
// Quality 0–11: the product is built at the highest; a build only tests run may trade size for
// time.
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> plain, int quality = 11);

// Content type from the file name's extension, falling back to a sniff of the bytes.
std::string mime_type_for(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace tvh::host
