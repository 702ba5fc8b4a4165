#ifndef KEYRING_XAJ_SYSVARS_H
#define KEYRING_XAJ_SYSVARS_H

#include <cstdint>

// Backing variables of the plug-in's system variables; the host sets them
// before init and leaves them alone while the keyring is in use.
extern char *keyring_xaj_dir;         // key_id_file_dir
extern char *kms_agent_cmd;           // kms_agent_cmd
extern int32_t cmd_timeout_sec;       // command_timeout_sec
extern uint32_t kms_agent_port_para;  // kms_agent_port

#endif  // KEYRING_XAJ_SYSVARS_H
