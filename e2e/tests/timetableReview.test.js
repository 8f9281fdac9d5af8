// Class timetables in the administrator's real window: the review list refusing an approval
// that books a teacher twice, and the conflict queue settling the clash; then a signed-off
// scheme of work approved in "Curriculum Management", another filled from the school's own
// spreadsheet, and a third from a two-page PDF read while the server is out of reach.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, beforeEach, test } from 'node:test';
import PDFDocument from 'pdfkit';
import { By } from 'selenium-webdriver';
import { answerOpenDialog } from '../support/chooser.js';
import {
  choose,
  clickCentred,
  goWithinPage,
  openSignIn,
  press,
  signIn,
  waitForButton,
  waitForText,
} from '../support/page.js';
import { startApp, waitForStartPage } from '../support/app.js';
import { DEVSERVER_URL, startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';
const JSS = 'c0ffee000000000000000002';
const SECTION_A = 'c0ffee000000000000000003';
const SECTION_B = 'c0ffee000000000000000004';
const MATHS = 'c0ffee000000000000000005';
const LAB = 'c0ffee000000000000000006';
const TERM = 'c0ffee000000000000000007';
const ENGLISH = 'c0ffee000000000000000008';
const SESSION = 'c0ffee000000000000000009';
const SCIENCE = 'c0ffee00000000000000000a';
const NEEDS_CONNECTION =
  "You're offline. This screen needs a connection to load and save. Everything else you save is kept on this computer and sent when you reconnect.";

const period = (name, timeStart, timeEnd, extra = {}) => ({
  name,
  timeStart,
  timeEnd,
  fixed: false,
  events: [],
  ...extra,
});
const WEEK = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'].map((day) => ({
  day,
  periods: [
    period('assembly', '08:00 AM', '08:20 AM', { fixed: true, events: [{ event: 'assembly' }] }),
    period('', '08:20 AM', '09:00 AM'),
    period('', '09:00 AM', '09:40 AM'),
    period('', '09:40 AM', '10:20 AM'),
  ],
}));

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

async function gql(token, query, variables) {
  const res = await fetch(`${DEVSERVER_URL}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query, variables }),
  });
  return res.json();
}

const SCIENCE_WEEKS = [
  ['1', 'Living things', 'Tell living from non-living things'],
  ['2', 'Plants', 'Name the parts of a plant'],
  ['3', 'Animals', 'Group animals by where they live'],
  ['4', 'Water', 'Describe the water cycle'],
  ['5', 'Air', 'Show that air takes up space'],
  ['6', 'Soil', 'Compare sand, clay and loam'],
];

/**
 * A scheme printed over two A4 pages, as a word processor lays out a table: a title, the
 * header row "Week | Topic | Objective" on each page, weeks 1–3 on the first and 4–6 on the
 * second. Drawn with the PDF library the application itself builds its documents with.
 */
async function schemePdf() {
  const doc = new PDFDocument({ size: 'A4', margin: 40, autoFirstPage: false });
  const chunks = [];
  doc.on('data', (chunk) => chunks.push(chunk));
  const ended = new Promise((resolve) => doc.on('end', resolve));
  const row = (y, cells) =>
    cells.forEach((text, i) => doc.text(text, [60, 130, 300][i], y, { lineBreak: false }));
  [SCIENCE_WEEKS.slice(0, 3), SCIENCE_WEEKS.slice(3)].forEach((weeks, page) => {
    doc.addPage().font('Helvetica').fontSize(11);
    if (page === 0) doc.text('Basic Science JSS 1 - First Term', 60, 50, { lineBreak: false });
    row(90, ['Week', 'Topic', 'Objective']);
    weeks.forEach((week, i) => row(114 + i * 22, week));
  });
  doc.end();
  await ended;
  return Buffer.concat(chunks);
}

/** The scheme weeks a teacher's application receives in its next pull, as the server answers. */
async function pulledWeeks(teacher) {
  const items = [];
  let cursor = null;
  do {
    const { data, errors } = await gql(
      teacher.token,
      `query GetTeacherSchemeOfWorkWeekChanges($input: SyncInput!) {
        getTeacherSchemeOfWorkWeekChanges(input: $input) { hasMore cursor lastSync items } }`,
      {
        input: {
          storeName: 'scheme_of_work_weeks',
          since: null,
          cursor,
          limit: 100,
          auth: { id: teacher.id, type: 'teacher' },
        },
      },
    );
    assert.equal(errors, undefined, JSON.stringify(errors));
    const page = data.getTeacherSchemeOfWorkWeekChanges;
    items.push(...page.items);
    cursor = page.hasMore ? page.cursor : null;
  } while (cursor);
  return items;
}

/** The section's timetable with Mathematics by `teacher` on Monday and Wednesday, periods 1–2. */
async function filledTimetable(token, section, teacher) {
  const made = await gql(
    token,
    `mutation M($input: GetOrCreateClassTimetableInput!) { getOrCreateClassTimetable(input: $input) {
      id constraints { day periods { number name timeStart timeEnd fixed events { event } } } } }`,
    { input: { classSection: section } },
  );
  const timetable = made.data.getOrCreateClassTimetable;
  const week = timetable.constraints.map((d) => ({
    day: d.day,
    periods: d.periods.map((p) => ({
      ...p,
      events:
        !p.fixed && (d.day === 'MONDAY' || d.day === 'WEDNESDAY') && p.number <= 2
          ? [{ event: '', type: 'lecture', subject: MATHS, teacher, facility: LAB }]
          : p.events,
    })),
  }));
  await gql(
    token,
    `mutation S($input: SaveClassTimetableInput!) { saveClassTimetable(input: $input) { id } }`,
    { input: { id: timetable.id, constraints: week } },
  );
  return timetable.id;
}

test('review with a refused approval, and the conflict queue', async () => {
  const seeded = await server.seed({
    school: {
      email: ADMIN_EMAIL,
      password: ADMIN_PASSWORD,
      name: 'Hill Top School',
      session: SESSION,
      sessionId: SESSION,
      educationSystem: { classes: ['JSS 1'], categories: [] },
    },
    teachers: [
      { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze', employmentType: 'FULL_TIME' },
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', employmentType: 'FULL_TIME' },
    ],
  });
  const [ben, ada] = seeded.teachers;
  const token = seeded.school.token;
  await server.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      classes: [{ id: JSS, name: 'JSS 1', classNum: 0, category: 'General', status: 'ACTIVE' }],
      class_sections: [
        { id: SECTION_A, class: JSS, section: 'A', classTeacher: ada.id },
        { id: SECTION_B, class: JSS, section: 'B' },
      ],
      subjects: [
        { id: MATHS, name: 'Mathematics', category: 'CORE' },
        { id: ENGLISH, name: 'English Studies', category: 'CORE' },
        { id: SCIENCE, name: 'Basic Science', category: 'CORE' },
      ],
      subject_assignments: [
        { subject: MATHS, teacher: ben.id, classes: [0] },
        { subject: SCIENCE, teacher: ada.id, classes: [0] },
      ],
      timetable_constraints: [{ category: 'General', constraints: WEEK }],
      facilities: [{ id: LAB, name: 'science laboratory', location: 'Block B', capacity: 40 }],
      sessions: [{ id: SESSION, year: 2027, currentTerm: 0, terms: [TERM] }],
      terms: [
        {
          id: TERM,
          name: 'First Term',
          session: SESSION,
          start: '2027-01-04',
          end: '2027-03-28',
        },
      ],
    },
  });
  const a = await filledTimetable(token, SECTION_A, ben.id);
  await gql(
    token,
    `mutation A($id: ID!) { setTimetableStatus(id: $id, status: APPROVED) { conflicts { day } } }`,
    { id: a },
  );
  await filledTimetable(token, SECTION_B, ben.id);

  const app = await startApp();
  const { driver } = app;
  try {
    await waitForStartPage(driver);
    await openSignIn(driver);
    await signIn(driver, ADMIN_EMAIL, ADMIN_PASSWORD);

    await goWithinPage(driver, '/admin/timetables/validate');
    await waitForText(driver, 'JSS 1 — B', 120_000);
    await screenshot(driver, 'timetable-review');
    const card = await driver.findElement(By.css('article[aria-label="JSS 1 — B"]'));
    await clickCentred(
      driver,
      await card.findElement(By.xpath('.//button[normalize-space()="Approve"]')),
    );
    await clickCentred(
      driver,
      await card.findElement(By.xpath('.//button[normalize-space()="Confirm approval"]')),
    );
    await waitForText(
      driver,
      "JSS 1 — B timetable can't be approved yet: 4 lesson(s) book a teacher who is already taking another class at that time.",
      60_000,
    );
    await press(driver, 'View timetable');
    await waitForText(driver, 'Ben Eze is booked twice', 60_000);
    await screenshot(driver, 'timetable-review-conflicts');

    await goWithinPage(driver, '/admin/staff/teachers/availability-conflicts');
    await waitForText(driver, '4 unresolved', 120_000);
    await screenshot(driver, 'timetable-conflict-queue');
    const first = await driver.findElement(By.css('article[aria-label="Monday period 1"]'));
    const keep = await first.findElements(By.xpath('.//button[normalize-space()="Keep this one"]'));
    await clickCentred(driver, keep[1]);
    await waitForText(driver, '3 unresolved', 60_000);
    const { records } = await server.control('GET', '/records?store=timetables');
    assert.equal(records.find((r) => r.id === a).status, 'PENDING');

    // Ben, who teaches Mathematics in JSS 1, signs off the term's scheme of work; the
    // administrator approves it in "Curriculum Management".
    const scheme = (
      await gql(
        ben.token,
        `mutation O($input: GetOrCreateSchemeOfWorkInput!) {
          getOrCreateSchemeOfWork(input: $input) { id displayName } }`,
        { input: { subject: MATHS, classGrade: 0, term: TERM } },
      )
    ).data.getOrCreateSchemeOfWork;
    await gql(
      ben.token,
      'mutation S($id: ID!, $t: ID!) { signOffSchemeOfWork(id: $id, teacherId: $t) { status } }',
      { id: scheme.id, t: ben.id },
    );
    await goWithinPage(driver, '/admin/curriculum/scheme-of-work-review');
    await waitForText(driver, 'Curriculum Management', 60_000);
    // The frame is drawn before the review queue has loaded.
    await waitForText(driver, scheme.displayName, 60_000);
    await press(driver, scheme.displayName);
    await waitForText(driver, '0 of 12 weeks completed', 60_000);
    await screenshot(driver, 'scheme-of-work-review');
    await press(driver, 'Approve Scheme');
    await waitForText(
      driver,
      `${scheme.displayName} approved. The teachers have been told.`,
      60_000,
    );
    const schemes = await server.control('GET', '/records?store=schemes_of_work');
    assert.equal(schemes.records.find((r) => r.id === scheme.id).status, 'APPROVED');
    await goWithinPage(driver, '/admin/curriculum');
    await waitForText(driver, 'No curriculum topics match the current filters.', 60_000);
    await screenshot(driver, 'curriculum-library');

    // The English Studies scheme of JSS 1 this term, filled from the school's own spreadsheet:
    // read on this computer, checked, then imported.
    const docs = await mkdtemp(join(tmpdir(), 'tvh-scheme-docs-'));
    try {
      const sheet = join(docs, 'english-scheme.csv');
      await writeFile(
        sheet,
        [
          'English Studies JSS 1,,',
          'Week,Speech Work,Grammar',
          '1,Vowels,Nouns',
          '2,Consonants,Revision',
          '3 & 4,Stress,Verbs',
          'Mid-term break,,',
        ].join('\n'),
      );
      await goWithinPage(driver, '/admin/curriculum/scheme-of-work-import');
      await waitForText(driver, 'Import Scheme of Work', 60_000);
      await choose(driver, 'Subject', 'English Studies');
      await choose(driver, 'Class', 'JSS 1');
      await choose(driver, 'Term', 'First Term');
      await press(driver, 'Open Scheme');
      await waitForText(driver, 'English Studies — Grade 0 — First Term', 60_000);
      await press(driver, 'Choose PDF, Word or Excel document');
      await answerOpenDialog('Open File', sheet);
      await waitForText(driver, 'english-scheme.csv — 7 topics across 4 weeks', 60_000);
      await screenshot(driver, 'scheme-of-work-import-review');
      await press(driver, 'Import 7 Topics');
      await waitForText(driver, 'Imported 4 weeks.', 60_000);
      await screenshot(driver, 'scheme-of-work-imported');
    } finally {
      await rm(docs, { recursive: true, force: true });
    }
    const english = (await server.control('GET', '/records?store=schemes_of_work')).records.find(
      (r) => r.subject === ENGLISH,
    );
    const weeks = (await server.control('GET', '/records?store=scheme_of_work_weeks')).records
      .filter((w) => w.schemeOfWorkId === english.id && w.topics.length > 0)
      .map((w) => [w.weekNumber, w.topics.map((t) => t.strand)])
      .sort((a, b) => a[0] - b[0]);
    assert.deepEqual(weeks, [
      [1, ['Speech Work', 'Grammar']],
      [2, ['Speech Work']],
      [3, ['Speech Work', 'Grammar']],
      [4, ['Speech Work', 'Grammar']],
    ]);

    // Basic Science, from a two-page PDF. With the server out of reach the document is still
    // read and reviewed on this computer, but the import waits for the connection; once sent,
    // Ada, who writes the scheme with the school, receives its topics in her next pull.
    const pdfDocs = await mkdtemp(join(tmpdir(), 'tvh-scheme-pdf-'));
    try {
      const pdf = join(pdfDocs, 'science-scheme.pdf');
      await writeFile(pdf, await schemePdf());
      await clickCentred(driver, await waitForButton(driver, 'Close'));
      await choose(driver, 'Subject', 'Basic Science');
      await choose(driver, 'Class', 'JSS 1');
      await choose(driver, 'Term', 'First Term');
      await press(driver, 'Open Scheme');
      await waitForText(driver, 'Basic Science — Grade 0 — First Term', 60_000);

      await server.setReachable(false);
      await waitForText(driver, NEEDS_CONNECTION, 120_000);
      await press(driver, 'Choose PDF, Word or Excel document');
      await answerOpenDialog('Open File', pdf);
      await waitForText(driver, 'science-scheme.pdf — 6 topics across 6 weeks', 60_000);
      await waitForText(driver, "A PDF's table is rebuilt from where its text sits on the page.");
      await press(driver, 'Import 6 Topics');
      await waitForText(driver, "No connection. Try again when you're online.", 60_000);
      await waitForButton(driver, 'Import 6 Topics', 20_000);
      await waitForText(driver, 'science-scheme.pdf — 6 topics across 6 weeks');
      await screenshot(driver, 'scheme-of-work-import-pdf-offline');

      await server.setReachable(true);
      await press(driver, 'Import 6 Topics');
      await waitForText(driver, 'Imported 6 weeks.', 60_000);
      await screenshot(driver, 'scheme-of-work-import-pdf-imported');
    } finally {
      await server.setReachable(true);
      await rm(pdfDocs, { recursive: true, force: true });
    }
    const science = (await server.control('GET', '/records?store=schemes_of_work')).records.find(
      (r) => r.subject === SCIENCE,
    );
    const pulled = (await pulledWeeks(ada))
      .filter((w) => w.schemeOfWorkId === science.id && w.topics?.length > 0)
      .sort((a, b) => a.weekNumber - b.weekNumber);
    assert.deepEqual(
      pulled.map((w) => [w.weekNumber, w.topics.map((t) => t.topic?.title), w.objective]),
      SCIENCE_WEEKS.map(([week, title, objective]) => [Number(week), [title], objective]),
    );
  } finally {
    await app.stop();
  }
});
