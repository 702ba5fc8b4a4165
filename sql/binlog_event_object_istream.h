#ifndef SQL_BINLOG_EVENT_OBJECT_ISTREAM_H
#define SQL_BINLOG_EVENT_OBJECT_ISTREAM_H

#include "libbinlogevents/format_description_event.h"
#include "sql/binlog_event_deserialize.h"
#include "sql/binlog_read_error.h"
#include "sql/log_event.h"

// Turns the raw events of an event-data stream into event objects.
template <class EVENT_DATA_ISTREAM>
class Binlog_event_object_istream {
 public:
  Binlog_event_object_istream(Binlog_read_error *error,
                              EVENT_DATA_ISTREAM *data_istream)
      : m_error(error), m_data_istream(data_istream) {}

  // The next event object, or null with the cause in the error holder. The
  // caller deletes the event; the event data goes with it when the allocator
  // delegates its memory to the event, else the allocator keeps it.
  template <class ALLOCATOR>
  Log_event *read_event_object(const binary_log::Format_description_event &fde,
                               bool verify_checksum, ALLOCATOR *allocator) {
    unsigned char *data = nullptr;
    unsigned int length = 0;
    // The checksum is verified by the deserializer, which knows the
    // algorithm a format description names for itself.
    if (m_data_istream->read_event_data(&data, &length, allocator, false,
                                        fde.footer()->checksum_alg))
      return nullptr;

    Log_event *event = nullptr;
    m_error->set_type(
        binlog_event_deserialize(data, length, &fde, verify_checksum, &event));
    if (m_error->has_error()) {
      allocator->deallocate(data);
      return nullptr;
    }
    // A buffer that the allocator keeps serves the next event too, so an
    // event kept longer (a format description) must not point into it.
    event->temp_buf =
        ALLOCATOR::DELEGATE_MEMORY_TO_EVENT_OBJECT ? data : nullptr;
    event->m_free_temp_buf_in_destructor =
        ALLOCATOR::DELEGATE_MEMORY_TO_EVENT_OBJECT;
    return event;
  }

 private:
  Binlog_read_error *m_error;
  EVENT_DATA_ISTREAM *m_data_istream;
};

#endif  // SQL_BINLOG_EVENT_OBJECT_ISTREAM_H
