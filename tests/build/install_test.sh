#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the installed copy: no empty entry in
# any binary's library search path, every library each binary needs is found, and the
# installed ctlhost lists the installed control servers. Both the built and the installed
# ctlhost run from a folder that holds a bogus libstdc++.so.6, which they would load (and
# fail on) if their search path had an empty entry.
#
#   install_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
here=$(cd "$(dirname "$0")" && pwd)
prefix=$scratch/prefix
rm -rf "$scratch"
mkdir -p "$scratch/cwd"
unset LD_LIBRARY_PATH

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; exit 1; }
bash "$here/check_runpath.sh" "$prefix"

missing=0
while IFS= read -r -d '' file; do
    if ldd "$file" | grep -q "not found"; then
        echo "$file: a library it needs is not found:" >&2
        ldd "$file" | grep "not found" >&2
        missing=1
    fi
done < <(find "$prefix" -type f \( -perm -u+x -o -name '*.so' \) -print0)
[ "$missing" -eq 0 ]

echo "not a library" >"$scratch/cwd/libstdc++.so.6"
(cd "$scratch/cwd" && "$build/bin/ctlhost" --version)
listed=$(cd "$scratch/cwd" && "$prefix/bin/ctlhost" --registry "$prefix/bin/registry.json" list)
echo "$listed"
for class in Delvaro.Clock Sorvent.Bussola; do
    line=$(grep "^$class " <<<"$listed") || line=""
    [[ $line == *" $prefix/lib/controls/lib"*".so "* ]] ||
        { echo "the installed registry does not list $class in $prefix/lib/controls" >&2; exit 1; }
done
