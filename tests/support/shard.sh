#!/usr/bin/env bash
# Runs one shard of the tests: the command that follows. Under the sanitizers the leak checker stops every thread at
# exit to look at its stack, and now and then its own tracer crashes there ("Tracer caught signal 11") after every
# test has passed, when a library's worker thread ends at that moment. Such a shard is run once more; a failed test,
# a leak that was found or any other error is never run again.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=1
for attempt in 1 2; do
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  ((status == 0)) && exit 0
  grep -q 'LeakSanitizer has encountered a fatal error' "$log" && grep -q '^\[  PASSED  \]' "$log" &&
    ! grep -qE '^\[  FAILED  \]|ERROR: (Address|Leak|Undefined)Sanitizer' "$log" || exit "$status"
  ((attempt == 1)) && echo "shard: the leak checker's tracer crashed after every test passed; running the shard again" >&2
done
exit "$status"
