#include "mysys/io_cache_file.h"

#include <algorithm>
#include <cstring>

#include "my_sys.h"
#include "stream_cipher.h"

namespace {

// Enciphered data goes through a bounded area so that a large direct write
// needs no allocation.
constexpr size_t CIPHER_AREA_SIZE = 8192;

}  // namespace

size_t io_cache_file_read(IO_CACHE *info, uchar *buffer, size_t count,
                          myf flags) {
  const size_t got = my_read(info->file, buffer, count, flags);
  if (info->m_decryptor == nullptr || got == MY_FILE_ERROR) return got;
  // Under the whole-transfer flags 0 means all count bytes arrived; without
  // them it means end of file, and deciphering anything then would move the
  // key stream past data that was never read.
  size_t length = got;
  if (got == 0 && (flags & (MF_ALL_OR_REPORT | MF_ALL_OR_FAIL))) length = count;
  if (length > 0 &&
      info->m_decryptor->decrypt(buffer, buffer, static_cast<int>(length)))
    return MY_FILE_ERROR;
  return got;
}

size_t io_cache_file_write(IO_CACHE *info, const uchar *buffer, size_t count,
                           myf flags) {
  if (info->m_encryptor == nullptr)
    return my_write(info->file, buffer, count, flags);

  uchar area[CIPHER_AREA_SIZE];
  size_t written = 0;
  while (written < count) {
    const size_t piece = std::min(count - written, CIPHER_AREA_SIZE);
    if (info->m_encryptor->encrypt(area, buffer + written,
                                   static_cast<int>(piece)))
      return MY_FILE_ERROR;
    // A short piece would leave the key stream ahead of the file, so every
    // piece must go out whole.
    if (my_write(info->file, area, piece, flags | MF_ALL_OR_FAIL) != 0)
      return MY_FILE_ERROR;
    written += piece;
  }
  return (flags & (MF_ALL_OR_REPORT | MF_ALL_OR_FAIL)) ? 0 : written;
}

my_off_t io_cache_file_seek(IO_CACHE *info, my_off_t pos, int whence,
                            myf flags) {
  if (whence == SEEK_SET) {
    if (info->m_encryptor && info->m_encryptor->set_stream_offset(pos))
      return MY_FILEPOS_ERROR;
    if (info->m_decryptor && info->m_decryptor->set_stream_offset(pos))
      return MY_FILEPOS_ERROR;
    return my_seek(info->file, pos, whence, flags);
  }
  // Relative seeks learn the offset only from the result.
  const my_off_t new_pos = my_seek(info->file, pos, whence, flags);
  if (new_pos == MY_FILEPOS_ERROR) return new_pos;
  if (info->m_encryptor && info->m_encryptor->set_stream_offset(new_pos))
    return MY_FILEPOS_ERROR;
  if (info->m_decryptor && info->m_decryptor->set_stream_offset(new_pos))
    return MY_FILEPOS_ERROR;
  return new_pos;
}

bool io_cache_seek_if_needed(IO_CACHE *info, my_off_t pos) {
  if (!info->seek_not_done) return false;
  if (io_cache_file_seek(info, pos, SEEK_SET, 0) == MY_FILEPOS_ERROR) {
    info->error = -1;
    return true;
  }
  info->seek_not_done = false;
  return false;
}

size_t copy_unread_rest(const IO_CACHE *info, uchar **buffer, size_t *count) {
  const size_t rest = static_cast<size_t>(info->read_end - info->read_pos);
  if (rest > 0) {
    memcpy(*buffer, info->read_pos, rest);
    *buffer += rest;
    *count -= rest;
  }
  return rest;
}
