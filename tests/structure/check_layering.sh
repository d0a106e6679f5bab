#!/usr/bin/env bash
# Dependencies point one way: desktop -> app -> subsystems -> shell -> platform.
# Prints every include that points the other way and fails if there is one.
set -u
cd "$1" || exit 2
bad=0
check() { # check FOLDERS... -- PATTERN MESSAGE [FILE GLOBS]
    local dirs=() pattern message hits globs
    while [[ $1 != -- ]]; do dirs+=("$1"); shift; done
    pattern=$2 message=$3
    globs=("${@:4}")
    ((${#globs[@]})) || globs=('*.h' '*.cpp')
    hits=$(grep -rnE "${globs[@]/#/--include=}" "$pattern" "${dirs[@]}" 2>/dev/null)
    if [[ -n $hits ]]; then
        printf '%s:\n%s\n' "$message" "$hits"
        bad=1
    fi
}
check platform -- '#include "(shell|app|account|feed|publish|commerce|desktop)/' \
    "the toolkit includes the application"
check platform/foundation platform/layout -- '#include "platform/(ui|net|kits|reactive|render)/' \
    "foundation and the solver include a toolkit layer above them"
check shell -- '#include "(app|account|feed|publish|commerce|desktop)/' \
    "shell/ includes a subsystem"
check account feed publish commerce -- '#include "(app|desktop)/' \
    "a subsystem includes the composition root"
check app shell account feed publish commerce -- '#include <(Q[A-Za-z]+|curl/|unicode/)' \
    "the application includes a Qt, curl or ICU header"
check platform/ui platform/foundation platform/layout platform/reactive platform/kits platform/net -- '#include <Q[A-Za-z]+' \
    "a toolkit header below render/ shows Qt" '*.h'
exit $bad
