/*
 * Checks how a command's JSON arguments become typed values, and the exact refusal text when they
 * do not.
 */
#include "host/core/args.h"

#include <gtest/gtest.h>

namespace tvh::host {
namespace {

// The responder does nothing, because decoding reports through its return value and these tests
// never answer the call.
Invocation call(std::string command, Json args) {
  return Invocation{std::move(command), std::move(args), Responder([](Result<Json>) {}), {}};
}

TEST(DecodeArg, MissingKeyNamesKeyAndCommand) {
  auto inv = call("start_download", {{"downloadId", "d1"}, {"sourcePath", "/a"}});
  auto r = decode_arg<std::string>(inv, "destPath");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "invalid args `destPath` for command `start_download`: command start_download "
            "missing required key destPath");
}

TEST(DecodeArg, TypeMismatchesAreRefused) {
  struct Case {
    Json value;
    bool ok;
  };
  // An unsigned target takes zero and positive integers only. The string "5" is not converted, 2.5
  // is not rounded, and null is refused because the target type is not optional.
  const Case cases[] = {{Json(5), true},   {Json(0), true},    {Json("5"), false},
                        {Json(-1), false}, {Json(2.5), false}, {Json(nullptr), false}};
  for (const auto& c : cases) {
    auto inv = call("create_rotating_backup", {{"keepCount", c.value}});
    auto r = decode_arg<std::uint64_t>(inv, "keepCount");
    EXPECT_EQ(r.ok(), c.ok) << c.value.dump();
    if (!r.ok()) {
      EXPECT_EQ(
          r.error().rfind("invalid args `keepCount` for command `create_rotating_backup`: ", 0), 0u)
          << r.error();
    }
  }
}

// A key holding null and a key that is absent both decode successfully to an empty optional, so a
// command cannot tell the two apart.
TEST(DecodeArg, OptionalAcceptsMissingAndNull) {
  auto inv = call("x", {{"a", nullptr}});
  auto a = decode_arg<std::optional<std::string>>(inv, "a");
  auto b = decode_arg<std::optional<std::string>>(inv, "b");
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  EXPECT_FALSE(a->has_value());
  EXPECT_FALSE(b->has_value());
}

}  // namespace
}  // namespace tvh::host
