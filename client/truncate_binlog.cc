#include "client/truncate_binlog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "client/complete_event_search.h"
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
                      MY_STAT *file_stat) {
  Orvane_ifile *ifile = reader->ifile();
  IO_CACHE *cache = reader->get_io_cache();
  my_off_t start = my_b_tell(cache);

  if (my_fstat(fd, file_stat) != 0) {
    error("Unable to stat the file.");
    return true;
  }

  // Only regular files get this far (refuse_if_not_regular).
  ifile->seek(0);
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

// Whether the log being read has a CRC-32 on each event.
bool log_is_checksummed() {
  return glob_description_event->common_footer->checksum_alg ==
         binary_log::BINLOG_CHECKSUM_ALG_CRC32;
}

// Whether the bytes behind the header at `pos` hold nothing a reader could
// take whole, so that an event there that did not fit in the file was torn
// by its last write. A torn write leaves the length field as it was; a
// damaged length may point past the end of the file while complete
// transactions lie behind it.
bool nothing_complete_behind(File fd, my_off_t pos, my_off_t file_size) {
  return !holds_complete_event(fd, pos + binary_log::LOG_EVENT_HEADER_LEN,
                               file_size, log_is_checksummed());
}

// After a failed low-level read at `pos`: whether the failing event runs
// past the end of the file, as when a crash cut the log inside its last
// event, or its length was damaged.
bool event_runs_past_end(IO_CACHE *cache, my_off_t pos, my_off_t file_size) {
  my_off_t length = 0;
  if (!read_event_length(cache, pos, file_size, &length)) return true;
  return file_size < pos + length;
}

// Whether every byte from `from` to the end of the file is zero.
bool only_zeros_from(IO_CACHE *cache, my_off_t from, my_off_t file_size) {
  my_b_seek(cache, from);
  unsigned char block[8192];
  for (my_off_t left = file_size - from; left > 0;) {
    size_t count = (size_t)std::min<my_off_t>(left, sizeof(block));
    if (my_b_read(cache, block, count) != 0) return false;
    for (size_t i = 0; i < count; i++)
      if (block[i] != 0) return false;
    left -= count;
  }
  return true;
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
  // No write tears a length field: one above the maximum is damage.
  if (length > MAX_EVENT_SIZE) return false;
  // A length below the header's says nothing of where the event ends.
  my_off_t end =
      pos + std::max<my_off_t>(length, binary_log::LOG_EVENT_HEADER_LEN);
  if (end < file_size && !only_zeros_from(cache, end, file_size)) return false;
  return nothing_complete_behind(cache->file, pos, file_size);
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

// Whether the run was given a cut-off that an event can reach; the initial
// one lies beyond every 32-bit event timestamp.
bool datetime_cut_requested() { return truncate_datetime <= UINT32_MAX; }

// Whether the run may change the file: with no mode it only reads.
bool edit_requested() {
  return trim_tail_incomplete_trx || force_append_rotate_event ||
         datetime_cut_requested();
}

bool is_low_level_failure(Binlog_read_error::Error_type cause) {
  // The cache's error field misses a read that found no byte at all behind
  // a complete header, so the reader's cause decides.
  return cause == Binlog_read_error::SYSTEM_IO ||
         cause == Binlog_read_error::TRUNC_EVENT;
}

// The file being changed, as it was when reading began.
struct Target_file {
  File fd;       // opened for reading and writing, locked for the run
  File read_fd;  // the reader's own descriptor
  const char *logname;
  MY_STAT start;
};

bool same_file(const MY_STAT &a, const MY_STAT &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A server still writing the log appends while it is read: a cut decided
// from the size read at the start would remove the new events or leave the
// Rotate event in front of a torn one. A log renamed or replaced meanwhile
// would get its Rotate event, written through the name, in another file.
bool file_changed(const Target_file &target) {
  MY_STAT now, reader, named;
  if (my_fstat(target.fd, &now) != 0 ||
      my_fstat(target.read_fd, &reader) != 0 ||
      my_stat(target.logname, &named, 0) == nullptr)
    return true;
  return now.st_size != target.start.st_size ||
         !same_file(now, target.start) || !same_file(reader, target.start) ||
         !same_file(named, target.start);
}

int refuse_changed(const Target_file &target) {
  error("'%s' changed while it was being read; the file is left unchanged.",
        target.logname);
  return 1;
}

int cut_and_append(const Target_file &target, my_off_t pos) {
  if (file_changed(target)) return refuse_changed(target);
  return do_truncate_and_append(target.fd, target.logname, pos) ? 1 : 0;
}

int append_only(const Target_file &target, my_off_t pos) {
  if (file_changed(target)) return refuse_changed(target);
  return append_rotate_event(target.fd, target.logname, pos) ? 1 : 0;
}

// Append-only mode once reading has stopped at `pos`. Returns 0 or 1.
int finish_append_only(Orvane_file_reader *reader, const Target_file &target,
                       my_off_t pos) {
  IO_CACHE *cache = reader->get_io_cache();
  my_off_t file_size = target.start.st_size;
  Binlog_read_error::Error_type cause = reader->get_error_type();
  if (cause == Binlog_read_error::READ_EOF)
    return append_only(target, my_b_tell(cache));
  // A file extended with zeros (pre-allocated, or grown by a crash) ends
  // where its events end; the zeros hold nothing to keep.
  if (pos < file_size && only_zeros_from(cache, pos, file_size))
    return cut_and_append(target, pos);
  if (is_low_level_failure(cause)) {
    report_unreadable_entry(pos);
    return 1;
  }
  // Written where reading stopped, the Rotate event would overwrite the
  // bytes behind; written after them, no reader would reach it.
  return refuse_unread_tail(*reader, target.logname, pos, file_size);
}

// Decides, once reading has stopped at `pos`, what the mode does with the
// file. Returns 0 or 1.
int finish_scan(Orvane_file_reader *reader, const Target_file &target,
                const Group_state &state, my_off_t pos) {
  // In a log that grew while it was read, whatever stopped the reading may
  // be a write still under way: judged as a damaged or torn event it would
  // be refused with the wrong reason, or cut.
  if (edit_requested() && file_changed(target)) return refuse_changed(target);
  if (force_append_rotate_event)
    return finish_append_only(reader, target, pos);

  IO_CACHE *cache = reader->get_io_cache();
  my_off_t file_size = target.start.st_size;
  Binlog_read_error::Error_type cause = reader->get_error_type();

  // Only a failed or short low-level read is an error here, and in trim
  // mode not when the event runs past the end of the file.
  bool cut_off_by_end = false;
  if (is_low_level_failure(cause)) {
    if (!trim_tail_incomplete_trx ||
        !event_runs_past_end(cache, pos, file_size)) {
      report_unreadable_entry(pos);
      return 1;
    }
    if (!nothing_complete_behind(cache->file, pos, file_size))
      return refuse_unread_tail(*reader, target.logname, pos, file_size);
    cut_off_by_end = true;
  }
  bool unaccepted = !cut_off_by_end && cause != Binlog_read_error::READ_EOF;

  if (!trim_tail_incomplete_trx) {
    // A cut-off that was never reached because reading stopped early is a
    // cut not made, not a success.
    if (unaccepted && datetime_cut_requested())
      return refuse_unread_tail(*reader, target.logname, pos, file_size);
    return 0;
  }
  if (unaccepted && !unaccepted_tail_is_disposable(cache, pos, file_size))
    return refuse_unread_tail(*reader, target.logname, pos, file_size);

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
  return cut_and_append(target, cut);
}

// Reads the events of the file and cuts it as the mode asks. Returns 0 or 1.
int scan_and_cut(Orvane_file_reader *reader, Target_file *target) {
  if (check_file_start(reader, target->fd, &target->start)) return 1;

  IO_CACHE *cache = reader->get_io_cache();
  Group_state state;
  my_off_t pos = my_b_tell(cache);
  // The description the reader holds a copy of. The reader takes each
  // description it reads itself, so the copy is made only when the current
  // one is not that: copying it before every event would copy its
  // post-header table for every event.
  const Format_description_log_event *in_reader = nullptr;
  for (;;) {
    pos = my_b_tell(cache);
    if (in_reader != glob_description_event) {
      reader->set_format_description_event(*glob_description_event);
      in_reader = glob_description_event;
    }
    std::unique_ptr<Log_event> ev(reader->read_event_object());
    if (ev == nullptr) break;
    my_off_t end = my_b_tell(cache);

    // Format description events are judged by time too: a cut-off before
    // the first event cuts at offset 4. An anonymous GTID carries the commit
    // time, the events behind it their own; the cut must not part them.
    my_time_t when = (uint32)ev->common_header->when.tv_sec;
    if (!state.in_group && when >= truncate_datetime)
      return cut_and_append(*target, transaction_start(state, pos));

    track_groups(&state, ev.get(), pos, end);

    if (ev->common_header->type_code == binary_log::FORMAT_DESCRIPTION_EVENT) {
      install_description(
          static_cast<Format_description_log_event *>(ev.release()));
      in_reader = glob_description_event;
    }
  }
  return finish_scan(reader, *target, state, pos);
}

// Writes the Rotate event at `pos` through a descriptor of its own. True on
// failure.
bool write_rotate_event(const char *logname, my_off_t pos) {
  IO_CACHE_ostream ostream;
  // The write cache need not learn the file's size.
  if (ostream.open(0, logname, MF_REPORT | MF_DONT_CHECK_FILESIZE)) return true;
  ostream.seek(pos);

  Rotate_log_event ev(logname + dirname_length(logname), 0, pos,
                      binary_log::Rotate_event::DUP_NAME);
  ev.common_header->log_pos = 0;
  bool write_failed = !ev.is_valid() || ev.write(&ostream);
  bool close_failed = ostream.close();
  return close_failed || write_failed;
}

// Whether `logname` names something that exists and is not a regular file
// (or a link to one), reported. Asked before opening: opening a FIFO for
// reading waits for a writer, and a device or a directory is not a log to
// edit in place.
bool refuse_if_not_regular(const char *logname) {
  struct stat st;
  // A missing file is reported by the open, as any other open failure.
  if (stat(logname, &st) != 0 || S_ISREG(st.st_mode)) return false;
  error("'%s' is not a regular file; the file is left unchanged.", logname);
  return true;
}

}  // namespace

bool append_rotate_event(File fd, const char *logname, my_off_t pos) {
  if (!write_rotate_event(logname, pos)) return false;
  // Part of the event may have reached the file (a full disk): a torn event
  // at the end would stop every later reader, an append-only run included.
  my_chsize(fd, pos, 0, MF_REPORT);
  return true;
}

bool do_truncate_and_append(File fd, const char *logname, my_off_t pos) {
  if (my_chsize(fd, pos, 0, MF_REPORT)) {
    error("Failed to truncate binlog '%s' to '%llu'.", logname,
          (unsigned long long)pos);
    return true;
  }
  bool failed = false;
  if (append_rotate_event(fd, logname, pos)) {
    error("Failed to append Rotate_log_event to '%s' after '%llu'.", logname,
          (unsigned long long)pos);
    failed = true;
  }
  printf("binlog '%s' truncated to '%llu'.\n", logname,
         (unsigned long long)pos);
  return failed;
}

int truncate_binlog(const char *logname) {
  if (refuse_if_not_regular(logname)) return 1;
  Orvane_file_reader reader(true, MAX_EVENT_SIZE);
  if (reader.open(logname) || reader.error().has_fatal_error()) {
    error("%s", reader.get_error_str());
    return 1;
  }

  File fd = my_open(logname, O_RDWR, MF_REPORT);
  if (fd < 0) return 1;

  int result = 1;
  // Two runs on one file would both cut or append; the lock lasts until the
  // descriptor is closed. A file system without such locks does not stop
  // the run.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    error("'%s' is locked by another process; the file is left unchanged.",
          logname);
  } else {
    // Until the file's own description is read, events are taken as the
    // default version-4 description says: no checksums.
    install_description(new Format_description_log_event());
    Target_file target{fd, reader.get_io_cache()->file, logname, {}};
    result = scan_and_cut(&reader, &target);
  }

  reader.close();
  my_close(fd, MF_REPORT);
  return result;
}
