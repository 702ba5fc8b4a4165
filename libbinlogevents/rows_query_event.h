#ifndef LIBBINLOGEVENTS_ROWS_QUERY_EVENT_H
#define LIBBINLOGEVENTS_ROWS_QUERY_EVENT_H

// The Rows_query event (type 29): the text of the statement whose rows
// events follow. It is ignorable: a reader without interest may skip it.

#include "libbinlogevents/ignorable_event.h"

namespace binary_log {

class Rows_query_event : public virtual Ignorable_event {
 public:
  Rows_query_event(const char *buf, const Format_description_event *fde);
  Rows_query_event(const Rows_query_event &) = delete;
  Rows_query_event &operator=(const Rows_query_event &) = delete;
  ~Rows_query_event() override;

  // The statement, zero-terminated (runtime allocator).
  char *m_rows_query;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_ROWS_QUERY_EVENT_H
