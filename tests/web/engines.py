"""The three browser engines behind one small interface for the browser tests: Chromium through
WebDriver, Firefox ESR through WebDriver BiDi (puppeteer-core, in a node process of its own) and
WebKitGTK through WebKitWebDriver. Every action is the driver's own, so trusted input.

Keys are named as the DOM names them ('Tab', 'Enter', 'NumpadEnter', 'Escape', ' ', 'End',
'Home', 'ArrowUp', 'ArrowDown', 'Shift', 'Control', 'Backspace') or are single characters. Points are viewport coordinates in CSS pixels.
"""
import contextlib
import functools
import http.server
import json
import os
import shutil
import subprocess
import sysconfig
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))


def program(setting, *names):
    """A browser or a driver: the one the environment variable setting names, else the first of
    names found on PATH or as a path (Debian's, where the tests install them)."""
    for name in ([os.environ[setting]] if os.environ.get(setting) else []) + list(names):
        found = shutil.which(name)
        if found:
            return found
    raise FileNotFoundError('%s: none of %s, and %s names none' % (setting, names, setting))


def chromium_arguments():
    """Chromium's sandbox needs user namespaces, which root (Chromium then refuses to start) and a
    chroot (the kernel gives none there; CHROMIUM_NO_SANDBOX=1 says the tests run in one) cannot
    give it: only there does it run without. The page is the project's own, on the loopback."""
    if os.geteuid() == 0 or os.environ.get('CHROMIUM_NO_SANDBOX') == '1':
        return ['--no-sandbox']
    return []


def chromium_driver(options):
    """A WebDriver session of Chromium with options."""
    from selenium.webdriver.chrome.service import Service
    options.binary_location = program('CHROMIUM', 'chromium', 'chromium-browser')
    for argument in chromium_arguments():
        options.add_argument(argument)
    return webdriver.Chrome(options=options, service=Service(
        executable_path=program('CHROMEDRIVER', 'chromedriver')))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm'})

    def log_message(self, *args):
        pass


def serve(directory):
    """The folder served on a port of the loopback, from a thread of its own: the server and
    the address of its root."""
    handler = functools.partial(QuietHandler, directory=directory)
    httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd, 'http://127.0.0.1:%d/' % httpd.server_address[1]


class Unsupported(unittest.SkipTest):
    """What this engine or its driver cannot do: the test (or its sub-test) is skipped, saying
    so."""


class Selenium:
    """An engine driven by a WebDriver session of Debian's selenium."""
    KEYS = {'Tab': Keys.TAB, 'Enter': Keys.RETURN, 'NumpadEnter': Keys.ENTER,
            'Escape': Keys.ESCAPE, ' ': Keys.SPACE, 'End': Keys.END, 'Home': Keys.HOME,
            'ArrowUp': Keys.ARROW_UP, 'ArrowDown': Keys.ARROW_DOWN, 'Shift': Keys.SHIFT,
            'Control': Keys.CONTROL, 'Backspace': Keys.BACKSPACE}
    BUTTONS = {'left': MouseButton.LEFT, 'middle': MouseButton.MIDDLE, 'right': MouseButton.RIGHT}
    touch = True

    def __init__(self, driver):
        self.driver = driver

    def get(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def title(self):
        return self.driver.title

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def js_async(self, script, *args):
        return self.driver.execute_async_script(script, *args)

    def _keys(self):
        return ActionBuilder(self.driver)

    def key_down(self, key):
        actions = self._keys()
        actions.key_action.key_down(self.KEYS.get(key, key))
        actions.perform()

    def key_up(self, key):
        actions = self._keys()
        actions.key_action.key_up(self.KEYS.get(key, key))
        actions.perform()

    def press(self, key):
        actions = self._keys()
        actions.key_action.key_down(self.KEYS.get(key, key)).key_up(self.KEYS.get(key, key))
        actions.perform()

    def _pointer(self, kind=interaction.POINTER_MOUSE):
        if kind == interaction.POINTER_TOUCH:
            return ActionBuilder(self.driver, mouse=PointerInput(kind, 'finger'))
        return ActionBuilder(self.driver)

    def move(self, x, y):
        actions = self._pointer()
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.perform()

    def down(self, button='left'):
        actions = self._pointer()
        actions.pointer_action.pointer_down(self.BUTTONS[button])
        actions.perform()

    def up(self, button='left'):
        actions = self._pointer()
        actions.pointer_action.pointer_up(self.BUTTONS[button])
        actions.perform()

    def click(self, x, y, button='left', count=1):
        actions = self._pointer()
        actions.pointer_action.move_to_location(int(x), int(y))
        for _ in range(count):
            actions.pointer_action.pointer_down(self.BUTTONS[button])
            actions.pointer_action.pointer_up(self.BUTTONS[button])
        actions.perform()

    def tap(self, x, y):
        if not self.touch:
            raise Unsupported('%s takes no touch input from its driver' % self.name)
        actions = self._pointer(interaction.POINTER_TOUCH)
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.pointer_down().pause(0.05).pointer_up()
        actions.perform()

    def touch_down(self, x, y):
        """A finger put on the screen at x, y and held there."""
        if not self.touch:
            raise Unsupported('%s takes no touch input from its driver' % self.name)
        actions = self._pointer(interaction.POINTER_TOUCH)
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.pointer_down()
        actions.perform()

    def touch_up(self):
        """The finger held on the screen lifted."""
        actions = self._pointer(interaction.POINTER_TOUCH)
        actions.pointer_action.pointer_up()
        actions.perform()

    def resize(self, width, height):
        self.driver.set_window_size(width, height)

    def accessible(self, selector):
        """The element's name and role as the engine computes them for assistive technology."""
        from selenium.common.exceptions import WebDriverException
        from selenium.webdriver.common.by import By
        element = self.driver.find_element(By.CSS_SELECTOR, selector)
        try:
            return element.accessible_name, element.aria_role
        except WebDriverException as error:  # a driver without the computed label and role
            raise Unsupported('%s computes no accessible name here: %s' % (self.name, error.msg))

    def cdp(self, command, params=None):
        raise Unsupported('%s has no DevTools protocol' % self.name)

    def system_keys(self, *keys):
        raise Unsupported('%s is not driven on an X display with an input method' % self.name)

    def input_method(self, name):
        raise Unsupported('%s is not driven on an X display with an input method' % self.name)

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def quit(self):
        self.driver.quit()


class Chromium(Selenium):
    name = 'Chromium'

    def __init__(self, width=900, height=600, mobile=False, forced=None, text_zoom=None):
        if text_zoom:
            raise Unsupported('Chromium zooms no text alone')
        options = webdriver.ChromeOptions()
        for argument in ('--headless=new', '--disable-gpu', '--lang=de', '--disable-dev-shm-usage',
                         '--window-size=%d,%d' % (width, height)):
            options.add_argument(argument)
        if mobile:
            options.add_experimental_option('mobileEmulation', {
                'deviceMetrics': {'width': width, 'height': height, 'pixelRatio': 2, 'touch': True}})
        super().__init__(chromium_driver(options))
        self.mobile = mobile
        if forced:
            # Forced colours as Chromium emulates them: its own palette for the scheme.
            self.cdp('Emulation.setEmulatedMedia', {'features': [
                {'name': 'forced-colors', 'value': 'active'},
                {'name': 'prefers-color-scheme', 'value': forced}]})

    def resize(self, width, height):
        # An emulated phone or tablet has the screen it was given, whatever its window's size.
        if self.mobile:
            self.cdp('Emulation.setDeviceMetricsOverride', {
                'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True})
        else:
            super().resize(width, height)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def preload(self, script):
        self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': script})


class WebKit(Selenium):
    """WebKitGTK's MiniBrowser on the X display in DISPLAY."""
    name = 'WebKit'
    touch = False

    def __init__(self, width=900, height=600, mobile=False, forced=None, text_zoom=None):
        if mobile:
            raise Unsupported('WebKitGTK emulates no phone')
        if text_zoom:
            raise Unsupported("MiniBrowser's driver sets no text-only zoom")
        if forced:
            raise Unsupported('WebKitGTK has no forced colours')
        options = webdriver.WebKitGTKOptions()
        options.binary_location = program('MINIBROWSER', '/usr/lib/%s/webkit2gtk-4.1/MiniBrowser'
                                          % sysconfig.get_config_var('MULTIARCH'))
        options.add_argument('--automation')
        # Debian's selenium 4.8 takes the driver's path in the old form.
        super().__init__(webdriver.WebKitGTK(executable_path=program('WEBKITWEBDRIVER', 'WebKitWebDriver'),
                                             options=options))
        self.driver.set_window_size(width, height)

    def preload(self, script):
        raise Unsupported('WebKitWebDriver runs no script ahead of a page')

    @contextlib.contextmanager
    def input_method(self, name):
        """The display's input method switched to ibus's engine name, and back after."""
        if not os.environ.get('WEB_INPUT_METHOD'):
            raise Unsupported('no input method runs on this display')
        before = subprocess.run(['ibus', 'engine'], capture_output=True, text=True).stdout.strip()

        def use(engine):
            # `ibus engine NAME` may fail although it set the engine: it is read back.
            for _ in range(30):
                subprocess.run(['ibus', 'engine', engine], capture_output=True)
                if subprocess.run(['ibus', 'engine'], capture_output=True,
                                  text=True).stdout.strip() == engine:
                    return
                time.sleep(0.2)
            raise AssertionError('ibus did not take the engine %s' % engine)

        use(name)
        try:
            yield
        finally:
            use(before)

    def system_keys(self, *keys):
        """Keys typed on the X display, through whatever input method it has (xdotool's names)."""
        if not os.environ.get('WEB_INPUT_METHOD'):
            raise Unsupported('no input method runs on this display')
        window = subprocess.run(['xdotool', 'search', '--onlyvisible', '--class', 'MiniBrowser'],
                                capture_output=True, text=True, check=True).stdout.split()[-1]
        subprocess.run(['xdotool', 'windowfocus', '--sync', window], check=True)
        subprocess.run(['xdotool', 'key', '--delay', '80'] + list(keys), check=True)


class Firefox:
    """Firefox ESR headless, through puppeteer-core over WebDriver BiDi."""
    name = 'Firefox'
    touch = True

    # Firefox's own colours, always (its "Farben überschreiben: Immer"), in a light and a dark
    # scheme: its foreground, background and link colours, as a user sets them.
    FORCED = {'light': ('#000000', '#ffffff', '#0000ee'), 'dark': ('#ffffff', '#000000', '#8080ff')}

    def __init__(self, width=900, height=600, mobile=False, forced=None, text_zoom=None):
        # A phone or a tablet: a touch screen as the primary pointer, by Firefox's own settings
        # for it (BiDi emulates no media feature); its page's size is the viewport's.
        self.process = subprocess.Popen(
            ['node', os.path.join(HERE, 'driver', 'firefox.js')], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, text=True, cwd=os.path.join(HERE, 'driver'))
        prefs = {}
        if forced:
            foreground, background, link = self.FORCED[forced]
            prefs = {'browser.display.document_color_use': 2,
                     'browser.display.use_system_colors': False,
                     'browser.display.foreground_color': foreground,
                     'browser.display.background_color': background,
                     'browser.anchor_color': link}
        if text_zoom:
            # Text enlarged alone ("Nur Text zoomen"), as Firefox does for the system's text
            # size where it is told to.
            prefs.update({'ui.textScaleFactor': round(text_zoom * 100),
                          'browser.display.os-zoom-behavior': 2})
        self.call('launch', width=width, height=height, executable=program('FIREFOX', 'firefox-esr', 'firefox'),
                  touchScreen=mobile, prefs=prefs)

    def call(self, op, **args):
        self.process.stdin.write(json.dumps(dict(args, op=op)) + '\n')
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError('the Firefox driver ended')
        answer = json.loads(line)
        if not answer['ok']:
            raise RuntimeError(answer['error'])
        return answer['value']

    def get(self, url):
        self.call('goto', url=url)

    def reload(self):
        self.call('reload')

    def title(self):
        return self.js('return document.title')

    def js(self, script, *args):
        return self.call('js', script=script, args=list(args))

    def js_async(self, script, *args):
        return self.call('js', script=script, args=list(args), **{'async': True})

    # As WebDriver's code points, which puppeteer passes on as they are: its own names give
    # the keypad's Enter for Enter, and none for Space.
    def key_down(self, key):
        self.call('keyDown', key=Selenium.KEYS.get(key, key))

    def key_up(self, key):
        self.call('keyUp', key=Selenium.KEYS.get(key, key))

    def press(self, key):
        if len(Selenium.KEYS.get(key, key)) != 1:
            raise Unsupported('WebDriver has no key %s' % key)
        self.call('press', key=Selenium.KEYS.get(key, key))

    def move(self, x, y):
        self.call('move', x=x, y=y)

    def down(self, button='left'):
        self.call('down', button=button)

    def up(self, button='left'):
        self.call('up', button=button)

    def click(self, x, y, button='left', count=1):
        self.call('click', x=x, y=y, button=button, count=count)

    def tap(self, x, y):
        self.call('tap', x=x, y=y)

    def touch_down(self, x, y):
        self.call('touchDown', x=x, y=y)

    def touch_up(self):
        self.call('touchUp')

    def resize(self, width, height):
        self.call('viewport', width=width, height=height)

    def accessible(self, selector):
        raise Unsupported('Firefox over BiDi computes no accessible name')

    def cdp(self, command, params=None):
        raise Unsupported('Firefox has no DevTools protocol here')

    def system_keys(self, *keys):
        raise Unsupported('Firefox is not driven on an X display with an input method')

    def input_method(self, name):
        raise Unsupported('Firefox is not driven on an X display with an input method')

    def preload(self, script):
        self.call('preload', script=script)

    def screenshot(self, path):
        self.call('screenshot', path=path)

    def quit(self):
        try:
            self.call('quit')
        except RuntimeError:
            pass
        self.process.wait(timeout=20)


ENGINES = {'chromium': Chromium, 'firefox': Firefox, 'webkit': WebKit}
