/*
 * Builds an in-memory binary log. The constructor seeds the file magic and uses the server version
 * to decide whether descriptions carry an algorithm byte. Each typed helper lays out a body and
 * passes it to event(), which adds the 19-byte common header and, when due, a CRC-32 footer.
 * Events must be added in file order, because each header's end position is derived from the bytes
 * already held. write() saves the result to a file.
 */
#include "tests/support/binlog_builder.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace test_support {

namespace {

// Little-endian: the lowest byte comes first, and only the low `bytes` bytes of value are kept.
void put_le(std::string *out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; i++) out->push_back((char)((value >> (8 * i)) & 0xff));
}

// Post-header lengths by type code 1..41 as an 8.0 server writes them.
std::string post_header_table() {
  unsigned char table[41] = {0};
  auto set = [&table](int type, unsigned char length) { table[type - 1] = length; };
  set(2, 13);
  set(4, 8);
  set(9, 4);
  set(11, 4);
  set(15, 98);
  set(17, 4);
  set(18, 26);
  set(19, 8);
  set(23, 8);
  set(24, 8);
  set(25, 8);
  set(26, 2);
  set(30, 10);
  set(31, 10);
  set(32, 10);
  set(33, 42);
  set(34, 42);
  set(36, 18);
  set(37, 52);
  set(39, 10);
  set(40, 40);
  // Returned as all 41 raw bytes, zeros included, because the description copies the table whole.
  return std::string(reinterpret_cast<const char *>(table), sizeof(table));
}

// Packs the version as major*65536 + minor*256 + patch, with missing parts read as 0; "5.6.1"
// equals the bound 329217 and counts, while "5.5.62" gives 329022 and does not.
bool version_has_checksum_byte(const std::string &version) {
  unsigned long major = strtoul(version.c_str(), nullptr, 10);
  size_t dot = version.find('.');
  unsigned long minor =
      dot == std::string::npos ? 0 : strtoul(version.c_str() + dot + 1, nullptr, 10);
  size_t dot2 = dot == std::string::npos ? std::string::npos : version.find('.', dot + 1);
  unsigned long patch =
      dot2 == std::string::npos ? 0 : strtoul(version.c_str() + dot2 + 1, nullptr, 10);
  return major * 65536 + minor * 256 + patch >= 5 * 65536 + 6 * 256 + 1;
}

}  // namespace

// zlib's CRC-32, started from its initial value and run over the whole string.
uint32_t binlog_crc32(const std::string &bytes) {
  return (uint32_t)crc32_z(crc32_z(0, nullptr, 0),
                           reinterpret_cast<const Bytef *>(bytes.data()),
                           bytes.size());
}

// m_bytes begins with the 4-byte file magic, so the first event starts at offset 4.
Binlog_builder::Binlog_builder(bool checksum, const std::string &server_version)
    : m_checksum(checksum),
      m_has_checksum_byte(version_has_checksum_byte(server_version)),
      m_server_version(server_version),
      m_bytes("\xfe\x62\x69\x6e", 4) {
  // A server too old to name an algorithm never writes checksums.
  if (!m_has_checksum_byte) m_checksum = false;
}

// Header fields in order: timestamp, type, server id 1, total length, end position and flags, 19
// bytes in all. An empty checksummed body starting at 4 gets length 23 and end position 27.
uint64_t Binlog_builder::event(uint8_t type, uint32_t when,
                               const std::string &body, uint16_t flags) {
  uint64_t start = m_bytes.size();
  // A format description of a version that names its algorithm always
  // carries the 4 checksum bytes, even when it says off.
  bool footer = m_checksum || (type == 15 && m_has_checksum_byte);
  uint32_t length = 19 + body.size() + (footer ? 4 : 0);
  std::string event;
  put_le(&event, when, 4);
  event.push_back((char)type);
  put_le(&event, 1, 4);
  put_le(&event, length, 4);
  put_le(&event, start + length, 4);
  put_le(&event, flags, 2);
  event += body;
  if (footer) {
    // The in-use bit of a description is taken as clear for its checksum.
    std::string summed = event;
    // Byte 17 is the low flags byte; bit 0 is cleared only in the copy that is summed, so the
    // stored flags keep it.
    if (type == 15) summed[17] = (char)(summed[17] & ~1);
    put_le(&event, binlog_crc32(summed), 4);
  }
  m_bytes += event;
  return start;
}

// Body: binlog version 4, the server version in 50 bytes, creation time, header length 19, the
// 41-byte post-header table, then the algorithm byte when the version has one; for "8.0.31" that
// is 99 bytes, or 122 with header and footer.
uint64_t Binlog_builder::format_description(uint32_t when, uint16_t flags) {
  std::string body;
  put_le(&body, 4, 2);
  // At most 49 characters are kept, so the 50-byte field always ends with at least one zero.
  std::string version = m_server_version.substr(0, 49);
  version.resize(50, '\0');
  body += version;
  put_le(&body, when, 4);
  body.push_back(19);
  body += post_header_table();
  if (m_has_checksum_byte) body.push_back(m_checksum ? 1 : 0);
  return event(15, when, body, flags);
}

uint64_t Binlog_builder::previous_gtids(uint32_t when) {
  std::string body;
  put_le(&body, 0, 8);  // no source ids
  return event(35, when, body);
}

namespace {
// Body: a flags byte, a 16-byte source id (bytes 0x10 to 0x1F, or all zero when anonymous), the
// gno, a marker, and two 8-byte logical timestamps 0 and 1. That is 42 bytes, the post-header
// length listed for types 33 and 34.
std::string gtid_body(uint64_t gno, bool anonymous) {
  std::string body;
  body.push_back(1);  // may have statement-based events
  for (int i = 0; i < 16; i++) body.push_back(anonymous ? 0 : (char)(0x10 + i));
  put_le(&body, gno, 8);
  body.push_back(2);  // logical timestamps follow
  put_le(&body, 0, 8);
  put_le(&body, 1, 8);
  return body;
}
}  // namespace

uint64_t Binlog_builder::gtid(uint32_t when, uint64_t gno) {
  return event(33, when, gtid_body(gno, false));
}

uint64_t Binlog_builder::anonymous_gtid(uint32_t when) {
  return event(34, when, gtid_body(0, true));
}

// The post-header is 13 bytes (4+4+1+2+2), the length the table gives type 2; after it come the
// database name, its zero and the text. db.size() is written as a single byte.
uint64_t Binlog_builder::query(uint32_t when, const std::string &text,
                               const std::string &db) {
  std::string body;
  put_le(&body, 7, 4);  // thread id
  put_le(&body, 0, 4);  // execution time
  body.push_back((char)db.size());
  put_le(&body, 0, 2);  // error code
  put_le(&body, 0, 2);  // no status variables
  body += db;
  body.push_back('\0');
  body += text;
  return event(2, when, body);
}

uint64_t Binlog_builder::xid(uint32_t when, uint64_t xid) {
  std::string body;
  put_le(&body, xid, 8);
  return event(16, when, body);
}

uint64_t Binlog_builder::intvar(uint32_t when) {
  std::string body;
  body.push_back(2);  // INSERT_ID
  put_le(&body, 42, 8);
  return event(5, when, body);
}

uint64_t Binlog_builder::xa_prepare(uint32_t when) {
  std::string body;
  body.push_back(0);    // two-phase
  put_le(&body, 1, 4);  // format id
  put_le(&body, 3, 4);  // gtrid length
  put_le(&body, 0, 4);  // bqual length
  body += "trx";
  return event(38, when, body);
}

uint64_t Binlog_builder::transaction_payload(uint32_t when,
                                             const std::string &payload) {
  std::string body;
  // Compression type NONE (255) as a length-encoded integer.
  body += std::string("\x02\x03\xfc\xff\x00", 5);
  // The size field is tagged 1 with length 1, and its value is payload.size() written as one byte,
  // so it holds the size modulo 256.
  body.push_back(1);  // payload size field
  body.push_back(1);
  body.push_back((char)payload.size());
  body.push_back(0);  // end of the fields
  body += payload;
  return event(40, when, body);
}

uint64_t Binlog_builder::rotate(uint32_t when, const std::string &next_log,
                                uint64_t position) {
  // The 8-byte position comes first, then the next log's name with no terminating zero; the event
  // length marks where the name ends.
  std::string body;
  put_le(&body, position, 8);
  body += next_log;
  return event(4, when, body);
}

// An empty body: 19 bytes, or 23 with a checksum.
uint64_t Binlog_builder::stop(uint32_t when) { return event(3, when, ""); }

bool Binlog_builder::write(const std::string &path) const {
  return write_file(path, m_bytes);
}

}  // namespace test_support
