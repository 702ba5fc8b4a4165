/*
 * Fills a caller's buffer with the text for an error number. Handler error codes take their text
 * from their own table. Other numbers, or handler codes without an entry, go through strerror_r.
 * When neither gives usable text, the buffer gets "Unknown error". The result is always cut to len
 * - 1 bytes and terminated.
 */
#include <cstring>

#include "my_error.h"
#include "mysys/handler_errors.h"

// A null buffer or zero length is returned untouched, since nothing can be written, not even the
// terminator.
char *my_strerror(char *buf, size_t len, int nr) {
  if (buf == nullptr || len == 0) return buf;
  *buf = '\0';
  if (nr >= HA_ERR_FIRST && nr <= HA_ERR_LAST) {
    const char *msg = handler_error_messages[nr - HA_ERR_FIRST];
    if (msg != nullptr) {
      strncpy(buf, msg, len - 1);
      buf[len - 1] = '\0';
    }
  }
  if (*buf == '\0') {
    // The GNU strerror_r may return a static text instead of filling buf.
    const char *r = strerror_r(nr, buf, len);
    if (r != buf) {
      strncpy(buf, r, len - 1);
      buf[len - 1] = '\0';
    }
  }
  if (*buf == '\0' || strcmp(buf, "No error information") == 0) {
    strncpy(buf, "Unknown error", len - 1);
    buf[len - 1] = '\0';
  }
  return buf;
}
