#!/usr/bin/python3
"""Checks what rechenblatt.exe carries: German resources, the version's copyright, the icon's
sizes and the manifest's settings. Prints a line for each check; exits 1 when one fails.

Usage: windows_resources.py rechenblatt.exe
"""
import re
import sys

import pefile

RT_ICON_GROUP = pefile.RESOURCE_TYPE['RT_GROUP_ICON']
RT_MANIFEST = pefile.RESOURCE_TYPE['RT_MANIFEST']
GERMAN = 0x0407
ICON_SIZES = {16, 20, 24, 32, 40, 48, 64, 256}

failures = 0


def check(what, good, detail=''):
    global failures
    if good:
        print(f'ok: resources: {what}')
    else:
        failures += 1
        print(f'FAIL: resources: {what}{": " + detail if detail else ""}')


def leaves(pe):
    """Every resource as (type, language, bytes)."""
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                yield kind.id, language.id, pe.get_data(data.OffsetToData, data.Size)


def main(path):
    pe = pefile.PE(path)
    found = list(leaves(pe))
    languages = sorted({language for _, language, _ in found})
    check('every resource is German', languages == [GERMAN], f'languages {languages}')

    strings = {}
    for info in getattr(pe, 'FileInfo', [[]])[0]:
        for table in getattr(info, 'StringTable', []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    copyright_text = strings.get('LegalCopyright', '')
    check('the version names its copyright',
          re.fullmatch('\u00a9 [0-9]{4} Das Rechenblatt-Team', copyright_text) is not None,
          repr(copyright_text))

    groups = [data for kind, _, data in found if kind == RT_ICON_GROUP]
    sizes = set()
    for data in groups:
        count = int.from_bytes(data[4:6], 'little')
        for i in range(count):
            entry = data[6 + 14 * i:6 + 14 * (i + 1)]
            sizes.add(entry[0] or 256)
    check('the icon has every size Windows asks for at 100 to 200 %', sizes == ICON_SIZES,
          f'sizes {sorted(sizes)}')

    manifests = [data.decode('utf-8') for kind, _, data in found if kind == RT_MANIFEST]
    manifest = manifests[0] if manifests else ''
    check('the manifest runs it as the invoker',
          re.search(r'requestedExecutionLevel\s+level="asInvoker"', manifest) is not None)
    check('the manifest follows each monitor\'s pixels per inch',
          '>PerMonitorV2, PerMonitor<' in manifest and '>true/pm<' in manifest)

    # The imports resolved from the system folder only (DependentLoadFlags).
    LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
    config = getattr(pe, 'DIRECTORY_ENTRY_LOAD_CONFIG', None)
    flags = None
    if config is not None:
        flags = getattr(config.struct, 'DependentLoadFlags', getattr(config.struct, 'Reserved1', None))
    check('the imported libraries are looked for in the system folder only',
          flags == LOAD_LIBRARY_SEARCH_SYSTEM32,
          'no load configuration' if config is None else f'DependentLoadFlags {flags}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
