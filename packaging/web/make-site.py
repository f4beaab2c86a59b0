#!/usr/bin/env python3
"""Puts the site together: the page with its style, the program's script and its WebAssembly
module inside, the manifest and the icons in one folder, and the service worker's list of every
file with its digest, under a name made from their contents so that a changed site replaces the
old copy, and only with its own files.

The style and the script are part of the page, allowed by their hashes in its
Content-Security-Policy, and the module is a data block in base64 that the script reads: the
window waits for no request after the page's. The page's title is the window's caption from its
description.

Usage: make-site.py SITE PAGES PROGRAM.js PROGRAM.wasm FORM.ui ICON...
"""
import base64
import hashlib
import html
import os
import re
import shutil
import sys
import xml.etree.ElementTree


def source_hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def inline(text, tag):
    # The text ends its element nowhere but at its end tag.
    if re.search(r'</%s|<!--' % tag, text, re.IGNORECASE):
        sys.exit('make-site.py: the %s cannot go inside the page as it is' % tag)
    return text


def caption(form):
    title = xml.etree.ElementTree.parse(form).find("./widget/property[@name='windowTitle']/string")
    return title.text


def page(pages, program, wasm, form):
    with open(os.path.join(pages, 'style.css'), encoding='utf-8') as f:
        style = inline(f.read(), 'style')
    with open(program, encoding='utf-8') as f:
        script = inline(f.read(), 'script')
    with open(wasm, 'rb') as f:
        module = base64.b64encode(f.read()).decode()
    with open(os.path.join(pages, 'index.html'), encoding='utf-8') as f:
        text = f.read()
    for key, value in (('@SCRIPT_HASH@', source_hash(script)), ('@STYLE_HASH@', source_hash(style)),
                       ('@TITLE@', html.escape(caption(form))), ('@STYLE@', style),
                       ('@MODULE@', module), ('@PROGRAM@', script)):
        assert text.count(key) == 1, key
        text = text.replace(key, value)
    return text


def write_worker(site, pages, files):
    """The service worker for the site's files as they are now in SITE: their list with each
    file's digest, under a version made from all of them."""
    digest = hashlib.sha256()
    listed = []
    for name in files:
        with open(os.path.join(site, name), 'rb') as f:
            content = f.read()
        digest.update(name.encode() + b'\0' + content)
        integrity = 'sha256-' + base64.b64encode(hashlib.sha256(content).digest()).decode()
        # The page is asked for by the site's address too.
        for url in (['./'] if name == 'index.html' else []) + ['./' + name]:
            listed.append("['%s', '%s']" % (url, integrity))
    with open(os.path.join(pages, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16]).replace(
        '@FILES@', ',\n    '.join(listed))
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)


def main(site, pages, program, wasm, form, icons):
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, 'icons'))
    with open(os.path.join(site, 'index.html'), 'w', encoding='utf-8') as f:
        f.write(page(pages, program, wasm, form))
    shutil.copy(os.path.join(pages, 'manifest.webmanifest'), site)
    files = ['index.html', 'manifest.webmanifest']
    for path in icons:
        shutil.copy(path, os.path.join(site, 'icons', os.path.basename(path)))
        files.append('icons/' + os.path.basename(path))
    write_worker(site, pages, files)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
