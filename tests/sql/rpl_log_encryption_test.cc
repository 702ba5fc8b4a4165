// The encryption header tells a reader how to get at the key of an
// encrypted binary log; a header read wrongly would make the whole file
// unreadable, so every fault must be caught and named.
#include "sql/rpl_log_encryption.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "my_error.h"
#include "my_sys.h"
#include "sql/binlog_ifile.h"
#include "tests/support/encrypted_binlog.h"
#include "tests/support/error_capture.h"

namespace {

using test_support::Encryption_fields;
using test_support::key_bytes;
using test_support::String_sink;
using test_support::String_source;

// The single error number under which every header fault is reported; FaultsAreNamed checks this
// number for each case and tells the faults apart only by their text.
constexpr int HEADER_ERROR = 3787;

// The server gives error 3787 the text of the fault; this program does not
// register it, so the test does, to see the texts.
const char *header_error_format(int) { return "%s"; }

// Each test gets error HEADER_ERROR registered with a bare "%s" format, so the texts captured in
// m_errors are exactly the fault texts that get_header passes.
class Rpl_encryption_header_test : public ::testing::Test {
 protected:
  // mysys is initialised once for the whole suite, before any test registers errors or reads a
  // header.
  static void SetUpTestSuite() { my_init(); }
  void SetUp() override {
    // A true return from my_error_register means the range was not registered, and the test stops
    // before reading anything.
    ASSERT_FALSE(
        my_error_register(header_error_format, HEADER_ERROR, HEADER_ERROR));
  }
  void TearDown() override {
    // Unregistering the range after each test lets the next test's SetUp register it again.
    my_error_unregister(HEADER_ERROR, HEADER_ERROR);
  }

  // Reads a header from bytes that start with the encrypted magic, as a
  // reader does: the magic first, then the header.
  std::unique_ptr<Rpl_encryption_header> read_header(const std::string &bytes) {
    // The four magic bytes are consumed first, so get_header starts at the version byte; in the
    // "no version byte" case the source holds exactly those four bytes and nothing else.
    String_source source(bytes);
    unsigned char magic[4];
    EXPECT_EQ(4, source.read(magic, 4));
    return Rpl_encryption_header::get_header(&source);
  }

  // Collects each reported error's number and text; FaultsAreNamed clears it before each case so
  // only that case's report is counted.
  test_support::Error_capture m_errors;
};

// Writes a v1 header built from the fields; serialize returns false on success, and
// OversizedFieldsAreNotWritten shows it returns true with nothing written.
std::string serialized(const Encryption_fields &fields) {
  Rpl_encryption_header_v1 header(fields.key_id, fields.encrypted_password,
                                  fields.iv);
  String_sink sink;
  EXPECT_FALSE(header.serialize(&sink));
  return sink.bytes;
}

// A header block from its optional fields as raw bytes.
std::string block(const std::string &fields, char version = 1) {
  // Magic, one version byte, the given fields, then zeros up to 512 bytes, which gives a block the
  // same frame that serialize writes.
  std::string bytes("\xfd\x62\x69\x6e", 4);
  bytes += version;
  bytes += fields;
  bytes.resize(512, '\0');
  return bytes;
}

// Field type 1, a one-byte length, then the id, so an id of up to 255 bytes can be described.
std::string key_id_field(const std::string &id) {
  return std::string("\x01", 1) + static_cast<char>(id.size()) + id;
}
// Password (type 2) and IV (type 3) have fixed sizes of 32 and 16 bytes and no length byte;
// SerializedLayout shows the default Encryption_fields hold 32 'p' and 16 'i' bytes.
std::string password_field(char fill) {
  return std::string("\x02", 1) + std::string(32, fill);
}
std::string iv_field(char fill) {
  return std::string("\x03", 1) + std::string(16, fill);
}

// With key id "key-7" the fields take 7 + 33 + 17 = 57 bytes after the 5-byte prefix, so 512 - 5 -
// 57 = 450 zero bytes must follow.
TEST_F(Rpl_encryption_header_test, SerializedLayout) {
  Encryption_fields fields;
  fields.key_id = "key-7";
  const std::string bytes = serialized(fields);
  ASSERT_EQ(512u, bytes.size());
  EXPECT_EQ(std::string("\xfd\x62\x69\x6e\x01", 5), bytes.substr(0, 5));
  EXPECT_EQ(0, memcmp(Rpl_encryption_header::ENCRYPTION_MAGIC,
                      ENCRYPTED_BINLOG_MAGIC, 4));
  const std::string expected_fields =
      key_id_field("key-7") + password_field('p') + iv_field('i');
  EXPECT_EQ(expected_fields, bytes.substr(5, expected_fields.size()));
  EXPECT_EQ(std::string(512 - 5 - expected_fields.size(), '\0'),
            bytes.substr(5 + expected_fields.size()));
}

TEST_F(Rpl_encryption_header_test, RoundTripAndFieldOrder) {
  const Encryption_fields fields;
  const std::string in_order = serialized(fields);
  const std::string reversed =
      block(iv_field('i') + password_field('p') + key_id_field(fields.key_id));
  // A later field of the same type replaces the earlier one.
  const std::string repeated =
      block(key_id_field("old") + iv_field('x') + password_field('p') +
            iv_field('i') + key_id_field(fields.key_id));
  // All three layouts must yield the same three fields: order does not matter, and in the repeated
  // layout the last key id and IV win over "old" and the 'x' IV.
  for (const std::string &bytes : {in_order, reversed, repeated}) {
    std::unique_ptr<Rpl_encryption_header> header = read_header(bytes);
    ASSERT_NE(nullptr, header);
    auto *v1 = dynamic_cast<Rpl_encryption_header_v1 *>(header.get());
    ASSERT_NE(nullptr, v1);
    EXPECT_EQ(1, v1->get_version());
    EXPECT_EQ(512, v1->get_header_size());
    EXPECT_EQ(fields.key_id, v1->get_key_id());
    EXPECT_EQ(fields.encrypted_password, v1->get_encrypted_password());
    EXPECT_EQ(fields.iv, v1->get_iv());
  }
  // A successful read reports no error at all.
  EXPECT_TRUE(m_errors.reported().empty());
}

TEST_F(Rpl_encryption_header_test, FaultsAreNamed) {
  const std::string good =
      key_id_field("k") + password_field('p') + iv_field('i');
  // 169 three-byte key id fields fill the block exactly, with no zero.
  std::string no_end;
  // 169 × 3 = 507 = 512 - 5, so every byte after the prefix belongs to a field.
  for (int i = 0; i < 169; i++) no_end += key_id_field("k");
  // A key id near the end whose length runs past the block.
  std::string past_end;
  // 15 password fields take 495 bytes, so the key id type sits at offset 500 and its length byte
  // at 501; a length of 255 would need bytes up to 756, but only 10 remain.
  for (int i = 0; i < 15; i++) past_end += password_field('p');
  past_end += std::string("\x01\xff", 2);
  struct Case {
    const char *name;
    std::string bytes;
    const char *text;
  };
  // "unknown field" keeps only the 3-byte key id field for "k" and then a type byte 7; an empty
  // key id is reported just like a missing one.
  const Case cases[] = {
      {"no version byte", std::string("\xfd\x62\x69\x6e", 4),
       "Unable to determine encryption header version"},
      {"version 2", block(good, 2), "Unsupported encryption header version"},
      {"version 0", block(good, 0), "Unsupported encryption header version"},
      {"400 bytes", block(good).substr(0, 400), "Header is incomplete"},
      {"511 bytes", block(good).substr(0, 511), "Header is incomplete"},
      {"unknown field", block(good.substr(0, 3) + "\x07"),
       "Unknown field type"},
      {"key id past the end", block(past_end), "Header is corrupted"},
      {"no end marker", block(no_end), "Header is corrupted"},
      {"missing key id", block(password_field('p') + iv_field('i')),
       "Header is missing the replication encryption key ID"},
      {"empty key id",
       block(key_id_field("") + password_field('p') + iv_field('i')),
       "Header is missing the replication encryption key ID"},
      {"missing password", block(key_id_field("k") + iv_field('i')),
       "Header is missing the encrypted password"},
      {"missing IV", block(key_id_field("k") + password_field('p')),
       "Header is missing the IV"},
  };
  // Every case must return null and report exactly one error, under HEADER_ERROR, with the case's
  // text.
  for (const Case &c : cases) {
    m_errors.clear();
    EXPECT_EQ(nullptr, read_header(c.bytes)) << c.name;
    ASSERT_EQ(1u, m_errors.reported().size()) << c.name;
    EXPECT_EQ(unsigned(HEADER_ERROR), m_errors.reported()[0].nr) << c.name;
    EXPECT_EQ(c.text, m_errors.reported()[0].text) << c.name;
  }
}

// A 256-byte id cannot fit a one-byte length, and 33 or 17 bytes exceed the fixed password and IV
// sizes; each refusal writes nothing at all.
TEST_F(Rpl_encryption_header_test, OversizedFieldsAreNotWritten) {
  Encryption_fields long_id;
  long_id.key_id = std::string(256, 'k');
  Encryption_fields long_password;
  long_password.encrypted_password = key_bytes(std::string(33, 'p'));
  Encryption_fields long_iv;
  long_iv.iv = key_bytes(std::string(17, 'i'));
  for (const Encryption_fields &fields : {long_id, long_password, long_iv}) {
    Rpl_encryption_header_v1 header(fields.key_id, fields.encrypted_password,
                                    fields.iv);
    String_sink sink;
    EXPECT_TRUE(header.serialize(&sink));
    EXPECT_TRUE(sink.bytes.empty());
  }
  // The longest key id that fits still reads back whole.
  Encryption_fields longest;
  // 255 is the largest length the one-byte length field holds, and such an id reads back
  // unchanged.
  longest.key_id = std::string(255, 'k');
  std::unique_ptr<Rpl_encryption_header> header =
      read_header(serialized(longest));
  ASSERT_NE(nullptr, header);
  EXPECT_EQ(
      longest.key_id,
      static_cast<Rpl_encryption_header_v1 *>(header.get())->get_key_id());
}

// A header that reads correctly still yields empty passwords and empty key id strings here; a
// fresh default header is still version 1, 512 bytes, with an encryptor and a decryptor.
TEST_F(Rpl_encryption_header_test, NoKeyringIsReachable) {
  std::unique_ptr<Rpl_encryption_header> header =
      read_header(serialized(Encryption_fields()));
  ASSERT_NE(nullptr, header);
  EXPECT_TRUE(header->decrypt_file_password().empty());
  EXPECT_TRUE(header->generate_new_file_password().empty());
  EXPECT_STREQ("AES", Rpl_encryption_header::get_key_type());
  EXPECT_EQ("", Rpl_encryption_header::key_id_prefix());
  EXPECT_EQ("", Rpl_encryption_header::seqno_to_key_id(3));
  EXPECT_EQ("", Rpl_encryption_header::key_id_with_suffix("x"));

  std::unique_ptr<Rpl_encryption_header> fresh =
      Rpl_encryption_header::get_new_default_header();
  EXPECT_EQ(1, fresh->get_version());
  EXPECT_EQ(512, fresh->get_header_size());
  EXPECT_NE(nullptr, fresh->get_encryptor());
  EXPECT_NE(nullptr, fresh->get_decryptor());
}

}  // namespace
