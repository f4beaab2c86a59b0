#!/usr/bin/env python3
"""The worked example and the refusals' texts of worked_example.txt, for the Python tests. Run
as a script, it writes them as a C++ header for the C++ tests.
Usage: worked_example.py HEADER"""
import os
import re
import sys

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'worked_example.txt')


def read(path=SOURCE):
    values = {}
    with open(path, encoding='utf-8') as source:
        for line in source:
            match = re.match(r"([A-Z_]+)=(['\"])(.*)\2$", line.rstrip('\n'))
            if match:
                values[match.group(1)] = match.group(3)
    return values


VALUES = read()
FACTOR_ONE = VALUES['FACTOR_ONE']
FACTOR_TWO = VALUES['FACTOR_TWO']
HALVING = VALUES['HALVING'].split('|')
DOUBLING = VALUES['DOUBLING'].split('|')
COLOURS = VALUES['COLOURS'].split('|')
SUMS = VALUES['SUMS'].split('|')
REFUSAL = VALUES['REFUSAL']


def not_an_integer(text):
    """The conversion error's message for text, as the error box shows it."""
    return VALUES['NOT_AN_INTEGER'].replace('%s', text) + '.'


def write_header(path):
    def name(key):
        return ''.join(part.capitalize() for part in key.split('_'))

    lines = ['// Made from tests/worked_example.txt by tests/worked_example.py.', '#pragma once',
             '', '#include <string>', '#include <vector>', '', 'namespace fixture {', '']
    for key, value in VALUES.items():
        lines.append('inline constexpr char %s[] = "%s";' % (name(key), value))
    lines += ['''
// A column's lines, or the colours of its lines.
inline std::vector<std::string> Lines(const std::string &column)
{
    std::vector<std::string> lines(1);
    for (const char c : column) {
        if (c == '|')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// The conversion error's message for text, as the error box shows it.
inline std::string NotAnIntegerMessage(const std::string &text)
{
    std::string message = NotAnInteger;
    message.replace(message.find("%s"), 2, text);
    return message + ".";
}''', '', '} // namespace fixture', '']
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    text = '\n'.join(lines)
    # Written only when it changes, so that the tests are not rebuilt for nothing.
    if not os.path.exists(path) or open(path, encoding='utf-8').read() != text:
        with open(path, 'w', encoding='utf-8') as header:
            header.write(text)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_header(sys.argv[1])
