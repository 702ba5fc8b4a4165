#include "sql/log_event.h"

Format_description_log_event *glob_description_event = nullptr;

// 3001-01-18 23:59:59 UTC: beyond every 32-bit event timestamp, so with no
// date given no event reaches it.
my_time_t truncate_datetime = 32536771199LL;

char server_version[60] = "";

ulong opt_server_id_mask = 0;
