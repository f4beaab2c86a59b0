#!/usr/bin/env python3
"""Points a linked Windows program's load configuration directory at its _load_config_used.

The GNU linker of Debian 12 (binutils 2.40) links the structure but leaves the image's data
directory entry for it empty, so Windows would not see it. This writes the entry from the
linker's map, as newer linkers do themselves: the structure's address less the image base, and
its size as the structure's first field states it.

Usage: set-load-config.py PROGRAM.exe LINKER.map
"""
import re
import struct
import sys

LOAD_CONFIG_ENTRY = 10


def symbol_address(map_path):
    with open(map_path, encoding='utf-8', errors='replace') as lines:
        for line in lines:
            # "0x0000000140049b40                _load_config_used" (one more "_" on x86).
            found = re.match(r'\s*0x([0-9a-fA-F]+)\s+_?_load_config_used\s*$', line)
            if found:
                return int(found.group(1), 16)
    raise SystemExit(f'{map_path}: no _load_config_used')


def main(program, map_path):
    address = symbol_address(map_path)
    with open(program, 'r+b') as image:
        data = bytearray(image.read())
        pe = struct.unpack_from('<I', data, 0x3C)[0]
        if data[pe:pe + 4] != b'PE\0\0':
            raise SystemExit(f'{program}: not a PE image')
        optional = pe + 24
        magic = struct.unpack_from('<H', data, optional)[0]
        if magic == 0x20B:  # PE32+
            base = struct.unpack_from('<Q', data, optional + 24)[0]
            count_at, directories = optional + 108, optional + 112
        elif magic == 0x10B:  # PE32
            base = struct.unpack_from('<I', data, optional + 28)[0]
            count_at, directories = optional + 92, optional + 96
        else:
            raise SystemExit(f'{program}: unknown optional header {magic:#x}')
        if struct.unpack_from('<I', data, count_at)[0] <= LOAD_CONFIG_ENTRY:
            raise SystemExit(f'{program}: no room for a load configuration entry')
        rva = address - base
        # The structure's own size, read where the section that holds it lies in the file.
        sections = pe + 24 + struct.unpack_from('<H', data, pe + 20)[0]
        for i in range(struct.unpack_from('<H', data, pe + 6)[0]):
            header = sections + 40 * i
            virtual_size, virtual_address, raw_size, raw_at = struct.unpack_from(
                '<IIII', data, header + 8)
            if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
                size = struct.unpack_from('<I', data, raw_at + rva - virtual_address)[0]
                break
        else:
            raise SystemExit(f'{program}: _load_config_used lies in no section')
        struct.pack_into('<II', data, directories + 8 * LOAD_CONFIG_ENTRY, rva, size)
        image.seek(0)
        image.write(data)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
