/*
 * Turns each message of the plug-in into one structured line of the host's error log, using the
 * services held in log_bi and log_bs. Both Logger::log overloads end in log_line_v. A catalogued
 * message passes its arguments straight through. A free text is first formatted into 512 bytes and
 * then passed as the single argument of ER_KEYRING_PLUGIN_MESSAGE. log_line_v sets the priority,
 * error code, subsystem, component and source items, expands the catalogue text behind the plug-in
 * tag, and submits the line.
 */
#include "plugin/keyring_xaj/keyring_xaj_logger.h"

#include <cstdio>
#include <cstring>

const s_mysql_registry *reg_srv = nullptr;
const s_mysql_log_builtins *log_bi = nullptr;
const s_mysql_log_builtins_string *log_bs = nullptr;

namespace keyring_xaj {

namespace {

const size_t kMessageBufferSize = 8192;
const size_t kFreeTextSize = 512;
const char kTag[] = "Plugin keyring_xaj reported";
const char kTruncationMark[] = " <...>";

void set_int(const s_mysql_log_builtins *bi, log_line *ll, log_item_type type,
             long long value) {
  log_item_data *item = bi->line_item_set(ll, type);
  if (item != nullptr) bi->item_set_int(item, value);
}

void set_cstring(const s_mysql_log_builtins *bi, log_line *ll,
                 log_item_type type, const char *text) {
  log_item_data *item = bi->line_item_set(ll, type);
  if (item != nullptr) bi->item_set_cstring(item, text);
}

void log_line_v(int level, int errcode, int src_line, va_list args) {
  // One copy of each, checked once and used throughout: deinit may run
  // after a failed init, and the services are then gone.
  const s_mysql_log_builtins *bi = log_bi;
  const s_mysql_log_builtins_string *bs = log_bs;
  if (bi == nullptr || bs == nullptr) return;

  log_line *ll = bi->line_init();
  if (ll == nullptr) return;
  // The message buffer comes from the host's string service: it is freed here only when no message
  // item took it.
  char *msg = static_cast<char *>(bs->malloc(kMessageBufferSize));
  if (msg == nullptr) {
    bi->line_exit(ll);
    return;
  }
  bool have_msg = false;

  set_int(bi, ll, LOG_ITEM_LOG_PRIO, level);
  set_int(bi, ll, LOG_ITEM_SQL_ERRCODE, errcode);
  set_cstring(bi, ll, LOG_ITEM_SRV_SUBSYS, "InnoDB");
  set_cstring(bi, ll, LOG_ITEM_SRV_COMPONENT, "plugin:keyring_xaj");
  set_int(bi, ll, LOG_ITEM_SRC_LINE, src_line);
  set_cstring(bi, ll, LOG_ITEM_SRC_FILE, "keyring_xaj_logger");
  set_cstring(bi, ll, LOG_ITEM_SRC_FUNC, "log");

  const char *format = bi->errmsg_by_errcode(errcode);
  if (format == nullptr || format[0] == '\0') format = "invalid error code";
  // The error code is set a second time only when the line has neither a code nor a symbol, for
  // example when the first set_int got no item.
  if (bi->line_item_types_seen(
          ll, LOG_ITEM_SQL_ERRCODE | LOG_ITEM_SQL_ERRSYMBOL) == 0)
    set_int(bi, ll, LOG_ITEM_SQL_ERRCODE, errcode);

  char tagged[kMessageBufferSize];
  // Wraps the catalogue text in the tag, giving "Plugin keyring_xaj reported: '<text>'", before
  // the arguments are substituted.
  snprintf(tagged, sizeof(tagged), "%s: '%s'", kTag, format);
  size_t len = bs->substitutev(msg, kMessageBufferSize, tagged, args);
  // The reported length can exceed the buffer. It is then capped to 8191, and bytes 8185 to 8190
  // become " <...>" so that a cut message is visibly marked.
  if (len > kMessageBufferSize - 1) {
    len = kMessageBufferSize - 1;
    memcpy(msg + len - (sizeof(kTruncationMark) - 1), kTruncationMark,
           sizeof(kTruncationMark) - 1);
    msg[len] = '\0';
  }
  log_item_data *item = bi->line_item_set(ll, LOG_ITEM_LOG_MESSAGE);
  if (item != nullptr) {
    bi->item_set_lexstring(item, msg, len);
    have_msg = true;
  }

  bi->line_submit(ll);
  bi->line_exit(ll);
  if (!have_msg) bs->free(msg);
}

void log_catalogued(int level, int errcode, int src_line, ...) {
  va_list args;
  va_start(args, src_line);
  log_line_v(level, errcode, src_line, args);
  va_end(args);
}

}  // namespace

void Logger::log(int level, int errcode, ...) {
  va_list args;
  va_start(args, errcode);
  log_line_v(level, errcode, 42, args);
  va_end(args);
}

void Logger::log(int level, const char *fmt, ...) {
  char text[kFreeTextSize];
  va_list args;
  va_start(args, fmt);
  vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  // The formatted text travels as an argument, not as a format, so a '%' in it is not expanded
  // again.
  log_catalogued(level, ER_KEYRING_PLUGIN_MESSAGE, 55, text);
}

}  // namespace keyring_xaj
