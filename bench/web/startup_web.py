#!/usr/bin/python3
"""Time from navigation to an interactive window in headless Chromium, for the site against a
bare page with one <input>, alternating; then a press of "berechnen" for 1000 x 1000.

Usage: startup_web.py SITE_DIR [RUNS] [SERVER]
SERVER is "python" (Python's web server, as the README's way to try the site; the default) or
"busybox" (BusyBox's httpd, a small static server of the kind a school runs).
"""
import functools
import http.server
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver

# The browser tests' way to start Chromium, found and sandboxed as they do.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests',
                                'web'))
import engines  # noqa: E402


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm'})

    def log_message(self, *args):
        pass


# Ready: the page's input has the keyboard focus, as the window's first field has it once the
# program has shown its window. Measured from the navigation's start, by the page's own clock,
# at the moment the focus arrives.
# The wait is one asynchronous call rather than polling, which would run script in the page
# while it starts.
WATCH = """window.interactive = new Promise(resolve => addEventListener('focusin', e => {
               if (e.target.tagName === 'INPUT' && !window.interactiveAt)
                   resolve(window.interactiveAt = performance.now());
           }, true));"""
READY = """arguments[arguments.length - 1](window.interactive)"""


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def serve(root, server):
    """Serves root on a port of the loopback; returns the base address and how to stop."""
    if server == 'busybox':
        port = free_port()
        config = os.path.join(root, 'httpd.conf')
        with open(config, 'w') as f:
            f.write('.wasm:application/wasm\n.webmanifest:application/manifest+json\n')
        process = subprocess.Popen(['busybox', 'httpd', '-f', '-p', '127.0.0.1:%d' % port,
                                    '-h', root, '-c', config])
        time.sleep(0.3)
        return 'http://127.0.0.1:%d/' % port, process.terminate
    handler = functools.partial(QuietHandler, directory=root)
    httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return 'http://127.0.0.1:%d/' % httpd.server_address[1], httpd.shutdown


def main(site, runs, server):
    root = tempfile.mkdtemp()
    try:
        shutil.copytree(site, os.path.join(root, 'site'))
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'bare.html'),
                    os.path.join(root, 'bare.html'))
        base, stop = serve(root, server)
        print('served by %s' % server)
        options = webdriver.ChromeOptions()
        for argument in ('--headless=new', '--disable-gpu', '--window-size=900,600'):
            options.add_argument(argument)
        driver = engines.chromium_driver(options)
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': WATCH})
        driver.set_script_timeout(20)
        # A first visit loads everything from the server, its cache and compiled code emptied
        # before; a later one finds them. The service worker is left out of both: it would serve
        # the second from its copy. DevTools' network recording stays off, as for a user: it
        # costs each file, which would weigh on the page with more files.
        for visit, cached in (('first visit', False), ('later visit', True)):
            times = {'site': [], 'bare': []}
            for _ in range(runs):
                for name, url in (('site', base + 'site/index.html?nosw'),
                                  ('bare', base + 'bare.html')):
                    if not cached:
                        driver.execute_cdp_cmd('Network.clearBrowserCache', {})
                    driver.get(url)
                    times[name].append(driver.execute_async_script(READY))
            site_ms = statistics.median(times['site'])
            bare_ms = statistics.median(times['bare'])
            print('navigation to interactive, %s, median of %d: site %.1f ms, bare page %.1f ms, '
                  'ratio %.2f' % (visit, runs, site_ms, bare_ms, site_ms / bare_ms))
        driver.get(base + 'site/index.html')
        driver.execute_async_script(READY)
        press = driver.execute_script("""
            const one = document.getElementById('Faktor_eins');
            const two = document.getElementById('Faktor_zwei');
            one.value = '1000';
            two.value = '1000';
            const button = document.getElementById('Button1');
            button.focus();
            const times = [];
            for (let i = 0; i < 200; ++i) {
                const start = performance.now();
                button.click();
                times.push(performance.now() - start);
            }
            times.sort((a, b) => a - b);
            return [times[100], times[190], document.getElementById('RE3').lastChild.previousSibling.textContent];""")
        print('a press of "berechnen" for 1000 x 1000: median %.3f ms, 95th percentile %.3f ms '
              '(last sum %s)' % (press[0], press[1], press[2]))
        driver.quit()
        stop()
    finally:
        shutil.rmtree(root)


if __name__ == '__main__':
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 30,
         sys.argv[3] if len(sys.argv) > 3 else 'python')
