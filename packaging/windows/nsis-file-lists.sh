#!/usr/bin/env bash
# Writes the installer's file lists from a staged Windows tree (cmake --install ... --prefix STAGE):
#
#   packaging/windows/nsis-file-lists.sh STAGE OUTDIR
#
#   OUTDIR/install-files.nsh    SetOutPath and File for every file in STAGE, folder by folder
#   OUTDIR/uninstall-files.nsh  Delete for the same files, then RMDir for every sub-folder,
#                               deepest first (plain RMDir: a folder still holding anything stays)
#
# Paths inside the lists are relative to ${STAGE} and $INSTDIR, so the output depends only on the
# tree's contents and is sorted byte-wise: the same tree always gives the same lists. corvellan.nsi
# includes both and is compiled with -DSTAGE=<the same STAGE>. Names outside a plain set of
# characters are refused rather than quoted, since NSIS and Windows each give others a meaning.
set -euo pipefail
export LC_ALL=C

if [ $# -ne 2 ]; then
  echo "usage: nsis-file-lists.sh STAGE OUTDIR" >&2
  exit 2
fi
stage=$(cd "$1" && pwd)
outdir=$2
mkdir -p "$outdir"

odd=$(cd "$stage" && find . -mindepth 1 ! -type f ! -type d)
if [ -n "$odd" ]; then
  echo "nsis-file-lists.sh: only plain files and folders can be installed, not: $odd" >&2
  exit 1
fi
bad=$(cd "$stage" && find . -mindepth 1 | grep -v '^\./[A-Za-z0-9._+-][A-Za-z0-9._+ /-]*$' || true)
if [ -n "$bad" ]; then
  echo "nsis-file-lists.sh: names the installer cannot carry: $bad" >&2
  exit 1
fi
clash=$(cd "$stage" && find . -mindepth 1 | sort -f | uniq -di)
if [ -n "$clash" ]; then
  echo "nsis-file-lists.sh: names that Windows would take for the same file: $clash" >&2
  exit 1
fi
if [ -z "$(cd "$stage" && find . -type f)" ]; then
  echo "nsis-file-lists.sh: $stage holds no files" >&2
  exit 1
fi

# "folder<TAB>name" for every file, folder "." for the top; sorted by folder, then name.
files=$(cd "$stage" && find . -type f -printf '%h\t%f\n' | sed 's|^\./||' | sort -t "$(printf '\t')" -k1,1 -k2,2)
# Every sub-folder, the empty ones too.
folders=$(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | sort)

windows_path() { printf '%s' "${1//\//\\}"; }

{
  echo "; Written by packaging/windows/nsis-file-lists.sh from the staged tree; do not edit."
  current=""
  while IFS=$'\t' read -r folder name; do
    if [ "$folder" != "$current" ]; then
      if [ "$folder" = . ]; then
        echo 'SetOutPath "$INSTDIR"'
      else
        echo "SetOutPath \"\$INSTDIR\\$(windows_path "$folder")\""
      fi
      current=$folder
    fi
    if [ "$folder" = . ]; then
      echo "File \"\${STAGE}/$name\""
    else
      echo "File \"\${STAGE}/$folder/$name\""
    fi
  done <<<"$files"
  # Folders with no files in them anywhere below still belong to the tree.
  while IFS= read -r folder; do
    [ -n "$folder" ] || continue
    if [ -z "$(find "$stage/$folder" -type f -print -quit)" ]; then
      echo "CreateDirectory \"\$INSTDIR\\$(windows_path "$folder")\""
    fi
  done <<<"$folders"
} >"$outdir/install-files.nsh"

{
  echo "; Written by packaging/windows/nsis-file-lists.sh from the staged tree; do not edit."
  while IFS=$'\t' read -r folder name; do
    if [ "$folder" = . ]; then
      echo "Delete \"\$INSTDIR\\$name\""
    else
      echo "Delete \"\$INSTDIR\\$(windows_path "$folder/$name")\""
    fi
  done <<<"$files"
  # Deepest first, so each folder is empty (of ours) by the time its turn comes.
  while IFS= read -r folder; do
    [ -n "$folder" ] || continue
    echo "RMDir \"\$INSTDIR\\$(windows_path "$folder")\""
  done < <(awk -F/ '{ print NF "\t" $0 }' <<<"$folders" | sort -t "$(printf '\t')" -k1,1nr -k2,2 | cut -f2-)
} >"$outdir/uninstall-files.nsh"
