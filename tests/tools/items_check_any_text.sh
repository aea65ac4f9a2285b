#!/bin/sh
# `items check --json` over a folder whose name and files hold bytes that are not UTF-8: the JSON
# is printed all the same, with notes saying so, and the problems name the text that is not
# UTF-8 and the picture without a sprite.
# usage: items_check_any_text.sh MINICADE SOURCE WORK
minicade=$1 source=$2 work=$3
bad=$(printf '\377')
dir="$work/inventory$bad"
rm -rf "$work" && mkdir -p "$work" && cp -r "$source/assets/inventory" "$dir" || exit 1
sed -i "s|<name>面包</name>|<name>面${bad}包</name>|" "$dir/Localization/CHN/CHS/Tooltip/Tooltip_Items_CHS.tooltip"
sed -i "s|<picName>wood</picName>|<picName>firewood</picName>|" "$dir/ItemMes_Items.xml"
out=$("$minicade" items check "$dir" --json)
code=$?
echo "$out"
[ "$code" -eq 2 ] || { echo "exit code $code, not 2 (problems found)"; exit 1; }
for want in '"notes":' 'the name is not valid UTF-8' 'the picture \"firewood\" has no sprite' "inventory�"; do
    case "$out" in
        *"$want"*) ;;
        *) echo "missing from the output: $want"; exit 1 ;;
    esac
done
