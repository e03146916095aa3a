#!/usr/bin/env bash
# Compares the shared library's ABI, as its installed headers show it, with the committed baseline
# abi/libcorvane.so.<SOVERSION>.abi (made with Debian's abigail-tools). Fails on a change that
# breaks applications built against the baseline (a removed or changed function, a changed layout
# of a public type, a moved virtual function); added functions are fine.
#
#   tools/check-abi.sh                  builds the library (build-abi/, RelWithDebInfo) and compares
#   tools/check-abi.sh --build DIR      compares the library of a RelWithDebInfo build in DIR
#   tools/check-abi.sh --update [...]   renews the baseline from that library instead
#
# A library whose SOVERSION has changed has no baseline yet: the check says so and passes, and the
# baseline is renewed with --update (the old one removed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=
update=0
while (($#)); do
  case $1 in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --update) update=1; shift ;;
    *) echo "usage: $0 [--build DIR] [--update]" >&2; exit 2 ;;
  esac
done

for tool in abidw abidiff readelf; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: tools/install-deps.sh installs abigail-tools" >&2; exit 1; }
done

if [[ -z $build ]]; then
  build=${CORVANE_ABI_BUILD_DIR:-$root/build-abi}
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_BENCH=OFF -DCORVANE_INSTALL_TEST=OFF \
    >/dev/null
  cmake --build "$build" -j"${CORVANE_JOBS:-$(nproc)}" --target corvane >/dev/null
fi
lib=$(readlink -f "$build/libcorvane.so")
[[ -f $lib && -f $build/corvane-public-headers.txt ]] || { echo "no library built in $build" >&2; exit 1; }

soname=$(readelf -d "$lib" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
soversion=${soname##*.so.}
baseline=$root/abi/$soname.abi

# The public surface only: the exported functions and the types the installed headers define.
# Every other type (ours, the toolkit's) is dropped to an opaque declaration. The headers are
# matched by the end of the path, since the compiler may reach one through another folder (moc's).
current=$(mktemp --suffix=.abi)
suppressions=$(mktemp --suffix=.supp)
trap 'rm -f "$current" "$suppressions"' EXIT
public=$(grep -v '^$' "$build/corvane-public-headers.txt" | sed 's/\./\\./g' | paste -sd'|')
printf '[suppress_type]\n  label = types no installed header defines\n  source_location_not_regexp = (^|/)(%s)$\n  drop = yes\n' \
  "$public" >"$suppressions"
abidw --suppressions "$suppressions" --exported-interfaces-only --no-show-locs --no-corpus-path --no-comp-dir-path \
  --out-file "$current" "$lib"

if ((update)); then
  mkdir -p "$root/abi"
  cat "$current" >"$baseline"
  echo "baseline renewed: ${baseline#"$root/"} (commit it; remove the baselines of earlier SOVERSIONs)"
  exit 0
fi

if [[ ! -f $baseline ]]; then
  others=$(cd "$root/abi" 2>/dev/null && ls libcorvane.so.*.abi 2>/dev/null || true)
  if [[ -n $others ]]; then
    echo "SOVERSION is $soversion now and the baseline is for another ($others): a new major version"
    echo "may change the ABI. Renew the baseline: tools/check-abi.sh --update"
    exit 0
  fi
  echo "no ABI baseline in abi/: make one with tools/check-abi.sh --update" >&2
  exit 1
fi

status=0
report=$(abidiff --no-added-syms "$baseline" "$current") || status=$?
if ((status & 3)); then
  echo "abidiff failed (status $status):" >&2
  echo "$report" >&2
  exit 1
fi
if ((status & 12)); then
  echo "$report"
  echo "the ABI of $soname has changed incompatibly against ${baseline#"$root/"}: keep it (data behind"
  echo "the d-pointer, no new virtual functions, no removed or changed signatures) or raise SOVERSION" >&2
  exit 1
fi
echo "ABI of $soname compatible with ${baseline#"$root/"}"
