#!/bin/sh
# The README's two commands in the order a new user runs them: tools/run.sh first, then
# tools/test.sh in the same checkout. Both scripts are run as they are, in a scratch copy of the
# checkout whose set-up step does nothing, with `cmake --build` and the program left out and
# `ctest` listing the tests instead of running them. Every configure runs for real, so the
# options each script states (and those the first left cached) decide what the second finds:
# every set the test command runs must find its tests, and every ctest call must fail where
# its set is empty.
#   commands_in_order.sh SOURCE_DIR
set -eu
src=${1:?usage: commands_in_order.sh SOURCE_DIR}
real_cmake=$(command -v cmake)
real_ctest=$(command -v ctest)
work=$(mktemp -d "${TMPDIR:-/tmp}/tovran-commands.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The checkout: its sources linked, the two scripts copied, set-up a no-op.
mkdir -p "$work/tree/tools" "$work/bin"
for part in CMakeLists.txt src tests bench; do ln -s "$src/$part" "$work/tree/$part"; done
cp "$src/tools/run.sh" "$src/tools/test.sh" "$work/tree/tools/"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/tools/setup.sh"
chmod +x "$work/tree/tools/"*.sh

# cmake: configures for real; a build only leaves the program it names as a stub that starts.
cat >"$work/bin/cmake" <<STUB
#!/bin/sh
if [ "\${1:-}" = --build ]; then
  dir=\$2
  shift 2
  while [ \$# -gt 0 ]; do
    if [ "\$1" = --target ]; then printf '#!/bin/sh\nexit 0\n' >"\$dir/\$2"; chmod +x "\$dir/\$2"; fi
    shift
  done
  exit 0
fi
exec "$real_cmake" "\$@" >/dev/null
STUB
# ctest: lists the set asked for, and counts it.
cat >"$work/bin/ctest" <<STUB
#!/bin/sh
echo "ctest \$*" >>"$work/ctest_calls"
"$real_ctest" -N "\$@" >"$work/listed"
rc=\$?
cat "$work/listed" >>"$work/listings"
found=\$(sed -n 's/^Total Tests: *//p' "$work/listed")
echo "found \${found:-0}" >>"$work/ctest_calls"
exit \$rc
STUB
chmod +x "$work/bin/cmake" "$work/bin/ctest"

fail=0
for script in run.sh test.sh; do
  if ! PATH="$work/bin:$PATH" "$work/tree/tools/$script" >"$work/$script.log" 2>&1; then
    echo "tools/$script failed:" >&2
    sed 's/^/  /' "$work/$script.log" >&2
    fail=1
  fi
done
[ "$fail" -eq 0 ] || exit 1

calls=$(grep -c '^ctest ' "$work/ctest_calls" || true)
if [ "$calls" -eq 0 ]; then
  echo "tools/test.sh runs no ctest" >&2
  exit 1
fi
# Every call states that an empty set is a failure, and none of them finds an empty set.
while read -r line; do
  case $line in
    ctest\ *)
      call=$line
      case $line in *--no-tests=error*) ;; *) echo "passes with no test found: $call" >&2; fail=1 ;; esac ;;
    found\ *)
      [ "${line#found }" -gt 0 ] || { echo "finds no test after tools/run.sh: $call" >&2; fail=1; } ;;
  esac
done <"$work/ctest_calls"
# The Qt set in particular: the scenario scripts played through the widgets are among it.
grep -q 'Test *#[0-9]*: qt_mode_' "$work/listings" || { echo "tools/test.sh runs no qt_mode_ tests" >&2; fail=1; }
[ "$fail" -eq 0 ] && echo "commands: after tools/run.sh, every ctest call of tools/test.sh finds its tests"
exit "$fail"
