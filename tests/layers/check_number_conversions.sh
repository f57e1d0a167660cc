#!/bin/sh
# Numbers are read and written by the program's own rules (platform/format.h), never by a
# conversion of the C library, the C++ streams or Qt that follows the desktop's locale: under a
# decimal-comma locale such a conversion stops at the "." of "4.2" or writes "4,2" into a file.
#   check_number_conversions.sh BUILD_DIR SOURCE_DIR
# Two looks: the libraries may not call a locale-dependent conversion (whatever the source
# says), and no source may hand a floating-point conversion to a printf-like formatter.
set -u
build=${1:?usage: check_number_conversions.sh BUILD_DIR SOURCE_DIR}
src=${2:?usage: check_number_conversions.sh BUILD_DIR SOURCE_DIR}
fail=0

# Calls into the C library's number reading and writing that follow LC_NUMERIC (std::stod,
# std::to_string of a double and the like end up in these), stream insertion and extraction of
# floating-point values, and Qt's conversions that follow the default QLocale.
forbidden='^(strtod|strtof|strtold|__strtod_internal|__strtof_internal|atof|strfromd|strfromf|qecvt|qfcvt|ecvt|fcvt|gcvt|vsnprintf|vsprintf|__vsnprintf_chk|__vsprintf_chk|sscanf|__isoc99_sscanf|__isoc23_sscanf|fscanf|__isoc99_fscanf|scanf|__isoc99_scanf|vsscanf|__isoc99_vsscanf|localeconv|std::locale::global.*|std::basic_ostream<.*>& std::basic_ostream<.*>::_M_insert<(double|float|long double)>.*|std::basic_istream<.*>& std::basic_istream<.*>::_M_extract<(double|float|long double)>.*|QString::toDouble.*|QString::toFloat.*|QString::setNum\((double|float).*|QString::arg\((double|float).*|QStringView::toDouble.*|QStringView::toFloat.*|QByteArray::toDouble.*|QByteArray::toFloat.*|QLocale::toDouble.*|QLocale::toFloat.*|QLocale::toString\((double|float).*)$'
for lib in "$build"/libtovran_*.a; do
    [ -f "$lib" ] || continue
    nm -C -u "$lib" 2>/dev/null | awk 'NF >= 2 { $1 = ""; print substr($0, 2) }' | sort -u |
        grep -E "$forbidden" >"$build/number_conversions.txt"
    if [ -s "$build/number_conversions.txt" ]; then
        echo "numbers: $(basename "$lib") calls a conversion that follows the locale:" >&2
        sed 's/^/  /' "$build/number_conversions.txt" >&2
        fail=1
    fi
done

# printf-like formatting of floating-point values (%f, %.2E, %9g, %a), also through a format
# string kept in a variable; the printf family is allowed for whole numbers and texts only.
# The C library's and Qt's locale are also left alone: the one place that asks for the
# desktop's decimal separator is the Locale service of the Qt front end; the printer asks for
# its measurement system alone (the units a print dialog shows its margins in).
sources=$(find "$src/src" "$src/tests/runner" "$src/tests/runner_qt" "$src/tests/runner_main" "$src/tests/smoke" \
               -name '*.cpp' -o -name '*.h' 2>/dev/null)
# shellcheck disable=SC2086
grep -nE '"([^"%]|%%)*%[-+ #0]*[0-9*]*(\.[0-9*]*)?(l|L)?[fFeEgGaA]' $sources |
    grep -vE '^[^:]*:[0-9]+:\s*//' >"$build/number_formats.txt"
# shellcheck disable=SC2086
grep -nE '\b(setlocale|uselocale|newlocale|std::locale\s*\(\s*"|imbue\s*\(|QLocale::setDefault|QLocale\s*\(|QLocale::system|QLocale::c\b|QLocale::toString|QLocale::toDouble)' $sources |
    grep -vE '^[^:]*:[0-9]+:\s*//' |
    grep -vE '^[^:]*src/qt/qt_services\.cpp:[0-9]+:.*QLocale::system\(\)\.(decimalPoint|measurementSystem)\(\)' |
    grep -vE '^[^:]*tests/runner(_qt)?/[a-z_]+\.cpp:' >>"$build/number_formats.txt"
if [ -s "$build/number_formats.txt" ]; then
    echo "numbers: a conversion or locale setting outside the program's own number rules:" >&2
    sed 's/^/  /' "$build/number_formats.txt" >&2
    fail=1
fi
[ "$fail" -eq 0 ] && echo "numbers: read and written by the program's own rules only"
exit "$fail"
