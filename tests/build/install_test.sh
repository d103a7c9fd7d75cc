#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the installed copy: no empty entry in
# any binary's library search path, every library each binary needs is found, and the
# installed ctlhost, with no registry named, lists the installed control servers from the
# installed registry (share/ctlhost/registry.json, found from the runtime's own place). Both the built and the installed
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
done < <(find "$prefix" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
[ "$missing" -eq 0 ]

echo "not a library" >"$scratch/cwd/libstdc++.so.6"
(cd "$scratch/cwd" && "$build/bin/ctlhost" --version)
[ -f "$prefix/share/ctlhost/registry.json" ] || { echo "no $prefix/share/ctlhost/registry.json" >&2; exit 1; }
[ ! -e "$prefix/bin/registry.json" ] || { echo "a registry in $prefix/bin" >&2; exit 1; }
[ -f "$prefix/share/ctlhost/translations/ctlhost_it.qm" ] ||
    { echo "no $prefix/share/ctlhost/translations/ctlhost_it.qm" >&2; exit 1; }
LANGUAGE=it "$prefix/bin/ctlhost" --help | grep -q "^comandi:" ||
    { echo "the installed ctlhost does not speak Italian under LANGUAGE=it" >&2; exit 1; }
listed=$(cd "$scratch/cwd" && XDG_DATA_HOME="$scratch/data" "$prefix/bin/ctlhost" list)
echo "$listed"
for class in Delvaro.Clock Sorvent.Bussola; do
    line=$(grep "^$class " <<<"$listed") || line=""
    [[ $line == *" $prefix/lib"*"/ctlhost/lib"*".so "* ]] ||
        { echo "the installed registry does not list $class in $prefix/<libdir>/ctlhost" >&2; exit 1; }
done

# The installed manual page names the registry and the servers where this prefix holds them,
# not where the build was configured to install.
page=$prefix/share/man/man1/ctlhost.1.gz
[ -f "$page" ] || { echo "no $page" >&2; exit 1; }
for path in "$prefix/share/ctlhost/registry.json" "$prefix/lib"; do
    zcat "$page" | grep -qF "$path" || { echo "$page does not name $path" >&2; exit 1; }
done
