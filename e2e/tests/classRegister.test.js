// The class register in the real window: the class teacher marks three students and saves the
// roll; a card scanned at the gate shows at once and locks that student's row; a save with
// the server out of reach says so and keeps the marks, and succeeds once it is back. Then the
// class's weekly reports (one generated and submitted online, one drafted and submitted offline
// that reaches the server on reconnect) and the term's mid-term reports: one written by hand
// online, one drafted and submitted offline that reaches the server on reconnect.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { By, Key, until } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import {
  button,
  choose,
  clickCentred,
  goWithinPage,
  openSignIn,
  press,
  pressInRow,
  rememberShownTexts,
  signIn,
  waitAttended,
  waitForAllSynced,
  waitForElementText,
  waitForText,
} from '../support/page.js';
import { hasFocus, pressKeys, tabTo } from '../support/keyboard.js';
import { screenshot } from '../support/screenshot.js';

const TEACHER = { email: 'ada@school.test', password: 'teacherpass1' };
const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const CLASS = id('c1', 1);
const SECTION = id('a1', 1);
const TEACHER_ID = id('e0', 1);
const PUPILS = [
  ['efe', 'okon'],
  ['musa', 'bello'],
  ['bola', 'ojo'],
  ['ngozi', 'okafor'],
];
const pupil = (i) => id('f0', i + 1);

const DAY = 86_400_000;
const now = new Date();
const todayUtc = Date.UTC(now.getFullYear(), now.getMonth(), now.getDate());
const stamp = (offsetDays) => new Date(todayUtc + offsetDays * DAY).toISOString();

function seedBody() {
  return {
    school: {
      email: 'office@school.test',
      password: 'adminpass1',
      name: 'Hill Top School',
      session: SESSION,
      sessionId: SESSION,
      educationSystem: { classes: ['JSS 1'], categories: [] },
    },
    teachers: [
      {
        id: TEACHER_ID,
        ...TEACHER,
        firstName: 'ada',
        lastName: 'obi',
        class: SECTION,
        classSectionId: SECTION,
      },
    ],
    records: {
      sessions: [{ id: SESSION, year: now.getFullYear(), currentTerm: 0, terms: [TERM] }],
      terms: [
        { id: TERM, name: 'First Term', session: SESSION, start: stamp(-30), end: stamp(60) },
      ],
      classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, status: 'ACTIVE', sections: [SECTION] }],
      class_sections: [
        {
          id: SECTION,
          class: CLASS,
          section: 'A',
          classTeacher: TEACHER_ID,
          students: PUPILS.map((_, i) => pupil(i)),
        },
      ],
      students: PUPILS.map(([firstName, lastName], i) => ({
        id: pupil(i),
        firstName,
        lastName,
        studentId: `hts/${String(i + 1).padStart(3, '0')}`,
        class: SECTION,
        status: 'ACTIVE',
        isActive: true,
      })),
    },
  };
}

let server;
before(async () => {
  server = await startDevserver();
  await server.reset();
});
after(async () => {
  await server?.stop();
});

const card = (driver, name) =>
  driver.findElement(By.xpath(`//li[@aria-label=${JSON.stringify(name)}]`));

const mark = (driver, name, status) =>
  pressInRow(driver, `//li[@aria-label=${JSON.stringify(name)}]`, status);

/** Marks a pupil by keyboard alone: Tab to the row's button, then Enter. */
async function markByKeyboard(driver, name, status) {
  const choice = await card(driver, name).then((row) =>
    row.findElement(By.xpath(`.//button[normalize-space()=${JSON.stringify(status)}]`)),
  );
  await tabTo(driver, choice);
  await pressKeys(driver, Key.ENTER);
}

/** The view switch of the class page header: icon buttons named by their label. */
async function switchTo(driver, view) {
  const xpath = `//button[@aria-label=${JSON.stringify(view)}]`;
  const control = await driver.wait(
    async () => (await driver.findElements(By.xpath(xpath)))[0] ?? false,
    60_000,
    `no "${view}" switch`,
  );
  await control.click();
}

/**
 * What at the window's size would keep the class pages from being read: the page wider than
 * the window, a class tab out of sight, or the page running under the side card.
 */
const layoutProblems = (driver) =>
  driver.executeScript(`
    const problems = [];
    const root = document.documentElement;
    if (root.scrollWidth > innerWidth + 1) problems.push('the page is wider than the window');
    const nav = document.querySelector('nav[aria-label="Class"]');
    const bar = nav?.getBoundingClientRect();
    for (const tab of nav ? nav.querySelectorAll('a') : []) {
      const box = tab.getBoundingClientRect();
      if (box.left < bar.left - 1 || box.right > bar.right + 1 || box.top < bar.top - 1 || box.bottom > bar.bottom + 1)
        problems.push('the class tab "' + tab.textContent.trim() + '" is out of sight');
    }
    const side = document.querySelector('aside')?.getBoundingClientRect();
    const view = document.querySelector('section[aria-label$="Attendance"]');
    if (side && view) {
      for (const node of view.querySelectorAll('*')) {
        const box = node.getBoundingClientRect();
        if (box.width === 0 || box.height === 0) continue;
        const apart =
          box.right <= side.left || box.left >= side.right ||
          box.bottom <= side.top || box.top >= side.bottom;
        if (!apart) {
          problems.push('the register runs under the side card: ' + node.outerHTML.slice(0, 80));
          break;
        }
      }
    }
    return problems;
  `);

/** How many rows of the roll carry each tag. */
const tagCounts = (driver) =>
  driver.executeScript(`
    const counts = {};
    for (const tag of document.querySelectorAll('li[aria-label] span span'))
      counts[tag.textContent.trim()] = (counts[tag.textContent.trim()] ?? 0) + 1;
    return counts;
  `);

async function storedDay() {
  const { records } = await server.control('GET', '/records?store=attendance');
  return Object.fromEntries(records.map((r) => [r.student, r.status]));
}

test('a class teacher marks and saves the roll; gate scans show live; offline saves keep the marks', async () => {
  await server.seed(seedBody());
  const app = await startApp();
  const { driver } = app;
  try {
    // The window's own size, 1200×800.
    await waitForStartPage(driver, 120_000);
    await openSignIn(driver, 'teacher');
    await signIn(driver, TEACHER.email, TEACHER.password, 'teacher');
    // The roll is saved with the class's term, which the first download brings to this computer.
    await waitForAllSynced(driver);

    await goWithinPage(driver, `/teacher/class/${SECTION}/attendance`);
    // The tab opens on the day's marks; the roll is the second view, in the class's own order.
    await driver.wait(
      until.elementLocated(By.css('section[aria-label="View Attendance"]')),
      120_000,
      "the tab did not open on the day's marks",
    );
    await switchTo(driver, 'Manage Attendance');
    await waitForText(driver, 'Efe Okon', 180_000);
    await waitForText(driver, '0 of 4 marked', 60_000);
    assert.deepEqual(
      (
        await driver.executeScript(
          "return [...document.querySelectorAll('li[aria-label]')].map((li) => li.getAttribute('aria-label'));",
        )
      ).sort(),
      ['Bola Ojo', 'Efe Okon', 'Musa Bello', 'Ngozi Okafor'],
    );
    // The Voice button's icon is drawn, not left to a font this computer may not have.
    const voiceIcon = await driver.executeScript(`
      const voice = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Voice');
      const icon = voice && voice.querySelector('svg');
      return icon ? icon.getBoundingClientRect().width : 0;
    `);
    assert.ok(voiceIcon >= 12, 'the Voice button shows its icon');
    assert.deepEqual(await layoutProblems(driver), []);
    // The register taken and saved by keyboard alone; the focus stays on Save through the save.
    await markByKeyboard(driver, 'Efe Okon', 'Present');
    await markByKeyboard(driver, 'Musa Bello', 'Late');
    await markByKeyboard(driver, 'Bola Ojo', 'Absent');
    await waitForText(driver, '3 of 4 marked');
    await screenshot(driver, 'class-register-marked');
    const save = await button(driver, 'Save attendance');
    await tabTo(driver, save);
    await pressKeys(driver, Key.ENTER);
    await waitForText(driver, 'Attendance saved for 4 students.', 60_000);
    assert.equal(await hasFocus(driver, save), true, 'the focus left Save attendance');
    const saved = await storedDay();
    assert.equal(saved[pupil(0)], 'PRESENT');
    assert.equal(saved[pupil(1)], 'LATE');
    assert.equal(saved[pupil(2)], 'ABSENT');
    await driver
      .wait(async () => (await tagCounts(driver))['✓ saved'] === 4, 60_000, 'every row reads saved')
      .catch(async (error) => {
        await screenshot(driver, 'class-register-not-saved');
        const rows = await driver.executeScript(
          "return [...document.querySelectorAll('li[aria-label]')].map((li) => li.textContent).join(' | ');",
        );
        error.message = `${error.message}: ${rows}`;
        throw error;
      });
    assert.equal((await tagCounts(driver)).existing, undefined);
    await screenshot(driver, 'class-register-saved');

    // A card scanned at the gate, while the register is open.
    const subscribed = (await server.requests('OnAttendanceUpdate')).length;
    await switchTo(driver, 'View Attendance');
    await waitForText(driver, 'Statistics', 60_000);
    assert.deepEqual(await layoutProblems(driver), []);
    // The view listens for the register's changes from when it mounts: the scan is made once
    // the server holds that subscription.
    await driver.wait(
      async () => (await server.requests('OnAttendanceUpdate')).length > subscribed,
      60_000,
      'the register view did not subscribe to its changes',
    );
    await server.control('POST', '/gate-scan', { student: pupil(3), at: new Date().toISOString() });
    await driver.wait(
      async () =>
        driver.executeScript(
          "return [...document.querySelectorAll('table tbody tr')].some((r) => r.textContent.includes('Ngozi Okafor') && r.textContent.includes('Present'));",
        ),
      60_000,
      'the gate scan did not show in the table',
    );
    await screenshot(driver, 'class-register-live');
    await switchTo(driver, 'Manage Attendance');
    await waitForText(driver, 'scanned at gate', 60_000);
    const locked = await (
      await card(driver, 'Ngozi Okafor')
    ).findElement(By.xpath(".//button[normalize-space()='Absent']"));
    assert.equal(await locked.isEnabled(), false);
    assert.equal(
      await locked.getAttribute('title'),
      'Scanned in at the gate. Only the admin can change this.',
    );

    // The server out of reach: the save says so and the marks stay.
    await server.control('POST', '/probes', { up: false });
    await server.control('POST', '/connections', { up: false });
    await waitForElementText(driver, 'Offline', 60_000);
    await mark(driver, 'Bola Ojo', 'Excused');
    await clickCentred(driver, await button(driver, 'Save attendance'));
    await driver.wait(
      async () =>
        driver.executeScript(
          "return !document.body.textContent.includes('Saving attendance…') && [...document.querySelectorAll('section[aria-label=\"Manage Attendance\"] [role=alert]')].some((n) => n.textContent.trim().length > 0);",
        ),
      60_000,
      'no error after the offline save',
    );
    await screenshot(driver, 'class-register-offline-error');
    const bola = await (
      await card(driver, 'Bola Ojo')
    ).findElement(By.xpath(".//button[normalize-space()='Excused']"));
    assert.equal(await bola.getAttribute('aria-pressed'), 'true');
    assert.equal((await storedDay())[pupil(2)], 'ABSENT');

    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });
    await clickCentred(driver, await button(driver, 'Save attendance'));
    await driver.wait(
      async () => (await storedDay())[pupil(2)] === 'EXCUSED',
      60_000,
      'the save did not reach the server once it was back',
    );
    assert.equal((await storedDay())[pupil(3)], 'PRESENT');

    // The week's reports of the class: generate one on the server, write it, submit it.
    await goWithinPage(driver, `/teacher/class/${SECTION}/weekly-reports`);
    await waitForText(driver, 'Week of', 120_000);
    await waitForText(driver, 'No report this week', 60_000);
    // Toasts come and go: every text the page shows from here on is kept for the waits.
    await rememberShownTexts(driver);
    await clickCentred(
      driver,
      await driver.findElement(By.css('button[aria-label="Generate report for Efe Okon"]')),
    );
    await waitForText(driver, 'Report generated for Efe Okon', 60_000);
    await driver.wait(
      until.elementLocated(
        By.xpath('//li[@aria-label="Efe Okon"][.//*[normalize-space()="Auto-Generated"]]'),
      ),
      60_000,
      "Efe Okon's card does not show the generated report",
    );
    await clickCentred(
      driver,
      await driver.findElement(By.css('button[aria-label="Edit report of Efe Okon"]')),
    );
    const comments = await driver.wait(
      until.elementLocated(By.css('textarea[aria-label="Teacher Comments"]')),
      30_000,
    );
    await comments.sendKeys('A calm, careful week.');
    await choose(driver, 'Save as', 'Submitted');
    await screenshot(driver, 'class-weekly-report-editor');
    await press(driver, 'Save Report');
    await waitForText(driver, 'Report saved', 60_000);
    await waitForText(driver, '“A calm, careful week.”', 30_000);
    await screenshot(driver, 'class-weekly-reports');
    const { records: reports } = await server.control('GET', '/records?store=weekly_reports');
    const efe = reports.filter((r) => r.student === pupil(0) && !r._deleted);
    assert.equal(efe.length, 1);
    assert.equal(efe[0].status, 'SUBMITTED');
    assert.equal(efe[0].teacherComments, 'A calm, careful week.');
    assert.match(efe[0].id, /^[0-9a-f]{24}$/);

    // Offline, a report starts as a draft on this computer; written and submitted there, it
    // reaches the server under the server's own id once the connection is back.
    await server.setReachable(false);
    await waitForElementText(driver, 'Offline', 60_000);
    await clickCentred(
      driver,
      await driver.findElement(By.css('button[aria-label="Generate report for Musa Bello"]')),
    );
    await waitForText(driver, 'Draft created locally — will auto-generate when online', 60_000);
    await clickCentred(
      driver,
      await driver.wait(
        until.elementLocated(By.css('button[aria-label="Edit report of Musa Bello"]')),
        60_000,
      ),
    );
    const offlineComments = await driver.wait(
      until.elementLocated(By.css('textarea[aria-label="Teacher Comments"]')),
      30_000,
    );
    await offlineComments.sendKeys('Written with the connection down.');
    await choose(driver, 'Save as', 'Submitted');
    await press(driver, 'Save Report');
    await waitForText(driver, 'Saved locally — will sync when online', 60_000);
    await waitForText(driver, '“Written with the connection down.”', 30_000);
    await screenshot(driver, 'class-weekly-report-offline');
    await server.setReachable(true);
    await waitAttended(
      driver,
      async () => {
        const { records } = await server.control('GET', '/records?store=weekly_reports');
        return records.some(
          (r) =>
            r.student === pupil(1) &&
            !r._deleted &&
            r.status === 'SUBMITTED' &&
            r.teacherComments === 'Written with the connection down.',
        );
      },
      300_000,
      'the report written offline did not reach the server',
    );
    const { records: afterReconnect } = await server.control(
      'GET',
      '/records?store=weekly_reports',
    );
    const drafted = afterReconnect.filter((r) => r.student === pupil(1) && !r._deleted);
    assert.equal(drafted.length, 1);
    assert.match(drafted[0].id, /^[0-9a-f]{24}$/);

    // The term's mid-term reports of the class: write one by hand and submit it.
    await goWithinPage(driver, `/teacher/class/${SECTION}/midterm-reports`);
    await waitForText(driver, 'No report this term', 120_000);
    await clickCentred(
      driver,
      await driver.findElement(By.css('button[aria-label="Write report for Musa Bello"]')),
    );
    const midTermComments = await driver.wait(
      until.elementLocated(By.css('textarea[aria-label="Teacher Comments"]')),
      30_000,
    );
    await midTermComments.sendKeys('A steady first half of term.');
    await choose(driver, 'Save as', 'Submitted');
    await screenshot(driver, 'class-midterm-report-editor');
    await press(driver, 'Save Report');
    await waitForText(driver, 'Report saved', 60_000);
    await driver.wait(
      until.elementLocated(
        By.xpath('//li[@aria-label="Musa Bello"][.//*[normalize-space()="Submitted"]]'),
      ),
      60_000,
      "Musa Bello's card does not show the submitted mid-term report",
    );
    await screenshot(driver, 'class-midterm-reports');
    const { records: midTerms } = await server.control('GET', '/records?store=mid_term_reports');
    const musa = midTerms.filter((r) => r.student === pupil(1) && !r._deleted);
    assert.equal(musa.length, 1);
    assert.equal(musa[0].status, 'SUBMITTED');
    assert.equal(musa[0].teacherComments, 'A steady first half of term.');
    assert.match(musa[0].id, /^[0-9a-f]{24}$/);

    // Offline, a mid-term report starts as a draft on this computer; written and submitted
    // there, it reaches the server under the server's own id once the connection is back.
    await server.setReachable(false);
    await waitForElementText(driver, 'Offline', 60_000);
    await clickCentred(
      driver,
      await driver.findElement(By.css('button[aria-label="Generate report for Bola Ojo"]')),
    );
    await waitForText(
      driver,
      'Draft created on this computer. Generate it again once online.',
      60_000,
    );
    await clickCentred(
      driver,
      await driver.wait(
        until.elementLocated(By.css('button[aria-label="Edit report of Bola Ojo"]')),
        60_000,
      ),
    );
    const offlineMidTerm = await driver.wait(
      until.elementLocated(By.css('textarea[aria-label="Teacher Comments"]')),
      30_000,
    );
    await offlineMidTerm.sendKeys('Half a term written with the connection down.');
    await choose(driver, 'Save as', 'Submitted');
    await press(driver, 'Save Report');
    await waitForText(driver, 'Saved on this computer — will sync when online', 60_000);
    await driver.wait(
      until.elementLocated(
        By.xpath('//li[@aria-label="Bola Ojo"][.//*[normalize-space()="Submitted"]]'),
      ),
      60_000,
      "Bola Ojo's card does not show the mid-term report saved offline",
    );
    await screenshot(driver, 'class-midterm-report-offline');
    await server.setReachable(true);
    const offlineReport = (records) => records.filter((r) => r.student === pupil(2) && !r._deleted);
    await waitAttended(
      driver,
      async () => {
        const { records } = await server.control('GET', '/records?store=mid_term_reports');
        return offlineReport(records).some(
          (r) =>
            r.status === 'SUBMITTED' &&
            r.teacherComments === 'Half a term written with the connection down.',
        );
      },
      300_000,
      'the mid-term report written offline did not reach the server',
    );
    const { records: midTermsAfter } = await server.control(
      'GET',
      '/records?store=mid_term_reports',
    );
    const draftedMidTerm = offlineReport(midTermsAfter);
    assert.equal(draftedMidTerm.length, 1);
    assert.match(draftedMidTerm[0].id, /^[0-9a-f]{24}$/);
  } finally {
    await server.setReachable(true).catch(() => undefined);
    await app.stop();
  }
});
