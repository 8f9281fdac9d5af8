// The session manager and the subjects pages in the real window: sessions with their terms
// from the server, a subject with a teacher assignment, and a subject created offline that
// reaches the server on return. Then the school calendar: an event made from a day of the
// calendar, another made and a third deleted offline, the table CSV saved through the tray,
// and an announcement made from the first event.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, beforeEach, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import {
  button,
  clickCentred,
  goWithinPage,
  press,
  openSignIn,
  signIn,
  waitForElementText,
  takeOffline,
  countText,
  unlock,
  waitForText,
} from '../support/page.js';
import { startApp, waitForStartPage } from '../support/app.js';
import { answerSaveDialog } from '../support/chooser.js';
import { startDevserver } from '../support/devserver.js';
import { hasFocus, pressKeys } from '../support/keyboard.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';

const SYSTEM = {
  system: 'Nigerian System',
  terms: ['First Term', 'Second Term', 'Third Term'],
  cass: ['First CA', 'Second CA', 'Third CA', 'Exam'],
  cassPercentages: [10, 20, 10, 60],
  categories: [
    { name: 'Junior Secondary', classes: ['JSS 1', 'JSS 2', 'JSS 3'] },
    { name: 'Senior Secondary', classes: ['SSS 1', 'SSS 2', 'SSS 3'] },
  ],
  classes: ['JSS 1', 'JSS 2', 'JSS 3', 'SSS 1', 'SSS 2', 'SSS 3'],
};

async function signInAsAdmin(driver) {
  await openSignIn(driver);
  await signIn(driver, ADMIN_EMAIL, ADMIN_PASSWORD);
}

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

async function asAdmin(token, query, variables) {
  const res = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query, variables }),
  });
  const answer = await res.json();
  assert.equal(answer.errors, undefined, JSON.stringify(answer.errors));
  return answer.data;
}

test('sessions with their terms, subjects with assignments, and a subject made offline', async () => {
  const seeded = await server.seed({
    school: { email: ADMIN_EMAIL, password: ADMIN_PASSWORD, name: 'Hill Top School' },
    teachers: [
      {
        email: 'ngozi@school.test',
        password: 'teachpass',
        firstName: 'Ngozi',
        lastName: 'Eze',
        title: 'Mrs',
        sex: 'FEMALE',
      },
      {
        email: 'tunde@school.test',
        password: 'teachpass',
        firstName: 'Tunde',
        lastName: 'Ade',
        sex: 'MALE',
      },
    ],
  });
  const token = seeded.school.token;
  await server.control('POST', '/edit', {
    store: 'school',
    id: seeded.school.id,
    set: { educationSystem: SYSTEM },
  });
  const create = `mutation ($input: CreateSessionInput!) { createSession(input: $input) { id terms { id } } }`;
  const current = await asAdmin(token, create, {
    input: { year: 2025, description: '2025/2026 Academic Session' },
  });
  await asAdmin(token, create, { input: { year: 2024, description: 'Last year' } });
  const first = current.createSession.terms[0].id;
  await asAdmin(token, `mutation ($input: TermUpdateInput!) { termUpdate(input: $input) { id } }`, {
    input: {
      id: first,
      session: current.createSession.id,
      name: 'First Term',
      start: '2025-09-08',
      end: '2025-12-19',
      cass: [
        { name: 'First CA', percentage: 10, dueDate: '2025-10-03' },
        { name: 'Second CA', percentage: 20, dueDate: '2025-11-07' },
        { name: 'Third CA', percentage: 10, dueDate: null },
        { name: 'Exam', percentage: 60, dueDate: '2025-12-12' },
      ],
      holidays: [{ title: 'Mid-term break', startDate: '2025-10-23', endDate: '2025-10-27' }],
    },
  });
  const subject = `mutation ($input: CreateSubjectInput!) { createSubject(input: $input) { id } }`;
  const maths = await asAdmin(token, subject, {
    input: { name: 'Mathematics', category: 'CORE', type: 'GENERAL' },
  });
  await asAdmin(token, subject, {
    input: { name: 'Chemistry', category: 'ELECTIVE', type: 'SCIENCE' },
  });
  await asAdmin(token, subject, { input: { name: 'Literature', category: 'CORE', type: 'ARTS' } });
  await asAdmin(
    token,
    `mutation ($input: CreateSubjectAssignmentInput!) { createSubjectAssignment(input: $input) { id } }`,
    {
      input: {
        subject: maths.createSubject.id,
        teacher: seeded.teachers[0].id,
        classes: [0, 1, 2],
      },
    },
  );

  // The calendar's events sit in next month, so they are still to come whatever today is.
  const today = new Date();
  const nextMonth = new Date(Date.UTC(today.getUTCFullYear(), today.getUTCMonth() + 1, 1));
  const dayOfNext = (d) =>
    `${nextMonth.toISOString().slice(0, 8)}${String(d).padStart(2, '0')}T00:00:00.000Z`;
  const fair = await asAdmin(
    token,
    `mutation ($input: CreateEventInput!) { createEvent(input: $input) { id } }`,
    { input: { title: 'Book fair', startDate: dayOfNext(5), endDate: dayOfNext(5) } },
  );
  const folder = await mkdtemp(join(tmpdir(), 'calendar-'));

  const app = await startApp();
  const { driver } = app;
  try {
    await waitForStartPage(driver);
    await signInAsAdmin(driver);
    await driver.manage().window().setRect({ width: 1366, height: 900 });

    await goWithinPage(driver, '/admin/sessions');
    await waitForText(driver, '2025/2026', 60_000);
    await waitForText(driver, '8 Sep – 19 Dec 2025');
    const holiday = await driver.findElement(By.css('input[aria-label="Holiday name"]'));
    assert.equal(await holiday.getAttribute('value'), 'Mid-term break');
    await screenshot(driver, 'sessions');
    await button(driver, '+ New Session').click();
    await waitForText(driver, 'New Academic Session');
    await button(driver, 'Change').click();
    await waitForText(driver, 'Choose an education system');
    await button(driver, 'K-12').click();
    await waitForText(driver, "This session's terms will be generated from K-12 instead");
    await screenshot(driver, 'sessions-new');
    await button(driver, 'Cancel').click();

    await goWithinPage(driver, '/admin/subjects');
    await waitForText(driver, 'Chemistry', 60_000);
    await screenshot(driver, 'subjects');
    await driver
      .findElement(By.xpath("//button[.//span[normalize-space()='Mathematics']]"))
      .click();
    await waitForText(driver, 'Ngozi Eze', 60_000);
    await waitForText(driver, 'Classes: JSS 1, JSS 2, JSS 3');
    await button(driver, 'Assign a teacher').click();
    await driver.wait(
      async () =>
        (await driver.findElements(By.xpath("//option[normalize-space()='Select a teacher…']")))
          .length === 1,
      30_000,
      'the teacher select did not show',
    );
    await screenshot(driver, 'subject');

    await takeOffline(driver, server);
    await goWithinPage(driver, '/admin/sessions');
    await waitForText(driver, "You're offline. This screen needs a connection", 90_000);
    await screenshot(driver, 'sessions-offline');
    // Opened afresh while offline, the list is the one this computer keeps (which the side card
    // reads too), not "0 sessions".
    await driver.executeScript('location.reload();');
    await unlock(driver, ADMIN_PASSWORD);
    await goWithinPage(driver, '/admin/sessions');
    await waitForText(driver, '2 sessions', 60_000);
    await waitForText(driver, '8 Sep – 19 Dec 2025');
    assert.equal(await countText(driver, '0 sessions'), 0);
    await screenshot(driver, 'sessions-offline-kept');

    await goWithinPage(driver, '/admin/subjects');
    await waitForElementText(driver, 'Offline', 60_000);
    // From the keyboard: the dialog takes focus and keeps it, both ways round, so nothing behind
    // the backdrop is reached; Escape closes it and focus is back on the button that opened it.
    const opener = await button(driver, 'New subject');
    await opener.click();
    const dialog = await driver.findElement(By.css('[role="dialog"]'));
    assert.ok(await hasFocus(driver, dialog, { within: true }), 'the dialog did not take focus');
    for (const shift of [false, true]) {
      for (let n = 1; n <= 6; n++) {
        await pressKeys(driver, Key.TAB, { shift });
        assert.ok(
          await hasFocus(driver, dialog, { within: true }),
          `${shift ? 'Shift+Tab' : 'Tab'} ${n} left the dialog`,
        );
      }
    }
    await pressKeys(driver, Key.ESCAPE);
    await driver.wait(
      async () => (await driver.findElements(By.css('[role="dialog"]'))).length === 0,
      10_000,
      'Escape did not close the dialog',
    );
    assert.ok(await hasFocus(driver, opener), 'focus did not return to "New subject"');
    // Enter in the name sends the form, as "Create subject" does.
    await opener.click();
    await driver
      .findElement(By.css('input[placeholder="e.g. Mathematics"]'))
      .sendKeys('Further Maths', Key.ENTER);
    await waitForText(driver, "Further Maths added — offline, will sync when you're back online");
    await driver.wait(
      () => hasFocus(driver, opener),
      10_000,
      'focus did not return to "New subject" once the subject was made',
    );
    await driver.wait(
      async () => (await driver.findElements(By.css('[title="Pending sync"]'))).length === 1,
      30_000,
      'no pending dot',
    );
    await screenshot(driver, 'subjects-offline');

    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });
    let held = null;
    await driver.wait(
      async () => {
        const { records } = await server.control('GET', '/records?store=subjects');
        held = records.find((r) => r.name === 'Further Maths') ?? null;
        return held !== null;
      },
      120_000,
      'the offline subject did not reach the server',
    );
    assert.match(held.id, /^[0-9a-f]{24}$/);
    await driver.wait(
      async () => (await driver.findElements(By.css('[title="Pending sync"]'))).length === 0,
      // The engine finishes the store's round (ids mapped, the row marked clean) after the push.
      300_000,
      'the pending dot stayed',
    );

    // The school teaches Mathematics already: a second is refused by the server in its own
    // words, this computer keeps none, and its sync stays whole.
    await button(driver, 'New subject').click();
    await driver
      .findElement(By.css('input[placeholder="e.g. Mathematics"]'))
      .sendKeys('Mathematics', Key.ENTER);
    await waitForText(driver, 'A subject named Mathematics already exists.', 60_000);
    await screenshot(driver, 'subjects-duplicate-refused');
    await pressKeys(driver, Key.ESCAPE);
    await waitForText(driver, 'All synced', 120_000);
    assert.equal(await countText(driver, "didn't sync"), 0);

    await calendarSteps(driver, fair.createEvent.id, folder);
  } catch (error) {
    await screenshot(driver, 'sessions-failure').catch(() => undefined);
    throw error;
  } finally {
    await app.stop({ removeFolders: true });
    await rm(folder, { recursive: true, force: true });
  }
});

async function heldEvents() {
  const { records } = await server.control('GET', '/records?store=events');
  return records;
}

/** The school calendar, from a signed-in administrator's window that is online. */
async function calendarSteps(driver, fairId, folder) {
  await goWithinPage(driver, '/admin/events/calendar');
  await waitForText(driver, "The school's calendar.", 60_000);
  await clickCentred(driver, await driver.findElement(By.css('button[aria-label="Next month"]')));
  await waitForText(driver, 'Book fair', 60_000);
  const day20 = `//div[@role='grid']//button[@role='gridcell'][./span[normalize-space()='20']]`;
  await clickCentred(driver, await driver.findElement(By.xpath(day20)));
  await waitForText(driver, 'New Event');
  await driver.findElement(By.css('input[placeholder="Event title"]')).sendKeys('Sports day');
  await driver
    .findElement(By.css('input[placeholder="Room, building, or online"]'))
    .sendKeys('Field');
  await press(driver, 'Create Event');
  await waitForText(driver, 'Event created');
  await driver.wait(
    async () =>
      (await driver.findElements(By.xpath(`//button[@aria-label='Sports day']`))).length === 1,
    30_000,
    'no bar for the new event',
  );
  await screenshot(driver, 'calendar');

  await press(driver, 'Download');
  await waitForText(driver, 'Table (CSV, opens in Excel)');
  await driver
    .findElement(
      By.xpath(`//label[.//strong[normalize-space()='Table (CSV, opens in Excel)']]//input`),
    )
    .click();
  await screenshot(driver, 'calendar-download');
  await driver
    .findElement(By.xpath(`//div[@role='dialog']//button[normalize-space()='Download']`))
    .click();
  const month = nextMonth();
  const file = join(folder, `school-calendar_${month.from}_to_${month.to}.csv`);
  await answerSaveDialog('Save File', file);
  await driver.wait(
    async () => (await readFile(file).catch(() => null))?.length > 3,
    60_000,
    'the CSV was not saved',
  );
  const csv = (await readFile(file)).toString('utf8', 3);
  assert.match(
    csv,
    /^Date,Time,Event,Description,Type,Category,Importance,Location,For,Term,Recurring/,
  );
  assert.match(csv, /Sports day/);

  await goWithinPage(driver, '/admin/announcements');
  await waitForText(driver, 'School Announcements', 60_000);
  await press(driver, '+ New Announcement');
  await driver.wait(
    async () =>
      driver.executeScript(
        `const s = [...document.querySelectorAll('select')].find((x) =>
           [...x.options].some((o) => o.text.startsWith('Sports day')));
         if (!s) return false;
         s.value = [...s.options].find((o) => o.text.startsWith('Sports day')).value;
         s.dispatchEvent(new Event('change', { bubbles: true }));
         return true;`,
      ),
    60_000,
    'the event was not offered',
  );
  await waitForText(driver, 'Filled in from the event');
  await press(driver, 'Publish Announcement');
  await waitForText(driver, 'Announcement created');
  await driver.wait(
    async () => {
      const { records } = await server.control('GET', '/records?store=announcements');
      return records.some((a) => a.title === 'Sports day' && /Where: Field/.test(a.message));
    },
    60_000,
    'the announcement did not reach the server',
  );
  await screenshot(driver, 'announcements');

  await takeOffline(driver, server);
  await goWithinPage(driver, '/admin/events');
  await waitForText(driver, 'Book fair', 60_000);
  await press(driver, '+ New Event');
  await driver.findElement(By.css('input[placeholder="Event title"]')).sendKeys('Staff meeting');
  await press(driver, 'Create Event');
  await waitForText(driver, "Event created — offline, will sync when you're back online");
  const fairCard = `//li[.//h3[normalize-space()='Book fair']]`;
  await clickCentred(
    driver,
    await driver.findElement(By.xpath(`${fairCard}//button[normalize-space()='Delete']`)),
  );
  await driver
    .findElement(By.xpath(`//div[@role='dialog']//button[normalize-space()='Delete']`))
    .click();
  await waitForText(driver, "Event deleted — offline, will sync when you're back online");
  await screenshot(driver, 'events-offline');
  assert.ok((await heldEvents()).some((e) => e.id === fairId && !e._deleted));

  await server.setReachable(true);
  await driver.wait(
    async () => {
      const held = await heldEvents();
      const made = held.some((e) => e.title === 'Staff meeting' && /^[0-9a-f]{24}$/.test(e.id));
      const gone = held.some((e) => e.id === fairId && e._deleted);
      return made && gone;
    },
    300_000,
    'the offline changes did not reach the server',
  );
}

function nextMonth() {
  const now = new Date();
  const first = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() + 1, 1));
  const last = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() + 2, 0));
  return { from: first.toISOString().slice(0, 10), to: last.toISOString().slice(0, 10) };
}
