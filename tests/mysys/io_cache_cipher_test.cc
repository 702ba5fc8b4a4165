/*
 * Tests that an IO_CACHE passes every byte through the stream cipher attached to it. A write cache
 * enciphers what it writes, a read cache deciphers what it reads, seeks reposition the key stream,
 * and a failing cipher fails the transfer. Xor_cipher XORs each byte with a key taken from its
 * stream offset, so enciphered() can compute the expected file bytes on its own. Each Xor_cipher
 * counts itself in an int owned by the fixture, which lets a test check that end_io_cache
 * destroyed the ciphers handed to the cache. open_file writes the starting content, and TearDown
 * closes the descriptor it keeps.
 */
#include <fcntl.h>

#include <string>

#include <gtest/gtest.h>

#include "my_io_cache.h"
#include "my_sys.h"
#include "stream_cipher.h"
#include "tests/support/io_cache_files.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::descriptor_content;
using test_support::pattern_bytes;

// A position-dependent XOR stream: enough to show that every byte passes the
// cipher exactly once and at the right stream offset.
class Xor_cipher : public Stream_cipher {
 public:
  // The constructor and destructor move the fixture's m_live counter up and down, so m_live
  // returning to 0 shows that every cipher given to a cache was deleted.
  explicit Xor_cipher(int *live) : m_live(live) { ++*m_live; }
  ~Xor_cipher() override { --*m_live; }

  static unsigned char key_at(uint64_t offset) {
    // Only the low 8 bits of the product survive the cast: offset 1 gives 148, while offset 2
    // gives 279, which wraps to 23.
    return static_cast<unsigned char>(offset * 131 + 17);
  }
  // The key is ignored. Returning false reports success, the same convention apply uses, where
  // true means failure.
  bool open(const Key_string &, int header_size) override {
    m_header_size = header_size;
    return false;
  }
  void close() override {}
  bool encrypt(unsigned char *dest, const unsigned char *src,
               int length) override {
    return apply(dest, src, length);
  }
  bool decrypt(unsigned char *dest, const unsigned char *src,
               int length) override {
    return apply(dest, src, length);
  }
  // Bytes after this call are keyed from the given offset, so a cache that seeks must call this
  // for deciphering to line up with the file.
  bool set_stream_offset(uint64_t offset) override {
    m_offset = offset;
    return false;
  }

  // When fail is set, apply returns failure without touching dest. calls counts every attempt,
  // including the failed ones.
  bool fail = false;
  int calls = 0;

 private:
  bool apply(unsigned char *dest, const unsigned char *src, int length) {
    ++calls;
    if (fail) return true;
    // XOR is its own inverse, so encrypt and decrypt can share this code.
    for (int i = 0; i < length; i++) dest[i] = src[i] ^ key_at(m_offset + i);
    // Advancing the offset makes consecutive calls continue one stream, instead of restarting the
    // key at each piece.
    m_offset += static_cast<uint64_t>(length);
    return false;
  }
  uint64_t m_offset = 0;
  int *m_live;
};

// Returns what a cipher starting at the given stream offset would produce for plain, which is the
// independent expectation for the file's bytes.
std::string enciphered(const std::string &plain, uint64_t offset) {
  std::string out = plain;
  for (size_t i = 0; i < out.size(); i++)
    out[i] = static_cast<char>(out[i] ^ Xor_cipher::key_at(offset + i));
  return out;
}

class IoCacheCipherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  File open_file(const std::string &content) {
    const std::string name = m_dir.file("cipher");
    // EXPECT rather than ASSERT here, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(test_support::write_file(name, content));
    m_fd = my_open(name.c_str(), O_RDWR, 0);
    EXPECT_GE(m_fd, 0);
    return m_fd;
  }
  void TearDown() override {
    if (m_fd >= 0) my_close(m_fd, 0);
  }
  test_support::Temp_dir m_dir;
  File m_fd = -1;
  int m_live = 0;
};

TEST_F(IoCacheCipherTest, WritesAreEncipheredAndReadsDeciphered) {
  File fd = open_file("");
  const std::string plain = pattern_bytes(30000);
  {
    IO_CACHE cache;
    cache.m_encryptor = new Xor_cipher(&m_live);
    ASSERT_EQ(init_io_cache(&cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
    // Small and large pieces: buffered, flushed, and written directly in
    // pieces of the cipher area.
    ASSERT_EQ(my_b_write(&cache, reinterpret_cast<const uchar *>(plain.data()), 100), 0);
    ASSERT_EQ(my_b_write(&cache, reinterpret_cast<const uchar *>(plain.data() + 100),
                         plain.size() - 100),
              0);
    EXPECT_EQ(end_io_cache(&cache), 0);
    EXPECT_EQ(m_live, 0) << "the cache destroys its cipher";
  }
  // The write cipher was never repositioned, so the file must equal the whole plaintext enciphered
  // from stream offset 0.
  EXPECT_EQ(descriptor_content(fd), enciphered(plain, 0));

  IO_CACHE cache;
  cache.m_decryptor = new Xor_cipher(&m_live);
  // 20000 bytes through an 8192-byte buffer need several refills, each of which must be deciphered
  // at its own offset.
  ASSERT_EQ(init_io_cache(&cache, fd, 8192, READ_CACHE, 0, false, 0), 0);
  std::string got(20000, '\0');
  ASSERT_EQ(my_b_read(&cache, reinterpret_cast<uchar *>(&got[0]), got.size()), 0);
  EXPECT_EQ(got, plain.substr(0, 20000));

  // A seek outside the buffer tells the cipher where the stream stands.
  my_b_seek(&cache, 25000);
  got.assign(100, '\0');
  ASSERT_EQ(my_b_read(&cache, reinterpret_cast<uchar *>(&got[0]), got.size()), 0);
  EXPECT_EQ(got, plain.substr(25000, 100));

  // At the end nothing is deciphered, so the key stream does not run ahead.
  my_b_seek(&cache, 30000);
  got.assign(1, '\0');
  // A read of 1 byte at offset 30000 finds 0 bytes, so my_b_read reports a short read while error,
  // which holds the count obtained, stays 0.
  EXPECT_EQ(my_b_read(&cache, reinterpret_cast<uchar *>(&got[0]), 1), 1);
  EXPECT_EQ(cache.error, 0);
  end_io_cache(&cache);
  EXPECT_EQ(m_live, 0);
}

TEST_F(IoCacheCipherTest, CipherFailureFailsTheTransfer) {
  File fd = open_file(pattern_bytes(100));
  IO_CACHE reader;
  auto *decryptor = new Xor_cipher(&m_live);
  decryptor->fail = true;
  reader.m_decryptor = decryptor;
  ASSERT_EQ(init_io_cache(&reader, fd, 8192, READ_CACHE, 0, false, 0), 0);
  uchar byte;
  EXPECT_EQ(my_b_read(&reader, &byte, 1), 1);
  // The file holds 100 readable bytes, yet the failed decryption turns the read into an error of
  // -1.
  EXPECT_EQ(reader.error, -1);
  end_io_cache(&reader);

  IO_CACHE writer;
  auto *encryptor = new Xor_cipher(&m_live);
  encryptor->fail = true;
  writer.m_encryptor = encryptor;
  ASSERT_EQ(init_io_cache(&writer, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  const std::string data = pattern_bytes(9000);
  // 9000 bytes exceed the 8192-byte buffer, so this write must go through the failing encryptor.
  EXPECT_NE(my_b_write(&writer, reinterpret_cast<const uchar *>(data.data()), data.size()), 0);
  EXPECT_EQ(writer.error, -1);
  end_io_cache(&writer);
  // The file still holds its original 100 bytes, so no plaintext reached it.
  EXPECT_EQ(descriptor_content(fd), pattern_bytes(100)) << "nothing clear was written";
  // Both ciphers are destroyed even though their transfers failed.
  EXPECT_EQ(m_live, 0);
}

}  // namespace
