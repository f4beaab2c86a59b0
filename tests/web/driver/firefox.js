// Firefox driven over WebDriver BiDi for the browser tests: one JSON request a line on standard
// input, one JSON answer a line on standard output. Its input actions are trusted, as WebDriver's.
'use strict';
const readline = require('readline');
const puppeteer = require('puppeteer-core');

let browser = null;
let page = null;

// A script body as WebDriver runs one: a function of `arguments`; the asynchronous form gets a
// last argument to call with its result. Evaluated by the driver, outside the page's policy.
const wrap = (body, args, async) => async
    ? `new Promise(done => (function () { ${body} }).apply(null, ${JSON.stringify(args)}.concat([done])))`
    : `(function () { ${body} }).apply(null, ${JSON.stringify(args)})`;

const ops = {
    async launch({width, height, executable, touchScreen, prefs: more}) {
        const prefs = Object.assign({'intl.accept_languages': 'de'}, more);
        // A touch screen as the only pointer, as on a tablet (1 is "coarse").
        if (touchScreen)
            Object.assign(prefs, {'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1});
        browser = await puppeteer.launch({
            browser: 'firefox', protocol: 'webDriverBiDi', executablePath: executable,
            headless: true, extraPrefsFirefox: prefs});
        // A tab of the driver's own: the first one never has the window's focus, and keys
        // press no button in a page without it.
        const first = await browser.pages();
        page = await browser.newPage();
        await Promise.all(first.map(tab => tab.close()));
        await page.setViewport({width, height});
    },
    async preload({script}) { await page.evaluateOnNewDocument(script); },
    async goto({url}) { await page.goto(url); },
    async reload() { await page.reload(); },
    async js({script, args, async}) {
        const value = await page.evaluate(wrap(script, args || [], async));
        return value === undefined ? null : value;
    },
    async keyDown({key}) { await page.keyboard.down(key); },
    async keyUp({key}) { await page.keyboard.up(key); },
    async press({key}) { await page.keyboard.press(key); },
    async move({x, y, steps}) { await page.mouse.move(x, y, {steps: steps || 1}); },
    async down({button}) { await page.mouse.down({button: button || 'left'}); },
    async up({button}) { await page.mouse.up({button: button || 'left'}); },
    async click({x, y, button, count}) {
        await page.mouse.click(x, y, {button: button || 'left', count: count || 1});
    },
    async tap({x, y}) { await page.touchscreen.tap(x, y); },
    async touchDown({x, y}) { await page.touchscreen.touchStart(x, y); },
    async touchUp() { await page.touchscreen.touchEnd(); },
    async viewport({width, height}) { await page.setViewport({width, height}); },
    async screenshot({path}) { await page.screenshot({path}); },
    async quit() {
        if (browser)
            await browser.close();
        browser = null;
    },
};

const lines = readline.createInterface({input: process.stdin});
let queue = Promise.resolve();
lines.on('line', line => {
    // One request at a time, in the order they came.
    queue = queue.then(async () => {
        const request = JSON.parse(line);
        let answer;
        try {
            answer = {ok: true, value: (await ops[request.op](request)) ?? null};
        } catch (error) {
            answer = {ok: false, error: String(error && error.stack || error)};
        }
        process.stdout.write(JSON.stringify(answer) + '\n');
        if (request.op === 'quit')
            process.exit(0);
    });
});
lines.on('close', () => queue.then(() => ops.quit()).then(() => process.exit(0)));
