#ifndef KEYRING_XAJ_HOST_INTERFACE_PLUGIN_KEYRING_H
#define KEYRING_XAJ_HOST_INTERFACE_PLUGIN_KEYRING_H

#include <cstddef>

#define MYSQL_KEYRING_INTERFACE_VERSION 0x0101

// The keyring descriptor a keyring plug-in's declaration points to. Results
// are false for success. Memory handed out by fetch comes from the host's
// memory service and is freed by the host. Key-id and user-id buffers given
// to iterator_get_key hold at least 128 bytes.
struct st_mysql_keyring {
  int interface_version;
  bool (*mysql_key_store)(const char *key_id, const char *key_type,
                          const char *user_id, const void *key,
                          size_t key_len);
  bool (*mysql_key_fetch)(const char *key_id, char **key_type,
                          const char *user_id, void **key, size_t *key_len);
  bool (*mysql_key_remove)(const char *key_id, const char *user_id);
  bool (*mysql_key_generate)(const char *key_id, const char *key_type,
                             const char *user_id, size_t key_len);
  void (*mysql_key_iterator_init)(void **key_iterator);
  void (*mysql_key_iterator_deinit)(void *key_iterator);
  bool (*mysql_key_iterator_get_key)(void *key_iterator, char *key_id,
                                     char *user_id);
};

#endif  // KEYRING_XAJ_HOST_INTERFACE_PLUGIN_KEYRING_H
