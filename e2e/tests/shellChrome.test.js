// The administrator's area in the real window: the navigation, the notifications bell with a
// live notification, the sync pill as the connection comes and goes, the socket's school room,
// and the Sync Centre.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';

const pathname = (driver) => driver.executeScript('return location.pathname;');

async function waitForText(driver, text, timeoutMs = 30_000) {
  await driver.wait(
    async () =>
      driver.executeScript('return document.body.innerText.includes(arguments[0]);', text),
    timeoutMs,
    `"${text}" did not appear`,
  );
}

async function field(driver, label) {
  const text = JSON.stringify(label);
  return driver.findElement(
    By.xpath(
      `//input[@id = //label[normalize-space(.)=${text}]/@for] | //label[span[normalize-space(.)=${text}]]//input`,
    ),
  );
}

/** Moves within the page, so the unlocked database stays open. */
const goTo = (driver, path) =>
  driver.executeScript(
    "history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));",
    path,
  );

let server;
before(async () => {
  server = await startDevserver();
});
after(async () => {
  await server?.stop();
});
beforeEach(async () => {
  await server.reset();
});

test('the administrator sees the navigation, the bell, the sync pill and the Sync Centre', async () => {
  const app = await startApp();
  const { driver } = app;
  try {
    await waitForStartPage(driver);
    const { school } = await server.seed({
      school: { email: ADMIN_EMAIL, password: ADMIN_PASSWORD, name: 'Hill Top School' },
    });
    await driver.executeScript("location.assign('/login/admin');");
    await driver.wait(
      async () =>
        (await driver.findElements(By.xpath("//button[normalize-space()='Sign in']"))).length ===
        1,
      60_000,
      'the sign-in page did not show',
    );
    await (await field(driver, 'Email')).sendKeys(ADMIN_EMAIL);
    await (await field(driver, 'Password')).sendKeys(ADMIN_PASSWORD);
    await driver.findElement(By.xpath("//button[normalize-space()='Sign in']")).click();
    await driver.wait(async () => (await pathname(driver)) === '/admin', 150_000);
    await waitForText(driver, 'All synced', 60_000);

    // The socket joined the school's room with the session's token.
    await driver.wait(
      async () =>
        (await server.control('GET', '/requests?channel=socket')).requests.some(
          (r) => r.operation === 'joinSchoolRoom' && r.variables?.schoolId === school.id,
        ),
      30_000,
      'the socket did not join the school room',
    );
    await screenshot(driver, 'admin-home');

    // A live notification reaches the bell.
    await driver.wait(
      async () => (await server.requests('OnNotificationCreated')).length > 0,
      30_000,
      'the bell did not subscribe',
    );
    await server.control('POST', '/publish', {
      channel: 'notification',
      recipient: school.id,
      title: 'Timetable published',
      message: 'The term two timetable is ready to view.',
      type: 'INFO',
    });
    const bell = By.css('button[aria-label^="Notifications"]');
    await driver.wait(
      async () =>
        (await driver.findElement(bell).getAttribute('aria-label')) === 'Notifications, 1 unread',
      30_000,
      'the bell did not count the notification',
    );
    await driver.findElement(bell).click();
    await waitForText(driver, 'Timetable published');
    await screenshot(driver, 'bell-open');
    await driver.findElement(By.css('body')).sendKeys('\uE00C');

    // The connection goes: the pill says where the work is.
    await server.control('POST', '/probes', { up: false });
    await waitForText(driver, 'Offline · all work saved here', 60_000);
    await screenshot(driver, 'pill-offline');
    await server.control('POST', '/probes', { up: true });
    await waitForText(driver, 'All synced', 60_000);
    await screenshot(driver, 'pill-online');

    await goTo(driver, '/admin/sync');
    await waitForText(driver, 'Last full sync');
    await screenshot(driver, 'sync-centre');
    await goTo(driver, '/admin/notifications');
    await waitForText(driver, 'Timetable published');
    await screenshot(driver, 'notifications-page');
    assert.equal(await pathname(driver), '/admin/notifications');
  } finally {
    await app.stop();
  }
});
