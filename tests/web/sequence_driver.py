#!/usr/bin/python3
"""The browser's side of the sequence check: the check's window in headless Chromium, played
by the page's player (walk.js). Reads one command a line from standard input and answers each
with what the window shows, one item a line, closed by "end":

    reset | play GESTURES | observe

where GESTURES are the action's steps (cases/gestures.h) as a JSON array on the line.

Each window is a tab of its own: "open" makes a new one, shown with the focus in its first
field, and answers "window HANDLE" and "end"; the commands above go to the tab that "switch
HANDLE" names, or that "open" made; "close HANDLE" closes one.

Usage: sequence_driver.py PAGE_DIR
"""
import json
import sys

from selenium import webdriver
from selenium.webdriver.support.ui import WebDriverWait

import engines


def escaped(text):
    return text.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')


def answer(seen):
    out = ['focus\t' + seen['focus'], 'eins\t' + escaped(seen['faktorEins']),
           'zwei\t' + escaped(seen['faktorZwei'])]
    for index, lines in enumerate(seen['columns']):
        out.append('column\t%d' % index)
        out += ['line\t%s\t%s' % (escaped(line['text']), line['colour']) for line in lines]
    for box in seen.get('boxes', []):
        out.append('box\t' + '\t'.join(escaped(box[k]) for k in (
            'text', 'caption', 'icon', 'buttons', 'faktorEins', 'faktorZwei')))
    out += ['menu\t' + name for name in seen.get('menus', [])]
    out.append('pressed\t%d' % (1 if seen['pressed'] else 0))
    out.append('exits\t%d\t%d' % (seen['exitsEins'], seen['exitsZwei']))
    out.append('end')
    sys.stdout.write('\n'.join(out) + '\n')
    sys.stdout.flush()


def main(page_dir):
    httpd, root = engines.serve(page_dir)
    options = webdriver.ChromeOptions()
    for argument in ('--headless=new', '--disable-gpu', '--window-size=900,600',
                     '--disable-dev-shm-usage'):
        options.add_argument(argument)
    driver = engines.chromium_driver(options)
    url = root + 'sequence.html'
    # The tab the browser starts with stays blank, so that closing a window never ends it.
    blank = driver.current_window_handle
    try:
        driver.set_script_timeout(30)
        sys.stdout.write('ready\n')
        sys.stdout.flush()
        for command in sys.stdin:
            words = command.strip().split(None, 1)
            if not words:
                continue
            if words[0] == 'open':
                driver.switch_to.new_window('tab')
                # Only the first tab of a headless browser has the focus; each window is
                # played as the one the user works in.
                driver.execute_cdp_cmd('Emulation.setFocusEmulationEnabled', {'enabled': True})
                driver.get(url)
                WebDriverWait(driver, 30, poll_frequency=0.02).until(
                    lambda d: d.execute_script('return !!window.walk && walk.ready()'))
                sys.stdout.write('window\t%s\nend\n' % driver.current_window_handle)
                sys.stdout.flush()
                continue
            if words[0] == 'switch':
                driver.switch_to.window(words[1])
                continue
            if words[0] == 'close':
                driver.switch_to.window(words[1])
                driver.close()
                driver.switch_to.window(blank)
                continue
            if words[0] == 'reset':
                seen = driver.execute_async_script('walk.reset().then(arguments[0])')
            elif words[0] == 'play':
                seen = driver.execute_async_script('walk.play(arguments[0]).then(arguments[1])',
                                                   json.loads(words[1]))
            elif words[0] == 'observe':
                seen = driver.execute_script('return walk.observe()')
            else:
                break
            answer(seen)
    finally:
        driver.quit()
        httpd.shutdown()


if __name__ == '__main__':
    main(sys.argv[1])
