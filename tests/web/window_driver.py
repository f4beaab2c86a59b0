#!/usr/bin/python3
"""The browser's side of the window's cases: the program's window in a page of its own, in one
engine (Chromium, Firefox or WebKit), given trusted input through the engine's driver as a
person gives it. Reads one command a line from standard input and answers each with items a
line, closed by "end":

    open                      a new window; answers "started 1" once it has its focus
    press NAME POINTER        a press of the control: a click of the left, right or middle
                              button, or a touch
    takes POINTER             "takes 1" where the engine's driver gives that input, else 0
    type NAME TEXT            a click into the field, its text selected and deleted, TEXT typed
    key Tab|Backtab           the key to the control that has the focus
    settext NAME TEXT         the program's own call of the field's SetText
    callclick                 the click handler called past the layer; "raised MESSAGE" if it
                              raised
    observe                   what the window shows: "field NAME TEXT SELECTED", "focus NAME",
                              "column NAME" and its "line TEXT COLOUR"s, "caption TEXT",
                              "box TITLE TEXT ICON" for each box and "exits NAME COUNT" for each
                              field's exit handler, since the window opened

Every action ends with the window settled: a box it opened is seen, then closed with a click
on its button, or a tap where a touch opened it, as a user closes it. A command's words and an
answer's fields are split by tabs, with \\t, \\n and \\\\ escaped.

Usage: window_driver.py [--engine chromium|firefox|webkit] PAGE_DIR
WebKit needs an X display (DISPLAY).
"""
import sys
import time

import engines

FIELDS = {'Faktor_eins': 0, 'Faktor_zwei': 1}
COLUMNS = ('RE', 'RE2', 'RE3')

# A few turns of the page's loop with no box open and none coming: the open box's caption,
# text and icon, or null once the page is quiet.
SETTLE = """const done = arguments[arguments.length - 1];
    let quiet = 0;
    const step = () => {
        const box = document.querySelector('dialog.box[open]');
        if (box)
            return done([box.querySelector('.box-caption').textContent,
                         box.querySelector('.box-text').textContent,
                         box.querySelector('.box-icon-error') ? 'error' : 'none']);
        quiet = Module.vclBox ? 0 : quiet + 1;
        if (quiet >= 3)
            return done(null);
        setTimeout(step, 0);
    };
    setTimeout(step, 0);"""

OBSERVE = """const byId = id => document.getElementById(id);
    const active = document.activeElement;
    return {fields: arguments[0].map(id => [id, byId(id).value,
                byId(id).value.substring(byId(id).selectionStart, byId(id).selectionEnd)]),
            focus: active && active.id ? active.id : 'nothing',
            columns: arguments[1].map(id => [id, walk.columnLines(byId(id))]),
            caption: byId('caption').textContent}"""


def escaped(text):
    return text.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')


def unescaped(text):
    plain, i = '', 0
    while i < len(text):
        if text[i] == '\\' and i + 1 < len(text):
            i += 1
            plain += {'t': '\t', 'n': '\n'}.get(text[i], text[i])
        else:
            plain += text[i]
        i += 1
    return plain


class Window:
    def __init__(self, engine, url):
        self.engine = engine
        self.url = url
        self.boxes = []
        self.exits = [0, 0]

    def js(self, script, *args):
        return self.engine.js(script, *args)

    def centre(self, selector):
        x, y, width, height = self.js("const r = document.querySelector(arguments[0])"
                                      ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]",
                                      selector)
        return x + width / 2, y + height / 2

    def settle(self, touch=False):
        while True:
            box = self.engine.js_async(SETTLE)
            if box is None:
                return
            self.boxes.append(box)
            # Closed as it was opened: a finger taps its button, a mouse clicks it.
            button = self.centre('dialog.box[open] button')
            if touch:
                self.engine.tap(*button)
            else:
                self.engine.click(*button)
            wait_until(lambda: not self.js("return !!document.querySelector('dialog.box[open]')"))

    def open(self):
        self.boxes = []
        self.exits = [0, 0]
        self.engine.get(self.url)
        started = wait_until(lambda: self.js(
            "return !!window.walk && !!document.getElementById('Faktor_eins') && walk.ready()"), 30)
        self.count_exits()
        self.exits = [0, 0]
        return started

    def count_exits(self):
        # The page counts since its last call; the window's counts since it opened are kept here.
        packed = self.js("return Module._walk_counts()")
        self.exits[0] += (packed >> 8) & 0xFF
        self.exits[1] += (packed >> 16) & 0xFF

    def press(self, name, pointer):
        if pointer == 'touch':
            self.engine.tap(*self.centre('#' + name))
        else:
            self.engine.click(*self.centre('#' + name), button=pointer)
        self.settle(touch=pointer == 'touch')

    def type(self, name, text):
        self.engine.click(*self.centre('#' + name))
        self.settle()
        self.engine.key_down('Control')
        self.engine.press('a')
        self.engine.key_up('Control')
        self.engine.press('Backspace')
        for character in text:
            self.engine.press(character)
        self.settle()

    def key(self, which):
        if which == 'Backtab':
            self.engine.key_down('Shift')
            self.engine.press('Tab')
            self.engine.key_up('Shift')
        else:
            self.engine.press('Tab')
        self.settle()

    def set_text(self, name, text):
        self.js("Module.ccall('window_set_text', null, ['number', 'string'], arguments)",
                FIELDS[name], text)
        self.settle()

    def call_click(self):
        raised = self.js("const raised = Module._window_call_click();"
                         "return raised ? UTF8ToString(raised) : null")
        self.settle()
        return raised

    def observe(self):
        seen = self.js(OBSERVE, list(FIELDS), list(COLUMNS))
        out = [['field', name, text, selected] for name, text, selected in seen['fields']]
        out.append(['focus', seen['focus']])
        for name, lines in seen['columns']:
            out.append(['column', name])
            out += [['line', line['text'], line['colour']] for line in lines]
        out.append(['caption', seen['caption']])
        out += [['box'] + box for box in self.boxes]
        self.count_exits()
        out += [['exits', name, self.exits[index]] for name, index in FIELDS.items()]
        return out


def wait_until(condition, timeout=10):
    """condition()'s first true value, looked for every 20 ms, or its last after the timeout."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.02)


def answer(items):
    lines = ['\t'.join(escaped(str(field)) for field in item) for item in items]
    sys.stdout.write(''.join(line + '\n' for line in lines) + 'end\n')
    sys.stdout.flush()


def main(args):
    name = 'chromium'
    if args[:1] == ['--engine']:
        name, args = args[1], args[2:]
    httpd, root = engines.serve(args[0])
    engine = engines.ENGINES[name]()
    window = Window(engine, root + 'sequence.html')
    try:
        sys.stdout.write('ready\n')
        sys.stdout.flush()
        for command in sys.stdin:
            words = [unescaped(word) for word in command.rstrip('\n').split('\t')]
            what = words[0]
            if what == 'open':
                answer([['started', '1' if window.open() else '0']])
            elif what == 'press':
                window.press(words[1], words[2])
                answer([])
            elif what == 'takes':
                answer([['takes', '1' if words[1] != 'touch' or engine.touch else '0']])
            elif what == 'type':
                window.type(words[1], words[2])
                answer([])
            elif what == 'key':
                window.key(words[1])
                answer([])
            elif what == 'settext':
                window.set_text(words[1], words[2])
                answer([])
            elif what == 'callclick':
                raised = window.call_click()
                answer([] if raised is None else [['raised', raised]])
            elif what == 'observe':
                answer(window.observe())
            else:
                break
    finally:
        engine.quit()
        httpd.shutdown()


if __name__ == '__main__':
    main(sys.argv[1:])
