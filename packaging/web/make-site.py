#!/usr/bin/env python3
"""Puts the site together: the page's files, the program and the icons in one folder, and the
service worker's list of every file, under a name made from their contents so that a changed
site replaces the old copy.

Usage: make-site.py SITE PAGES PROGRAM.js PROGRAM.wasm ICON...
"""
import hashlib
import os
import shutil
import sys


def main(site, pages, program, wasm, icons):
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, 'icons'))
    files = []
    for name in ('index.html', 'style.css', 'manifest.webmanifest'):
        shutil.copy(os.path.join(pages, name), os.path.join(site, name))
        files.append(name)
    for path in (program, wasm):
        shutil.copy(path, os.path.join(site, os.path.basename(path)))
        files.append(os.path.basename(path))
    for path in icons:
        shutil.copy(path, os.path.join(site, 'icons', os.path.basename(path)))
        files.append('icons/' + os.path.basename(path))
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), 'rb') as f:
            digest.update(name.encode() + b'\0' + f.read())
    with open(os.path.join(pages, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    listed = ',\n    '.join("'./%s'" % name for name in files)
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', listed)
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
