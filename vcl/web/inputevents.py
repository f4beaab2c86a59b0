#!/usr/bin/env python3
"""Writes the numbers of the core's TInput (vcl/core/formcore.h) as the emscripten library symbol
$vclInputEvent, so that the page's listeners and the program share one definition.
Usage: inputevents.py formcore.h inputevents.js"""
import re
import sys


def main(header, output):
    text = open(header, encoding='utf-8').read()
    body = re.search(r'enum class TInput \{(.*?)\};', text, re.S)
    if not body:
        sys.exit('%s: no enum class TInput' % header)
    numbers = {}
    value = -1
    for line in body.group(1).splitlines():
        line = line.split('//')[0].strip().rstrip(',')
        if not line:
            continue
        name, _, given = (part.strip() for part in line.partition('='))
        value = int(given, 0) if given else value + 1
        numbers[name] = value
    entries = ', '.join('%s: %d' % item for item in numbers.items())
    with open(output, 'w', encoding='utf-8') as out:
        out.write('// Made from %s by inputevents.py.\n' % header.rsplit('/', 1)[-1])
        out.write('mergeInto(LibraryManager.library, {$vclInputEvent: {%s}});\n' % entries)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
