// The JSON column values of real binary logs, read and printed.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sql-common/json_binary.h"
#include "tests/sql-common/fixture_json_values.h"
#include "tests/sql-common/json_test_util.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"

namespace {

// Reads the named log from the shared data, walks its events, and returns the printed text of
// every binary JSON column value in log order. A failed walk or an invalid value is reported but
// does not stop the loop, so the comparison in the caller still shows what was read.
std::vector<std::string> fixture_texts(const std::string &name) {
  const std::string path = test_support::shared_path(
      "fixtures/binlogs/blackbeam+rust_mysql_common/test-data/binlogs/" + name);
  const test_support::Binlog_walk walk =
      test_support::walk_binlog(test_support::read_log(path));
  EXPECT_TRUE(walk.ok()) << walk.problem;
  std::vector<std::string> texts;
  for (const std::string &value : fixture_json::json_values(walk)) {
    const json_binary::Value v =
        json_binary::parse_binary(value.data(), value.size());
    // The count of texts so far is the position of the failing value.
    EXPECT_TRUE(v.is_valid()) << texts.size();
    texts.push_back(json_test::text_of(Json_wrapper(v)));
  }
  return texts;
}

// Checked by hand against the bytes: the packed temporal values, the
// binary decimals (precision, scale, digits) and the Base64 of "U".
TEST(JsonFixtureTest, OpaqueValuesOfARealLog) {
  SKIP_WITHOUT_SHARED();
  const std::vector<std::string> expected = {
      R"({"a": "base64:type15:VQ=="})",
      R"({"b": "2012-03-18"})",
      R"({"c": "2012-03-18 11:30:45.000000"})",
      R"({"c": "87:31:46.654321"})",
      R"({"d": 123.456})",
      R"({"e": 9.00})",
      R"({"e": [0, 1, true, false]})",
      R"({"e": null})",
  };
  // Each row event adds one value, so the list order is the log's order.
  EXPECT_EQ(fixture_texts("json-opaque.binlog"), expected);
}

TEST(JsonFixtureTest, ObjectsOfInsertsUpdatesAndDeletes) {
  SKIP_WITHOUT_SHARED();
  const std::string joe = R"({"age": 24, "data": "xxxxxxxxxx", "name": "Joe"})";
  const std::string sue = R"({"age": 32, "data": "yyyyyyyyyy", "name": "Sue"})";
  const std::string pete =
      R"({"age": 40, "data": "zzzzzzzzzz", "name": "Pete"})";
  const std::string joe2 = R"({"age": 25, "data": "xxxxxxxxxx", "name": "Joe"})";
  const std::string sue2 = R"({"age": 33, "data": "yyyyyyyyyy", "name": "Sue"})";
  const std::string pete2 =
      R"({"age": 41, "data": "zzzzzzzzzz", "name": "Pete"})";
  // The ages differ by one between joe and joe2 and likewise for the others, so a missing or
  // reordered value shows up as a shifted name or age.
  const std::vector<std::string> expected = {
      joe, sue,  pete, joe, sue,  pete,  joe, joe2, sue,
      sue2, pete, pete2, joe, joe2, sue, sue2, pete, pete2};
  EXPECT_EQ(fixture_texts("json.binlog.000001"), expected);
}

}  // namespace
