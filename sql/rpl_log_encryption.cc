/*
 * Reads and writes the encryption header of a replication log file. get_header reads the version
 * from the stream, accepts only the default version and hands the rest of the stream to a v1
 * header. That header's deserialize parses a fixed-size block of tagged fields, and serialize
 * writes the same layout. The static helpers of Rpl_encryption_header forward to the v1 versions.
 * Errors are reported through my_error and signalled by a null header or a true result; key ids
 * and file passwords come back empty, and the ciphers come from Aes_ctr.
 */
#include "sql/rpl_log_encryption.h"

#include <cstring>

#include "libbinlogevents/event_reader.h"
#include "my_error.h"
#include "sql/aes_ctr.h"

namespace {

// The server's error number for a bad encryption header.
constexpr int ER_RPL_ENCRYPTION_HEADER_ERROR = 3787;

}  // namespace

void throw_encryption_header_error(const char *message) {
  // Only reports the error; callers still return their own failure value.
  my_error(ER_RPL_ENCRYPTION_HEADER_ERROR, 0, message);
}

Rpl_encryption_header::~Rpl_encryption_header() = default;

std::unique_ptr<Rpl_encryption_header> Rpl_encryption_header::get_header(
    Basic_istream *istream) {
  unsigned char version = 0;
  // A read shorter than VERSION_SIZE bytes means the stream ended before the version.
  if (istream->read(&version, Rpl_encryption_header_v1::VERSION_SIZE) !=
      Rpl_encryption_header_v1::VERSION_SIZE) {
    throw_encryption_header_error(
        "Unable to determine encryption header version");
    return nullptr;
  }
  if (version != m_default_version) {
    throw_encryption_header_error("Unsupported encryption header version");
    return nullptr;
  }
  auto header = std::make_unique<Rpl_encryption_header_v1>();
  // deserialize reports its own errors, so a failure only drops the header here.
  if (header->deserialize(istream)) return nullptr;
  return header;
}

std::unique_ptr<Rpl_encryption_header>
Rpl_encryption_header::get_new_default_header() {
  return std::make_unique<Rpl_encryption_header_v1>();
}

const char *Rpl_encryption_header::get_key_type() {
  return Rpl_encryption_header_v1::KEY_TYPE;
}

std::string Rpl_encryption_header::key_id_prefix() {
  return Rpl_encryption_header_v1::key_id_prefix();
}

std::string Rpl_encryption_header::seqno_to_key_id(uint32_t seqno) {
  return Rpl_encryption_header_v1::seqno_to_key_id(seqno);
}

std::string Rpl_encryption_header::key_id_with_suffix(const char *suffix) {
  return Rpl_encryption_header_v1::key_id_with_suffix(suffix);
}

Rpl_encryption_header_v1::Rpl_encryption_header_v1(
    const std::string &key_id, const Key_string &encrypted_password,
    const Key_string &iv)
    : m_key_id(key_id), m_encrypted_password(encrypted_password), m_iv(iv) {}

Rpl_encryption_header_v1::~Rpl_encryption_header_v1() = default;

bool Rpl_encryption_header_v1::serialize(Basic_ostream *ostream) {
  // The fields sit at fixed distances from each other, so a value larger
  // than its slot would overwrite the next field or lose its length.
  if (m_key_id.size() > 255 ||
      m_encrypted_password.size() > PASSWORD_FIELD_SIZE ||
      m_iv.size() > IV_FIELD_SIZE)
    return true;

  unsigned char header[HEADER_SIZE] = {};
  memcpy(header, ENCRYPTION_MAGIC, ENCRYPTION_MAGIC_SIZE);
  header[VERSION_OFFSET] = static_cast<unsigned char>(m_version);

  // Layout example: a 10-byte key id gives its tag, the length 10 and 10 bytes, then the password
  // tag and slot, then the IV tag and slot.
  unsigned char *ptr = header + OPTIONAL_FIELD_OFFSET;
  *ptr++ = KEY_ID;
  *ptr++ = static_cast<unsigned char>(m_key_id.size());
  // The length byte just written is why the key id is held to 255 bytes above.
  memcpy(ptr, m_key_id.data(), m_key_id.size());
  ptr += m_key_id.size();

  *ptr++ = ENCRYPTED_FILE_PASSWORD;
  memcpy(ptr, m_encrypted_password.data(), m_encrypted_password.size());
  // The pointer moves by the whole slot, so a shorter password is followed by zeros.
  ptr += PASSWORD_FIELD_SIZE;

  *ptr++ = IV_FOR_FILE_PASSWORD;
  memcpy(ptr, m_iv.data(), m_iv.size());
  // The zero after the last field ends the list; the block is zero already.

  return ostream->write(header, HEADER_SIZE);
}

bool Rpl_encryption_header_v1::deserialize(Basic_istream *istream) {
  unsigned char header[HEADER_SIZE] = {};
  constexpr size_t rest = HEADER_SIZE - OPTIONAL_FIELD_OFFSET;
  // The stream must stand just past the version; the remaining bytes land at the same offsets
  // serialize wrote them to.
  if (istream->read(header + OPTIONAL_FIELD_OFFSET, rest) !=
      static_cast<ssize_t>(rest)) {
    throw_encryption_header_error("Header is incomplete");
    return true;
  }

  // Fields start empty so the checks at the end see only what this header holds.
  m_key_id.clear();
  m_encrypted_password.clear();
  m_iv.clear();

  binary_log::Event_reader reader(reinterpret_cast<const char *>(header),
                                  HEADER_SIZE);
  // The bytes before the field list stay zero and are never read.
  reader.go_to(OPTIONAL_FIELD_OFFSET);
  for (;;) {
    const uint8_t field_type = reader.read<uint8_t>();
    // A block full of fields with no end marker runs into the end here.
    if (reader.has_error()) {
      throw_encryption_header_error("Header is corrupted");
      return true;
    }
    if (field_type == 0) break;
    switch (field_type) {
      case KEY_ID: {
        // The key id has a length byte; the other two fields fill fixed slots. A repeated tag
        // overwrites the earlier value.
        const uint8_t length = reader.read<uint8_t>();
        const char *key_id = reader.ptr(length);
        // Each field is taken only when the reader reports no error; a field running past the
        // block ends parsing as corrupted below.
        if (!reader.has_error()) m_key_id.assign(key_id, length);
        break;
      }
      case ENCRYPTED_FILE_PASSWORD: {
        const char *password = reader.ptr(PASSWORD_FIELD_SIZE);
        if (!reader.has_error())
          m_encrypted_password.assign(
              reinterpret_cast<const unsigned char *>(password),
              PASSWORD_FIELD_SIZE);
        break;
      }
      case IV_FOR_FILE_PASSWORD: {
        const char *iv = reader.ptr(IV_FIELD_SIZE);
        if (!reader.has_error())
          m_iv.assign(reinterpret_cast<const unsigned char *>(iv),
                      IV_FIELD_SIZE);
        break;
      }
      default:
        throw_encryption_header_error("Unknown field type");
        return true;
    }
    if (reader.has_error()) {
      throw_encryption_header_error("Header is corrupted");
      return true;
    }
  }

  // All three fields are required; a key id of length 0 counts as missing.
  if (m_key_id.empty()) {
    throw_encryption_header_error(
        "Header is missing the replication encryption key ID");
    return true;
  }
  if (m_encrypted_password.empty()) {
    throw_encryption_header_error("Header is missing the encrypted password");
    return true;
  }
  if (m_iv.empty()) {
    throw_encryption_header_error("Header is missing the IV");
    return true;
  }
  return false;
}

// Recovering the password needs the master key named by m_key_id from a
// keyring, and no keyring is reachable from here: the answer is always
// empty, which readers report as a password they cannot get.
Key_string Rpl_encryption_header_v1::decrypt_file_password() {
  return Key_string();
}

Key_string Rpl_encryption_header_v1::generate_new_file_password() {
  // Returns an empty key as well; no password is made here.
  return Key_string();
}

std::unique_ptr<Stream_cipher> Rpl_encryption_header_v1::get_encryptor() {
  // The cipher is made without any of the header's fields.
  return Aes_ctr::get_encryptor();
}

std::unique_ptr<Stream_cipher> Rpl_encryption_header_v1::get_decryptor() {
  return Aes_ctr::get_decryptor();
}

// Key ids name keys in a keyring that this program never reaches.
std::string Rpl_encryption_header_v1::key_id_prefix() { return std::string(); }

std::string Rpl_encryption_header_v1::seqno_to_key_id(uint32_t) {
  return std::string();
}

std::string Rpl_encryption_header_v1::key_id_with_suffix(const char *) {
  return std::string();
}
