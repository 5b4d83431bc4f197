#!/usr/bin/env bash
# Prints the Debian archive that this machine's apt takes its own release
# from, which the environment's root is then made from: an archive holds
# every suite of Debian below the same root.
#
#   debian-archive.sh [root]
#
# root  the machine whose configuration is read (default /): its
#       etc/os-release, etc/apt/sources.list and etc/apt/sources.list.d
#
# The sources are read in apt's order: sources.list, then the *.list and
# *.sources files of sources.list.d by name; the first that counts is
# printed, the first URI of it. A source counts when it is an enabled deb
# source (not deb-src) over http or https with the main component and a
# suite of this Debian release: its codename, stable, oldstable, testing,
# unstable or sid, or one of their -updates, -backports or
# -proposed-updates. So neither a security archive (suites such as
# bookworm-security) nor another vendor's archive is taken. With none that
# counts it says so and ends with exit code 1.
set -eu
root=${1:-/}
root=${root%/}
apt=$root/etc/apt

os_release=$root/etc/os-release
[ -f "$os_release" ] || os_release=$root/usr/lib/os-release
codename=""
if [ -f "$os_release" ] && [ "$(. "$os_release" && echo "${ID:-}")" = debian ]; then
    codename=$(. "$os_release" && echo "${VERSION_CODENAME:-}")
fi

# What both formats share: whether one source counts, and its first URI.
common='
function suite_of_release(suite,   base) {
    base = suite
    sub(/-(updates|backports|proposed-updates)$/, "", base)
    return (codename != "" && base == codename) || base ~ /^(stable|oldstable|testing|unstable|sid)$/
}
function has_word(list, word,   n, i, w) {
    n = split(list, w, /[ \t]+/)
    for (i = 1; i <= n; i++)
        if (w[i] == word)
            return 1
    return 0
}
function consider(types, uris, suites, components,   n, i, u, s, found) {
    if (printed || !has_word(types, "deb") || !has_word(components, "main"))
        return
    sub(/^[ \t]+/, "", uris)
    split(uris, u, /[ \t]+/)
    if (u[1] !~ /^https?:\/\//)
        return
    n = split(suites, s, /[ \t]+/)
    found = 0
    for (i = 1; i <= n; i++)
        if (s[i] != "" && suite_of_release(s[i]))
            found = 1
    if (found) {
        print u[1]
        printed = 1
        exit
    }
}
'

# One-line format: deb [options] uri suite [component...]; # starts a comment.
one_line='
{
    sub(/#.*/, "")
    if ($1 != "deb")
        next
    i = 2
    if (substr($i, 1, 1) == "[") {
        while (i <= NF && substr($i, length($i)) != "]")
            i++
        i++
    }
    components = ""
    for (j = i + 2; j <= NF; j++)
        components = components " " $j
    consider("deb", $i, $(i + 1), components)
}
'

# deb822 format: stanzas of "Field: value" lines, parted by empty lines; a
# line that begins with a blank continues the field before it.
deb822='
function stanza_end() {
    if (tolower(f["enabled"]) !~ /^[ \t]*no[ \t]*$/)
        consider(f["types"], f["uris"], f["suites"], f["components"])
    split("", f)
    field = ""
}
/^#/ { next }
/^[ \t]*$/ { stanza_end(); next }
/^[ \t]/ { if (field != "") f[field] = f[field] " " $0; next }
{
    i = index($0, ":")
    if (i == 0)
        next
    field = tolower(substr($0, 1, i - 1))
    f[field] = substr($0, i + 1)
    sub(/^[ \t]+/, "", f[field])
}
END { stanza_end() }
'

files=()
[ -f "$apt/sources.list" ] && files+=("$apt/sources.list")
for file in "$apt"/sources.list.d/*; do
    case $file in
    *.list | *.sources) [ -f "$file" ] && files+=("$file") ;;
    esac
done

for file in "${files[@]}"; do
    case $file in
    *.sources) program=$common$deb822 ;;
    *) program=$common$one_line ;;
    esac
    archive=$(awk -v codename="$codename" "$program" "$file")
    if [ -n "$archive" ]; then
        echo "$archive"
        exit 0
    fi
done
echo "debian-archive: no Debian archive of this machine's release${codename:+ ($codename)} in" \
    "$apt/sources.list or $apt/sources.list.d/*.list, *.sources (an enabled deb source over http or https" \
    "with main)" >&2
exit 1
