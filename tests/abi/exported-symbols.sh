#!/usr/bin/env bash
# Fails when the shared library exports a symbol of ours that the installed headers do not
# declare: a member of a class that no installed header exports (a private part, a nested
# Private), or a free function that no installed header declares CORVANE_EXPORT. Symbols of the
# toolkit and the standard library that the compiler instantiates are left alone.
#   exported-symbols.sh <libcorvane.so> <source-dir> <public header>...
set -euo pipefail
lib=$1 source=$2
shift 2
headers=()
for h in "$@"; do headers+=("$source/$h"); done

# The exported classes (by their own names) and free functions of the installed headers.
declare -A classes functions
for c in $(grep -hoE '\b(class|struct) CORVANE_EXPORT [A-Za-z_][A-Za-z_0-9]*' "${headers[@]}" | awk '{print $3}'); do
  classes[$c]=1
done
for f in $(grep -hE '^\s*CORVANE_EXPORT ' "${headers[@]}" | grep -oE '[A-Za-z_][A-Za-z_0-9]*\(' | tr -d '('); do
  functions[$f]=1
done
# The namespaces a public name may stand in.
namespaces='corvane::toolbox|corvane::ClassRegistry|corvane' # the longest first

symbols=$("${NM:-nm}" -DC --defined-only "$lib" | cut -d' ' -f3-)
[[ -n "$symbols" ]] || { echo "no exported symbols found in $lib" >&2; exit 1; }

stray=()
while IFS= read -r sym; do
  name=$sym
  # What a vtable, a type's name or a thunk belongs to.
  for prefix in 'vtable for ' 'typeinfo for ' 'typeinfo name for ' 'non-virtual thunk to ' \
                'virtual thunk to ' 'guard variable for ' 'VTT for ' 'construction vtable for '; do
    name=${name#"$prefix"}
  done
  [[ $name == corvane::* ]] || {
    # Anything else that names one of our types is an instantiation leaking out.
    [[ $name == *corvane::* ]] && stray+=("$sym")
    continue
  }
  class=
  name=${name%%(*}
  name=${name%%<*}
  if [[ $sym == 'vtable for '* || $sym == 'typeinfo'* || $sym == 'VTT for '* || $sym == 'construction vtable for '* ]]; then
    owner=$name # the type itself
  else
    owner=${name%::*}
  fi
  if [[ $owner =~ ^($namespaces)$ ]]; then
    [[ -n ${functions[${name##*::}]:-} ]] || stray+=("$sym")
    continue
  fi
  [[ $owner =~ ^($namespaces)::(.*)$ ]] && class=${BASH_REMATCH[2]}
  # The class must be one the headers export, and not a type nested in one.
  if [[ $class == *::* || -z ${classes[$class]:-} ]]; then
    stray+=("$sym")
  fi
done <<<"$symbols"

if ((${#stray[@]})); then
  echo "the library exports symbols that no installed header declares:" >&2
  printf '  %s\n' "${stray[@]}" >&2
  exit 1
fi
echo "exported symbols: $(wc -l <<<"$symbols") checked, all declared by the installed headers"
