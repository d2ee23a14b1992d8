#!/usr/bin/env python3
"""Packs a folder into a zip that is the same, byte for byte, wherever and whenever it is made.

    scripts/make-zip.py OUT.zip FOLDER [--top NAME]

Every file under FOLDER goes in, named by its path below FOLDER (under NAME/ with --top), in
byte-wise order of those names, with no folder entries. Each entry carries the time
SOURCE_DATE_EPOCH names (else the last commit's, else 1980-01-01), as UTC, and plain rights
(rw-r--r--, rwxr-xr-x for a file its owner may run), and nothing else of the builder's: no
owner, no access or change times, no time zone.
"""
import argparse
import os
import subprocess
import sys
import time
import zipfile


def release_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        try:
            epoch = subprocess.run(["git", "log", "-1", "--format=%ct"], capture_output=True,
                                   text=True, check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            epoch = ""
    seconds = int(epoch) if epoch.isdigit() else 0
    # A zip's own dates start in 1980.
    return max(time.gmtime(seconds)[:6], (1980, 1, 1, 0, 0, 0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("folder")
    parser.add_argument("--top", default="")
    options = parser.parse_args()

    files = []
    for root, folders, names in os.walk(options.folder):
        for name in names:
            path = os.path.join(root, name)
            if not os.path.isfile(path) or os.path.islink(path):
                sys.exit(f"make-zip.py: {path} is not a plain file")
            files.append(os.path.relpath(path, options.folder).replace(os.sep, "/"))
    if not files:
        sys.exit(f"make-zip.py: {options.folder} holds no files")
    files.sort(key=lambda name: name.encode())

    stamp = release_time()
    top = options.top.strip("/") + "/" if options.top else ""
    partial = options.out + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for name in files:
            path = os.path.join(options.folder, name)
            entry = zipfile.ZipInfo(top + name, date_time=stamp)
            entry.create_system = 3  # Unix, so the rights below mean what they say
            runnable = os.stat(path).st_mode & 0o100
            entry.external_attr = (0o100755 if runnable else 0o100644) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(partial, options.out)


if __name__ == "__main__":
    main()
