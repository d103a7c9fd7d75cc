#!/usr/bin/env bash
# The API reference: Doxygen wrote it from the public headers without a warning, it has a
# page for each public class, and the installed package holds it in the -dev package's
# documentation folder.
#
#   api_reference_test.sh API_DIR PREFIX
set -euo pipefail
api=$1
prefix=$2
log=$api/warnings.log
[ -f "$log" ] || { echo "no $log: the api_reference target did not run" >&2; exit 1; }
if [ -s "$log" ]; then
    echo "Doxygen warned:" >&2
    cat "$log" >&2
    exit 1
fi
for page in classctlhost_1_1Clock.html classctlhost_1_1Compass.html classctlhost_1_1TypedControl.html; do
    [ -f "$api/html/$page" ] || { echo "no $page in $api/html" >&2; exit 1; }
    [ -f "$prefix/share/doc/libctlhost-dev/api/$page" ] ||
        { echo "$page is not installed in $prefix/share/doc/libctlhost-dev/api" >&2; exit 1; }
done
# The -dev package links jquery.js to Debian's libjs-jquery, which is jQuery alone
# (docs/packaging.md): the pages may use none of the plugins Doxygen bundles with it, for
# its dynamic menus and its tree view.
plugins=$(grep -l -E '\.(smartmenus|powerTip|resizable|scrollTo)\(' -r "$api/html" --include='*.js' \
    --include='*.html' --exclude=jquery.js || true)
if [ -n "$plugins" ]; then
    echo "these pages use jQuery plugins that Debian's jQuery lacks:" >&2
    echo "$plugins" >&2
    exit 1
fi
# A plain install keeps Doxygen's own copy.
[ -f "$prefix/share/doc/libctlhost-dev/api/jquery.js" ] && [ ! -L "$prefix/share/doc/libctlhost-dev/api/jquery.js" ] ||
    { echo "the installed API reference has no jquery.js of its own" >&2; exit 1; }
# The generated classes carry the controls' help texts.
grep -q "Restituisce un oggetto Font" "$api/html/classctlhost_1_1Clock.html" ||
    { echo "the clock's page lacks the help text of its Font property" >&2; exit 1; }
echo "the API reference has no warnings and is installed"
