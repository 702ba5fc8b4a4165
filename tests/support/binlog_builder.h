#ifndef TESTS_SUPPORT_BINLOG_BUILDER_H
#define TESTS_SUPPORT_BINLOG_BUILDER_H

#include <cstdint>
#include <string>

namespace test_support {

// Writes small binary logs event by event: file magic, common headers with
// correct lengths and end positions, and a CRC-32 footer on every event when
// the log is checksummed. Every add operation returns the offset at which
// its event starts, so tests can name cut points.
class Binlog_builder {
 public:
  // A checksummed log from an 8.0 server unless told otherwise. A server
  // version before 5.6.1 writes no checksum algorithm byte at all.
  explicit Binlog_builder(bool checksum = true,
                          const std::string &server_version = "8.0.31");

  uint64_t format_description(uint32_t when, uint16_t flags = 0);
  uint64_t previous_gtids(uint32_t when);
  uint64_t gtid(uint32_t when, uint64_t gno);
  uint64_t anonymous_gtid(uint32_t when);
  uint64_t query(uint32_t when, const std::string &text,
                 const std::string &db = "test");
  uint64_t xid(uint32_t when, uint64_t xid = 1);
  // A small event that stands for the row or statement data of a transaction.
  uint64_t intvar(uint32_t when);
  uint64_t xa_prepare(uint32_t when);
  // A transaction written as one event: the payload is kept uncompressed.
  uint64_t transaction_payload(uint32_t when, const std::string &payload);
  uint64_t rotate(uint32_t when, const std::string &next_log,
                  uint64_t position = 4);
  uint64_t stop(uint32_t when);
  // Any event from its type code and body; the header and footer are added.
  uint64_t event(uint8_t type, uint32_t when, const std::string &body,
                 uint16_t flags = 0);
  // Bytes appended as they are, for damaged or foreign data.
  void raw(const std::string &bytes) { m_bytes += bytes; }

  const std::string &bytes() const { return m_bytes; }
  uint64_t size() const { return m_bytes.size(); }
  bool checksum() const { return m_checksum; }
  // True on success.
  bool write(const std::string &path) const;

 private:
  bool m_checksum;
  bool m_has_checksum_byte;
  std::string m_server_version;
  std::string m_bytes;
};

// CRC-32 as binary logs use it (the zlib polynomial).
uint32_t binlog_crc32(const std::string &bytes);

}  // namespace test_support

#endif  // TESTS_SUPPORT_BINLOG_BUILDER_H
