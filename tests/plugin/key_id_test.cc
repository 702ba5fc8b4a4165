/*
 * Tests the key-id store that reads and appends to a master key-id file. The file starts with a
 * 4-byte little-endian total length, followed by records made of a length byte and the id bytes.
 * Each test opens a Key_container over a file in the fixture's directory, then checks the ids, the
 * file contents and the plug-in's log lines through the host log.
 */
#include "plugin/keyring_xaj/keyring_xaj_key_id.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/keyring_xaj/host_interface/log_builtins.h"
#include "tests/plugin/fake_host.h"
#include "tests/plugin/plugin_fixture.h"
#include "tests/plugin/process_checks.h"
#include "tests/support/temp_dir.h"

namespace {

using keyring_xaj::File_io;
using keyring_xaj::Key_container;
using keyring_xaj::Key_string;
using keyring_xaj::Keys_iterator;

// Little-endian 4-byte header; for example, le32(9) gives 09 00 00 00.
std::string le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; i++) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

// Length byte followed by the id; for example, record("abcd") is 5 bytes.
std::string record(const std::string &id) {
  return std::string(1, static_cast<char>(id.size())) + id;
}

const char kTag[] = "Plugin keyring_xaj reported: '";

// The plug-in prefixes every message with kTag and closes it with a quote.
std::string logged(const std::string &text) { return kTag + text + "'"; }

class KeyIdTest : public plugin_test::Plugin_fixture {
 protected:
  // Closing the container first makes its descriptor count as returned in the fixture's descriptor
  // check.
  void TearDown() override {
    close_container();
    Plugin_fixture::TearDown();
  }

  // A store over the file at path, as the keyring's start would build it.
  bool open_container(const std::string &path) {
    close_container();
    m_container = new Key_container();
    m_container->set_file_io(new File_io());
    return m_container->init(path.c_str());
  }

  void close_container() {
    if (m_container == nullptr) return;
    // The File_io pointer is read before the container is deleted, and the two are deleted
    // separately.
    m_container->file_io()->close(MF_REPORT);
    delete m_container->file_io();
    delete m_container;
    m_container = nullptr;
  }

  Key_container *m_container = nullptr;
};

// fails is the expected return of open_container, and size_after is the file size after closing.
struct File_case {
  const char *name;
  std::string content;
  bool fails;
  std::string current;
  std::vector<std::string> messages;
  size_t size_after;
};

TEST_F(KeyIdTest, OpensRepairsAndRefusesFiles) {
  // The headers count the whole file: "one id" is 4 + 5 = 9 and "last id is current" is 4 + 3 + 4
  // = 11. Content of 9 in a 12-byte file is cut back to 9, while a header claiming more than the
  // file holds is refused and the file is left as it is.
  const std::vector<File_case> cases = {
      {"empty file gets a header", "", false, "", {}, 4},
      {"one id", le32(9) + record("abcd"), false, "abcd", {}, 9},
      {"last id is current", le32(11) + record("ab") + record("cde"), false, "cde", {}, 11},
      {"empty id", le32(5) + record(""), false, "", {}, 5},
      {"remains of an append are cut", le32(9) + record("abcd") + "xyz", false, "abcd",
       {logged("truncate file, content size 9 < file size 12")}, 9},
      {"content beyond the file", le32(20) + record("abcd"), true, "",
       {logged("file damaged, content size 20 > file size 9")}, 9},
      {"short header", std::string("\x09\x00", 2), true, "",
       {logged("file damaged, read bytes: 2")}, 2},
      {"header below its own length", le32(2) + record("abcd"), true, "",
       {logged("file damaged, content size 2 < header length 4")}, 9},
      {"too long id", le32(6) + std::string(1, '\xc8') + "x", true, "",
       {logged("read too long key id: 200")}, 6},
      {"id cut short", le32(8) + std::string(1, '\x04') + "abc", true, "",
       {logged("read length 3 < expected length 4, at 5")}, 8},
  };
  const std::string path = m_dir.file("master_key_id");
  // Taken by value so the expected messages can be edited for this case.
  for (File_case c : cases) {
    SCOPED_TRACE(c.name);
    fake_host::clear_log();
    // A short read of an id is also reported by the runtime layer first,
    // with whatever my_errno holds (a short read is no OS error).
    if (c.messages.size() == 1 && c.messages[0].find("read length") != std::string::npos) {
      c.messages.insert(c.messages.begin(), "");
    }
    ASSERT_TRUE(test_support::write_file(path, c.content));
    EXPECT_EQ(open_container(path), c.fails);
    std::vector<std::string> got = fake_host::log_messages();
    if (!c.messages.empty() && c.messages[0].empty() && !got.empty()) {
      std::string runtime_report = kTag + ("Error reading file '" + path + "' (OS errno ");
      EXPECT_EQ(got[0].rfind(runtime_report, 0), 0u) << got[0];
      c.messages[0] = got[0];
    }
    EXPECT_EQ(got, c.messages);
    // The current id is compared only when opening succeeded.
    if (!c.fails) {
      EXPECT_EQ(std::string(m_container->get_current().c_str()), c.current);
    }
    close_container();
    std::string after = test_support::read_file(path);
    EXPECT_EQ(after.size(), c.size_after);
    // An empty file is given just a header that counts itself.
    if (c.content.empty()) {
      EXPECT_EQ(after, le32(4));
    }
  }
}

TEST_F(KeyIdTest, LogsAtTheRightLevel) {
  std::string path = m_dir.file("master_key_id");
  ASSERT_TRUE(test_support::write_file(path, le32(9) + record("abcd") + "x"));
  EXPECT_FALSE(open_container(path));
  ASSERT_EQ(fake_host::log_lines().size(), 1u);
  // Cutting off the remains of an append is logged at information level.
  EXPECT_EQ(fake_host::log_lines()[0].prio, INFORMATION_LEVEL);
}

TEST_F(KeyIdTest, CreatesMissingDirectories) {
  std::string path = m_dir.file("a/b/c/master_key_id");
  EXPECT_FALSE(open_container(path));
  struct stat st;
  ASSERT_EQ(stat(m_dir.file("a/b").c_str(), &st), 0);
  // Intermediate directories may have no permission bits beyond 0750.
  EXPECT_EQ(st.st_mode & 0777 & ~0750u, 0u);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(test_support::read_file(path), le32(4));

  // A trailing slash and repeated slashes are no different.
  EXPECT_FALSE(keyring_xaj::create_file_dir_if_not_exist(m_dir.file("d//e/").c_str()));
  EXPECT_EQ(stat(m_dir.file("d/e").c_str(), &st), 0);
  EXPECT_TRUE(fake_host::log_messages().empty());
}

TEST_F(KeyIdTest, ReportsFilesThatCannotBeMade) {
  std::string plain = m_dir.file("plain");
  ASSERT_TRUE(test_support::write_file(plain, "x"));
  // "plain" is a regular file, so creating a directory below it fails with errno 20.
  EXPECT_TRUE(open_container(plain + "/sub/master_key_id"));
  EXPECT_EQ(fake_host::log_messages(),
            std::vector<std::string>{logged("Can't create directory (OS errno 20 - Not a directory)")});

  fake_host::clear_log();
  // A path ending in a slash names the directory itself, and opening it fails with errno 21.
  EXPECT_TRUE(open_container(m_dir.path() + "/"));  // names a directory
  ASSERT_EQ(fake_host::log_messages().size(), 1u);
  EXPECT_EQ(fake_host::log_messages()[0],
            logged("File '" + m_dir.path() + "/' not found (OS errno 21 - Is a directory)"));
}

// A duplicate id is still stored and counted, but it is logged as a warning.
TEST_F(KeyIdTest, StoreAppendsAndCountsDuplicates) {
  std::string path = m_dir.file("master_key_id");
  ASSERT_FALSE(open_container(path));
  EXPECT_FALSE(m_container->store("first"));
  EXPECT_FALSE(m_container->store("second"));
  EXPECT_TRUE(fake_host::log_messages().empty());
  EXPECT_FALSE(m_container->store("first"));
  EXPECT_EQ(fake_host::log_messages(),
            std::vector<std::string>{logged("duplicated key id: first")});
  EXPECT_EQ(fake_host::log_lines()[0].prio, WARNING_LEVEL);
  EXPECT_EQ(m_container->count(Key_string("first")), 2);
  EXPECT_TRUE(m_container->exist(Key_string("second")));
  EXPECT_FALSE(m_container->exist(Key_string("third")));
  EXPECT_EQ(std::string(m_container->get_current().c_str()), "first");

  // The header is 4 plus the records: 6 for "first", 7 for "second" and 6 for "first" again, 23 in
  // all.
  std::string expected = le32(4 + 6 + 7 + 6) + record("first") + record("second") + record("first");
  EXPECT_EQ(test_support::read_file(path), expected);

  // Ids of 127 bytes fit a record; 128 do not.
  fake_host::clear_log();
  std::string id127(127, 'k');
  std::string id128(128, 'k');
  EXPECT_FALSE(m_container->store(id127.c_str()));
  // A 128-byte id is refused and logged, and the file is left as it was.
  EXPECT_TRUE(m_container->store(id128.c_str()));
  EXPECT_EQ(fake_host::log_messages(),
            std::vector<std::string>{logged("store too long key id: " + id128)});

  // Opened again, the file gives back the same ids.
  ASSERT_FALSE(open_container(path));
  EXPECT_EQ(m_container->count(Key_string("first")), 2);
  // The last stored id, the 127-byte one, is current after reopening.
  EXPECT_EQ(std::string(m_container->get_current().c_str()), id127);
}

TEST_F(KeyIdTest, StoreWithoutAnOpenFileFails) {
  Key_container container;
  File_io file_io;
  container.set_file_io(&file_io);
  // Storing fails without an open file, and the id is not added in memory either.
  EXPECT_TRUE(container.store("id"));
  EXPECT_FALSE(container.exist(Key_string("id")));
  // Detaches the File_io on the stack before both locals go out of scope.
  container.set_file_io(nullptr);
}

TEST_F(KeyIdTest, IteratorGivesASnapshot) {
  ASSERT_FALSE(open_container(m_dir.file("master_key_id")));
  for (const char *id : {"one", "two", "three"}) ASSERT_FALSE(m_container->store(id));

  Keys_iterator *iterator = new Keys_iterator();
  iterator->init(*m_container);
  // An id stored after init is not seen, so the iterator works from the ids as they were when init
  // ran.
  ASSERT_FALSE(m_container->store("later"));

  std::vector<std::string> seen;
  char key_id[128];
  char user_id[128];
  strcpy(user_id, "stale");
  // get_key returns false while it hands out an id and sets user_id to empty each time. At the end
  // it empties key_id, returns true, and keeps returning true.
  while (!iterator->get_key(key_id, user_id)) {
    seen.push_back(key_id);
    EXPECT_STREQ(user_id, "");
  }
  EXPECT_STREQ(key_id, "");
  EXPECT_TRUE(iterator->get_key(key_id, user_id));
  // The iteration order is not fixed, so the ids are sorted before comparing.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "three", "two"}));
  iterator->deinit();
  delete iterator;
}

}  // namespace
