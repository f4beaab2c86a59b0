#!/usr/bin/python3
"""The site in a browser engine (Chromium, Firefox or WebKit), driven by its driver: every
action is a trusted input event, as a person's is. Where an engine or its driver cannot do a
check, that check is skipped and says why.

Usage: test_browser.py [--engine chromium|firefox|webkit] SITE_DIR [SCREENSHOT_DIR]
WebKit needs an X display (DISPLAY). WEB_TESTS, when set, names the tests to run.
"""
import functools
import http.server
import importlib.util
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest

import engines
from engines import Unsupported

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import worked_example  # noqa: E402 (found beside the tests, above this folder)

ARGS = sys.argv[1:]
ENGINE_NAME = 'chromium'
if ARGS[:1] == ['--engine']:
    ENGINE_NAME, ARGS = ARGS[1], ARGS[2:]
ENGINE = engines.ENGINES[ENGINE_NAME]
SITE = os.path.abspath(ARGS[0]) if ARGS else 'build/web/site'
SHOTS = ARGS[1] if len(ARGS) > 1 else None
REFUSAL = worked_example.REFUSAL
OTHERS = ['Faktor_zwei', 'Button1', 'RE', 'RE2', 'RE3']
# What a row that does not count is heard as.
NOT_COUNTING = 'zählt nicht'
BLACK = 'rgb(0, 0, 0)'
OFFLINE = 'Ohne Netzverbindung ist nur das Rechenblatt selbst verfügbar.'
PAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'packaging', 'web')


class Server:
    """The site on a port of the loopback, as any static web server serves it: the files as they
    are in the folder at each request, with their modification times and no Cache-Control."""

    def __init__(self, directory=SITE):
        handler = functools.partial(QuietHandler, directory=directory)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        # While set, the page's address is answered by a network that hangs (for 20 s at most).
        self.httpd.hanging = threading.Event()
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        # A connection the browser opened ahead of need outlives the listening socket: it, too,
        # answers nothing from now on, as a network that is gone.
        self.httpd.gone = True
        self.httpd.shutdown()
        self.httpd.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json'})

    def do_GET(self):
        if getattr(self.server, 'gone', False):
            self.close_connection = True
            return
        if self.server.hanging.is_set() and self.path.split('?')[0] in ('/', '/index.html'):
            for _ in range(200):
                if not self.server.hanging.is_set():
                    break
                time.sleep(0.1)
            self.close_connection = True
            return
        super().do_GET()

    def log_message(self, *args):
        pass


def wait_until(condition, timeout=10):
    """condition()'s first true value, looked for every 20 ms; fails after the timeout."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError('not reached within %g s' % timeout)
        time.sleep(0.02)


# The page's policy's refusals, from the start of each load.
VIOLATIONS = """window.violations = [];
    addEventListener('securitypolicyviolation',
                     e => violations.push(e.effectiveDirective + ' ' + e.blockedURI), true);"""


class Page(unittest.TestCase):
    server = None
    engine = None
    watches_policy = True

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.engine = ENGINE()
        try:
            cls.engine.preload(VIOLATIONS)
        except Unsupported:
            cls.watches_policy = False
        # The first open installs the site's worker, which answers every open after it: the
        # window's tests begin once it does, so that no test's open races the install (under
        # load, an open while the worker took over the page ended in the driver's error).
        cls.engine.get(cls.server.url)
        wait_until(lambda: cls.engine.js("return !!navigator.serviceWorker.controller"), 20)

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()
        cls.server.stop()

    def setUp(self):
        self.open()

    def open(self):
        self.engine.get(self.server.url)
        self.wait_until(lambda: self.js("return document.activeElement.id") == 'Faktor_eins')

    # --- What the page shows.
    def js(self, script, *args):
        return self.engine.js(script, *args)

    def wait_until(self, condition, timeout=10):
        return wait_until(condition, timeout)

    def rect(self, selector):
        """The element's rectangle [x, y, width, height] in the viewport, as drawn."""
        if selector.isidentifier():  # a control's name
            selector = '#' + selector
        return self.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [r.x, r.y, r.width, r.height]", selector)

    def centre(self, selector):
        x, y, width, height = self.rect(selector)
        return x + width / 2, y + height / 2

    def focused(self):
        return self.js("const a = document.activeElement; return a.id || a.className")

    def value(self, name):
        return self.js("return document.getElementById(arguments[0]).value", name)

    def lines(self, name):
        """Each line as [what is seen of it, its colour]."""
        return self.js("""return [...document.getElementById(arguments[0]).children].map(l =>
            [[...l.childNodes].filter(n => !n.classList?.contains('remark'))
                 .map(n => n.textContent).join(''), getComputedStyle(l).color])""", name)

    def selected_lines(self):
        """The words of what is seen selected: a line's remark is not seen."""
        return self.js("""const held = document.createElement('div');
            held.append(getSelection().getRangeAt(0).cloneContents());
            held.querySelectorAll('.remark').forEach(r => r.remove());
            return [...held.childNodes].map(n => n.textContent).join(' ').trim().split(/\\s+/)""")

    def box(self):
        """The open box as [caption, text, has an error icon], or None."""
        return self.js("""const b = document.querySelector('dialog.box[open]');
            return b && [b.querySelector('.box-caption').textContent,
                         b.querySelector('.box-text').textContent,
                         !!b.querySelector('.box-icon-error'), b.getAttribute('role')]""")

    def wait_box(self):
        self.wait_until(lambda: self.box() is not None)
        return self.box()

    def wait_no_box(self):
        # Gone from the page, and the program told so: it goes on with the handler from there.
        self.wait_until(lambda: self.box() is None and not self.js("return Module.vclBox"))

    # --- Input.
    NAMED_KEYS = ('Tab', 'Enter', 'NumpadEnter', 'Escape', ' ', 'End', 'Home', 'ArrowUp',
                  'ArrowDown')

    def keys(self, *keys):
        for key in keys:
            for one in ([key] if key in self.NAMED_KEYS else key):
                self.engine.press(one)

    def shift_tab(self):
        self.engine.key_down('Shift')
        self.engine.press('Tab')
        self.engine.key_up('Shift')

    def click(self, name, button='left'):
        self.engine.click(*self.centre(name), button=button)

    def touch(self, name):
        self.engine.tap(*self.centre(name))

    def type_refused_factor(self):
        # The first field has the focus with its text selected: typing replaces it.
        self.keys('1001')
        self.assertEqual(self.value('Faktor_eins'), '1001')


class Pressing(Page):
    def test_a_press_crosses_into_the_program_at_most_twice(self):
        # Every call from the page into the program, counted; moves of a free pointer make
        # none, a click on the button two at most (its press, its click).
        # Counted at the program's own export: until its first call, Module._vcl_form_input is
        # only a stub that looks the export up and replaces itself with it, wrapper and all.
        self.js("""window.crossings = [];
            const counted = into => (...a) => (crossings.push(a[1]), into(...a));
            const stub = Module._vcl_form_input;
            const key = (String(stub).match(/(?:asm|wasmExports)\W+(\w+)\W*\)/) || [])[1];
            const exports = Module.asm || window.wasmExports;
            if (key && exports && exports[key])
                exports[key] = counted(exports[key]);
            else
                Module._vcl_form_input = counted(stub);""")
        rect = self.rect('Button1')
        for step in range(10):
            self.engine.move(rect[0] + step * rect[2] / 10, rect[1] + rect[3] / 2)
        self.assertEqual(self.js("return crossings.length"), 0)
        self.click('Button1')
        self.wait_until(lambda: len(self.lines('RE3')) > 0)
        crossings = self.js("return crossings")
        self.assertGreaterEqual(len(crossings), 1, 'nothing counted')
        self.assertLessEqual(len(crossings), 2, crossings)
        if SHOTS:
            self.wait_until(lambda: len(self.lines('RE3')) == 9)
            self.engine.screenshot(os.path.join(SHOTS, 'web-desktop-%s.png' % ENGINE_NAME))

    def test_keypad_enter_presses_the_focused_button_and_nothing_else_does(self):
        self.keys('Tab', 'NumpadEnter')
        self.assertEqual(self.lines('RE'), [])
        self.keys('Tab', 'NumpadEnter')
        self.assertEqual(self.focused(), 'Button1')
        self.wait_until(lambda: len(self.lines('RE3')) == 9)

    def test_tab_walks_the_tab_order_round(self):
        seen = []
        for _ in range(6):
            self.keys('Tab')
            seen.append(self.focused())
        self.assertEqual(seen, ['Faktor_zwei', 'Button1', 'RE', 'RE2', 'RE3', 'Faktor_eins'])


class WayOut(Page):
    def test_the_first_tab_tells_how_to_reach_the_browsers_bar(self):
        window = """const r = document.querySelector('.window').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height]"""
        before = self.js(window)
        note = """const n = document.getElementById('way-out'), r = n.getBoundingClientRect();
            return [n.textContent, r.height, r.bottom <= document.documentElement.clientHeight]"""
        self.assertEqual(self.js(note)[0], '')
        self.keys('Tab')
        told, height, in_sight = self.js(note)
        self.assertIn('Strg+L', told)
        self.assertGreater(height, 10)
        self.assertTrue(in_sight)
        self.assertEqual(self.js("return document.getElementById('way-out').getAttribute('aria-live')"),
                         'polite')
        # Below the window, which it leaves as it was.
        after = self.js(window)
        for a, b in zip(before, after):
            self.assertAlmostEqual(a, b, delta=0.5)
        self.assertGreaterEqual(self.js("return document.getElementById('way-out')"
                                        ".getBoundingClientRect().top"), after[1] + after[3])
        self.assertEqual(self.focused(), 'Faktor_zwei')
        if SHOTS:
            self.engine.screenshot(os.path.join(SHOTS, 'web-way-out-%s.png' % ENGINE_NAME))


class Refusal(Page):
    def assert_refused(self):
        box = self.wait_box()
        self.assertEqual(box, ['rechenblatt', REFUSAL, False, 'alertdialog'])

    def assert_kept_in_first_field(self):
        self.wait_no_box()
        # The handler empties the field once the box is closed: wait for that, not for a time.
        self.wait_until(lambda: self.value('Faktor_eins') == '')
        self.assertEqual(self.value('Faktor_eins'), '')
        self.assertEqual(self.focused(), 'Faktor_eins')
        self.assertEqual(self.value('Faktor_zwei'), '24')
        self.assertEqual(self.lines('RE'), [])

    def test_tab_and_shift_tab_refuse_and_enter_and_esc_close_the_box(self):
        for move, close in ((lambda: self.keys('Tab'), 'Enter'), (self.shift_tab, 'Escape')):
            with self.subTest(close=repr(close)):
                self.open()
                self.type_refused_factor()
                move()
                self.assert_refused()
                self.keys(close)
                self.assert_kept_in_first_field()

    def test_the_rest_of_a_refused_touch_goes_nowhere_after_the_box(self):
        # A finger on the button refuses; the box is closed from the keyboard while the finger
        # is still down; lifted, it presses nothing.
        self.type_refused_factor()
        self.engine.touch_down(*self.centre('Button1'))
        self.assert_refused()
        self.keys('Enter')
        self.wait_no_box()
        self.js("window.clicks = 0; document.getElementById('Button1')"
                ".addEventListener('click', () => clicks++)")
        self.engine.touch_up()
        time.sleep(0.5)
        self.assertIsNone(self.box())
        self.assertEqual(self.lines('RE3'), [])
        self.assertEqual(self.focused(), 'Faktor_eins')

    def test_an_open_box_blocks_the_window(self):
        self.type_refused_factor()
        self.keys('Tab')
        self.assert_refused()
        # Clicks and keys meant for the window reach nothing while the box is open.
        self.js("window.clickedWhileOpen = 0; document.getElementById('Button1')"
                ".addEventListener('click', () => window.clickedWhileOpen++)")
        rect = self.rect('Button1')
        self.engine.click(rect[0] + 5, rect[1] + 5)
        self.keys('77')
        self.assertIsNotNone(self.box())
        self.assertEqual(self.js("return window.clickedWhileOpen"), 0)
        self.assertEqual(self.value('Faktor_eins'), '1001')
        self.assertEqual(self.value('Faktor_zwei'), '24')
        self.keys('Enter')
        self.assert_kept_in_first_field()

    def test_the_box_keeps_the_focus_on_its_button(self):
        # Whatever is pressed or clicked while the box is open, its only button keeps the
        # focus, never losing it for a moment, and Space still closes the box. Where something
        # takes the focus away all the same (a script, an assistive tool), it comes back.
        def click_at(name):
            x, y = self.rect(name)[:2]
            self.engine.click(x + 3, y + 3)
        for name, act, takes_it in (
                ('Tab', lambda: self.keys('Tab'), False),
                ('Shift+Tab', self.shift_tab, False),
                ('Shift+Tab by its code alone', self.shift_tab_by_code, False),
                ('a click behind the box', lambda: click_at('#Button1'), False),
                ('a click on the box\'s text', lambda: click_at('dialog.box .box-text'), False),
                ('a click on the box\'s caption', lambda: click_at('dialog.box .box-caption'),
                 False),
                ('a script taking it away',
                 lambda: self.js("document.querySelector('dialog.box .box-ok').blur()"), True)):
            with self.subTest(name):
                self.open()
                self.type_refused_factor()
                self.keys('Tab')
                self.assert_refused()
                self.js("window.okBlurs = 0; document.querySelector('dialog.box .box-ok')"
                        ".addEventListener('blur', () => window.okBlurs++)")
                act()
                self.wait_until(lambda: self.focused() == 'box-ok', timeout=3)
                if not takes_it:
                    self.assertEqual(self.js("return window.okBlurs"), 0)
                self.keys(' ')
                self.assert_kept_in_first_field()

    def shift_tab_by_code(self):
        # Shift+Tab as WebKit sends it: the key "Unidentified", the code "Tab". WebKit's own
        # Shift+Tab is that already; elsewhere it is made with the DevTools protocol.
        if ENGINE is engines.WebKit:
            return self.shift_tab()
        for kind in ('rawKeyDown', 'keyUp'):
            self.engine.cdp('Input.dispatchKeyEvent', {
                'type': kind, 'key': 'Unidentified', 'code': 'Tab', 'windowsVirtualKeyCode': 9,
                'modifiers': 8})

    def test_shift_tab_known_by_its_code_follows_the_rule(self):
        # The rule, not the browser, moves the focus: the field before is entered once, and a
        # refused factor keeps it where it is.
        self.keys('Tab')
        self.js("window.entered = []; document.addEventListener('focusin',"
                " e => entered.push(e.target.id))")
        self.shift_tab_by_code()
        self.wait_until(lambda: self.focused() == 'Faktor_eins')
        self.assertEqual(self.js("return window.entered"), ['Faktor_eins'])
        self.type_refused_factor()
        self.shift_tab_by_code()
        self.assert_refused()
        self.keys('Enter')
        self.assert_kept_in_first_field()

    def test_a_click_on_the_label_leaves_the_focus_in_the_field(self):
        for text in ('1001', '12'):
            with self.subTest(text=text):
                self.open()
                self.keys(text)
                self.click('Label1')
                self.assertEqual(self.focused(), 'Faktor_eins')
                self.assertIsNone(self.box())
                self.assertEqual(self.value('Faktor_eins'), text)

    def test_the_error_box_names_its_icon_in_german(self):
        # Text that no field's exit has checked: set by another script, with no event.
        self.js("document.getElementById('Faktor_zwei').value = 'abc'")
        self.click('Button1')
        box = self.wait_box()
        self.assertEqual(box, ['rechenblatt', worked_example.not_an_integer('abc'), True,
                               'alertdialog'])
        try:
            self.assertEqual(self.engine.accessible('dialog.box .box-icon-error'),
                             ('Fehler', 'image'))
        except Unsupported as missing:
            # What a screen reader is given, as the page states it.
            print('%s: %s; the page\'s own words checked instead' % (ENGINE.name, missing))
            self.assertEqual(self.js("const i = document.querySelector('dialog.box .box-icon-error');"
                                     "return [i.getAttribute('role'), i.getAttribute('aria-label')]"),
                             ['img', 'Fehler'])
        self.keys('Enter')
        self.wait_no_box()
        # The focus is back where it was before the box: on the button pressed.
        self.assertEqual(self.focused(), 'Button1')

    def test_after_a_press_whose_release_went_to_the_box_the_next_menu_opens(self):
        # A refused press opens the box; its release goes to the box. Once the pointer moves
        # free again, the press is over: the next context menu is the field's own.
        self.type_refused_factor()
        self.js("window.menus = []; addEventListener('contextmenu',"
                " e => menus.push(e.defaultPrevented))")
        self.engine.move(*self.centre('Button1'))
        self.engine.down()
        self.wait_box()
        self.engine.up()
        self.keys('Enter')
        self.wait_no_box()
        self.engine.move(*self.centre('RE'))
        # From the keyboard's menu key, with no press of its own before it.
        self.menu_key()
        self.wait_until(lambda: self.js("return window.menus.length") > 0)
        self.click('Faktor_eins', button='right')
        self.keys('Escape')
        self.assertEqual(self.js("return window.menus"), [False, False])

    def menu_key(self):
        for kind in ('rawKeyDown', 'keyUp'):
            self.engine.cdp('Input.dispatchKeyEvent', {
                'type': kind, 'key': 'ContextMenu', 'code': 'ContextMenu',
                'windowsVirtualKeyCode': 93})

    def compose(self, text):
        # An input method's pending text at the caret, as the browser gets it from the system.
        self.engine.cdp('Input.imeSetComposition', {
            'text': text, 'selectionStart': len(text), 'selectionEnd': len(text)})

    def test_a_pending_composition_is_part_of_the_text_the_exit_checks(self):
        # "149" with a pending "7": the field holds 1497 once it is left, and its exit sees it.
        for name, leave in (('Tab', lambda: self.keys('Tab')),
                            ('a click', lambda: self.click('Faktor_zwei'))):
            with self.subTest(leave=name):
                self.open()
                self.keys('End')
                self.compose('7')
                leave()
                self.assert_refused()
                self.keys('Enter')
                self.assert_kept_in_first_field()

    def test_a_letter_a_real_input_method_holds_is_checked_in_its_field(self):
        # ibus with m17n's postfix Latin engine holds "a" pending, since the next key may add an
        # accent to it: the field's exit sees it, and it goes nowhere else.
        for name, leave in (('Tab', lambda: self.engine.system_keys('Tab')),
                            ('a click', lambda: self.click('Faktor_zwei'))):
            with self.subTest(leave=name), self.engine.input_method('m17n:t:latn-post'):
                self.open()
                self.engine.system_keys('End', 'a')
                self.wait_until(lambda: self.value('Faktor_eins') == '149a')
                leave()
                self.assert_refused()
                self.keys('Enter')
                self.assert_kept_in_first_field()
                # What is typed next is all the field holds: the letter was not kept back.
                self.engine.system_keys('7')
                self.wait_until(lambda: self.value('Faktor_eins') == '7')
                self.assertEqual(self.value('Faktor_zwei'), '24')

    def test_a_plain_tab_leaves_the_field_once(self):
        # With nothing pending, the field is left as it is: no blur and return to commit.
        self.js("window.moves = []; for (const kind of ['focusin', 'focusout'])"
                " document.addEventListener(kind, e => moves.push(kind + ' ' + e.target.id));")
        self.keys('Tab')
        self.assertEqual(self.js("return window.moves"),
                         ['focusout Faktor_eins', 'focusin Faktor_zwei'])

    def test_accepted_factors_leave_without_a_box(self):
        for text in ('1000', '-7', ' 12', '$3E8'):
            with self.subTest(text=text):
                self.open()
                self.keys(text, 'Tab')
                self.assertEqual(self.focused(), 'Faktor_zwei')
                self.assertIsNone(self.box())

    def test_the_focus_is_back_within_the_press_on_ok(self):
        # An engine that opens its on-screen keyboard only for a focus given inside the user's
        # gesture (WebKit on iOS) opens it for the refused field: the field has the focus while
        # the press on OK is still being handled.
        self.type_refused_factor()
        self.keys('Tab')
        self.assert_refused()
        self.js("window.focusedInThePress = null; document.querySelector('dialog.box .box-ok')"
                ".addEventListener('click', () => focusedInThePress = document.activeElement.id)")
        self.click('dialog.box .box-ok')
        self.wait_no_box()
        self.assertEqual(self.js("return focusedInThePress"), 'Faktor_eins')
        self.assertEqual(self.focused(), 'Faktor_eins')

    def test_a_move_that_waited_for_the_box_comes_after_it(self):
        # An assistive tool moves the focus to the second field while the first holds a refused
        # factor; before the form makes that move, the button is pressed and refuses with a
        # box. The move waits for the box, then is made through the rule: the emptied first
        # field refuses once more.
        self.type_refused_factor()
        self.js("document.getElementById('Faktor_zwei').focus();"
                "document.getElementById('Button1').click()")
        self.assert_refused()
        self.js("window.firstBox = document.querySelector('dialog.box[open]')")
        self.keys('Enter')
        self.wait_until(lambda: self.js("return !firstBox.isConnected"))
        self.assertEqual(self.wait_box()[1], REFUSAL, 'the move that waited was not made')
        self.keys('Enter')
        self.wait_no_box()
        self.assertEqual(self.focused(), 'Faktor_eins')

    def test_no_edit_from_outside_while_a_field_cannot_be_left(self):
        # Another script edits the second field as an input method would: it is refused while
        # the first field cannot be left.
        self.type_refused_factor()
        self.js("""const f = document.getElementById('Faktor_zwei');
                   const e = new InputEvent('beforeinput', {inputType: 'insertText', data: '9',
                                                            cancelable: true, bubbles: true});
                   window.editGoesOn = f.dispatchEvent(e);""")
        self.assert_refused()
        self.keys('Enter')
        self.assert_kept_in_first_field()
        self.assertFalse(self.js("return window.editGoesOn"))

    def test_a_field_takes_no_drop(self):
        x, y = self.js("const r = document.getElementById('Faktor_zwei').getBoundingClientRect();"
                       "return [r.x + r.width / 2, r.y + r.height / 2]")
        data = {'items': [{'mimeType': 'text/plain', 'data': '5'}], 'dragOperationsMask': 1}
        for kind in ('dragEnter', 'dragOver', 'drop'):
            self.engine.cdp('Input.dispatchDragEvent',
                                        {'type': kind, 'x': x, 'y': y, 'data': data})
        self.assertEqual(self.value('Faktor_zwei'), '24')
        self.assertEqual(self.focused(), 'Faktor_eins')


def contrast(a, b):
    """The contrast ratio of two CSS colours 'rgb(r, g, b)', as WCAG defines it."""
    def luminance(colour):
        channels = [int(c) / 255 for c in colour[colour.index('(') + 1:-1].split(',')[:3]]
        linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


class Look(Page):
    def test_every_edge_of_the_fields_and_columns_stands_out_from_the_page(self):
        page = self.js("return getComputedStyle(document.documentElement).backgroundColor")
        for name in ['Faktor_eins', 'Faktor_zwei'] + OTHERS[2:]:
            for side in ('Top', 'Right', 'Bottom', 'Left'):
                with self.subTest(name=name, side=side):
                    width, colour, style = self.js(
                        "const s = getComputedStyle(document.getElementById(arguments[0]));"
                        "return [parseFloat(s['border' + arguments[1] + 'Width']),"
                        "        s['border' + arguments[1] + 'Color'],"
                        "        s['border' + arguments[1] + 'Style']]", name, side)
                    self.assertGreater(width, 0)
                    # The colour as drawn: an engine shades inset and outset sides itself.
                    self.assertEqual(style, 'solid')
                    self.assertGreaterEqual(contrast(colour, page), 3, colour)

    def test_every_control_shows_its_focus_in_a_ring_of_two_pixels(self):
        # Each control as the keyboard reaches it, the box's button too: a ring at least 2 px
        # wide, 3:1 against the control's face it is drawn on.
        rings = {}
        ring = """const e = document.activeElement, s = getComputedStyle(e);
            return [e.id || e.className, s.outlineStyle, parseFloat(s.outlineWidth),
                    s.outlineColor, s.backgroundColor]"""
        for _ in range(6):
            self.keys('Tab')
            name, *rest = self.js(ring)
            rings[name] = rest
        self.keys('Tab', '1001', 'Tab')
        self.wait_box()
        name, *rest = self.js(ring)
        rings[name] = rest
        self.keys('Enter')
        self.assertEqual(sorted(rings), sorted(['box-ok', 'Faktor_eins'] + OTHERS))
        for name, (style, width, colour, face) in rings.items():
            with self.subTest(name=name):
                self.assertNotIn(style, ('none', 'hidden'))
                self.assertGreaterEqual(width, 2)
                self.assertGreaterEqual(contrast(colour, face), 3, (colour, face))
        if SHOTS:
            self.keys('Tab', 'Tab', 'Tab')
            self.engine.screenshot(os.path.join(SHOTS, 'web-focus-%s.png' % ENGINE_NAME))

    def test_the_caption_is_shown_whole_as_the_window_title_bar(self):
        caption = self.js("""const c = document.querySelector('.caption');
            const r = c.getBoundingClientRect();
            const form = document.querySelector('[data-vcl-form]').getBoundingClientRect();
            const tops = [...document.querySelectorAll('[data-vcl]')]
                .map(e => e.getBoundingClientRect().top);
            return {text: c.textContent, title: document.title, left: r.left, right: r.right,
                    top: r.top, bottom: r.bottom, formLeft: form.left, formRight: form.right,
                    controlsTop: Math.min(...tops), overflows: c.scrollWidth > c.clientWidth ||
                    c.scrollHeight > c.clientHeight, shown: getComputedStyle(c).visibility,
                    heading: c.tagName}""")
        self.assertTrue(caption['title'].startswith('Multiplizieren durch Halbieren'))
        self.assertEqual(caption['text'], caption['title'])
        self.assertEqual(caption['shown'], 'visible')
        self.assertEqual(caption['heading'], 'H1')
        self.assertFalse(caption['overflows'])
        self.assertGreaterEqual(caption['top'], 0)
        self.assertAlmostEqual(caption['left'], caption['formLeft'], delta=0.5)
        self.assertAlmostEqual(caption['right'], caption['formRight'], delta=0.5)
        self.assertLessEqual(caption['bottom'], caption['controlsTop'])
        # A caption with a word longer than the title bar wraps inside it too.
        self.assertFalse(self.js("""const c = document.querySelector('.caption');
            c.textContent = 'Halbierungs' + 'und'.repeat(60) + 'Verdopplungsverfahren';
            return c.scrollWidth > c.clientWidth || c.getBoundingClientRect().width >
                document.querySelector('[data-vcl-form]').getBoundingClientRect().width + 0.5"""))

    def test_the_box_label_is_black_on_its_button(self):
        self.type_refused_factor()
        self.keys('Tab')
        self.wait_box()
        self.assertEqual(self.js("return getComputedStyle(document.querySelector('.box-ok')).color"),
                         BLACK)
        self.keys('Enter')

    def test_the_site_installs_as_an_app(self):
        try:
            errors = self.engine.cdp('Page.getInstallabilityErrors')
            self.assertEqual(errors.get('installabilityErrors'), [])
            manifest = self.engine.cdp('Page.getAppManifest')
            self.assertEqual(manifest.get('errors'), [])
        except Unsupported as missing:
            print('%s: %s; the installability is checked in Chromium' % (ENGINE.name, missing))
        icons = self.engine.js_async("""const done = arguments[0];
            fetch('manifest.webmanifest').then(r => r.json()).then(m => done([m.id, m.icons]));""")
        self.assertTrue(icons[0])
        sizes = {(icon['sizes'], icon.get('purpose', 'any')) for icon in icons[1]}
        for wanted in (('192x192', 'any'), ('512x512', 'any'), ('512x512', 'maskable')):
            self.assertIn(wanted, sizes)
        # Each icon is there, of the size it says.
        for icon in icons[1]:
            if icon['type'] != 'image/png':
                continue
            with self.subTest(icon=icon['src']):
                size = self.engine.js_async("""const done = arguments[1];
                    const image = new Image();
                    image.onload = () => done(image.naturalWidth + 'x' + image.naturalHeight);
                    image.onerror = () => done('missing');
                    image.src = arguments[0];""", icon['src'])
                self.assertEqual(size, icon['sizes'])
        # The home screen's icon on an iPad, which fills what is transparent with black: opaque
        # in every pixel.
        transparent = self.engine.js_async("""const done = arguments[0];
            const image = new Image();
            image.onload = () => {
                const canvas = document.createElement('canvas');
                canvas.width = image.naturalWidth;
                canvas.height = image.naturalHeight;
                const context = canvas.getContext('2d');
                context.drawImage(image, 0, 0);
                const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
                let count = 0;
                for (let i = 3; i < pixels.length; i += 4)
                    count += pixels[i] < 255;
                done(count);
            };
            image.onerror = () => done('missing');
            image.src = document.querySelector('link[rel=apple-touch-icon]').href;""")
        self.assertEqual(transparent, 0)


def box_off_centre(engine):
    """How far the open box's middle is from the middle of what the page shows, in CSS pixels
    (infinite where a part of it is out of sight)."""
    return engine.js("""const r = document.querySelector('dialog.box').getBoundingClientRect();
        const v = visualViewport;
        if (r.left < v.offsetLeft || r.top < v.offsetTop || r.right > v.offsetLeft + v.width ||
            r.bottom > v.offsetTop + v.height)
            return 1e9;
        return Math.max(Math.abs(r.left + r.width / 2 - v.offsetLeft - v.width / 2),
                        Math.abs(r.top + r.height / 2 - v.offsetTop - v.height / 2));""")


class Placement(Page):
    def test_the_box_opens_in_the_middle_of_the_page(self):
        self.type_refused_factor()
        self.keys('Tab')
        self.wait_box()
        middle = self.js("""const r = document.querySelector('dialog.box').getBoundingClientRect();
            const page = document.documentElement;
            return [r.left + r.width / 2 - page.clientWidth / 2,
                    r.top + r.height / 2 - page.clientHeight / 2]""")
        self.assertLessEqual(abs(middle[0]), 1, middle)
        self.assertLessEqual(abs(middle[1]), 1, middle)
        self.keys('Enter')

    def test_the_box_follows_a_resized_page(self):
        self.type_refused_factor()
        self.keys('Tab')
        self.wait_box()
        try:
            for width, height in ((600, 700), (900, 600)):
                self.engine.resize(width, height)
                self.wait_until(lambda: box_off_centre(self.engine) <= 1)
        finally:
            self.engine.resize(900, 600)
        self.keys('Enter')
        self.wait_no_box()

    def test_fonts_are_the_description_points_at_96_pixels_an_inch(self):
        # The form's font and each control's, from the form's description: a point is 4/3 of
        # a CSS pixel, rounded as the desktop rounds a font's height.
        import xml.etree.ElementTree as ET
        description = ET.parse(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                            '..', '..', 'window', 'rechenblatt.ui'))
        form = description.getroot().find('widget')
        expected = {'[data-vcl-form]': form.find('property[@name="font"]/font/pointsize').text}
        for widget in form.findall('widget'):
            size = widget.find('property[@name="font"]/font/pointsize')
            if size is not None:
                expected['#' + widget.get('name')] = size.text
        self.assertIn('#Label1', expected)
        for selector, points in expected.items():
            with self.subTest(selector=selector):
                pixels = self.js("return getComputedStyle(document.querySelector(arguments[0]))"
                                 ".fontSize", selector)
                self.assertEqual(pixels, '%dpx' % ((int(points) * 96 + 36) // 72))
        self.assertEqual(self.js("return getComputedStyle(document.getElementById('Label1'))"
                                 ".fontSize"), '24px')

    def test_a_touch_screen_taking_over_refits_the_window(self):
        # A convertible's keyboard and touchpad folded away: the primary pointer becomes a
        # finger, and the window takes the page's room; folded back, it is as designed again.
        zoom = "return getComputedStyle(document.querySelector('.window')).zoom"
        self.assertEqual(self.js(zoom), '1')
        self.engine.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        try:
            self.wait_until(lambda: self.js("return matchMedia('(pointer: coarse)').matches"))
            self.wait_until(lambda: self.js(zoom) != '1', timeout=3)
        finally:
            self.engine.cdp('Emulation.setTouchEmulationEnabled', {'enabled': False})
        self.wait_until(lambda: self.js(zoom) == '1', timeout=3)

    def test_the_browser_zoom_is_kept_and_the_page_scrolls(self):
        # Zoomed in, the page has fewer CSS pixels (at 200 % a 1024 x 768 projector has
        # 512 x 384): under a mouse the window keeps its designed size in them, so that the
        # zoom shows, and the page scrolls to what does not fit.
        designed = self.js("return document.querySelector('[data-vcl-form]').offsetWidth")
        try:
            self.engine.resize(512, 384)
            self.wait_until(lambda: self.js("return document.documentElement.clientWidth") < 520)
            window = self.js("""const w = document.querySelector('.window');
                return [w.getBoundingClientRect().width, getComputedStyle(w).zoom,
                        getComputedStyle(document.getElementById('Faktor_eins')).fontSize,
                        document.documentElement.scrollWidth > document.documentElement.clientWidth]""")
            self.assertAlmostEqual(window[0], designed, delta=0.5)
            self.assertEqual(window[1:], ['1', '16px', True])
            # What is out of sight is scrolled to and used as ever.
            self.js("document.getElementById('Button1').scrollIntoView()")
            self.click('Button1')
            self.wait_until(lambda: len(self.lines('RE3')) == 9)
        finally:
            self.engine.resize(900, 600)


class OwnEngine(unittest.TestCase):
    """Tests that start an engine of their own, each set up as it needs, on a server of their own."""

    def setUp(self):
        self.server = Server()
        self.engine = None

    def tearDown(self):
        if self.engine:
            self.engine.quit()
        self.server.stop()

    def js(self, script, *args):
        return self.engine.js(script, *args)


class TouchScreen(OwnEngine):
    """A phone or a tablet: a touch screen is the primary pointer."""

    def open(self, width, height):
        self.engine = ENGINE(width, height, mobile=True)
        self.engine.get(self.server.url)
        wait_until(lambda: self.js("return document.activeElement.id") == 'Faktor_eins', 15)
        self.assertTrue(self.js("return matchMedia('(pointer: coarse)').matches"))

    def targets(self):
        """The drawn size [width, height] of everything a finger may aim at."""
        return self.js("""return Object.fromEntries([...document.querySelectorAll(
            '.edit, .button, .richedit, .box-ok')].map(e => {
                const r = e.getBoundingClientRect();
                return [e.id || e.className, [r.width, r.height]]; }))""")

    def window(self):
        return self.js("""const r = document.querySelector('.window').getBoundingClientRect();
            const page = document.documentElement;
            return {left: r.left, top: r.top, right: page.clientWidth - r.right,
                    bottom: page.clientHeight - r.bottom, ratio: r.width / r.height,
                    scrollsSideways: page.scrollWidth > page.clientWidth,
                    zoom: parseFloat(getComputedStyle(document.querySelector('.window')).zoom)}""")

    def assert_uses_the_room(self, window):
        # In the middle, as large as the page's narrower side allows (less its margin).
        self.assertAlmostEqual(window['left'], window['right'], delta=1)
        self.assertAlmostEqual(window['top'], window['bottom'], delta=1)
        self.assertAlmostEqual(min(window['left'], window['top']), 8, delta=1)
        self.assertFalse(window['scrollsSideways'])

    def test_a_phone_held_upright_keeps_every_control_a_finger_wide(self):
        self.open(390, 844)
        for name, size in self.targets().items():
            with self.subTest(name=name):
                self.assertGreaterEqual(min(size), 24, size)
        # Too wide for the screen at that size: it scrolls sideways, and the browser does
        # not zoom the page out to show it all at once, which would make it small again.
        self.assertTrue(self.window()['scrollsSideways'])
        self.assertEqual(self.js("return visualViewport.scale"), 1)
        caption = self.js("return document.querySelector('.caption').getBoundingClientRect().left")
        self.assertGreaterEqual(caption, 0)
        # The box's button too.
        for key in '1001':
            self.engine.press(key)
        x, y = self.js("const r = document.getElementById('Faktor_zwei').getBoundingClientRect();"
                       "return [r.x + r.width / 2, r.y + r.height / 2]")
        self.engine.tap(x, y)
        wait_until(lambda: self.js("return !!document.querySelector('dialog.box[open]')"))
        self.assertGreaterEqual(min(self.targets()['box-ok']), 24)
        if SHOTS:
            self.engine.screenshot(os.path.join(SHOTS, 'web-phone-%s.png' % ENGINE_NAME))

    def tap(self, name):
        x, y = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return [r.x + r.width / 2, r.y + r.height / 2]", name)
        self.engine.tap(x, y)

    def tap_ok(self):
        """A tap on the open box's OK, and the box gone."""
        x, y = self.js("const r = document.querySelector('.box-ok').getBoundingClientRect();"
                       "return [r.x + r.width / 2, r.y + r.height / 2]")
        self.engine.tap(x, y)
        wait_until(lambda: not self.js("return Module.vclBox"))

    def box_scale(self):
        return self.js("""const f = document.querySelector('dialog.box[open] .box-frame');
            return f && (parseFloat(getComputedStyle(f).zoom) || 1)""")

    def test_a_phone_turned_with_a_box_open_keeps_it_in_reach(self):
        self.open(844, 390)
        for key in '1001':
            self.engine.press(key)
        self.tap('Faktor_zwei')
        wait_until(lambda: self.box_scale())
        for width, height in ((390, 844), (844, 390)):
            with self.subTest(width=width, height=height):
                self.engine.resize(width, height)
                wait_until(lambda: box_off_centre(self.engine) <= 1)
                ok = self.js("const r = document.querySelector('.box-ok').getBoundingClientRect();"
                             "return [r.left, r.right, document.documentElement.clientWidth]")
                self.assertGreaterEqual(ok[0], 0)
                self.assertLessEqual(ok[1], ok[2])
        self.tap('Faktor_zwei')  # behind the box: nothing
        self.assertTrue(self.box_scale())
        self.tap_ok()
        self.assertEqual(self.js("return document.activeElement.id"), 'Faktor_eins')

    def test_the_refused_field_is_in_sight_after_the_box(self):
        # A phone held upright, scrolled sideways to the button: the refused field is partly
        # out of sight while the box is open; once it is closed, the field with the focus is in sight.
        self.open(390, 844)
        for key in '1001':
            self.engine.press(key)
        # Scrolled by the pupil, once the browser has brought the typed text into sight (which
        # Firefox does a moment after the typing).
        def scrolled_to_the_button():
            self.js("document.getElementById('Button1').scrollIntoView({inline: 'end'})")
            time.sleep(0.3)
            return self.js("return document.getElementById('Button1').getBoundingClientRect()"
                           ".right <= document.documentElement.clientWidth + 1")
        wait_until(scrolled_to_the_button)
        self.assertLess(self.js("return document.getElementById('Faktor_eins')"
                                ".getBoundingClientRect().left"), 0)
        self.tap('Button1')
        wait_until(lambda: self.box_scale())
        self.tap_ok()
        field = self.js("""const r = document.getElementById('Faktor_eins').getBoundingClientRect();
            return [document.activeElement.id, r.left, r.right, r.top, r.bottom,
                    document.documentElement.clientWidth, document.documentElement.clientHeight]""")
        self.assertEqual(field[0], 'Faktor_eins')
        self.assertGreaterEqual(field[1], 0, field)
        self.assertLessEqual(field[2], field[5], field)
        self.assertGreaterEqual(field[3], 0, field)
        self.assertLessEqual(field[4], field[6], field)
        # Where the field is in sight, the page does not move.
        self.engine.press('1')
        self.engine.press('0')
        self.engine.press('0')
        self.engine.press('1')
        scrolled = self.js("return [scrollX, scrollY]")
        self.tap('Faktor_zwei')
        wait_until(lambda: self.box_scale())
        self.tap_ok()
        self.assertEqual(self.js("return [scrollX, scrollY]"), scrolled)

    def test_a_whiteboard_draws_the_box_as_large_as_the_window(self):
        self.open(1920, 1080)
        window = self.window()['zoom']
        self.assertGreater(window, 2.5)
        for key in '1001':
            self.engine.press(key)
        self.tap('Faktor_zwei')
        wait_until(lambda: self.box_scale())
        self.assertAlmostEqual(self.box_scale(), window, delta=0.01)
        # Its text as large as the fields' text, and the box in the middle of the board.
        sizes = self.js("""const size = e => parseFloat(getComputedStyle(e).fontSize) *
                (parseFloat(getComputedStyle(e.closest('.box-frame, .window')).zoom) || 1);
            return [size(document.querySelector('.box-text')),
                    size(document.getElementById('Faktor_eins'))]""")
        self.assertGreaterEqual(sizes[0], 0.7 * sizes[1], sizes)
        self.assertLessEqual(box_off_centre(self.engine), 1)
        if SHOTS:
            self.engine.screenshot(os.path.join(SHOTS, 'web-whiteboard-%s.png' % ENGINE_NAME))

    def test_a_phone_on_its_side_fits_the_whole_window_title_bar_and_all(self):
        # Limited by its height: the title bar counts, and the window ends above the page's
        # lower edge, as far from it as from the upper one.
        self.open(844, 390)
        window = self.window()
        self.assertAlmostEqual(window['top'], window['bottom'], delta=1)
        self.assertAlmostEqual(window['top'], 8, delta=1)
        self.assertFalse(window['scrollsSideways'])

    def test_a_tablet_gives_the_window_its_room(self):
        self.open(1024, 768)
        as_designed = self.js("const f = document.querySelector('[data-vcl-form]');"
                              "return [f.offsetWidth, f.offsetHeight]")
        window = self.window()
        self.assertGreater(window['zoom'], 1.5)
        self.assert_uses_the_room(window)
        form = self.js("const r = document.querySelector('[data-vcl-form]').getBoundingClientRect();"
                       "return [r.width, r.height]")
        # Its proportions kept: the client area is the designed one, scaled.
        self.assertAlmostEqual(form[0] / form[1], as_designed[0] / as_designed[1], delta=0.01)
        for name, size in self.targets().items():
            with self.subTest(name=name):
                self.assertGreaterEqual(min(size), 24, size)
        if SHOTS:
            self.engine.screenshot(os.path.join(SHOTS, 'web-tablet-%s.png' % ENGINE_NAME))

    def test_an_on_screen_keyboard_leaves_the_scale_alone(self):
        # A landscape tablet: the keyboard opens for the focused field and takes the lower part
        # of the page, then closes; the window keeps its scale throughout.
        self.open(1024, 768)
        landscape = self.window()['zoom']
        self.engine.resize(1024, 420)
        wait_until(lambda: self.js("return innerHeight") == 420)
        self.assertEqual(self.window()['zoom'], landscape)
        self.engine.resize(1024, 768)
        wait_until(lambda: self.js("return innerHeight") == 768)
        self.assertEqual(self.window()['zoom'], landscape)
        # A page as much lower while the focus is on the button is no keyboard's: the window
        # takes the room it has.
        self.tap('Button1')
        wait_until(lambda: self.js("return document.activeElement.id") == 'Button1')
        self.engine.resize(1024, 420)
        wait_until(lambda: self.window()['zoom'] < landscape - 0.1)

    def test_a_tablet_with_a_keyboard_is_told_the_way_out_over_the_page(self):
        self.open(1024, 768)
        before = self.window()
        self.engine.press('Tab')
        note = self.js("""const r = document.getElementById('way-out').getBoundingClientRect();
            return [document.getElementById('way-out').textContent, r.top, r.bottom,
                    document.documentElement.clientHeight]""")
        self.assertIn('Strg+L', note[0])
        self.assertLessEqual(note[2], note[3] + 0.5)
        self.assertEqual(self.window(), before)

    def test_a_turned_tablet_refits_the_window(self):
        self.open(1024, 768)
        landscape = self.window()['zoom']
        self.engine.resize(768, 1024)
        wait_until(lambda: self.window()['zoom'] < landscape - 0.1)
        self.assert_uses_the_room(self.window())
        self.engine.resize(1024, 768)
        wait_until(lambda: abs(self.window()['zoom'] - landscape) < 0.001)
        self.assert_uses_the_room(self.window())


class ForcedColours(OwnEngine):
    """The page in forced colours, a light and a dark scheme: Windows' high contrast in every
    browser, and a browser's own colours."""

    def system(self, name):
        """The scheme's system colour, as the page computes it."""
        return self.js("""const probe = document.createElement('span');
            probe.style.color = arguments[0];
            document.body.appendChild(probe);
            const colour = getComputedStyle(probe).color;
            probe.remove();
            return colour""", name)

    def test_the_lines_keep_apart_and_the_frame_and_icon_stay(self):
        for scheme in ('light', 'dark'):
            with self.subTest(scheme=scheme):
                self.engine = ENGINE(forced=scheme)
                self.engine.get(self.server.url)
                wait_until(lambda: self.js("return document.activeElement.id") == 'Faktor_eins')
                self.assertTrue(self.js("return matchMedia('(forced-colors: active)').matches"))
                text, canvas = self.system('CanvasText'), self.system('Canvas')
                self.assertGreaterEqual(contrast(text, canvas), 4.5)
                # The error box's icon, drawn on the box's face: text that no field's exit
                # has checked, set by another script.
                self.js("document.getElementById('Faktor_zwei').value = 'abc'")
                self.js("document.getElementById('Button1').click()")
                wait_until(lambda: self.js("return !!document.querySelector('dialog.box[open]')"))
                icon = self.js("""const icon = document.querySelector('.box-icon-error');
                    const face = getComputedStyle(icon.parentNode).backgroundColor;
                    return [getComputedStyle(icon).backgroundColor, face,
                            getComputedStyle(icon, '::before').backgroundColor]""")
                self.assertGreaterEqual(contrast(icon[0], icon[1]), 3, icon)
                self.assertGreaterEqual(contrast(icon[0], icon[2]), 3, icon)
                if SHOTS:
                    self.engine.screenshot(os.path.join(
                        SHOTS, 'web-forced-box-%s-%s.png' % (scheme, ENGINE_NAME)))
                self.engine.press('Enter')
                self.engine.get(self.server.url)
                wait_until(lambda: self.js("return document.activeElement.id") == 'Faktor_eins')
                self.js("document.getElementById('Button1').click()")
                wait_until(lambda: self.js("return document.getElementById('RE3').children.length")
                           == 9)
                for name in ('RE', 'RE2'):
                    column = self.js("""const c = document.getElementById(arguments[0]);
                        return [getComputedStyle(c).backgroundColor,
                                [...c.children].map(l => getComputedStyle(l).color)]""", name)
                    background, colours = column
                    counting = {c for c, w in zip(colours, worked_example.COLOURS) if w != 'red'}
                    others = {c for c, w in zip(colours, worked_example.COLOURS) if w == 'red'}
                    self.assertEqual(counting, {text}, name)
                    self.assertEqual(len(others), 1, name)
                    self.assertNotEqual(others, counting, name)
                    for colour in counting | others:
                        self.assertGreaterEqual(contrast(colour, background), 4.5,
                                                (name, colour, background))
                frame = self.js("""const s = getComputedStyle(document.querySelector('.window'));
                    return [s.outlineStyle, parseFloat(s.outlineWidth), s.outlineColor]""")
                self.assertEqual(frame, ['solid', 1, text])
                if SHOTS:
                    self.engine.screenshot(os.path.join(
                        SHOTS, 'web-forced-%s-%s.png' % (scheme, ENGINE_NAME)))
                self.engine.quit()
                self.engine = None


class TextZoom(unittest.TestCase):
    """Text enlarged alone, as Firefox's "Nur Text zoomen" does: the window grows with its text."""

    def test_rows_stay_aligned_and_the_product_in_sight(self):
        server = Server()
        self.addCleanup(server.stop)
        for zoom in (1.5, 2, 3):
            with self.subTest(zoom=zoom):
                engine = ENGINE(text_zoom=zoom)
                try:
                    engine.get(server.url)
                    wait_until(lambda: engine.js("return document.activeElement.id") == 'Faktor_eins')
                    self.assertEqual(engine.js("return parseFloat(getComputedStyle("
                                               "document.querySelector('.text-probe')).fontSize)"),
                                     100 * zoom)
                    engine.js("document.getElementById('Button1').click()")
                    wait_until(lambda: engine.js(
                        "return document.getElementById('RE3').children.length") == 9)
                    layout = engine.js("""const top = e => e.getBoundingClientRect().top;
                        const columns = ['RE', 'RE2', 'RE3'].map(n => document.getElementById(n));
                        return {rows: columns.map(c => [...c.children].map(l => top(l) - top(c))),
                                scrolls: columns.map(c => c.scrollHeight > c.clientHeight + 1),
                                fields: ['Faktor_eins', 'Faktor_zwei', 'Button1'].map(n =>
                                    document.getElementById(n).getBoundingClientRect().bottom),
                                columnsTop: top(columns[0]),
                                last: columns[2].lastChild.getBoundingClientRect().bottom,
                                grown: document.querySelector('[data-vcl-form]').getBoundingClientRect()
                                    .width / parseFloat(document.querySelector('[data-vcl-form]').style.width),
                                end: columns[2].getBoundingClientRect().bottom}""")
                    # Its text as large as the browser draws text, the window grown with it.
                    self.assertAlmostEqual(layout['grown'], zoom, delta=0.01)
                    self.assertEqual(layout['scrolls'], [False, False, False])
                    halving, doubling, sums = layout['rows']
                    for i, row in enumerate(halving):
                        self.assertAlmostEqual(row, doubling[i], delta=1)
                        self.assertAlmostEqual(row, sums[i], delta=1)
                    self.assertLessEqual(max(layout['fields']), layout['columnsTop'])
                    self.assertLessEqual(layout['last'], layout['end'])
                    if SHOTS:
                        engine.screenshot(os.path.join(SHOTS, 'web-text-zoom-%g-%s.png' % (zoom, ENGINE_NAME)))
                finally:
                    engine.quit()


class Entering(Page):
    def test_a_press_into_a_field_first_entered_places_the_caret(self):
        # From the last column into the second field, never entered before, by each button:
        # nothing is selected, the caret is where the press put it (before the text, or after
        # it), and typing goes in there.
        for button in ('left', 'right', 'middle'):
            for where, typed in (('before', 'abc24'), ('after', '24abc')):
                with self.subTest(button=button, where=where):
                    self.open()
                    self.shift_tab()
                    self.assertEqual(self.focused(), 'RE3')
                    x, y, width, height = self.rect('Faktor_zwei')
                    self.engine.click(x + 4 if where == 'before' else x + width - 8,
                                      y + height / 2, button=button)
                    self.assertEqual(self.focused(), 'Faktor_zwei')
                    if button == 'right':
                        self.keys('Escape')  # the field's own menu
                    self.keys('abc')
                    self.assertEqual(self.value('Faktor_zwei'), typed)


class Hints(Page):
    def test_hint_where_the_pointer_rests_then_gone(self):
        self.engine.move(*self.centre('Faktor_zwei'))
        shown = self.wait_until(lambda: self.js(
            "const t = document.querySelector('[role=tooltip]');"
            "return t && !t.hidden && t.textContent"), timeout=3)
        self.assertEqual(shown, 'Eingabefeld für den 2. Faktor ( max. 1000 )')
        self.wait_until(lambda: self.js(
            "return document.querySelector('[role=tooltip]').hidden"), timeout=5)

    def test_accessible_names_as_the_browser_computes_them(self):
        try:
            names = {name: self.engine.accessible('#' + name)[0] for name in
                     ('Faktor_eins', 'Faktor_zwei', 'Label1', 'Button1', 'RE', 'RE2', 'RE3')}
        except Unsupported as missing:
            print('%s: %s; the names are checked in Chromium' % (ENGINE.name, missing))
        else:
            self.assertEqual(names, {'Faktor_eins': '1. Faktor', 'Faktor_zwei': '2. Faktor',
                                     'Label1': 'mal', 'Button1': 'berechnen',
                                     'RE': 'Halbierungsspalte', 'RE2': 'Verdopplungsspalte',
                                     'RE3': 'Summenspalte'})
        self.assertEqual(self.js("return document.documentElement.lang"), 'de')
        # The page's own files only, and WebAssembly.
        policy = self.js("return document.querySelector("
                         "'meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("default-src 'self'", policy)
        self.assertNotIn('unsafe-inline', policy)
        self.assertNotIn("'unsafe-eval'", policy)
        # The page's own style and script, inside it, run by their hashes and nothing is refused.
        if self.watches_policy:
            self.assertEqual(self.js("return window.violations"), [])
        self.assertEqual(self.js("return getComputedStyle(document.getElementById('RE')).position"),
                         'absolute')
        self.assertIn('Halbieren und Verdoppeln', self.engine.title())


class ReadOnlyColumn(Page):
    """The halving column is not edited, but keeps a caret that the keys move, as on the
    desktop: what a screen reader follows, line by line."""

    def caret(self, name='RE'):
        """The line the caret is in, by its index; the number of lines after the last one;
        None outside the column."""
        return self.js("""const s = getSelection(), column = document.getElementById(arguments[0]);
            if (!s.rangeCount || !column.contains(s.focusNode))
                return null;
            if (s.focusNode === column)
                return s.focusOffset;
            return [...column.children].findIndex(line => line.contains(s.focusNode));""", name)

    def with_control(self, key):
        self.engine.key_down('Control')
        self.engine.press(key)
        self.engine.key_up('Control')

    def test_each_column_keeps_its_caret_while_it_is_left(self):
        # Entered by Tab after a press of berechnen, each column, editable or not, has its
        # caret after its last line, where the program left it, and Up reaches its last line;
        # left and entered again, the caret is where it was; after the next press, at the end
        # again.
        self.click('Button1')
        self.wait_until(lambda: len(self.lines('RE3')) == 9)
        self.keys('Tab')
        self.assertEqual([self.focused(), self.caret('RE')], ['RE', 8])
        self.keys('ArrowUp', 'ArrowUp')
        self.assertEqual(self.caret('RE'), 6)
        self.keys('Tab')
        self.assertEqual([self.focused(), self.caret('RE2')], ['RE2', 8])
        self.keys('ArrowUp')
        self.assertEqual(self.caret('RE2'), 7)
        self.shift_tab()
        self.assertEqual([self.focused(), self.caret('RE')], ['RE', 6])
        self.keys('Tab')
        self.assertEqual([self.focused(), self.caret('RE2')], ['RE2', 7])
        self.click('Button1')
        self.wait_until(lambda: len(self.lines('RE3')) == 9)
        self.keys('Tab', 'Tab')
        self.assertEqual([self.focused(), self.caret('RE2')], ['RE2', 8])

    def test_the_keys_move_the_caret_through_the_lines(self):
        self.click('Button1')
        self.wait_until(lambda: len(self.lines('RE')) == 8)
        self.keys('Tab')
        self.assertEqual(self.focused(), 'RE')
        # Entered, the caret stands after the last line; Up reaches the last line first.
        self.assertEqual(self.caret(), 8)
        for line in range(7, -1, -1):
            self.keys('ArrowUp')
            self.assertEqual(self.caret(), line)
        # At the first line Up stays in the column.
        self.keys('ArrowUp')
        self.assertEqual(self.caret(), 0)
        self.keys('ArrowDown', 'ArrowDown')
        self.assertEqual(self.caret(), 2)
        self.with_control('End')
        self.assertEqual(self.caret(), 8)
        self.with_control('Home')
        self.assertEqual(self.caret(), 0)
        # Shift extends the selection over the lines, which stay as they are.
        self.engine.key_down('Shift')
        self.keys('ArrowDown', 'ArrowDown')
        self.engine.key_up('Shift')
        self.assertEqual(self.selected_lines(), worked_example.HALVING[:2])
        self.keys('5', 'Enter')
        self.assertEqual([line[0] for line in self.lines('RE')], worked_example.HALVING)
        self.assertEqual(self.focused(), 'RE')


class ScreenReader(Page):
    """What the engine gives assistive technology: in Chromium its accessibility tree, read
    through its DevTools protocol; elsewhere what the page says (the speech tier listens)."""

    def tree(self):
        try:
            return self.engine.cdp('Accessibility.getFullAXTree')['nodes']
        except Unsupported as missing:
            self.skipTest('%s: the tree is read in Chromium' % missing)

    @staticmethod
    def name(node):
        return node.get('name', {}).get('value', '')

    @staticmethod
    def role(node):
        return node.get('role', {}).get('value', '')

    def text_under(self, nodes, top):
        """The texts of the static text under a node, in order."""
        by_id = {node['nodeId']: node for node in nodes}
        texts = []

        def walk(node):
            if self.role(node) in ('StaticText', 'InlineTextBox'):
                if self.role(node) == 'StaticText':
                    texts.append(self.name(node))
                return
            for child in node.get('childIds', []):
                if child in by_id:
                    walk(by_id[child])
        walk(top)
        return texts

    def column(self, nodes, name):
        return next(node for node in nodes if self.name(node) == name and
                    self.role(node) == 'textbox')

    def test_the_columns_tell_which_rows_do_not_count(self):
        self.click('Button1')
        self.wait_until(lambda: len(self.lines('RE3')) == 9)
        nodes = self.tree()
        remark = ', ' + NOT_COUNTING
        halving, doubling = [], []
        for value, twice, total in zip(worked_example.HALVING, worked_example.DOUBLING,
                                       worked_example.SUMS):
            halving += [value] + ([] if total else [remark])
            doubling += [twice] + ([] if total else [remark])
        sums = [total or NOT_COUNTING for total in worked_example.SUMS]
        self.assertEqual(self.text_under(nodes, self.column(nodes, 'Halbierungsspalte')), halving)
        self.assertEqual(self.text_under(nodes, self.column(nodes, 'Verdopplungsspalte')),
                         doubling)
        self.assertEqual(self.text_under(nodes, self.column(nodes, 'Summenspalte')), sums)

    def test_what_a_line_means_is_not_seen_copied_or_dragged(self):
        self.click('Button1')
        self.wait_until(lambda: len(self.lines('RE3')) == 9)
        counted = [bool(total) for total in worked_example.SUMS]
        for name in ('RE', 'RE2', 'RE3'):
            with self.subTest(column=name):
                # Each line that does not count carries its remark, and nothing of it is drawn.
                self.assertEqual(self.js("""return [...document.getElementById(arguments[0])
                    .children].slice(0, arguments[1]).map(l => {
                        const r = l.querySelector('.remark');
                        if (!r) return null;
                        const box = r.getBoundingClientRect();
                        return [r.textContent.endsWith(arguments[2]),
                                box.width * box.height <= 1,
                                getComputedStyle(r).clipPath !== 'none']; })""",
                                         name, len(counted), NOT_COUNTING),
                                 [None if c else [True, True, True]
                                  for c in counted][:len(self.lines(name))])
                # Copying, cutting or dragging the whole column gives its lines alone.
                shown = '\n'.join(line for line, _ in self.lines(name))
                self.assertEqual(self.js("""const column = document.getElementById(arguments[0]);
                    getSelection().selectAllChildren(column);
                    const e = new DragEvent('dragstart', {dataTransfer: new DataTransfer(),
                                                          bubbles: true, cancelable: true});
                    column.firstChild.firstChild.dispatchEvent(e);
                    return e.dataTransfer.getData('text/plain')""", name), shown)
                for kind in ('copy', 'cut'):
                    self.assertEqual(self.js("""const column = document.getElementById(
                            arguments[0]);
                        getSelection().selectAllChildren(column);
                        const e = new ClipboardEvent(arguments[1], {clipboardData:
                            new DataTransfer(), bubbles: true, cancelable: true});
                        column.dispatchEvent(e);
                        return e.clipboardData.getData('text/plain')""", name, kind), shown)
                # A cut takes the lines out of an editable column only.
                left = ''.join(line for line, _ in self.lines(name))
                self.assertEqual(left, shown.replace('\n', '') if name == 'RE' else '')

    def test_the_window_is_a_region_named_by_its_caption(self):
        nodes = self.tree()
        caption = self.js("return document.querySelector('.caption').textContent")
        self.assertTrue(caption.startswith('Multiplizieren durch Halbieren'), caption)
        self.assertTrue(any(self.role(node) == 'region' and self.name(node) == caption
                            for node in nodes), 'no region named by the caption')

    def test_a_press_of_berechnen_tells_the_product_politely(self):
        status = "document.querySelector('.window [role=status]')"
        self.assertEqual(self.js("return %s.textContent" % status), '')
        self.click('Button1')
        told = 'Tabelle berechnet: 8 Zeilen, Ergebnis 3576.'
        self.wait_until(lambda: self.js("return %s.textContent" % status) == told)
        # Nothing of it is seen, and the focus stays on the button.
        self.assertEqual(self.js("const r = %s.getBoundingClientRect();"
                                 "return r.width * r.height <= 1" % status), True)
        self.assertEqual(self.focused(), 'Button1')
        # Told again, as a new text, on the next press.
        self.js("window.toldAgain = 0; new MutationObserver(() => toldAgain++)"
                ".observe(%s, {childList: true})" % status)
        self.click('Button1')
        self.wait_until(lambda: self.js("return toldAgain") > 0)
        nodes = self.tree()
        live = [node for node in nodes if self.role(node) == 'status']
        self.assertEqual(len(live), 1)
        self.assertEqual(self.text_under(nodes, live[0]), [told])

    def test_the_box_reads_its_text_with_its_button(self):
        self.type_refused_factor()
        self.keys('Tab')
        self.wait_box()
        nodes = self.tree()
        ok = next(node for node in nodes if self.role(node) == 'button' and
                  self.name(node) == 'OK')
        self.assertEqual(ok.get("description", {}).get("value"), REFUSAL)

    def test_the_box_leaves_the_page_after_the_focus_is_back(self):
        # A screen reader that sees the focused button's box leave the page takes the focus
        # coming back as nothing new: the box leaves only a while after the field has it. One
        # that follows the reading point (the selection) hears the field only if the reading
        # point left it: a key that closes the box takes it to the box's text first.
        for name, close, moves_reading in (
                ('Enter', lambda: self.keys('Enter'), True),
                ('Space', lambda: self.keys(' '), True),
                ('Esc', lambda: self.keys('Escape'), True),
                ('a click', lambda: self.click('dialog.box .box-ok'), None)):
            with self.subTest(name):
                self.open()
                self.type_refused_factor()
                self.keys('Tab')
                self.wait_box()
                self.js("""window.seen = {};
                    const box = document.querySelector('dialog.box[open]');
                    document.addEventListener('selectionchange', () => {
                        if (box.contains(getSelection().anchorNode))
                            seen.read = true;
                    });
                    document.getElementById('Faktor_eins').addEventListener(
                        'focus', () => seen.back = performance.now(), {once: true});
                    new MutationObserver(() => {
                        if (!box.isConnected && !('left' in seen))
                            seen.left = [document.activeElement.id,
                                         performance.now() - seen.back,
                                         box.hasAttribute('aria-modal')];
                    }).observe(document.body, {childList: true});""")
                close()
                self.wait_until(lambda: self.js("return 'left' in seen"), timeout=5)
                focused, after, modal = self.js("return seen.left")
                self.assertEqual(focused, 'Faktor_eins')
                self.assertGreaterEqual(after, 100)
                self.assertFalse(modal)
                if moves_reading:
                    self.assertTrue(self.js("return seen.read"), 'the reading point stayed')
                self.assertEqual(self.value('Faktor_eins'), '')


def open_kept(engine, url):
    """Opens the site until its service worker keeps it and answers for the page."""
    engine.get(url)
    wait_until(lambda: engine.js(
        "return !!navigator.serviceWorker.controller || "
        "(navigator.serviceWorker.ready.then(() => location.reload()), false)"), 15)
    wait_until(lambda: engine.js("return !!navigator.serviceWorker.controller") and
               engine.js("return document.activeElement.id") == 'Faktor_eins', 15)


def kept_copies(engine):
    return engine.js_async("caches.keys().then(arguments[0])")


class Offline(unittest.TestCase):
    def test_reload_without_network_shows_the_window(self):
        server = Server()
        engine = ENGINE()
        focused = lambda: engine.js("return document.activeElement.id") == 'Faktor_eins'
        try:
            open_kept(engine, server.url)
            server.stop()
            server = None
            engine.reload()
            wait_until(focused, 15)
            self.assertEqual(engine.js("return document.getElementById('Faktor_zwei').value"), '24')
            # Nothing is kept but the service worker's copy of the site.
            kept = engine.js_async("""const done = arguments[0];
                Promise.all([caches.keys(), indexedDB.databases ? indexedDB.databases() : []])
                    .then(([names, bases]) => done([names, bases.length, localStorage.length,
                                                    sessionStorage.length, document.cookie]));""")
            self.assertEqual(len(kept[0]), 1)
            self.assertTrue(kept[0][0].startswith('rechenblatt-'))
            self.assertEqual(kept[1:], [0, 0, 0, ''])
            # What the copy does not have, with no network, gets a clear answer of the site's,
            # not the browser's error about the worker.
            answer = engine.js_async("""const done = arguments[0];
                fetch('nicht-da.html').then(r => r.text().then(t => done([r.status, t])),
                                            e => done(String(e)));""")
            self.assertEqual(answer, [503, OFFLINE])
        finally:
            engine.quit()
            if server:
                server.stop()


class StartFailure(unittest.TestCase):
    """A browser the program cannot start in gets words, never a blank page: one that refuses
    the module (as Safari 15 refuses it, not knowing the policy's word that allows it), and one
    in which not even the page's script runs."""

    @classmethod
    def setUpClass(cls):
        cls.engine = ENGINE()

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()

    def shown(self, site):
        server = Server(site)
        try:
            self.engine.get(server.url)
            words = wait_until(lambda: self.engine.js("""const p = document.getElementById('start-failed');
                return p && getComputedStyle(p).visibility === 'visible' && p.textContent"""), 15)
            window = self.engine.js("const w = document.querySelector('.window');"
                                    "return !!w && getComputedStyle(w).visibility === 'visible'")
            return words, window
        finally:
            server.stop()

    def site(self, change):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        site = os.path.join(folder, 'site')
        shutil.copytree(SITE, site)
        page = os.path.join(site, 'index.html')
        with open(page, encoding='utf-8') as f:
            text = f.read()
        changed = change(text)
        self.assertNotEqual(changed, text)
        with open(page, 'w', encoding='utf-8') as f:
            f.write(changed)
        return site

    def test_a_refused_module_is_told_at_once(self):
        site = self.site(lambda text: text.replace("'wasm-unsafe-eval' ", ''))
        began = time.monotonic()
        words, window = self.shown(site)
        self.assertLess(time.monotonic() - began, 5)
        self.assertIn('kann in diesem Browser nicht starten', words)
        self.assertFalse(window)

    def test_a_browser_without_webassembly_is_told_at_once(self):
        engine = ENGINE()
        try:
            engine.preload("delete window.WebAssembly;")
            server = Server()
            try:
                engine.get(server.url)
                words = wait_until(lambda: engine.js("""const p = document.getElementById('start-failed');
                    return p && getComputedStyle(p).visibility === 'visible' && p.textContent"""), 5)
                self.assertIn('kann in diesem Browser nicht starten', words)
            finally:
                server.stop()
        finally:
            engine.quit()

    def test_a_page_whose_script_does_not_run_tells_it_after_a_while(self):
        # The program's script changed after its hash was taken: the policy refuses it.
        site = self.site(lambda text: text.replace('Module.instantiateWasm', 'Module.instantiateWasm ', 1))
        words, window = self.shown(site)
        self.assertIn('kann in diesem Browser nicht starten', words)
        self.assertFalse(window)

    def test_a_started_program_leaves_no_words(self):
        server = Server()
        try:
            self.engine.get(server.url)
            wait_until(lambda: self.engine.js("return document.activeElement.id") == 'Faktor_eins')
            self.assertFalse(self.engine.js("return !!document.getElementById('start-failed')"))
        finally:
            server.stop()


def make_site():
    """The site's builder, whose service worker a new version of the site gets."""
    found = importlib.util.spec_from_file_location('make_site', os.path.join(PAGES, 'make-site.py'))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


class Update(unittest.TestCase):
    """A school copies a new version of the site over the one its devices have opened, whose
    files it had copied to the server a month before: without Cache-Control, the browser's HTTP
    cache deems them fresh for days."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.live = os.path.join(self.folder, 'site')
        shutil.copytree(SITE, self.live)
        month_ago = time.time() - 30 * 86400
        for folder, _, names in os.walk(self.live):
            for name in names:
                os.utime(os.path.join(folder, name), (month_ago, month_ago))
        self.server = Server(self.live)
        self.engine = ENGINE()

    def tearDown(self):
        self.engine.quit()
        self.server.stop()
        shutil.rmtree(self.folder)

    def js(self, script, *args):
        return self.engine.js(script, *args)

    def shown(self):
        """Which version the page shows: the mark a new one carries, or the first's."""
        return self.js("const mark = document.querySelector('meta[name=version-mark]');"
                       "return mark ? mark.content : 'first'")

    def open(self):
        self.engine.get(self.server.url)
        wait_until(lambda: self.js("return document.activeElement.id") == 'Faktor_eins', 15)

    def open_first_version(self):
        # Opened twice, as a pupil does on two days: kept by its worker, and in the HTTP cache.
        open_kept(self.engine, self.server.url)
        self.open()
        self.assertEqual(self.shown(), 'first')
        self.assertEqual(len(kept_copies(self.engine)), 1)

    # A file of the site that the page itself does not ask for.
    ICON = 'icons/de.rechenblatt.Rechenblatt-48.png'

    def deploy(self, mark):
        """A new version copied over the site: its page differs by a mark, an icon by a few bytes
        after its image, and its worker lists its files. Returns the name under which that
        worker keeps them."""
        index = os.path.join(self.live, 'index.html')
        with open(index, encoding='utf-8') as f:
            page = f.read()
        with open(index, 'w', encoding='utf-8') as f:
            f.write(page.replace('<head>', '<head><meta name="version-mark" content="%s">' % mark, 1))
        with open(os.path.join(self.live, self.ICON), 'ab') as f:
            f.write(mark.encode())
        files = sorted(os.path.relpath(os.path.join(folder, name), self.live)
                       for folder, _, names in os.walk(self.live) for name in names
                       if name != 'sw.js')
        make_site().write_worker(self.live, PAGES, files)
        with open(os.path.join(self.live, 'sw.js'), encoding='utf-8') as f:
            return f.read().split("const CACHE = '")[1].split("'")[0]

    def press_berechnen(self):
        x, y = self.js("const r = document.getElementById('Button1').getBoundingClientRect();"
                       "return [r.x + r.width / 2, r.y + r.height / 2]")
        self.engine.click(x, y)
        wait_until(lambda: self.js("return document.getElementById('RE3').children.length") == 9)
        self.assertEqual(self.js("return document.getElementById('RE3').lastChild.textContent"),
                         '====')

    def test_the_next_opens_show_a_new_version_and_so_does_one_without_network(self):
        self.open_first_version()
        copy = self.deploy('second')
        for _ in range(3):
            self.open()
            self.assertEqual(self.shown(), 'second')
        # Its worker keeps the new version alone, byte for byte as it is on the server.
        wait_until(lambda: kept_copies(self.engine) == [copy], 15)
        kept = self.engine.js_async("""const [name, icon, done] = arguments;
            caches.open(name).then(c => Promise.all([c.match('./').then(r => r.text()),
                                                     c.match(icon).then(r => r.arrayBuffer())]))
                .then(([page, image]) => done([page.includes('content="second"'),
                                               image.byteLength]))""", copy, self.ICON)
        self.assertEqual(kept, [True, os.path.getsize(os.path.join(self.live, self.ICON))])
        self.server.stop()
        self.open()
        self.assertEqual(self.shown(), 'second')
        self.press_berechnen()

    def test_a_page_open_when_a_new_version_arrives_stays_as_it_is(self):
        self.open_first_version()
        self.js("window.untouched = true")
        copy = self.deploy('second')
        self.js("navigator.serviceWorker.getRegistration().then(r => r.update())")
        wait_until(lambda: kept_copies(self.engine) == [copy], 15)
        time.sleep(0.5)
        self.assertTrue(self.js("return window.untouched === true"))
        self.assertEqual(self.shown(), 'first')
        self.press_berechnen()
        self.open()
        self.assertEqual(self.shown(), 'second')

    def test_a_network_that_hangs_opens_the_kept_copy_within_seconds(self):
        self.open_first_version()
        self.server.httpd.hanging.set()
        try:
            started = time.monotonic()
            self.open()
            waited = time.monotonic() - started
        finally:
            self.server.httpd.hanging.clear()
        self.assertEqual(self.shown(), 'first')
        self.assertLess(waited, 8)
        self.press_berechnen()


if __name__ == '__main__':
    # WEB_TESTS names the tests to run (as unittest names them), all of them when empty.
    unittest.main(argv=[sys.argv[0], '-v'] + os.environ.get('WEB_TESTS', '').split())
