#include "client/truncate_binlog.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "client/orvane_reader.h"
#include "client/trimwell.h"
#include "libbinlogevents/binlog_event.h"
#include "my_byteorder.h"
#include "my_io_cache.h"
#include "my_path.h"
#include "my_sys.h"
#include "sql/basic_ostream.h"
#include "sql/format_description_log_event.h"
#include "sql/log_event.h"
#include "sql/rotate_log_event.h"

namespace {

// Largest event accepted: the client library's default maximum packet size.
constexpr unsigned int MAX_EVENT_SIZE = 1073741824;

// Bytes of the first event header read while checking the start of a file.
constexpr size_t FIRST_HEADER_PROBE = 13;

void install_description(Format_description_log_event *description) {
  delete glob_description_event;
  glob_description_event = description;
}

void report_unreadable_entry(my_off_t pos) {
  error(
      "Could not read entry at offset %llu: Error in log format or read "
      "error.",
      (unsigned long long)pos);
}

// Verifies again, through the reader's cache, that the file starts like a
// binary log. True on failure, reported.
bool check_file_start(Orvane_file_reader *reader, File fd,
                      my_off_t *file_size) {
  Orvane_ifile *ifile = reader->ifile();
  IO_CACHE *cache = reader->get_io_cache();
  my_off_t start = my_b_tell(cache);

  MY_STAT stat_area;
  if (my_fstat(fd, &stat_area) != 0) {
    error("Unable to stat the file.");
    return true;
  }
  *file_size = stat_area.st_size;

  // Only a regular file can be read again from its start; anything else is
  // read on, so its first event's bytes are taken for the magic and refused.
  if (S_ISREG(stat_area.st_mode)) ifile->seek(0);
  unsigned char magic[BIN_LOG_HEADER_SIZE];
  if (ifile->read(magic, sizeof(magic)) != (ssize_t)sizeof(magic)) {
    error("Failed reading header; probably an empty file.");
    return true;
  }
  if (memcmp(magic, BINLOG_MAGIC, sizeof(magic)) != 0) {
    error("File is not a binary log file.");
    return true;
  }
  my_off_t header_pos = my_b_tell(cache);
  unsigned char header[FIRST_HEADER_PROBE];
  if (ifile->read(header, sizeof(header)) != (ssize_t)sizeof(header)) {
    report_unreadable_entry(header_pos);
    return true;
  }
  ifile->seek(start);

  if (!glob_description_event->is_valid()) {
    error("Invalid Format_description log event; could be out of memory.");
    return true;
  }
  return false;
}

// The length field of the event header at `pos`. False when the whole
// header is not in the file.
bool read_event_length(IO_CACHE *cache, my_off_t pos, my_off_t file_size,
                       my_off_t *length) {
  // Every valid description has a common header of at least 19 bytes, and
  // only those 19 matter here.
  unsigned char header[binary_log::LOG_EVENT_HEADER_LEN];
  if (file_size < pos + sizeof(header)) return false;
  my_b_seek(cache, pos);
  if (my_b_read(cache, header, sizeof(header)) != 0) return false;
  *length = uint4korr(header + binary_log::EVENT_LEN_OFFSET);
  return true;
}

// After a failed low-level read at `pos` in trim mode: whether the failing
// event runs past the end of the file, as when a crash cut the log inside
// its last event.
bool event_cut_off_by_end(IO_CACHE *cache, my_off_t pos, my_off_t file_size) {
  my_off_t length = 0;
  if (!read_event_length(cache, pos, file_size, &length)) return true;
  return file_size < pos + length;
}

// After the scan stopped at an event at `pos` that was read but not
// accepted: whether cutting there loses nothing readable. That holds when
// the event reaches the end of the file (its last write was cut or garbled)
// or only zeros follow it (a file extended with zeros by a crash). Anything
// else behind a damaged event may be committed transactions.
bool unaccepted_tail_is_disposable(IO_CACHE *cache, my_off_t pos,
                                   my_off_t file_size) {
  my_off_t length = 0;
  if (!read_event_length(cache, pos, file_size, &length)) return false;
  // A length below the header's says nothing of where the event ends.
  my_off_t end =
      pos + std::max<my_off_t>(length, binary_log::LOG_EVENT_HEADER_LEN);
  if (end >= file_size) return true;
  my_b_seek(cache, end);
  unsigned char block[8192];
  for (my_off_t left = file_size - end; left > 0;) {
    size_t count = (size_t)std::min<my_off_t>(left, sizeof(block));
    if (my_b_read(cache, block, count) != 0) return false;
    for (size_t i = 0; i < count; i++)
      if (block[i] != 0) return false;
    left -= count;
  }
  return true;
}

// Refuses to change a file whose reading stopped at `pos` before its end.
int refuse_unread_tail(const Orvane_file_reader &reader, const char *logname,
                       my_off_t pos, my_off_t file_size) {
  error(
      "Reading '%s' stopped at offset %llu (%s) with %llu bytes left; the "
      "file is left unchanged.",
      logname, (unsigned long long)pos, reader.get_error_str(),
      (unsigned long long)(file_size - pos));
  return 1;
}

// Decides, once reading has stopped at `pos`, what the mode does with the
// file. Returns 0 or 1.
int finish_scan(Orvane_file_reader *reader, File fd, const char *logname,
                const Group_state &state, my_off_t pos, my_off_t file_size) {
  IO_CACHE *cache = reader->get_io_cache();
  Binlog_read_error::Error_type cause = reader->get_error_type();

  // Only a failed or short low-level read is an error here; an event that
  // was read but not accepted ends the scan like the end of the file. The
  // cache's error field misses a read that found no byte at all behind a
  // complete header, so the reader's cause decides.
  bool cut_off_by_end = false;
  if (cause == Binlog_read_error::SYSTEM_IO ||
      cause == Binlog_read_error::TRUNC_EVENT) {
    if (!trim_tail_incomplete_trx ||
        !event_cut_off_by_end(cache, pos, file_size)) {
      report_unreadable_entry(pos);
      return 1;
    }
    cut_off_by_end = true;
  }
  bool unaccepted = !cut_off_by_end && cause != Binlog_read_error::READ_EOF;

  if (force_append_rotate_event) {
    // Written where reading stopped, the Rotate event would overwrite the
    // bytes behind; written after them, no reader would reach it.
    if (unaccepted) return refuse_unread_tail(*reader, logname, pos, file_size);
    return append_rotate_event(logname, my_b_tell(cache)) ? 1 : 0;
  }
  if (!trim_tail_incomplete_trx) return 0;

  // A pending anonymous GTID or an event cut off by the end of the file is
  // as unfinished as an open group.
  bool tail_open =
      state.in_group || state.anonymous_gtid_pos != 0 || cut_off_by_end;
  if (state.last_trx_end_pos != pos && !tail_open) return 0;

  my_off_t cut = state.last_trx_end_pos;
  // No transaction ended before the open one: keep everything before it,
  // the file magic at least.
  if (cut == 0) cut = transaction_start(state, pos);
  if (cut < BIN_LOG_HEADER_SIZE) cut = BIN_LOG_HEADER_SIZE;
  if (unaccepted && !unaccepted_tail_is_disposable(cache, pos, file_size))
    return refuse_unread_tail(*reader, logname, pos, file_size);
  return do_truncate_and_append(fd, logname, cut) ? 1 : 0;
}

// Reads the events of the file and cuts it as the mode asks. Returns 0 or 1.
int scan_and_cut(Orvane_file_reader *reader, File fd, const char *logname) {
  my_off_t file_size = 0;
  if (check_file_start(reader, fd, &file_size)) return 1;

  IO_CACHE *cache = reader->get_io_cache();
  Group_state state;
  my_off_t pos = my_b_tell(cache);
  for (;;) {
    pos = my_b_tell(cache);
    reader->set_format_description_event(*glob_description_event);
    Log_event *ev = reader->read_event_object();
    if (ev == nullptr) break;
    my_off_t end = my_b_tell(cache);

    // Format description events are judged by time too: a cut-off before
    // the first event cuts at offset 4. An anonymous GTID carries the commit
    // time, the events behind it their own; the cut must not part them.
    my_time_t when = (uint32)ev->common_header->when.tv_sec;
    if (!state.in_group && when >= truncate_datetime) {
      bool failed =
          do_truncate_and_append(fd, logname, transaction_start(state, pos));
      delete ev;
      return failed ? 1 : 0;
    }

    track_groups(&state, ev, pos, end);

    if (ev->common_header->type_code == binary_log::FORMAT_DESCRIPTION_EVENT)
      install_description(static_cast<Format_description_log_event *>(ev));
    else
      delete ev;
  }
  return finish_scan(reader, fd, logname, state, pos, file_size);
}

}  // namespace

bool append_rotate_event(const char *logname, my_off_t pos) {
  IO_CACHE_ostream ostream;
  // The write cache need not learn the file's size.
  if (ostream.open(0, logname, MF_REPORT | MF_DONT_CHECK_FILESIZE)) return true;
  ostream.seek(pos);

  Rotate_log_event *ev =
      new Rotate_log_event(logname + dirname_length(logname), 0, pos,
                           binary_log::Rotate_event::DUP_NAME);
  ev->common_header->log_pos = 0;
  bool write_failed = !ev->is_valid() || ev->write(&ostream);
  bool close_failed = ostream.close();
  delete ev;
  return close_failed || write_failed;
}

bool do_truncate_and_append(File fd, const char *logname, my_off_t pos) {
  if (my_chsize(fd, pos, 0, MF_REPORT)) {
    error("Failed to truncate binlog '%s' to '%llu'.", logname,
          (unsigned long long)pos);
    return true;
  }
  bool failed = false;
  if (append_rotate_event(logname, pos)) {
    error("Failed to append Rotate_log_event to '%s' after '%llu'.", logname,
          (unsigned long long)pos);
    failed = true;
  }
  printf("binlog '%s' truncated to '%llu'.\n", logname,
         (unsigned long long)pos);
  return failed;
}

int truncate_binlog(const char *logname) {
  Orvane_file_reader reader(true, MAX_EVENT_SIZE);
  if (reader.open(logname) || reader.error().has_fatal_error()) {
    error("%s", reader.get_error_str());
    return 1;
  }

  File fd = my_open(logname, O_RDWR, MF_REPORT);
  if (fd < 0) return 1;

  // Until the file's own description is read, events are taken as the
  // default version-4 description says: no checksums.
  install_description(new Format_description_log_event());

  int result = scan_and_cut(&reader, fd, logname);

  reader.close();
  my_close(fd, MF_REPORT);
  return result;
}
