#include "client/gtid_client.h"

// Placeholder until the identifier map and sets are in place.
bool gtid_client_init() { return false; }
void gtid_client_cleanup() {}
