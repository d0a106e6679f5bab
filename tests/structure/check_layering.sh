#!/usr/bin/env bash
# Dependencies point one way: desktop -> app -> subsystems -> shell -> platform. In platform/ each
# folder is a floor on those below it: foundation and layout, reactive, net, ui, images, web, then
# kits and render.
# Threads are started only by foundation's work pool. Prints every include that points the other
# way, and every thread started elsewhere, and fails if there is one.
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
check platform/foundation platform/layout -- '#include "platform/(ui|net|images|web|kits|reactive|render)/' \
    "foundation and the solver include a toolkit layer above them"
check platform/reactive -- '#include "platform/(layout|net|ui|images|web|kits|render)/' \
    "reactive's core includes a toolkit layer above foundation"
check platform/net -- '#include "platform/(ui|images|web|reactive|kits|render)/' \
    "net/ (HTTP only) includes a toolkit layer above it"
check platform/ui -- '#include "platform/(net|images|web|kits|render)/' \
    "ui/ includes a toolkit layer above it"
check platform/images -- '#include "platform/(web|kits|render)/' \
    "images/ includes a toolkit layer above it"
check platform/foundation platform/layout platform/net platform/ui platform/images -- \
    '#include "platform/web/' "a toolkit layer below web/ includes it"
check platform/web -- '#include "platform/(kits|render)/' \
    "web/ includes a toolkit layer above it"
check shell -- '#include "(app|account|feed|publish|commerce|desktop)/' \
    "shell/ includes a subsystem"
check account feed publish commerce -- '#include "(app|desktop)/' \
    "a subsystem includes the composition root"
check app shell account feed publish commerce -- '#include <(Q[A-Za-z]+|curl/|unicode/)' \
    "the application includes a Qt, curl or ICU header"
check platform/ui platform/foundation platform/layout platform/reactive platform/kits platform/net \
    platform/images platform/web -- '#include <Q[A-Za-z]+' \
    "a toolkit header below render/ shows Qt" '*.h'
check platform/layout platform/net platform/ui platform/images platform/web platform/reactive \
    platform/kits platform/render shell app account feed publish commerce desktop -- \
    'std::(thread|jthread|async)\b|QThread|pthread_create' \
    "a thread started outside foundation's work pool"
exit $bad
