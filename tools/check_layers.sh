#!/usr/bin/env bash
# Fails when an include points the wrong way between the layers of src/.
set -uo pipefail
cd "$(dirname "$0")/../src"
status=0

# refuse MESSAGE OFFENDING-LINES
refuse() {
  [[ -z $2 ]] || { printf '%s\n%s\n' "$1" "$2" >&2; status=1; }
}
includes() { grep -rnE '^#include' "$@" 2>/dev/null; }

game=(services missions driving garage shell)
own='shell|garage|driving|missions|services'
refuse "The game folders include only the standard library, each other and the platform:" \
  "$(includes "${game[@]}" | grep -vE "#include (<[a-z_]+>|\"($own|platform)/)")"
refuse "Content includes only the standard library, the game folders and the platform:" \
  "$(includes content | grep -vE "#include (<[a-z_]+>|\"(content|$own|platform)/)")"
refuse "A private header of the platform stays in the platform:" \
  "$(includes "${game[@]}" content app | grep -E '#include "platform/.*/private/')"
refuse "The platform knows nothing of the game:" "$(includes platform | grep -E '#include "' | grep -v '"platform/')"
refuse "The server knows nothing of the game:" "$(includes server | grep -E '#include "' | grep -v '"server/')"
for ((i = 1; i < ${#game[@]}; ++i)); do
  above=$(IFS='|'; echo "${game[*]:0:i}")
  refuse "A header of ${game[i]}/ may not include a folder above it:" \
    "$(includes --include='*.h' "${game[i]}" | grep -E "#include \"($above)/")"
done
exit $status
