#!/usr/bin/env python3
"""Turns a form description (.ui) into the C++ that builds it from the layer's own controls, the
same on every platform.

Usage: uic.py FORM.ui OUTPUT.h [PREFIX]
PREFIX is the string literals' prefix for the platform's text type: L (the default) for
Windows' UTF-16 wide strings, u for char16_t, Str for a text type made from UTF-16 by vcl::Str.
It reads the part of the description that the layer's forms use: the form's size, position,
font, caption and name, and for each control its class, name, rectangle, font, text, hint,
accessible name, read-only setting and tab order. Every setter it writes is a piece of the
layer's contract (vcl/core/contract.h).
"""
import sys
import xml.etree.ElementTree as ElementTree


PREFIX = 'L'


def cxx_string(text):
    """A string literal of the platform's text type; every character beyond ASCII as an escape, so the source's
    encoding does not matter."""
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '"\\':
            out.append('\\' + ch)
        elif 32 <= code < 127:
            out.append(ch)
        elif code < 0x10000:
            out.append('\\u%04X' % code)
        else:
            out.append('\\U%08X' % code)
    literal = '"' + ''.join(out) + '"'
    if PREFIX == 'Str':
        return 'vcl::Str(u%s)' % literal
    return PREFIX + literal


def properties(widget):
    found = {}
    for prop in widget.findall('property'):
        name = prop.get('name')
        value = prop[0]
        if value.tag == 'rect':
            found[name] = tuple(int(value.find(k).text) for k in ('x', 'y', 'width', 'height'))
        elif value.tag == 'font':
            family = value.find('family')
            points = value.find('pointsize')
            found[name] = (family.text if family is not None else 'MS Sans Serif',
                           int(points.text) if points is not None else 8)
        elif value.tag == 'string':
            found[name] = value.text or ''
        elif value.tag == 'number':
            found[name] = int(value.text)
        elif value.tag == 'bool':
            found[name] = value.text == 'true'
    return found


def main(source, target):
    root = ElementTree.parse(source).getroot()
    form_class = root.find('class').text
    form = root.find('widget')
    form_name = form.get('name')
    headers = [c.find('header').text for c in root.iter('customwidget')
               if c.find('class').text != form_class]
    controls = form.findall('widget')
    tab_order = [t.text for t in root.iter('tabstop')]

    lines = ['// Made from %s by the layer\'s form compiler (vcl/uic.py); do not edit.'
             % source.split('/')[-1],
             '#pragma once', '', '#include "vcl/form.h"']
    lines += ['#include "%s"' % h for h in sorted(set(headers))]
    lines += ['', 'namespace Ui {', '', 'class %s' % form_class, '{', 'public:']
    for control in controls:
        lines.append('    %s *%s = nullptr;' % (control.get('class'), control.get('name')))
    lines += ['', '    void setupUi(vcl::TForm *%s)' % form_name, '    {']
    props = properties(form)
    f = form_name
    lines.append('        %s->SetName(%s);' % (f, cxx_string(form_name)))
    if 'geometry' in props:
        lines.append('        %s->SetClientSize(%d, %d);' % (f, props['geometry'][2], props['geometry'][3]))
    if 'Left' in props and 'Top' in props:
        lines.append('        %s->SetDesignedPosition(%d, %d);' % (f, props['Left'], props['Top']))
    if 'font' in props:
        lines.append('        %s->SetFormFont(%s, %d);' % (f, cxx_string(props['font'][0]), props['font'][1]))
    if 'windowTitle' in props:
        lines.append('        %s->SetCaption(%s);' % (f, cxx_string(props['windowTitle'])))
    for control in controls:
        name = control.get('name')
        props = properties(control)
        lines.append('        %s = new %s(%s);' % (name, control.get('class'), f))
        lines.append('        %s->SetName(%s);' % (name, cxx_string(name)))
        if 'font' in props:
            lines.append('        %s->SetFont(%s, %d);' % (name, cxx_string(props['font'][0]), props['font'][1]))
        if 'geometry' in props:
            lines.append('        %s->SetBounds(%d, %d, %d, %d);' % ((name,) + props['geometry']))
        if 'text' in props:
            lines.append('        %s->SetText(%s);' % (name, cxx_string(props['text'])))
        if 'toolTip' in props:
            lines.append('        %s->SetHint(%s);' % (name, cxx_string(props['toolTip'])))
        if props.get('readOnly'):
            lines.append('        %s->SetReadOnly(true);' % name)
        if 'accessibleName' in props:
            lines.append('        %s->SetAccessibleName(%s);' % (name, cxx_string(props['accessibleName'])))
    if tab_order:
        lines.append('        %s->SetTabOrder({%s});' % (f, ', '.join(tab_order)))
    lines += ['    }', '};', '', '} // namespace Ui', '']
    with open(target, 'w', encoding='utf-8') as out:
        out.write('\n'.join(lines))


if __name__ == '__main__':
    if len(sys.argv) > 3:
        PREFIX = sys.argv[3]
    main(sys.argv[1], sys.argv[2])
