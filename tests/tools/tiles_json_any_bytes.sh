#!/bin/sh
# `tiles --json` on a valid level whose file name holds a byte that is not UTF-8: checking,
# solving, picking and generating to such a name all print their JSON, the byte as U+FFFD, with a
# warning saying so, and keep their exit codes.
# usage: tiles_json_any_bytes.sh MINICADE SOURCE WORK
minicade=$1 source=$2 work=$3
bad=$(printf '\377')
rm -rf "$work" && mkdir -p "$work" || exit 1
level="$work/level$bad.txt"
printf '0,0,0,1\n1,0,0,1\n2,0,0,1\n' > "$level" || exit 1
expect() {  # CODE WANT... after the command's output in $out and its exit code in $code
    want_code=$1; shift
    echo "$out"
    [ "$code" -eq "$want_code" ] || { echo "exit code $code, not $want_code"; exit 1; }
    for want in "$@"; do
        case "$out" in
            *"$want"*) ;;
            *) echo "missing from the output: $want"; exit 1 ;;
        esac
    done
}
out=$("$minicade" tiles "$level" --json 2>&1); code=$?
expect 0 'level\ufffd.txt","tiles":3' 'not UTF-8 are written as U+FFFD'
out=$("$minicade" tiles "$level" --solve --json 2>&1); code=$?
expect 0 'level\ufffd.txt"' '"verdict":"solved"'
out=$("$minicade" tiles "$level" --picks 0,1,2 --json 2>&1); code=$?
expect 0 'level\ufffd.txt"' '"outcome":"won"'
out=$("$minicade" tiles generate --tiles 3 --out "$work/made$bad.txt" --json 2>&1); code=$?
expect 0 'made\ufffd.txt"' 'not UTF-8 are written as U+FFFD'
"$minicade" tiles "$work/made$bad.txt" > /dev/null || { echo "the generated level does not read back"; exit 1; }
