#!/bin/sh
# Every layer library calls only into itself and the layers below it: each program symbol that
# a library leaves undefined must be defined by the library itself or by a library under it.
# (An upward include already fails to compile; this catches a call declared by hand.)
#   check_layers.sh LIB_DIR
set -u
dir=${1:?usage: check_layers.sh LIB_DIR}
fail=0
defined() { for lib in "$@"; do nm -C --defined-only "$dir/lib$lib.a" 2>/dev/null; done |
            awk 'NF >= 3 && $2 ~ /^[TWVDRB]$/ { $1 = ""; $2 = ""; print substr($0, 3) }' | sort -u; }
check() {  # check LIB BELOW...
    lib=$1
    [ -f "$dir/lib$lib.a" ] || return 0
    defined "$@" >"$dir/layers_defined.txt"
    nm -C -u "$dir/lib$lib.a" | awk 'NF >= 2 { $1 = ""; print substr($0, 2) }' | grep '^tovran::' | sort -u |
        comm -23 - "$dir/layers_defined.txt" >"$dir/layers_upward.txt"
    if [ -s "$dir/layers_upward.txt" ]; then
        echo "layers: $lib calls what no layer below it defines:" >&2
        sed 's/^/  /' "$dir/layers_upward.txt" >&2
        fail=1
    fi
}
calc=""
for part in analysis design loads records; do [ -f "$dir/libtovran_calc_$part.a" ] && calc="$calc tovran_calc_$part"; done
check tovran_platform
check tovran_model tovran_platform
for c in $calc; do check "$c" tovran_model tovran_platform; done
check tovran_windows $calc tovran_model tovran_platform
check tovran_app tovran_windows $calc tovran_model tovran_platform
[ "$fail" -eq 0 ] && echo "layers: every library calls only downward"
exit "$fail"
