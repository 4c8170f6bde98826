#!/usr/bin/env bash
# The chart printed by the Windows build under Wine, where no printer is set up and QPrinter writes
# a PDF, then read back by the Linux build of the same test with poppler's tools: one page titled
# Chart1, the red line, the axes and their labels at their size, stretched over the page.
#   print_test.sh WINDOWS_CHART_GLUE_TEST LINUX_CHART_GLUE_TEST BUILD_WINDOWS_DIR
set -euo pipefail
source "$(dirname "$0")/wine_test_lib.sh"
windows_test=$1
linux_test=$2
build=$(cd "$3" && pwd)
run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
[ -x "$linux_test" ] || { echo "no Linux chart test at $linux_test: build the Linux tree first" >&2; exit 1; }
work=$(mktemp -d "$build/print-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
case=printsOneRedPageTitledChart1
KALINTOR_PRINTED_PDF="$(windows_path "$work/chart.pdf")" "$run" "$windows_test" "$case"
[ -s "$work/chart.pdf" ] || fail "the Windows build printed no PDF"
KALINTOR_PRINTED_PDF="$work/chart.pdf" "$linux_test" "$case"
