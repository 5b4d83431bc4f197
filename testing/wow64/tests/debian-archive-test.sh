#!/usr/bin/env bash
# Which archive debian-archive.sh takes from a machine's apt configuration:
# each case below is a small machine (the system its os-release names, and
# its apt files) and the archive expected, or "none" where none may be taken.
#
#   === <case> (<ID> <VERSION_CODENAME>) -> <expected archive or none>
#   --- <file below the machine's root>
#   <its lines>
set -u
here=$(cd "$(dirname "$0")" && pwd)
script=$here/../debian-archive.sh

cases=$(cat <<'CASES'
=== MainArchiveBesideSecurity (debian bookworm) -> http://mirror.example/debian
--- etc/apt/sources.list.d/debian.sources
Types: deb
# http://snapshot.example/archive/debian/20250520T000000Z
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
# http://snapshot.example/archive/debian-security/20250520T000000Z
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

=== SecurityStanzaFirst (debian bookworm) -> http://mirror.example/debian
--- etc/apt/sources.list.d/debian.sources
Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://mirror.example/debian
Suites: bookworm
Components: main

=== SourceOnlyDisabledAndVendorStanzasSkipped (debian trixie) -> https://mirror.example/debian
--- etc/apt/sources.list.d/debian.sources
Types: deb-src
URIs: http://source.example/debian
Suites: trixie
Components: main

Types: deb
URIs: http://disabled.example/debian
Suites: trixie
Components: main
Enabled: no

Types: deb
URIs: https://vendor.example/node_20.x
Suites: nodistro
Components: main

Types: deb deb-src
URIs: https://mirror.example/debian
Suites: trixie
Components: main contrib

=== FirstOfSeveralUrisOnContinuedLinesLowerCaseFields (debian trixie) -> http://first.example/debian
--- etc/apt/sources.list.d/debian.sources
types: deb
uris:
 http://first.example/debian
 http://second.example/debian
suites: trixie-updates
components: contrib
 main

=== OneLineWithOptionsAndComments (debian bookworm) -> http://mirror.example/debian
--- etc/apt/sources.list
# deb http://commented.example/debian bookworm main
deb-src http://source.example/debian bookworm main
deb cdrom:[Debian GNU/Linux 12 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm contrib main
deb http://security.example/debian-security bookworm-security main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian bookworm main # the archive

=== SourcesListBeforeItsFolder (debian bookworm) -> http://listed.example/debian
--- etc/apt/sources.list
deb http://listed.example/debian bookworm main
--- etc/apt/sources.list.d/debian.sources
Types: deb
URIs: http://mirror.example/debian
Suites: bookworm
Components: main

=== ListFilesOfTheFolderByNameOthersIgnored (debian bookworm) -> http://b.example/debian
--- etc/apt/sources.list.d/a.list.disabled
deb http://a.example/debian bookworm main
--- etc/apt/sources.list.d/b.list
deb http://b.example/debian bookworm main
--- etc/apt/sources.list.d/c.sources
Types: deb
URIs: http://c.example/debian
Suites: bookworm
Components: main

=== SuiteNamedByItsAlias (debian trixie) -> http://mirror.example/debian
--- etc/apt/sources.list
deb https://vendor.example/apt cloud-sdk-trixie main
deb http://mirror.example/debian sid main

=== WithoutMainComponent (debian bookworm) -> none
--- etc/apt/sources.list
deb http://mirror.example/debian bookworm contrib non-free # main only from the DVD

=== NeitherHttpNorHttps (debian bookworm) -> none
--- etc/apt/sources.list
deb file:/srv/mirror/debian bookworm main
deb ftp://mirror.example/debian bookworm main

=== OnlySecurityAndVendorArchives (debian bookworm) -> none
--- etc/apt/sources.list.d/debian.sources
Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: https://vendor.example/node_20.x
Suites: nodistro
Components: main

=== AnotherSystemsRelease (ubuntu jammy) -> none
--- etc/apt/sources.list
deb http://archive.example/ubuntu jammy main restricted

=== NoConfiguration (debian bookworm) -> none
CASES
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
count=0

# check <case> <expected> <root>: runs the script on the root and compares.
check() {
    local name=$1 expected=$2 machine=$3 out status=0
    count=$((count + 1))
    out=$("$script" "$machine" 2>"$scratch/stderr") || status=$?
    if [ "$expected" = none ]; then
        if [ $status -ne 1 ] || [ -n "$out" ] || ! grep -q "no Debian archive" "$scratch/stderr"; then
            echo "FAIL $name: expected no archive and a message (exit code 1), got \"$out\" (exit code $status)"
            failures=$((failures + 1))
            return
        fi
    elif [ $status -ne 0 ] || [ "$out" != "$expected" ]; then
        echo "FAIL $name: expected $expected, got \"$out\" (exit code $status)"
        failures=$((failures + 1))
        return
    fi
    echo "ok   $name: ${out:-no archive}"
}

name="" expected="" machine="" file=""
while IFS= read -r line; do
    case $line in
    "=== "*)
        [ -n "$name" ] && check "$name" "$expected" "$machine"
        line=${line#=== }
        name=${line%% (*} expected=${line##* -> }
        system=${line#* (} system=${system%%) -> *}
        machine=$scratch/$name file=""
        mkdir -p "$machine/etc"
        printf 'ID=%s\nVERSION_CODENAME=%s\n' "${system% *}" "${system#* }" >"$machine/etc/os-release"
        ;;
    "--- "*)
        file=$machine/${line#--- }
        mkdir -p "$(dirname "$file")"
        : >"$file"
        ;;
    *) printf '%s\n' "$line" >>"$file" ;;
    esac
done <<<"$cases"
[ -n "$name" ] && check "$name" "$expected" "$machine"

echo "$count cases, $failures failed"
[ $failures -eq 0 ]
