// Build tool: compresses every file of the web build with Brotli into one blob and writes
// the sources that compile it into the program.
//   asset_gen [--quality 0-11] [--page-meta NAME=CONTENT] <web build folder> <output folder>
//             <window icon png>
// --page-meta adds <meta name="NAME" content="CONTENT"> to the start page's head: the automation
// build marks its copy of the one web build this way instead of building the web twice.
// Outputs: assets.bin, embedded_assets.S (.incbin of the blob and the icon) and
// embedded_assets.cpp (the table of paths, offsets and sizes).

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/core/asset_table.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string c_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Rewrites a file only when its contents change, so an unchanged web build recompiles nothing.
bool write_if_changed(const fs::path& p, const std::string& contents) {
  std::ifstream in(p, std::ios::binary);
  std::string old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in && old == contents) return true;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << contents;
  return static_cast<bool>(out);
}

// NAME and CONTENT go into an attribute unquoted by nothing else, so only plain characters pass.
bool plain_meta_text(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '=' || c == ';' || c == '.';
  });
}

// The start page with the mark inserted right after its <head>; empty when it has none.
std::vector<std::uint8_t> with_page_meta(const std::vector<std::uint8_t>& page,
                                         const std::string& name, const std::string& content) {
  const std::string text(page.begin(), page.end());
  const auto head = text.find("<head>");
  if (head == std::string::npos) return {};
  const auto at = head + std::string_view("<head>").size();
  const std::string marked = text.substr(0, at) + "<meta name=\"" + name + "\" content=\"" +
                             content + "\" />" + text.substr(at);
  return {marked.begin(), marked.end()};
}

struct PageMeta {
  std::string name, content;
};

// Compresses every file on as many threads as the machine has: at the highest quality one large
// bundle alone takes many seconds, and the files do not depend on each other.
std::vector<std::vector<std::uint8_t>> compress_all(const std::vector<fs::path>& files,
                                                    std::vector<std::size_t>& plain_sizes,
                                                    int quality, const fs::path& start_page,
                                                    const PageMeta* meta) {
  std::vector<std::vector<std::uint8_t>> packed(files.size());
  plain_sizes.assign(files.size(), 0);
  // One flag per file in its own byte: a std::vector<bool> would share bits between threads.
  std::vector<char> failed(files.size(), 0);
  // The largest files first, so that no thread starts the big bundle last.
  std::vector<std::size_t> order(files.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::uintmax_t> sizes(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) sizes[i] = fs::file_size(files[i]);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t n = next++; n < order.size(); n = next++) {
      const std::size_t i = order[n];
      auto plain = read_file(files[i]);
      if (meta && files[i] == start_page) plain = with_page_meta(plain, meta->name, meta->content);
      plain_sizes[i] = plain.size();
      packed[i] = tvh::host::brotli_compress(plain, quality);
      failed[i] = (packed[i].empty() && !plain.empty()) ||
                  (meta && files[i] == start_page && plain.empty());
    }
  };
  const unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                                           static_cast<unsigned>(files.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (std::size_t i = 0; i < files.size(); ++i)
    if (failed[i])
      throw std::runtime_error("cannot compress or mark " + files[i].string() +
                               " (a start page needs a <head> to be marked)");
  return packed;
}

}  // namespace

int main(int argc, char** argv) {
  int quality = 11;
  std::optional<PageMeta> meta;
  std::vector<std::string> args(argv + 1, argv + argc);
  while (args.size() >= 2 && (args[0] == "--quality" || args[0] == "--page-meta")) {
    const std::string option = args[0], value = args[1];
    args.erase(args.begin(), args.begin() + 2);
    if (option == "--quality") {
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), quality);
      if (ec != std::errc() || end != value.data() + value.size() || quality < 0 || quality > 11) {
        std::cerr << "asset_gen: --quality takes a whole number from 0 to 11, not \"" << value
                  << "\"\n";
        return 2;
      }
      continue;
    }
    const auto eq = value.find('=');
    meta = PageMeta{value.substr(0, eq), eq == std::string::npos ? "" : value.substr(eq + 1)};
    if (eq == std::string::npos || !plain_meta_text(meta->name) ||
        !plain_meta_text(meta->content)) {
      std::cerr << "asset_gen: --page-meta takes NAME=CONTENT in letters, digits and -_=;. only, "
                   "not \""
                << value << "\"\n";
      return 2;
    }
  }
  if (args.size() != 3) {
    std::cerr << "usage: asset_gen [--quality 0-11] [--page-meta NAME=CONTENT] <web build "
                 "folder> <output folder> <window icon png>\n";
    return 2;
  }
  const fs::path root = args[0], out = args[1], icon = args[2];
  if (!fs::is_regular_file(root / "index.html")) {
    std::cerr << "asset_gen: " << (root / "index.html") << " is missing (web build failed?)\n";
    return 1;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());

  std::vector<std::size_t> plain_sizes;
  std::vector<std::vector<std::uint8_t>> packed;
  try {
    packed =
        compress_all(files, plain_sizes, quality, root / "index.html", meta ? &*meta : nullptr);
  } catch (const std::exception& e) {
    std::cerr << "asset_gen: " << e.what() << "\n";
    return 1;
  }

  std::string blob;
  std::ostringstream table;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string path = "/" + fs::relative(files[i], root).generic_string();
    table << "    {" << c_string(path) << ", tvh_assets_blob + " << blob.size() << ", "
          << packed[i].size() << ", " << plain_sizes[i] << "},\n";
    blob.append(packed[i].begin(), packed[i].end());
    while (blob.size() % 8) blob.push_back('\0');
  }

  const fs::path bin = out / "assets.bin";
  std::ostringstream asm_src;
  asm_src << "  .section .rodata\n  .balign 16\n  .global tvh_assets_blob\n"
          << "  .hidden tvh_assets_blob\ntvh_assets_blob:\n  .incbin \"" << bin.string() << "\"\n"
          << "  .byte 0\n  .balign 16\n  .global tvh_window_icon\n  .hidden tvh_window_icon\n"
          << "tvh_window_icon:\n  .incbin \"" << fs::absolute(icon).string() << "\"\n"
          << "  .global tvh_window_icon_end\n  .hidden tvh_window_icon_end\n"
          << "tvh_window_icon_end:\n  .byte 0\n"
          << "  .section .note.GNU-stack,\"\",@progbits\n";

  std::ostringstream cpp;
  cpp << "// Generated by asset_gen from the web build. Do not edit.\n"
      << "#include \"embedded_assets.h\"\n\n"
      << "extern \"C\" const std::uint8_t tvh_assets_blob[];\n"
      << "extern \"C\" const std::uint8_t tvh_window_icon[];\n"
      << "extern \"C\" const std::uint8_t tvh_window_icon_end[];\n\n"
      << "namespace tvh::config {\nnamespace {\n"
      << "const host::AssetEntry kEntries[] = {\n"
      << table.str() << "};\n}  // namespace\n\n"
      << "std::span<const host::AssetEntry> embedded_assets() { return kEntries; }\n\n"
      << "std::span<const std::uint8_t> window_icon_png() {\n"
      << "  return {tvh_window_icon, static_cast<std::size_t>(tvh_window_icon_end - "
         "tvh_window_icon)};\n}\n\n"
      << "}  // namespace tvh::config\n";

  if (!write_if_changed(bin, blob) || !write_if_changed(out / "embedded_assets.S", asm_src.str()) ||
      !write_if_changed(out / "embedded_assets.cpp", cpp.str())) {
    std::cerr << "asset_gen: cannot write to " << out << "\n";
    return 1;
  }
  std::cout << "asset_gen: " << files.size() << " assets, " << blob.size() << " bytes compressed\n";
  return 0;
}
