// The stream cipher of encrypted binary logs. Its key stream is checked
// against one computed here from the definition (SHA-512 of the password
// gives key and IV, the block counter sits big-endian in the IV's last
// 8 bytes), so that files written by other programs stay readable.
#include "sql/aes_ctr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "my_io_cache.h"
#include "my_sys.h"
#include "tests/support/encrypted_binlog.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::key_bytes;

using Bytes = std::vector<unsigned char>;

// The key stream bytes [0, length) for a password, block by block.
Bytes reference_key_stream(const std::string &password, size_t length) {
  // The first 32 bytes of the 64-byte SHA-512 digest form the AES-256 key, and bytes 32 to 39
  // become the fixed front half of every counter block.
  unsigned char digest[64];
  unsigned int digest_length = 0;
  EXPECT_EQ(1, EVP_Digest(password.data(), password.size(), digest,
                          &digest_length, EVP_sha512(), nullptr));
  Bytes stream;
  // ECB encrypts each 16-byte counter block on its own, which builds counter mode by hand from its
  // definition. With padding off, whole blocks go in and no final block is ever requested.
  EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
  EXPECT_EQ(
      1, EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, digest, nullptr));
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  // Each pass adds 16 bytes until the stream covers length. For length 100, blocks 0 to 6 give 112
  // bytes, and the resize at the end trims them to 100.
  for (uint64_t block = 0; stream.size() < length; block++) {
    unsigned char counter[16];
    memcpy(counter, digest + 32, 8);
    // Byte i takes bits 56-8i of block, so the counter is big-endian. Block 1 sets counter[15] to
    // 1 and counter[8..14] to 0.
    for (int i = 0; i < 8; i++)
      counter[8 + i] = static_cast<unsigned char>(block >> (56 - 8 * i));
    // out has room for 32 bytes because EVP_EncryptUpdate may write up to one block more than it
    // is given. Only the first 16 bytes are used.
    unsigned char out[32];
    int out_length = 0;
    EXPECT_EQ(1, EVP_EncryptUpdate(ctx, out, &out_length, counter, 16));
    stream.insert(stream.end(), out, out + 16);
  }
  EVP_CIPHER_CTX_free(ctx);
  stream.resize(length);
  return stream;
}

// Gives every offset a known byte, (i*7+3) mod 256. For example, index 37 gives 262 mod 256 = 6,
// so a shifted or misaligned key stream shows up.
Bytes pattern(size_t length) {
  Bytes bytes(length);
  for (size_t i = 0; i < length; i++)
    bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  return bytes;
}

// Enciphers into a new buffer of the same size and expects false, meaning success. The size is
// passed as int.
Bytes run(Stream_cipher &cipher, bool encrypt, const Bytes &in) {
  Bytes out(in.size());
  EXPECT_FALSE(encrypt ? cipher.encrypt(out.data(), in.data(), int(in.size()))
                       : cipher.decrypt(out.data(), in.data(), int(in.size())));
  return out;
}

// XOR with zeros returns the key stream itself, so both directions must match the reference.
// Opening with a 512-byte header still starts stream byte 0 at block 0.
TEST(Aes_ctr_test, KeyStreamFollowsTheDefinition) {
  const std::string password(32, 'S');
  // 100 bytes make six whole blocks and 4 bytes of a seventh.
  const Bytes zeros(100, 0);
  for (bool encryptor : {true, false}) {
    std::unique_ptr<Stream_cipher> cipher =
        encryptor ? Aes_ctr::get_encryptor() : Aes_ctr::get_decryptor();
    ASSERT_FALSE(cipher->open(key_bytes(password), 512));
    EXPECT_EQ(512, cipher->get_header_size());
    EXPECT_EQ(reference_key_stream(password, zeros.size()),
              run(*cipher, encryptor, zeros));
  }
}

TEST(Aes_ctr_test, RoundTripInPiecesAndWrongPassword) {
  const Key_string password = key_bytes("0123456789abcdef0123456789abcdef");
  const Bytes plain = pattern(5000);
  std::unique_ptr<Stream_cipher> encryptor = Aes_ctr::get_encryptor();
  ASSERT_FALSE(encryptor->open(password, 0));
  const Bytes cipher_text = run(*encryptor, true, plain);
  // Only shows that the output is not a copy of the input. The round trip below checks that it is
  // correct.
  EXPECT_NE(plain, cipher_text);

  // Pieces of odd sizes must continue the key stream exactly.
  std::unique_ptr<Stream_cipher> decryptor = Aes_ctr::get_decryptor();
  ASSERT_FALSE(decryptor->open(password, 0));
  Bytes back;
  size_t at = 0;
  // The pieces add up to 1+15+16+17+1000+3951 = 5000. The first ends inside a block, the second on
  // a boundary at 16, and 17 runs from 32 to 49, so the decryptor must keep its place inside a
  // block between calls.
  for (size_t piece : {1u, 15u, 16u, 17u, 1000u, 3951u}) {
    Bytes part(cipher_text.begin() + at, cipher_text.begin() + at + piece);
    Bytes out = run(*decryptor, false, part);
    back.insert(back.end(), out.begin(), out.end());
    at += piece;
  }
  ASSERT_EQ(plain.size(), at);
  EXPECT_EQ(plain, back);

  std::unique_ptr<Stream_cipher> wrong = Aes_ctr::get_decryptor();
  // The password differs only in the case of its last character.
  ASSERT_FALSE(wrong->open(key_bytes("0123456789abcdef0123456789abcdeF"), 0));
  EXPECT_NE(plain, run(*wrong, false, cipher_text));
}

TEST(Aes_ctr_test, StreamOffsetMatchesTheBytesAlreadyProcessed) {
  const Key_string password = key_bytes(std::string(32, 'k'));
  const Bytes plain = pattern(9000);
  std::unique_ptr<Stream_cipher> encryptor = Aes_ctr::get_encryptor();
  ASSERT_FALSE(encryptor->open(password, 512));
  const Bytes cipher_text = run(*encryptor, true, plain);

  // 1, 15, 17, 20 and 31 fall inside blocks, 16 and 4096 on boundaries, and 8197 is byte 5 of
  // block 512 (512*16 = 8192).
  for (uint64_t offset : {0u, 1u, 15u, 16u, 17u, 20u, 31u, 4096u, 8197u}) {
    std::unique_ptr<Stream_cipher> decryptor = Aes_ctr::get_decryptor();
    ASSERT_FALSE(decryptor->open(password, 512));
    ASSERT_FALSE(decryptor->set_stream_offset(offset)) << offset;
    Bytes tail(cipher_text.begin() + offset, cipher_text.end());
    EXPECT_EQ(Bytes(plain.begin() + offset, plain.end()),
              run(*decryptor, false, tail))
        << offset;
  }
  // Going back works as well as going forward.
  std::unique_ptr<Stream_cipher> encryptor2 = Aes_ctr::get_encryptor();
  ASSERT_FALSE(encryptor2->open(password, 512));
  // The offset is absolute: moving forward to 8000 and then back to 20 must give the same cipher
  // text for bytes 20 to 59 as the first run.
  ASSERT_FALSE(encryptor2->set_stream_offset(8000));
  ASSERT_FALSE(encryptor2->set_stream_offset(20));
  EXPECT_EQ(
      Bytes(cipher_text.begin() + 20, cipher_text.begin() + 60),
      run(*encryptor2, true, Bytes(plain.begin() + 20, plain.begin() + 60)));
}

TEST(Aes_ctr_test, RefusedOperations) {
  const Key_string password = key_bytes(std::string(32, 'k'));
  unsigned char buffer[16] = {};

  // Nothing works before the cipher is opened, except an empty transfer.
  std::unique_ptr<Stream_cipher> unopened = Aes_ctr::get_decryptor();
  // Before open() the header size reads 0.
  EXPECT_EQ(0, unopened->get_header_size());
  // true means refused.
  EXPECT_TRUE(unopened->decrypt(buffer, buffer, 16));
  EXPECT_FALSE(unopened->decrypt(buffer, buffer, 0));

  std::unique_ptr<Stream_cipher> encryptor = Aes_ctr::get_encryptor();
  std::unique_ptr<Stream_cipher> decryptor = Aes_ctr::get_decryptor();
  ASSERT_FALSE(encryptor->open(password, 512));
  ASSERT_FALSE(decryptor->open(password, 512));
  // Each cipher only works in the direction it was made for.
  EXPECT_TRUE(encryptor->decrypt(buffer, buffer, 16));
  EXPECT_TRUE(decryptor->encrypt(buffer, buffer, 16));
  EXPECT_FALSE(encryptor->encrypt(buffer, buffer, 0));

  // The file position offset + 512 must fit in 64 bits.
  EXPECT_FALSE(decryptor->set_stream_offset(~uint64_t(512)));
  EXPECT_TRUE(decryptor->set_stream_offset(~uint64_t(512) + 1));
  EXPECT_TRUE(decryptor->set_stream_offset(~uint64_t(0)));

  // A closed cipher refuses to work until opened again.
  decryptor->close();
  // close() drops the key, so transfers fail until open() is called again.
  EXPECT_TRUE(decryptor->decrypt(buffer, buffer, 16));
  ASSERT_FALSE(decryptor->open(password, 512));
  EXPECT_FALSE(decryptor->decrypt(buffer, buffer, 16));
}

// A cache over a file with the cipher hooks: every transfer is enciphered
// and every seek moves the key stream, so random access reads the plain
// bytes back.
TEST(Aes_ctr_test, ThroughAnIoCache) {
  // mysys must be initialised before my_open and the IO_CACHE calls.
  my_init();
  const Key_string password = key_bytes(std::string(32, 'c'));
  const Bytes plain = pattern(30000);
  test_support::Temp_dir dir;
  const std::string path = dir.file("enciphered");
  // my_open below has no O_CREAT, so the file has to exist already.
  ASSERT_TRUE(test_support::write_file(path, ""));
  const File fd = my_open(path.c_str(), O_RDWR, MF_REPORT);
  ASSERT_GE(fd, 0);

  IO_CACHE writer;
  std::unique_ptr<Stream_cipher> encryptor = Aes_ctr::get_encryptor();
  ASSERT_FALSE(encryptor->open(password, 0));
  // release() ends the unique_ptr's hold on the cipher, and only the cache's raw pointer refers to
  // it from here on.
  writer.m_encryptor = encryptor.release();
  ASSERT_EQ(0, init_io_cache(&writer, fd, 8192, WRITE_CACHE, 0, false, 0));
  // Writing in two parts of 100 and 29900 bytes means the cipher must continue its key stream
  // across calls and across 8192-byte buffer flushes.
  ASSERT_EQ(0, my_b_write(&writer, plain.data(), 100));
  ASSERT_EQ(0, my_b_write(&writer, plain.data() + 100, plain.size() - 100));
  ASSERT_EQ(0, end_io_cache(&writer));

  const std::string on_disk = test_support::read_file(path);
  // Opened with header size 0, the file holds only cipher text, one byte per plain byte.
  ASSERT_EQ(plain.size(), on_disk.size());
  std::unique_ptr<Stream_cipher> check = Aes_ctr::get_decryptor();
  ASSERT_FALSE(check->open(password, 0));
  EXPECT_EQ(plain, run(*check, false, Bytes(on_disk.begin(), on_disk.end())));

  IO_CACHE reader;
  std::unique_ptr<Stream_cipher> decryptor = Aes_ctr::get_decryptor();
  ASSERT_FALSE(decryptor->open(password, 0));
  reader.m_decryptor = decryptor.release();
  ASSERT_EQ(0, init_io_cache(&reader, fd, 8192, READ_CACHE, 0, false, 0));
  // 20000 bytes take several refills of the 8192-byte buffer.
  Bytes got(20000);
  ASSERT_EQ(0, my_b_read(&reader, got.data(), got.size()));
  EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 20000), got);
  // 25003 lies past what has been read and is byte 11 of block 1562 (1562*16 = 24992), so the seek
  // must move the key stream to a position inside a block.
  my_b_seek(&reader, 25003);
  got.assign(100, 0);
  ASSERT_EQ(0, my_b_read(&reader, got.data(), got.size()));
  EXPECT_EQ(Bytes(plain.begin() + 25003, plain.begin() + 25103), got);
  end_io_cache(&reader);
  // Both caches share fd, so it is closed once, after both are ended.
  my_close(fd, 0);
}

}  // namespace
