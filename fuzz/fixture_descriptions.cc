/*
 * Collects the format description events of the fixture binary logs and decodes them for the fuzz
 * targets. load_fixture_descriptions walks the directory tree, skips .gz and .md files, sorts the
 * remaining paths and keeps the first event of each plain log when it is a format description,
 * dropping byte-identical repeats. load_decoded_descriptions puts the built-in description at
 * index 0 and appends each fixture description that decodes under it.
 */
#include "fuzz/fixture_descriptions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "my_byteorder.h"
#include "sql/binlog_event_deserialize.h"
#include "sql/format_description_log_event.h"
#include "sql/log_event.h"

namespace {

// Magic, then the common header of the first event.
constexpr size_t MAGIC_LEN = 4;
// Every event starts with a common header of this size.
constexpr size_t HEADER_LEN = 19;
constexpr size_t TYPE_OFFSET = 4;
constexpr size_t LENGTH_OFFSET = 9;
constexpr unsigned char FORMAT_DESCRIPTION_TYPE = 15;

bool ends_with(const std::string &text, const std::string &tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool read_whole_file(const std::string &path, std::string *bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  bytes->assign(std::istreambuf_iterator<char>(in),
                std::istreambuf_iterator<char>());
  return false;
}

// The first event of a plain binary log when it is a format description
// that lies wholly inside the file; "" otherwise.
std::string first_description(const std::string &log) {
  static const unsigned char magic[MAGIC_LEN] = {0xfe, 0x62, 0x69, 0x6e};
  // Checking for at least 23 bytes before the magic comparison keeps every header offset read
  // below inside the string.
  if (log.size() < MAGIC_LEN + HEADER_LEN ||
      log.compare(0, MAGIC_LEN, reinterpret_cast<const char *>(magic),
                  MAGIC_LEN) != 0)
    return "";
  const unsigned char *header =
      reinterpret_cast<const unsigned char *>(log.data()) + MAGIC_LEN;
  if (header[TYPE_OFFSET] != FORMAT_DESCRIPTION_TYPE) return "";
  size_t length = uint4korr(header + LENGTH_OFFSET);
  // The length must cover at least the header and fit after the magic: a 200-byte log allows 19 to
  // 196. The subtraction cannot wrap because the size is already known to be at least 23.
  if (length < HEADER_LEN || length > log.size() - MAGIC_LEN) return "";
  return log.substr(MAGIC_LEN, length);
}

// Decodes a fixture's description the way the reader does, under the
// built-in one; null when it is refused. The caller deletes it.
Format_description_log_event *decode_description(
    const std::string &bytes, const Format_description_log_event &builtin) {
  std::vector<unsigned char> buffer(bytes.begin(), bytes.end());
  Log_event *event = nullptr;
  if (binlog_event_deserialize(buffer.data(), (unsigned int)buffer.size(),
                               &builtin, false,
                               &event) != Binlog_read_error::SUCCESS)
    return nullptr;
  // The cast rests on first_description having passed only events whose type byte is 15.
  return static_cast<Format_description_log_event *>(event);
}

}  // namespace

Description_list *load_decoded_descriptions(const std::string &dir) {
  Description_list *descriptions = new Description_list;
  // The built-in description goes first because decode_description decodes every fixture under
  // front().
  descriptions->emplace_back(new Format_description_log_event());
  for (const std::string &bytes : load_fixture_descriptions(dir)) {
    Format_description_log_event *fde =
        decode_description(bytes, *descriptions->front());
    if (fde != nullptr) descriptions->emplace_back(fde);
  }
  return descriptions;
}

std::vector<std::string> load_fixture_descriptions(const std::string &dir) {
  std::vector<std::string> paths;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(dir, ec), end;
  // Any filesystem error ends the walk without a report, leaving fewer or no paths.
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string path = it->path().string();
    if (ends_with(path, ".gz") || ends_with(path, ".md")) continue;
    paths.push_back(path);
  }
  // Sorting makes the indices that fuzz inputs select independent of the directory listing order.
  std::sort(paths.begin(), paths.end());

  std::vector<std::string> descriptions;
  for (const std::string &path : paths) {
    std::string log;
    // Unreadable files are skipped.
    if (read_whole_file(path, &log)) continue;
    std::string description = first_description(log);
    if (description.empty()) continue;
    // A repeated description keeps the position of its first occurrence.
    if (std::find(descriptions.begin(), descriptions.end(), description) ==
        descriptions.end())
      descriptions.push_back(description);
  }
  return descriptions;
}
