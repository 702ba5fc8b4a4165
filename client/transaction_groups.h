#ifndef CLIENT_TRANSACTION_GROUPS_H
#define CLIENT_TRANSACTION_GROUPS_H

// How the scan of one binary log follows transactions: which events open
// and close a group, where the last complete transaction ended and where
// the unfinished one began.

#include "my_inttypes.h"

class Log_event;

// Whether an event opens or closes a transaction group.
bool starts_group(Log_event *ev);
bool ends_group(Log_event *ev);

// The scan's view of transaction groups.
struct Group_state {
  bool in_group = false;
  // The open group has had its opening statement ("BEGIN" or "XA START").
  bool seen_begin = false;
  // Just after the last complete transaction or stand-alone statement; 0
  // while none has been seen.
  my_off_t last_trx_end_pos = 0;
  // Start of the open group, with the anonymous GTID that heads it.
  my_off_t group_start_pos = 0;
  // Start of the last anonymous GTID read outside a group, until the group
  // or statement it heads begins; 0 when there is none.
  my_off_t anonymous_gtid_pos = 0;
};

// Moves the group state over one event that starts at `pos` and ends at
// `end`.
void track_groups(Group_state *state, Log_event *ev, my_off_t pos,
                  my_off_t end);

// Where the transaction of the event at `pos` begins: the start of the open
// group, else the anonymous GTID that heads the event, else the event itself.
my_off_t transaction_start(const Group_state &state, my_off_t pos);

#endif  // CLIENT_TRANSACTION_GROUPS_H
