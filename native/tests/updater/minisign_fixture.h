#pragma once
// Key pairs and signatures made at test time with Debian's minisign (no secret key is ever
// committed).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tvh::updater::testing {

inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_text(const std::filesystem::path& p, const std::string& s) {
  std::ofstream(p, std::ios::binary) << s;
}

class MinisignKey {
 public:
  explicit MinisignKey(const std::filesystem::path& dir, const std::string& name)
      : pub_(dir / (name + ".pub")), sec_(dir / (name + ".key")) {
    run("minisign -G -W -p " + pub_.string() + " -s " + sec_.string());
  }
  std::string public_key_file() const { return read_text(pub_); }
  // Signs `file`; `prehashed` selects the BLAKE2b-512 form, else the pure Ed25519 one.
  std::string sign(const std::filesystem::path& file, bool prehashed = true) const {
    auto sig = file.string() + ".minisig";
    run("minisign -S -W -s " + sec_.string() + " -m " + file.string() + " -x " + sig +
        (prehashed ? "" : " -l") + " -t 'tvh-admin test package'");
    return read_text(sig);
  }

 private:
  static void run(const std::string& cmd) {
    if (std::system((cmd + " >/dev/null 2>&1 </dev/null").c_str()) != 0)
      throw std::runtime_error("command failed: " + cmd);
  }
  std::filesystem::path pub_, sec_;
};

}  // namespace tvh::updater::testing
