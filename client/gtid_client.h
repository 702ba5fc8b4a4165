#ifndef CLIENT_GTID_CLIENT_H
#define CLIENT_GTID_CLIENT_H

// The transaction-identifier globals of trimwell (a lock, a source-id map
// and two empty identifier sets): created once at start-up, freed at exit.
// gtid_client_init returns true on failure.
bool gtid_client_init();
void gtid_client_cleanup();

#endif  // CLIENT_GTID_CLIENT_H
