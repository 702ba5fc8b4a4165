#ifndef SQL_GTID_TYPES_H
#define SQL_GTID_TYPES_H

// The parts of a global transaction identifier: the uuid of the server where
// the transaction started (its sid), that uuid's number in a Sid_map (its
// sidno, from 1) and the transaction's sequence number there (its gno, from 1).

#include <cstdint>

#include "libbinlogevents/uuid.h"

typedef binary_log::Uuid rpl_sid;
typedef int32_t rpl_sidno;
typedef int64_t rpl_gno;

// The first gno that is not valid (2^63 - 1).
constexpr rpl_gno GNO_END = INT64_MAX;

// Status of the identifier code: 0 OK, 2 an error that was already reported.
enum enum_return_status { RETURN_STATUS_OK = 0, RETURN_STATUS_REPORTED_ERROR = 2 };

#endif  // SQL_GTID_TYPES_H
