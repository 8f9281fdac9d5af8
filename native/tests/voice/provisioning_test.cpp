/*
 * Checks how the speech model gets onto disk: when a present file is reused, when one is
 * downloaded, and what remains after a failure. Each download test starts a loopback HTTPS server
 * with a generated body, builds a ModelProvisioner from its address, checksum and certificate
 * file, and calls ensure_model_downloaded. The result is then judged by the returned path or
 * error, the server's request count and the files in the models directory. The last tests cover
 * creating that directory and the HTTP reason phrases.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include "host/https/https_get.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>

#include "https_fixture.h"
#include "temp_dir.h"
#include "voice/model_provisioning.h"

namespace tvh::voice {
namespace {

namespace fs = std::filesystem;
using testing::HttpsFixture;
using testing::HttpsReply;

constexpr std::uint64_t kFullSize = kMinimumModelBytes;  // the smallest accepted model

class ProvisioningTest : public testing::TempDirTest {
 protected:
  // Only names the directories; creating them is left to the code under test or to the test
  // itself.
  void SetUp() override {
    TempDirTest::SetUp();
    dirs_.data_dir = dir_ / "data";
    dirs_.config_dir = dir_ / "config";
    dirs_.local_data_dir = dirs_.data_dir;
  }
  // Trust comes from the server's own certificate file, so a source made for one server does not
  // fit another.
  ModelSource source(const HttpsFixture& server, std::string sha1) const {
    return ModelSource{server.url(), std::move(sha1), 5, 1, server.ca_file()};
  }
  fs::path model_path() const { return dirs_.data_dir / "models" / "ggml-base.en.bin"; }
  // A temporary file an earlier, interrupted download left behind.
  fs::path leftover_path() const {
    return dirs_.data_dir / "models" / ".ggml-base.en.bin.0123456789ab.tmp";
  }
  // Lists everything in the directory, hidden names included, so a forgotten temporary file shows
  // up. The directory must exist, or the iterator throws.
  std::set<std::string> names_in_models() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dirs_.data_dir / "models"))
      names.insert(e.path().filename().string());
    return names;
  }

  static HttpsReply ok_reply(std::uint64_t size) {
    HttpsReply r;
    r.body_size = size;
    return r;
  }

  host::AppDirs dirs_;
};

// Compares the bytes themselves with the generated body and computes no hash. Returns "" when they
// match, otherwise a description of the first problem, which the failing expectation then prints.
std::string file_sha1_matches(const fs::path& path, std::uint64_t size) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chunk(1 << 20);
  for (std::uint64_t done = 0; done < size;) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The last read usually fills only part of the chunk and fails the stream, but gcount still
    // tells how many bytes arrived. A file that ends early gives 0 on the next round.
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n == 0) return "short file";
    for (std::size_t k = 0; k < n; ++k)
      if (static_cast<uint8_t>(chunk[k]) != testing::body_byte(done + k))
        return "byte " + std::to_string(done + k) + " differs";
    done += n;
  }
  return "";
}

TEST_F(ProvisioningTest, DownloadsChecksAndInstallsTheModelReplacingATooSmallOne) {
  HttpsFixture server(ok_reply(kFullSize));
  fs::create_directories(model_path().parent_path());
  { std::ofstream(model_path(), std::ios::binary) << "old"; }
  // Extends the file to one byte below the accepted minimum without writing the contents, so this
  // is the largest file that must still be replaced.
  fs::resize_file(model_path(), kMinimumModelBytes - 1);

  ModelProvisioner provisioner(source(server, testing::body_sha1(kFullSize)));
  auto path = provisioner.ensure_model_downloaded(dirs_);
  ASSERT_TRUE(path.ok()) << path.error();
  EXPECT_EQ(*path, model_path());
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(fs::file_size(model_path()), kFullSize);
  EXPECT_EQ(file_sha1_matches(model_path(), kFullSize), "");
  // The finished download has taken the model's name and no temporary file is left beside it.
  EXPECT_EQ(names_in_models(), std::set<std::string>{"ggml-base.en.bin"});
}

// Resident memory of this process: the current size, and the peak since the last reset.
std::uint64_t status_kib(const char* field) {
  std::ifstream in("/proc/self/status");
  // A line looks like "VmRSS:   1234 kB"; stoull skips the blanks after the field name and stops
  // at the unit. A field that is not found gives 0.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field)));
  return 0;
}

TEST_F(ProvisioningTest, TheDownloadStreamsToDiskInsteadOfIntoMemory) {
  const std::uint64_t size = kFullSize + 20 * 1024 * 1024;
  HttpsFixture server(ok_reply(size));
  // The expected checksum is computed here, before the peak counter is reset, so hashing the body
  // does not count towards the measurement.
  ModelProvisioner provisioner(source(server, testing::body_sha1(size)));
  // The kernel's peak counter starts over from the current size.
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  const std::uint64_t before = status_kib("VmRSS:");
  auto path = provisioner.ensure_model_downloaded(dirs_);
  // Read directly after the download, before the checks below can add memory of their own.
  const std::uint64_t peak = status_kib("VmHWM:");
  ASSERT_TRUE(path.ok()) << path.error();
  EXPECT_EQ(fs::file_size(model_path()), size);
  // A missing field would read as 0 and make the unsigned subtraction below wrap around.
  ASSERT_GT(peak, 0u);
  // Well below the file's size: a copy of the model held in memory would add all of it.
  EXPECT_LT((peak - before) * 1024, size / 8)
      << "peak grew by " << (peak - before) << " KiB for a " << size / 1024 << " KiB model";
}

TEST_F(ProvisioningTest, AModelOfTheMinimumSizeIsUsedWithoutARequest) {
  HttpsFixture server(ok_reply(kFullSize));
  fs::create_directories(model_path().parent_path());
  { std::ofstream(model_path(), std::ios::binary) << "kept"; }
  // The contents are "kept" followed by zeros and do not match the checksum given below. The file
  // is accepted all the same, because an installed model is judged by its size.
  fs::resize_file(model_path(), kMinimumModelBytes);
  ModelProvisioner provisioner(source(server, testing::body_sha1(kFullSize)));
  auto path = provisioner.ensure_model_downloaded(dirs_);
  ASSERT_TRUE(path.ok()) << path.error();
  EXPECT_EQ(*path, model_path());
  EXPECT_EQ(server.requests(), 0);
}

TEST_F(ProvisioningTest, FailedDownloadsSayWhyAndLeaveTheFilesAlone) {
  struct Case {
    const char* what;
    HttpsReply reply;
    bool right_checksum;
    std::string error_prefix;
  };
  HttpsReply not_found;
  not_found.status = 404;
  not_found.reason = "Nothing Here Friend";  // the standard phrase is reported instead
  not_found.body_size = 20;
  HttpsReply stalled;
  // The server announces twice the minimum size but goes quiet after one byte, so the failure
  // falls in the middle of the body and is reported as an interruption.
  stalled.kind = HttpsReply::Kind::StallAfterHeaders;
  stalled.body_size = 2 * kFullSize;
  stalled.stall_after = 1;
  HttpsReply silent;
  // No response ever starts, so this counts as an unreachable server and not as an interrupted
  // download.
  silent.kind = HttpsReply::Kind::NoAnswer;
  const std::string wrong = "0000000000000000000000000000000000000000";
  const Case cases[] = {
      {"404", not_found, true, "Speech-model download failed with HTTP 404 Not Found"},
      {"short body", ok_reply(1000), true,
       "Downloaded speech model is smaller than expected (1000 bytes) — the download likely "
       "failed partway."},
      {"checksum", ok_reply(kFullSize), false,
       "Downloaded speech model does not match its published checksum (SHA-1 " +
           testing::body_sha1(kFullSize) + ", expected " + wrong +
           ") — the download was discarded."},
      {"stall", stalled, false, "Speech-model download was interrupted: "},
      {"no answer", silent, false, "Could not reach the speech-model download server: "},
  };
  for (const auto& c : cases) {
    // Every case starts from the same two files, a model that is too small and a leftover from
    // before, so no case depends on the one ahead of it.
    fs::remove_all(dirs_.data_dir);
    fs::create_directories(model_path().parent_path());
    {
      std::ofstream(model_path(), std::ios::binary) << "too small";
      std::ofstream(leftover_path(), std::ios::binary) << "left over";
    }
    HttpsFixture server(c.reply);
    // With the right checksum, the 1000-byte body can be rejected only for its size. The checksum
    // case is the reverse: the size is accepted and the SHA-1 alone decides.
    const std::string sha1 = c.right_checksum ? testing::body_sha1(c.reply.body_size) : wrong;
    ModelProvisioner provisioner(source(server, sha1));
    auto path = provisioner.ensure_model_downloaded(dirs_);
    ASSERT_FALSE(path.ok()) << c.what;
    // The stall and no-answer messages continue with a detail that varies, so only the fixed
    // beginning is compared.
    EXPECT_EQ(path.error().substr(0, c.error_prefix.size()), c.error_prefix) << c.what;
    EXPECT_GE(path.error().size(), c.error_prefix.size()) << c.what;
    // A failed download is not retried within the same call.
    EXPECT_EQ(server.requests(), 1) << c.what;
    // "too small" and "left over" are 9 bytes each, so an unchanged size shows that neither file
    // was replaced or truncated.
    EXPECT_EQ(fs::file_size(model_path()), 9u) << c.what;
    EXPECT_EQ(fs::file_size(leftover_path()), 9u) << c.what;
    // Nothing of this download is left: its temporary file went with the failure.
    EXPECT_EQ(names_in_models(),
              (std::set<std::string>{"ggml-base.en.bin", leftover_path().filename().string()}))
        << c.what;
  }
}

TEST_F(ProvisioningTest, UnreachableOrUntrustedServersCannotBeReached) {
  HttpsFixture server(ok_reply(kFullSize));
  // A server whose certificate is not trusted is refused before anything is requested.
  ModelSource untrusted = source(server, testing::body_sha1(kFullSize));
  // The file exists but holds no certificate, so the server's own cannot be verified.
  untrusted.ca_file = fs::path(dir_ / "none.pem").string();
  { std::ofstream(untrusted.ca_file) << ""; }
  // Plain HTTP is refused as well.
  ModelSource plain = untrusted;
  plain.url = "http://127.0.0.1:1/ggml-base.en.bin";
  // Keeps the valid certificate file and changes only the address, so the refused connection is
  // the sole cause of failure.
  ModelSource closed = source(server, "");
  closed.url = "https://127.0.0.1:1/ggml-base.en.bin";
  for (const auto& s : {untrusted, plain, closed}) {
    ModelProvisioner provisioner(s);
    auto first = provisioner.ensure_model_downloaded(dirs_);
    // The second call on the same provisioner must fail in the same way: the first failure may
    // neither block it nor pass for a finished download.
    auto second = provisioner.ensure_model_downloaded(dirs_);
    for (const auto* r : {&first, &second}) {
      ASSERT_FALSE(r->ok()) << s.url;
      EXPECT_EQ(r->error().rfind("Could not reach the speech-model download server: ", 0), 0u)
          << r->error();
    }
  }
  // The untrusted source does point at this server, so zero shows that the TLS handshake ended
  // before a request was sent.
  EXPECT_EQ(server.requests(), 0);
  EXPECT_FALSE(fs::exists(model_path()));
}

TEST_F(ProvisioningTest, OverlappingCallsShareOneDownload) {
  HttpsFixture server(ok_reply(kFullSize));
  ModelProvisioner provisioner(source(server, testing::body_sha1(kFullSize)));
  // Whether the calls really overlap or run one after the other, the later one has to end up with
  // the first one's file, so the single request holds for either timing.
  auto a =
      std::async(std::launch::async, [&] { return provisioner.ensure_model_downloaded(dirs_); });
  auto b =
      std::async(std::launch::async, [&] { return provisioner.ensure_model_downloaded(dirs_); });
  auto ra = a.get();
  auto rb = b.get();
  ASSERT_TRUE(ra.ok()) << ra.error();
  ASSERT_TRUE(rb.ok()) << rb.error();
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(fs::file_size(model_path()), kFullSize);
}

TEST_F(ProvisioningTest, TheModelsDirectoryMustBeCreatable) {
  { std::ofstream(dir_ / "a-file") << "x"; }
  // A regular file stands where a parent directory is needed, so creation fails with the system's
  // "Not a directory" error.
  dirs_.data_dir = dir_ / "a-file" / "data";
  auto dir = models_dir(dirs_);
  ASSERT_FALSE(dir.ok());
  EXPECT_EQ(dir.error(), "Could not create models directory: Not a directory");

  // An empty data directory is a separate error from one that cannot be created.
  dirs_.data_dir.clear();
  dir = models_dir(dirs_);
  ASSERT_FALSE(dir.ok());
  EXPECT_EQ(dir.error().rfind("Could not resolve app data directory: ", 0), 0u);
}

TEST_F(ProvisioningTest, TheModelsDirectoryIsCreatedWithItsParents) {
  // Neither `data` nor `models` has been made by the fixture, so both levels have to be created.
  auto dir = models_dir(dirs_);
  ASSERT_TRUE(dir.ok()) << dir.error();
  EXPECT_EQ(*dir, dirs_.data_dir / "models");
  EXPECT_TRUE(fs::is_directory(*dir));
}

TEST(HttpReasonPhrase, StandardPhrases) {
  EXPECT_EQ(host::http_reason_phrase(404), "Not Found");
  EXPECT_EQ(host::http_reason_phrase(503), "Service Unavailable");
  // 299 has no standard phrase, and the result is then an empty string.
  EXPECT_EQ(host::http_reason_phrase(299), "");
}

}  // namespace
}  // namespace tvh::voice
