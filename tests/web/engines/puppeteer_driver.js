// Chromium (over CDP) and firefox-esr (over WebDriver BiDi) through puppeteer-core, as the walk's
// driver: one tab, the page's uncaught errors noted.
'use strict';

class PuppeteerDriver {
  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  static async launch(puppeteer, options) {
    const browser = await puppeteer.launch(options);
    const pages = await browser.pages();
    const page = pages.length ? pages[0] : await browser.newPage();
    page.setDefaultTimeout(120000);
    return new PuppeteerDriver(browser, page);
  }

  async open(url) {
    await this.page.goto(url);
  }

  run(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  press(key) {
    return this.page.keyboard.press(key);
  }

  click(selector) {
    return this.page.click(selector);
  }

  async close() {
    await this.browser.close();
  }
}

module.exports = { PuppeteerDriver };
