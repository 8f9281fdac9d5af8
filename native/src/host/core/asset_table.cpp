/*
 * Answers page requests from the compressed entries the program carries. The constructor sorts
 * pointers to the entries by path, find does a binary search over them, and lookup tries several
 * paths in turn, decompresses the first entry found and gives it a content type. No decompressed
 * bytes are kept, so each lookup pays for decompression again. brotli_compress is the counterpart
 * of brotli_decompress and is not used by the lookup path.
 */
#include "asset_table.h"

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace tvh::host {

AssetTable::AssetTable(std::span<const AssetEntry> entries) {
  sorted_.reserve(entries.size());
  for (const auto& e : entries) sorted_.push_back(&e);
  // find depends on this order, and both compare the whole path byte by byte, so upper and lower
  // case differ.
  std::sort(sorted_.begin(), sorted_.end(),
            [](const AssetEntry* a, const AssetEntry* b) { return a->path < b->path; });
}

// lower_bound gives the first entry not less than the path, which may be a different one, so
// equality is checked before it is returned.
const AssetEntry* AssetTable::find(std::string_view path) const {
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), path,
                             [](const AssetEntry* e, std::string_view p) { return e->path < p; });
  if (it == sorted_.end() || (*it)->path != path) return nullptr;
  return *it;
}

Result<Asset> AssetTable::lookup(std::string_view request_path) const {
  std::string path(request_path);
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  // The suffixes go on a copy without trailing slashes, but a lone "/" is kept so that the text
  // never becomes empty.
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();

  // For "about/" the candidates are "/about/", "/about.html", "/about/index.html" and
  // "/index.html". For "/" the third must start from an empty text, or it would read
  // "//index.html".
  const std::string candidates[] = {
      path,
      trimmed + ".html",
      (trimmed == "/" ? std::string() : trimmed) + "/index.html",
      "/index.html",
  };
  for (const auto& candidate : candidates) {
    const AssetEntry* e = find(candidate);
    if (!e) continue;
    auto bytes = brotli_decompress(e->data, e->compressed_size, e->plain_size);
    // A damaged entry ends the search; falling through to the start page would hide the damage.
    if (!bytes) return make_error("asset " + candidate + " is damaged: " + bytes.error());
    Asset asset;
    asset.path = candidate;
    // The type is worked out before the next statement moves the bytes away.
    asset.mime_type = mime_type_for(candidate, *bytes);
    asset.bytes = std::move(bytes).value();
    return asset;
  }
  return make_error("asset not found: " + std::string(request_path));
}

// expected_size sets the output buffer and is also checked: data that unpacks to more makes the
// decoder fail, and data that unpacks to less is caught by the comparison below.
Result<std::vector<std::uint8_t>> brotli_decompress(const std::uint8_t* data, std::size_t size,
                                                    std::size_t expected_size) {
  std::vector<std::uint8_t> out(expected_size);
  std::size_t decoded = expected_size;
  // An empty plain asset still needs a non-null output buffer for the decoder.
  std::uint8_t empty = 0;
  auto result = BrotliDecoderDecompress(size, data, &decoded, out.empty() ? &empty : out.data());
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return make_error("invalid Brotli data");
  if (decoded != expected_size) return make_error("unexpected decompressed size");
  return out;
}

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> plain, int quality) {
  // An empty result means failure. It cannot be confused with success, because even empty input
  // compresses to at least one byte.
  if (quality < BROTLI_MIN_QUALITY || quality > BROTLI_MAX_QUALITY) return {};
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(plain.size()) + 16);
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, plain.size(),
                             plain.data(), &size, out.data()))
    return {};
  out.resize(size);
  return out;
}

std::string mime_type_for(std::string_view path, std::span<const std::uint8_t> bytes) {
  static const std::pair<std::string_view, std::string_view> kByExtension[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".txt", "text/plain; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/vnd.microsoft.icon"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".wasm", "application/wasm"},
      {".map", "application/json"},
      {".pdf", "application/pdf"},
  };
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // The dot must come after the last slash, so the one in "/v1.2/readme" is not taken for an
  // extension.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string ext(path.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [e, type] : kByExtension)
      if (ext == e) return std::string(type);
  }
  // Reached when there is no extension or the table does not know it. The size check keeps memcmp
  // inside short inputs.
  auto starts = [&](std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
  };
  if (starts("\x89PNG")) return "image/png";
  if (starts("\xFF\xD8\xFF")) return "image/jpeg";
  if (starts("GIF8")) return "image/gif";
  if (starts("%PDF")) return "application/pdf";
  if (starts("<!DOCTYPE html") || starts("<!doctype html") || starts("<html"))
    return "text/html; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace tvh::host
