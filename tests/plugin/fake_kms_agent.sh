#!/bin/sh
# Stand-in for the key-management agent in the keyring tests.
#   fake_kms_agent.sh MODE RECORD [port verb key-id, as the keyring adds them]
# Writes the arguments after RECORD to the file RECORD, each ended by a NUL
# byte ("-": no record), then answers by MODE. Modes that leave a background
# process write its pid to RECORD.grandchild.
mode=$1
record=$2
shift 2
if [ "$record" != "-" ]; then
  printf '%s\0' "$@" > "$record"
fi
case "$mode" in
  key=*) printf '%s\n' "${mode#key=}" ;;
  echo-id) printf '%s' "$3" | base64 -w 0; printf '\n' ;;
  invalid) printf 'not*base64!\n' ;;
  empty) printf '\n' ;;
  blanks) printf ' \t  \r\n' ;;
  silent) ;;
  error) printf 'ERROR: secret-diagnostic\n' ;;
  huge) head -c 4000000 /dev/zero | tr '\0' 'Q'; printf '\n' ;;
  exit-key=*) printf '%s\n' "${mode#exit-key=}"; exit 3 ;;
  exit) exit 3 ;;
  sleep)
    sleep 120 &
    echo $! > "$record.grandchild"
    wait ;;
  stall-key=*)
    printf '%s' "${mode#stall-key=}"
    sleep 120 &
    echo $! > "$record.grandchild"
    wait ;;
  orphan-silent)
    sleep 120 &
    echo $! > "$record.grandchild" ;;
  orphan-key=*)
    sleep 120 &
    echo $! > "$record.grandchild"
    printf '%s\n' "${mode#orphan-key=}" ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
