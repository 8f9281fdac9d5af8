// A student's progress views in the real window against the local school server: the
// administrator's progress bars, grades table with its CSV file and attendance marking, the
// terminal reports generated and published over a missing score and a blocking finding, the
// school analytics over the seeded bills and payments (online, then offline with its CSV file), a
// follow-up to the parents who have not opened a published report, the class teacher's
// personal development ratings (refused with the connection down, saved once it is back) and
// the class teacher's read-only student area.
import assert from 'node:assert/strict';
import { mkdtemp, readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { answerSaveDialog } from '../support/chooser.js';
import { pdfText } from '../support/pdfText.js';
import { passScreens, WINDOW_SIZES } from '../support/screenPass.js';
import { startDevserver } from '../support/devserver.js';
import {
  bringOnline,
  button,
  choose,
  clickCentred,
  countText,
  field,
  goWithinPage,
  labelled,
  openSignIn,
  pageText,
  press,
  pressInRow,
  replaceText,
  setDate,
  signIn,
  takeOffline,
  waitForAllSynced,
  waitForButton,
  waitForField,
  waitForPath,
  waitForText,
} from '../support/page.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN = { email: 'office@school.test', password: 'adminpass1' };
const TEACHER = { email: 'ada@school.test', password: 'teacherpass1' };

const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const OLD_SESSION = id('5e', 2);
const TERM = id('7e', 1);
const OLD_TERM = id('7e', 2);
const CLASS = id('c1', 1);
const SECTION = id('a1', 1);
const SECTION_B = id('a1', 2);
const STUDENT = id('f0', 1);
// JSS 1 B: Kemi has every CASS score but a blocking finding; Tunde lacks his second test.
const KEMI = id('f0', 2);
// Her surname carries tone marks, which the card and its PDF print as written.
const KEMI_NAME = 'Kemi Adéyẹmí';
const TUNDE = id('f0', 3);
// JSS 1 A's second student, whose report of the term is published already.
const AMAKA = id('f0', 4);
const KEMI_MOTHER = id('3a', 1);
const CASS = [id('9c', 1), id('9c', 2)];
const OVERRIDE = 'Paper re-marked by the head of department';
const TEACHER_ID = id('e0', 1);
const SUBJECTS = [id('b0', 1), id('b0', 2)];
const BILLS = [id('1b', 1), id('1b', 2)];

const DAY = 86_400_000;
const now = new Date();
const todayUtc = Date.UTC(now.getFullYear(), now.getMonth(), now.getDate());
const stamp = (offsetDays) => new Date(todayUtc + offsetDays * DAY).toISOString();

function seedBody() {
  const grades = [];
  for (let week = 0; week < 8; week += 1)
    SUBJECTS.forEach((subject, i) =>
      grades.push({
        student: STUDENT,
        subject,
        term: TERM,
        type: i ? 'assignment' : 'exam',
        percentage: 48 + week * 4 + i * 3,
        totalPoints: 20,
        totalQuestions: 10,
        attempts: 1,
        reviewStatus: 'APPROVED',
        comment: week === 7 ? 'Steady progress' : '',
        createdAt: stamp(-7 * (7 - week) - 1),
      }),
    );
  const cassScore = (student, cass, percentage) => ({
    student,
    subject: SUBJECTS[0],
    term: TERM,
    cass,
    type: 'CASS',
    cassStatus: 'SCORED',
    percentage,
    reviewStatus: 'APPROVED',
  });
  grades.push(cassScore(KEMI, CASS[0], 70), cassScore(KEMI, CASS[1], 64));
  grades.push(cassScore(TUNDE, CASS[0], 55));
  return {
    school: {
      ...ADMIN,
      name: 'Hill Top School',
      session: SESSION,
      sessionId: SESSION,
      markAttendanceSettings: { closeTime: '11:59 PM', maxAbsentDays: 10 },
      // The school weighs four assessments; this term has set the first two so far, so its
      // report card carries four assessment columns.
      educationSystem: { classes: ['JSS 1'], categories: [], cassPercentages: [20, 20, 20, 40] },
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
      sessions: [
        { id: SESSION, year: now.getFullYear(), currentTerm: 0, terms: [TERM] },
        { id: OLD_SESSION, year: now.getFullYear() - 1, currentTerm: 0, terms: [OLD_TERM] },
      ],
      terms: [
        { id: TERM, name: 'First Term', session: SESSION, start: stamp(-70), end: stamp(60) },
        {
          id: OLD_TERM,
          name: 'Third Term',
          session: OLD_SESSION,
          start: stamp(-300),
          end: stamp(-200),
        },
      ],
      classes: [
        {
          id: CLASS,
          name: 'JSS 1',
          classNum: 0,
          status: 'ACTIVE',
          sections: [SECTION, SECTION_B],
        },
      ],
      class_sections: [
        {
          id: SECTION,
          class: CLASS,
          section: 'A',
          classTeacher: TEACHER_ID,
          students: [STUDENT, AMAKA],
        },
        { id: SECTION_B, class: CLASS, section: 'B', students: [KEMI, TUNDE] },
      ],
      cass: [
        { id: CASS[0], name: 'First test', percentage: 50, term: TERM },
        { id: CASS[1], name: 'Second test', percentage: 50, term: TERM },
      ],
      assessment_findings: [
        {
          key: 'kemi-first-test',
          severity: 'BLOCKING',
          title: "Kemi's first test is above the paper total",
          studentId: KEMI,
          term: TERM,
          classSection: SECTION_B,
        },
      ],
      students: [
        {
          id: STUDENT,
          firstName: 'ngozi',
          lastName: 'okafor',
          studentId: 'hts/001',
          class: SECTION,
          sex: 'FEMALE',
          status: 'ACTIVE',
          isActive: true,
        },
        ...[
          [KEMI, 'kemi', 'adéyẹmí', 'hts/jss/2026/002', SECTION_B],
          [TUNDE, 'tunde', 'bello', 'hts/003', SECTION_B],
          [AMAKA, 'amaka', 'eze', 'hts/004', SECTION],
        ].map(([sid, firstName, lastName, studentId, section]) => ({
          id: sid,
          firstName,
          lastName,
          studentId,
          class: section,
          status: 'ACTIVE',
          isActive: true,
        })),
      ],
      subjects: [
        { id: SUBJECTS[0], name: 'Mathematics', category: 'ALL', type: 'GENERAL' },
        { id: SUBJECTS[1], name: 'English Language', category: 'ALL', type: 'GENERAL' },
      ],
      grade_records: grades,
      terminal_reports: [
        {
          student: STUDENT,
          class: SECTION,
          session: OLD_SESSION,
          term: OLD_TERM,
          overallAverage: 61.4,
          position: 3,
          status: 'REVIEWED',
        },
        {
          student: STUDENT,
          class: SECTION,
          session: SESSION,
          term: TERM,
          overallAverage: 68.25,
          position: 1,
          status: 'SUBMITTED',
        },
        {
          student: AMAKA,
          class: SECTION,
          session: SESSION,
          term: TERM,
          overallAverage: 59.5,
          position: 2,
          status: 'REVIEWED',
        },
      ],
      parents: [
        {
          id: KEMI_MOTHER,
          name: 'Funke Adeyemi',
          channels: [{ channel: 'SMS', status: 'DELIVERED' }],
        },
      ],
      parent_student_links: [{ parent: KEMI_MOTHER, student: KEMI, status: 'VERIFIED' }],
      // Ngozi has paid her bill in full; Kemi has paid part of hers.
      invoices: [
        { id: BILLS[0], student: STUDENT, term: TERM, session: SESSION, totalAmount: 50000 },
        { id: BILLS[1], student: KEMI, term: TERM, session: SESSION, totalAmount: 30000 },
      ],
      payments: [
        [id('9f', 1), STUDENT, BILLS[0], 50000],
        [id('9f', 2), KEMI, BILLS[1], 12500],
      ].map(([pid, student, invoice, amount]) => ({
        id: pid,
        student,
        invoice,
        term: TERM,
        session: SESSION,
        amount,
        paymentMethod: 'CASH',
        paymentType: 'TUITION',
        status: 'SUCCESSFUL',
        date: stamp(-5),
      })),
    },
  };
}

/**
 * What of the report card a reader would find cut at the window's size: the score table
 * scrolled sideways inside the card, a cell whose text runs past it, and the lines the
 * admission number takes.
 */
const CARD_LAYOUT = `
  const card = document.querySelector('article[data-layout]');
  const scores = card.querySelector('[role=region][aria-label=Scores]');
  const idLabel = [...card.querySelectorAll('dt')].find((dt) => dt.textContent === 'Student Id');
  const range = document.createRange();
  range.selectNodeContents(idLabel.nextElementSibling);
  return {
    tableScrolls: scores.scrollWidth > scores.clientWidth + 1,
    cutCells: [...scores.querySelectorAll('th, td')]
      .filter((cell) => cell.scrollWidth > cell.clientWidth + 1)
      .map((cell) => cell.textContent),
    admissionNumberLines: new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size,
  };
`;

const bars = (driver) =>
  driver.executeScript(
    "return [...document.querySelectorAll('[data-testid=progress-bar]')].map((b) => b.title);",
  );

/** The value on the analytics page's headline tile labelled `label`. */
const headlineValue = (driver, label) =>
  driver.executeScript(
    `const strip = document.querySelector('[aria-label="Headline figures"]');
     const tile = [...(strip?.querySelectorAll('button') ?? [])].find(
       (b) => b.lastElementChild?.textContent === arguments[0]);
     return tile ? tile.firstElementChild.textContent : null;`,
    label,
  );

async function waitForHeadline(driver, label, value, timeoutMs = 120_000) {
  await driver
    .wait(async () => (await headlineValue(driver, label)) === value, timeoutMs)
    .catch(async (error) => {
      error.message = `headline "${label}" is ${await headlineValue(driver, label)}, not ${value}: ${error.message}`;
      throw error;
    });
}

let server;
before(async () => {
  server = await startDevserver();
  await server.reset();
});
after(async () => {
  await server?.stop();
});

test('progress, grades, attendance marking and the teacher area in the real window', async () => {
  await server.seed(seedBody());
  const app = await startApp();
  const { driver } = app;
  try {
    await driver.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(driver);
    await openSignIn(driver, 'admin');
    await signIn(driver, ADMIN.email, ADMIN.password, 'admin');

    await goWithinPage(driver, `/admin/students/${STUDENT}/progress`);
    await waitForText(driver, 'Academic progress', 60_000);
    await driver.wait(async () => (await bars(driver)).length >= 8, 180_000, 'no bars drawn');
    await waitForText(driver, 'Based on 16 recorded grades');
    await screenshot(driver, 'progress-weeks');

    await goWithinPage(driver, `/admin/students/${STUDENT}/grades`);
    await waitForText(driver, 'Steady progress', 60_000);
    await screenshot(driver, 'progress-grades');
    const folder = await mkdtemp(join(tmpdir(), 'grades-'));
    await (await button(driver, 'CSV')).click();
    await answerSaveDialog('Save File', join(folder, 'student-grades.csv'));
    await waitForText(driver, 'student-grades.csv', 30_000);
    await screenshot(driver, 'progress-grades-csv');

    await goWithinPage(driver, `/admin/students/${STUDENT}/attendance`);
    await waitForText(driver, 'Attendance Stat', 60_000);
    const weekend = [0, 6].includes(now.getDay());
    if (!weekend) {
      await (await waitForButton(driver, 'Mark present', 60_000)).click();
      await waitForText(driver, 'Time In');
      const selects = await driver.findElements(By.css('[role=dialog] select'));
      await selects[0].sendKeys('08');
      await selects[1].sendKeys('15');
      await selects[2].sendKeys('AM');
      const marks = await driver.findElements(
        By.xpath("//*[@role='dialog']//button[normalize-space()='Mark present']"),
      );
      await marks[0].click();
      await driver.wait(
        async () => (await server.requests('MarkAttendance')).length === 1,
        30_000,
        'the mark did not reach the server',
      );
      const [sent] = await server.requests('MarkAttendance');
      assert.equal(sent.variables.input.date, new Date(todayUtc).toISOString());
      assert.equal(sent.variables.input.markedBy, 'ADMIN');
      assert.equal(sent.variables.input.status, 'PRESENT');
      await waitForText(driver, 'Marked By', 30_000);
      await waitForText(driver, 'ADMIN');
    }
    await screenshot(driver, 'progress-attendance');

    // The administrator sets an assessment and its first paper; the school server holds both.
    const paperDay = new Date(todayUtc + 10 * DAY).toISOString().slice(0, 10);
    await goWithinPage(driver, '/admin/exams');
    await waitForText(driver, 'Manage assessments, settings, and configurations per term', 60_000);
    await press(driver, 'New Assessment');
    await replaceText(await waitForField(driver, 'Assessment Name *'), 'First Term Examination');
    await choose(driver, 'Term *', 'First Term');
    await setDate(driver, 'Assessment Date *', paperDay);
    await press(driver, 'Create Assessment');
    await waitForText(driver, 'Assessment created', 60_000);
    const exams = (await server.control('GET', '/records?store=exams')).records.filter(
      (e) => e.name === 'First Term Examination' && !e._deleted,
    );
    assert.equal(exams.length, 1);
    assert.equal(exams[0].term, TERM);
    await screenshot(driver, 'exams-list');

    await goWithinPage(driver, `/admin/exams/${exams[0].id}`);
    await waitForText(driver, 'Assessment details and its exam types', 60_000);
    await press(driver, 'New Category');
    await replaceText(await waitForField(driver, 'Type Name *'), 'Paper 1');
    await replaceText(await field(driver, 'Time Allowed (min)'), '90');
    await setDate(driver, 'Exam Date (optional)', paperDay);
    await setDate(driver, 'Start Time', '09:00');
    await setDate(driver, 'End Time', '10:30');
    await press(driver, 'Create Type');
    await waitForText(driver, 'Assessment category created', 60_000);
    await waitForText(driver, '90 min');
    const papers = (await server.control('GET', '/records?store=exam_types')).records.filter(
      (p) => p.exam === exams[0].id && !p._deleted,
    );
    assert.equal(papers.length, 1);
    assert.equal(papers[0].type, 'Paper 1');
    assert.equal(papers[0].timeAllowed, 5400);
    const entry = (await server.control('GET', '/records?store=events')).records.find(
      (e) => e.id === papers[0].event,
    );
    assert.deepEqual(entry.ref, { id: papers[0].id, model: 'ExamType' });
    await press(driver, 'Codes');
    await replaceText(await waitForField(driver, 'How many codes?'), '3');
    await press(driver, 'Generate Codes');
    await waitForText(driver, 'Generated 3 exam codes', 60_000);
    await waitForText(driver, 'Existing codes (3)');
    await screenshot(driver, 'exams-paper-codes');

    // Terminal reports: JSS 1 B generated for the current term and submitted, then every
    // submitted report published over Tunde's missing score and Kemi's blocking finding.
    await goWithinPage(driver, '/admin/reports/terminal');
    await waitForText(driver, 'End-of-term reports, stats, and disciplinary history', 60_000);
    await waitForText(driver, 'Ngozi Okafor', 60_000);
    await (await waitForButton(driver, 'Generate', 60_000)).click();
    await waitForText(driver, 'Generate terminal reports');
    await choose(driver, 'Class *', 'JSS 1 B');
    await driver.wait(
      async () =>
        (await driver.findElement(By.xpath(labelled('Term *', 'select'))).getAttribute('value')) ===
        TERM,
      30_000,
      'the current term was not chosen',
    );
    await screenshot(driver, 'terminal-generate');
    await driver
      .findElement(By.xpath("//*[@role='dialog']//button[normalize-space()='Generate']"))
      .click();
    await waitForText(driver, '2 reports generated, 0 skipped', 60_000);
    for (const name of [KEMI_NAME, 'Tunde Bello']) {
      const card = `//article[@aria-label=${JSON.stringify(`Terminal report of ${name}`)}]`;
      await driver.wait(
        async () => (await driver.findElements(By.xpath(card))).length === 1,
        60_000,
        `no card of ${name}`,
      );
      await driver.executeScript(
        `document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE,
           null).singleNodeValue.querySelector('button').click();`,
        card,
      );
      // Pressed once the card's actions are free again (the last move re-reads the list).
      await pressInRow(
        driver,
        `${card}[.//button[normalize-space()='Submit' and not(@disabled)]]`,
        'Submit',
      );
      await driver.wait(
        async () => (await driver.findElement(By.xpath(card)).getText()).includes('Submitted'),
        60_000,
        `${name}'s report did not show as submitted`,
      );
    }
    await waitForText(driver, '1 not entered', 60_000);
    await screenshot(driver, 'terminal-list');
    await (await waitForButton(driver, 'Publish all submitted (3)', 30_000)).click();
    await waitForText(
      driver,
      'Publish 3 submitted reports? Students and parents will be able to see them.',
    );
    await (await waitForButton(driver, 'Publish')).click();
    await waitForText(
      driver,
      "1 of these reports have scores not entered. They count as the school's rules say. Publish anyway?",
    );
    await (await waitForButton(driver, 'Publish anyway')).click();
    await waitForText(driver, 'Problems to check first', 60_000);
    await waitForText(driver, "Kemi's first test is above the paper total");
    await driver.findElement(By.xpath(labelled('Reason', 'textarea'))).sendKeys(OVERRIDE);
    await screenshot(driver, 'terminal-override');
    await (await waitForButton(driver, 'Go ahead with this reason')).click();
    await waitForText(driver, '3 reports published', 60_000);
    const held = (await server.control('GET', '/records?store=terminal_reports')).records.filter(
      (r) => !r._deleted,
    );
    assert.equal(held.length, 5);
    assert.deepEqual(
      held.map((r) => r.status),
      Array(5).fill('REVIEWED'),
    );
    assert.equal(held.find((r) => r.student === KEMI).overrideReason, OVERRIDE);
    assert.equal(held.find((r) => r.student === TUNDE).overrideReason, undefined);
    await screenshot(driver, 'terminal-published');

    // Kemi's published report as the school's card: her Mathematics CASS cells worked out under
    // the school's rules, and the server's PDF saved through the downloads tray.
    const kemiCard = `//article[@aria-label=${JSON.stringify(`Terminal report of ${KEMI_NAME}`)}]`;
    const viewLink = `${kemiCard}//a[normalize-space()='View report']`;
    if ((await driver.findElements(By.xpath(viewLink))).length === 0)
      await driver.executeScript(
        `document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE,
           null).singleNodeValue.querySelector('button').click();`,
        kemiCard,
      );
    await driver.wait(
      async () => (await driver.findElements(By.xpath(viewLink))).length === 1,
      30_000,
      'no "View report" on Kemi\'s card',
    );

    // Kemi's mother has not opened the published report: she is sent a follow-up.
    await pressInRow(driver, kemiCard, 'Who has seen it');
    const panel = "//*[@role='dialog']";
    await driver.wait(
      async () =>
        (await driver.findElements(By.xpath(`${panel}//li[@aria-label='Funke Adeyemi']`)))
          .length === 1,
      60_000,
      "the panel did not list Kemi's mother",
    );
    await waitForText(driver, 'Not opened');
    await driver
      .findElement(By.xpath(`${panel}${labelled('Message', 'textarea')}`))
      .sendKeys("Please read Kemi's report and acknowledge it.");
    await screenshot(driver, 'terminal-who-has-seen-it');
    await (await waitForButton(driver, 'Send follow-up')).click();
    await waitForText(driver, 'Follow-up sent', 60_000);
    await waitForText(driver, '1 reminder sent', 60_000);
    const [followUp] = await server.requests('SendParentFollowUp');
    assert.equal(followUp.variables.kind, 'TERMINAL_REPORT');
    assert.equal(followUp.variables.audience, 'NOT_OPENED');
    assert.equal(followUp.variables.message, "Please read Kemi's report and acknowledge it.");
    const kept = (await server.control('GET', '/records?store=parent_follow_ups')).records;
    assert.deepEqual(
      kept.map((f) => f.parents),
      [[KEMI_MOTHER]],
    );
    await screenshot(driver, 'terminal-follow-up-sent');
    await driver.findElement(By.css('body')).sendKeys(Key.ESCAPE);
    await driver.wait(
      async () => (await driver.findElements(By.xpath(panel))).length === 0,
      30_000,
      'the panel did not close',
    );
    await driver.executeScript(
      'arguments[0].click();',
      await driver.findElement(By.xpath(viewLink)),
    );
    const scoreRows = () =>
      driver.executeScript(
        "return [...document.querySelectorAll('article[data-layout] tr')].map((r) => [...r.children].map((c) => c.textContent).join('|'));",
      );
    await driver.wait(
      async () => (await scoreRows()).some((r) => r.startsWith('Mathematics|35|32|—|—|67|')),
      120_000,
      'the card did not show the CASS cells 35 and 32',
    );
    assert.ok(
      (await scoreRows()).includes(
        'Subject|First test|Second test|CASS 3|CASS 4|Total|Grade|Remark|Teacher|Teacher comment',
      ),
    );
    await screenshot(driver, 'terminal-report-card');
    await press(driver, 'Download PDF');
    await waitForText(driver, 'terminal-report-hts-jss-2026-002', 60_000);
    const savedCard = join(await mkdtemp(join(tmpdir(), 'tvh-terminal-')), 'terminal-report.pdf');
    await answerSaveDialog('Save File', savedCard);
    await waitForText(driver, 'Completed', 60_000);
    assert.equal((await readFile(savedCard)).subarray(0, 5).toString(), '%PDF-');
    // The file is the card itself: its CASS columns, Kemi's cells and the totals.
    const cardText = (await pdfText(await readFile(savedCard))).normalize('NFC');
    for (const part of [
      // Drawn in the footer of every page, not only the file's title.
      `Terminal report of ${KEMI_NAME} · First Term · Page 1 of`,
      'Subject First test Second test CASS 3 CASS 4 Total Grade Remark Teacher Teacher comment',
      'Mathematics 35 32 — — 67',
      'Total Marks Scored 67',
      'Total Marks Obtainable 100',
    ])
      assert.ok(cardText.includes(part), `the PDF lacks "${part}": ${cardText}`);
    await screenshot(driver, 'terminal-report-downloaded');

    // Print hands the card alone, with this page's styles written in, to a hidden frame, printed
    // once the frame has loaded and kept until the print is over. A window driven by WebDriver
    // drops window.print() before any request reaches the host, so what this window shows of the
    // print is the frame the print was asked of.
    await driver.executeScript(
      'arguments[0].click();',
      await driver.findElement(By.xpath("//button[normalize-space()='Print']")),
    );
    const printFrame = () =>
      driver.executeScript(`
        const frame = document.querySelector('iframe[title="Print"][data-print-state="asked"]');
        const doc = frame && frame.contentDocument;
        if (!doc) return null;
        return {
          state: doc.readyState,
          rows: [...doc.querySelectorAll('article[data-layout] tr')].map((r) =>
            [...r.children].map((c) => c.textContent).join('|')),
          rules: [...doc.styleSheets].reduce((n, sheet) => n + sheet.cssRules.length, 0),
          links: doc.querySelectorAll('link').length,
        };`);
    await driver.wait(
      async () => (await printFrame()) !== null,
      60_000,
      'the card was not printed',
    );
    const printed = await printFrame();
    assert.equal(printed.state, 'complete');
    assert.ok(
      printed.rows.some((r) => r.startsWith('Mathematics|35|32|—|—|67|')),
      `the printed card lacks Kemi's Mathematics cells: ${printed.rows.join(' / ')}`,
    );
    assert.ok(printed.rules > 0, 'the printed card carries none of the page styles');
    assert.equal(printed.links, 0, 'the printed card still links a sheet it would have to load');

    // The card page at the default window size and a large one.
    const cardPath = await driver.executeScript('return location.pathname;');
    const windowRect = await driver.manage().window().getRect();
    assert.equal(
      await passScreens(driver, [cardPath], {
        name: 'terminal-card',
        // "School" is also a plain word of the card ("The term's school days").
        names: [KEMI_NAME, 'Funke Adeyemi', 'Ada Obi', 'Hill Top'],
        // The card's heading shows the school's address as the school wrote it.
        addresses: [ADMIN.email],
      }),
      '',
    );
    // At the default size the score table's ten columns fit the card whole, each as wide as its
    // longest word, and the admission number stands on one line.
    await driver.manage().window().setRect(WINDOW_SIZES[0]);
    await driver.wait(
      async () =>
        (await driver.executeScript('return window.innerWidth;')) <= WINDOW_SIZES[0].width,
      10_000,
    );
    assert.deepEqual(await driver.executeScript(CARD_LAYOUT), {
      tableScrolls: false,
      cutCells: [],
      admissionNumberLines: 1,
    });
    await driver.manage().window().setRect({ width: windowRect.width, height: windowRect.height });

    // The school at a glance: the figures come from this computer's synced copy.
    await waitForAllSynced(driver);
    await goWithinPage(driver, '/admin/analytics');
    await waitForText(driver, 'Everything in the school in one place.', 60_000);
    const filter = `${now.getFullYear()}/${now.getFullYear() + 1} · First Term`;
    await waitForText(driver, `Everything in the school in one place. ${filter}.`);
    await waitForHeadline(driver, 'Students', '4');
    await waitForHeadline(driver, 'Fees collected', '₦62,500');
    await waitForHeadline(driver, 'Fees outstanding', '₦17,500');
    await screenshot(driver, 'analytics-page');
    await press(driver, 'Outstanding');
    await waitForText(driver, 'Students owing fees');
    await screenshot(driver, 'analytics-debtors');
    await clickCentred(
      driver,
      await driver.findElement(
        By.xpath(`//*[@role='dialog']//tr[@title='Open']/td[normalize-space()='${KEMI_NAME}']`),
      ),
    );
    await waitForPath(driver, `/admin/students/${KEMI}/fees`);

    // Without the connection the local figures stay and the server's own sections say why.
    await takeOffline(driver, server);
    await goWithinPage(driver, '/admin/analytics');
    await waitForText(driver, "You're offline: the server-only sections are hidden.", 60_000);
    await waitForHeadline(driver, 'Fees collected', '₦62,500');
    assert.equal(
      await countText(driver, 'Needs a connection. These numbers are kept on the server only.'),
      5,
    );
    const analyticsFolder = await mkdtemp(join(tmpdir(), 'analytics-'));
    const csvName = `analytics-${filter.replace(/[^A-Za-z0-9]+/g, '-').toLowerCase()}.csv`;
    await (await button(driver, 'CSV')).click();
    await answerSaveDialog('Save File', join(analyticsFolder, csvName));
    await waitForText(driver, csvName, 30_000);
    await screenshot(driver, 'analytics-offline-csv');
    await bringOnline(driver, server);
    await waitForAllSynced(driver);

    await openSignIn(driver, 'teacher');
    await signIn(driver, TEACHER.email, TEACHER.password, 'teacher');
    await goWithinPage(driver, `/teacher/students/${STUDENT}/progress`);
    await waitForText(driver, 'Ngozi Okafor', 60_000);
    await driver.wait(async () => (await bars(driver)).length >= 1, 180_000, 'no teacher bars');

    // The class teacher rates both students of JSS 1 A at once. With the connection down the tab
    // says it needs one and the save is refused, keeping the ratings; once back, they are saved.
    await goWithinPage(driver, `/teacher/class/${SECTION}/personal-developments`);
    await waitForText(driver, 'Personal Development · JSS 1 Section A', 120_000);
    await waitForText(driver, 'Amaka Eze', 120_000);
    const tickBox = (name) =>
      driver.findElement(By.css(`input[aria-label=${JSON.stringify(`Tick ${name}`)}]`));
    for (const name of ['Amaka Eze', 'Ngozi Okafor'])
      await driver.wait(
        async () => (await tickBox(name)).isEnabled(),
        120_000,
        `${name} cannot be ticked`,
      );
    for (const name of ['Amaka Eze', 'Ngozi Okafor'])
      await driver.executeScript('arguments[0].click();', await tickBox(name));
    await waitForText(driver, '2 students');
    const rate = async (trait, value) =>
      driver.executeScript(
        "arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();",
        await driver.findElement(
          By.xpath(
            `//table[@aria-label='Affective areas']//tr[@aria-label=${JSON.stringify(trait)}]//button[normalize-space()=${JSON.stringify(String(value))}]`,
          ),
        ),
      );
    await rate('Neatness', 4);
    await rate('Punctuality', 5);
    await waitForText(driver, 'Unsaved');
    await server.setReachable(false);
    await waitForText(
      driver,
      "You're offline. This screen needs a connection to load and save.",
      120_000,
    );
    await press(driver, 'Save 2 changed');
    await waitForText(
      driver,
      'Could not save. Check your internet connection and try again',
      60_000,
    );
    await screenshot(driver, 'teacher-personal-development-offline');
    await server.setReachable(true);
    await driver.wait(
      async () => !(await pageText(driver)).includes("You're offline."),
      120_000,
      'the tab did not see the connection back',
    );
    await press(driver, 'Save 2 changed');
    await waitForText(driver, 'Personal development saved for 2 students', 60_000);
    const rated = (await server.control('GET', '/records?store=terminal_reports')).records.filter(
      (r) => !r._deleted && r.term === TERM && [STUDENT, AMAKA].includes(r.student),
    );
    assert.equal(rated.length, 2);
    for (const r of rated) {
      assert.equal(r.affectiveAreas.neatness, 4);
      assert.equal(r.affectiveAreas.punctuality, 5);
    }
    await screenshot(driver, 'teacher-personal-development-saved');
    // Ngozi's card of the term shows them under "Affective Areas".
    const ngoziReport = rated.find((r) => r.student === STUDENT);
    await goWithinPage(driver, `/teacher/students/${STUDENT}/reports/terminal/${ngoziReport.id}`);
    const affective = () =>
      driver.executeScript(
        `const t = [...document.querySelectorAll('table')].find((x) =>
           x.caption && x.caption.textContent.trim() === 'Affective Areas');
         return t ? [...t.rows].map((r) => r.textContent.trim()) : [];`,
      );
    await driver.wait(
      async () => (await affective()).includes('Neatness4'),
      120_000,
      'the card did not show the saved ratings',
    );
    assert.ok((await affective()).includes('Punctuality5'));
    await screenshot(driver, 'teacher-terminal-card-ratings');
    // What the teacher reads offline next must have come down with the first download.
    await waitForAllSynced(driver);
    await server.control('POST', '/probes', { up: false });
    await server.control('POST', '/connections', { up: false });
    await screenshot(driver, 'teacher-progress');
    await goWithinPage(driver, `/teacher/students/${STUDENT}/attendance`);
    await waitForText(driver, 'Attendance rate', 120_000);
    await screenshot(driver, 'teacher-attendance');
    await goWithinPage(driver, `/teacher/students/${STUDENT}/reports/terminal`);
    await waitForText(driver, '1st', 120_000);
    await waitForText(driver, '3rd');
    await screenshot(driver, 'teacher-terminal-reports');
  } finally {
    await app.stop();
  }
});
