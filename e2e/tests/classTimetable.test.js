// A class timetable from the class teacher's draft to the teacher's week, in two real windows
// with their own folders: the teacher fills two lessons and saves the draft offline, submits it
// once back online, the administrator approves it, and after the teacher's next sync My
// Schedule shows both lessons from this computer's copy with the server out of reach. Then the
// teacher fills a new question set from a Word file, reviewed across a restart of the
// application, copies a question from an earlier set while offline, and saves the set online.
// Last, a teacher the administrator adds and gives a subject and class on the staff screens
// signs in and writes a lesson note in that subject, with nothing of hers seeded.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { answerOpenDialog } from '../support/chooser.js';
import { pressKeys } from '../support/keyboard.js';
import { startDevserver } from '../support/devserver.js';
import {
  choose,
  chooseIn,
  clickCentred,
  field,
  goWithinPage,
  holdIdleTimers,
  labelled,
  lockScreenButtons,
  openSignIn,
  pathname,
  signIn,
  syncPillText,
  unlock,
  waitAttended,
  waitForButton,
  waitForElementText,
  waitForField,
  waitForPath,
  waitForText,
} from '../support/page.js';
import { screenshot } from '../support/screenshot.js';
import { objectiveQuestionsDocx } from '../support/wordFile.js';

const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1', 1);
const SECTION = id('a1', 1);
const TEACHER = id('e0', 1);
const MATHS = id('b1', 1);
const SESSION = id('d1', 1);
const TERM = id('d2', 1);
const EARLIER_SET = id('d3', 1);
const ENGLISH = id('b1', 2);
const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';
const TEACHER_EMAIL = 'ada@school.test';
const TEACHER_PASSWORD = 'teachpass1';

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
  ],
}));

function seedBody() {
  return {
    school: {
      email: ADMIN_EMAIL,
      password: ADMIN_PASSWORD,
      name: 'Hill Top School',
      educationSystem: { classes: ['JSS 1'], categories: [] },
      session: { id: SESSION },
    },
    teachers: [
      {
        id: TEACHER,
        email: TEACHER_EMAIL,
        password: TEACHER_PASSWORD,
        firstName: 'ada',
        lastName: 'obi',
        employmentType: 'FULL_TIME',
        class: SECTION,
        classSectionId: SECTION,
        subjects: [{ subject: { id: MATHS, name: 'Mathematics' }, classes: [0] }],
      },
    ],
    records: {
      classes: [
        {
          id: JSS1,
          name: 'JSS 1',
          classNum: 0,
          category: 'General',
          status: 'ACTIVE',
          sections: [SECTION],
        },
      ],
      class_sections: [{ id: SECTION, class: JSS1, section: 'A', classTeacher: TEACHER }],
      subjects: [
        { id: MATHS, name: 'Mathematics', category: 'CORE' },
        { id: ENGLISH, name: 'English', category: 'CORE' },
      ],
      subject_assignments: [
        { subject: MATHS, teacher: TEACHER, classes: [0] },
        { subject: ENGLISH, teacher: TEACHER, classes: [0] },
      ],
      timetable_constraints: [{ category: 'General', constraints: WEEK }],
      sessions: [{ id: SESSION, year: 2026, currentTerm: 0 }],
      terms: [
        { id: TERM, session: SESSION, name: 'First Term', start: '2026-09-07', end: '2026-12-18' },
      ],
      // The teacher's earlier question set, a bank to copy from.
      questions: [
        {
          id: EARLIER_SET,
          subject: MATHS,
          teacher: TEACHER,
          status: 'APPROVED',
          paper: 'paper 1',
          classNum: 0,
          totalQuestions: 1,
          totalPoints: 1,
          comments: [],
          sections: [
            {
              id: 'S1d3',
              name: 'Objectives',
              type: 'MCQ',
              instructions: '',
              questions: [
                {
                  id: 'Q1d3',
                  section: 'S1d3',
                  questionType: 'MCQ',
                  question: '<p>Two and two make?</p>',
                  options: ['1', '2', '3', '4'],
                  answer: '4',
                  points: 1,
                },
              ],
            },
          ],
        },
      ],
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

/** What the lesson picker shows: each select's label, chosen text and offered options. */
const PICKER_STATE = `
  return [...document.querySelectorAll('label')]
    .filter((l) => l.querySelector('select'))
    .map((l) => {
      const s = l.querySelector('select');
      const chosen = s.selectedOptions[0]?.text.trim() ?? '';
      const offered = [...s.options].map((o) => o.text.trim()).join(' | ');
      return l.querySelector('span')?.innerText + ' = "' + chosen + '" of [' + offered + ']';
    })
    .join('; ');
`;

/** Chooses the subject once and waits for its class's notes to open. */
async function chooseLessonSubject(driver, subject, when) {
  await choose(driver, 'Subject', subject);
  await driver
    .wait(
      async () => (await driver.findElements(By.xpath(labelled('New note', 'select')))).length > 0,
      60_000,
    )
    .catch(async (error) => {
      const state = await driver.executeScript(PICKER_STATE).catch(() => 'unreadable');
      error.message = `${when}: the notes of ${subject} did not open (picker: ${state}): ${error.message}`;
      throw error;
    });
}

/**
 * Chooses the week of "New note" by keyboard alone: Down moves the chooser an option at a time
 * without opening a note, and Enter opens the one it shows.
 */
async function chooseNewNoteByKeyboard(driver, week) {
  const chooser = await driver.findElement(By.xpath(labelled('New note', 'select')));
  await driver.executeScript('arguments[0].focus();', chooser);
  const shown = () =>
    driver.executeScript('return arguments[0].selectedOptions[0]?.text.trim() ?? "";', chooser);
  const noteOpen = async () =>
    (await driver.findElements(By.css('section[aria-label$="— Lesson Note"]'))).length > 0;
  const passed = [];
  while ((await shown()) !== week) {
    assert.ok(passed.length < 20, `"New note" never showed ${week} (it went ${passed.join(', ')})`);
    await pressKeys(driver, Key.ARROW_DOWN);
    passed.push(await shown());
    assert.equal(await noteOpen(), false, `moving to ${passed.at(-1)} opened a note`);
  }
  await pressKeys(driver, Key.ENTER);
}

const goOffline = () => server.setReachable(false);
const goOnline = () => server.setReachable(true);

/** The class section's timetable as the server holds it. */
async function serverTimetable() {
  const { records } = await server.control('GET', '/records?store=timetables');
  return records.find((r) => r.class === SECTION || r.class?.id === SECTION) ?? {};
}

const lessonsAtServer = (week) =>
  (week ?? [])
    .flatMap((d) => d.periods ?? [])
    .flatMap((p) => p.events ?? [])
    .filter((e) => e.subject).length;

/** The teacher comes back to a window left alone meanwhile, which may have locked itself. */
async function backTo(driver, password) {
  if ((await lockScreenButtons(driver)).length > 0) await unlock(driver, password);
}

/** Fills the cell with a lecture of this subject; its only teacher is chosen by the page. */
async function fillLecture(driver, slot, subject) {
  await clickCentred(driver, await driver.findElement(By.css(`button[data-slot="${slot}"]`)));
  await choose(driver, 'Type', 'Lecture');
  await choose(driver, 'Subject', subject);
  await driver.wait(
    async () =>
      driver.executeScript(
        "const s = document.querySelector('select[aria-label=\"Teacher\"]'); return !!s && s.value !== '';",
      ),
    60_000,
    `no teacher was chosen for ${subject}`,
  );
  await clickCentred(driver, await waitForButton(driver, 'Apply', 20_000));
  await driver.wait(
    async () =>
      (await driver.findElement(By.css(`button[data-slot="${slot}"]`)).getText()).includes(subject),
    20_000,
    `${subject} is not in ${slot}`,
  );
}

async function waitForSlot(driver, slot, subject, timeoutMs) {
  await driver.wait(
    async () => {
      const cells = await driver.findElements(By.css(`button[data-slot="${slot}"]`));
      return cells.length > 0 && (await cells[0].getText()).includes(subject);
    },
    timeoutMs,
    `${subject} is not in ${slot}`,
  );
}

async function waitForLesson(driver, day, text, timeoutMs) {
  await driver.wait(
    async () => {
      const columns = await driver.findElements(
        By.css(`section[aria-label="Your Week"] [role="group"][aria-label="${day}"]`),
      );
      return columns.length > 0 && (await columns[0].getText()).includes(text);
    },
    timeoutMs,
    `"${text}" is not under ${day} in Your Week`,
  );
}

const FRACTIONS_QUIZ = [
  { text: 'How many halves make a whole?', options: ['1', '2', '3', '4'], answer: 'B' },
  { text: 'What is half of 10?', options: ['2', '5', '10', '20'], answer: 'B' },
];
const QUIZ_REVIEW = '2 questions found across 1 section. All items look valid.';

/** A new question set in the editor, past its details (a draft needs none). */
async function openNewQuestionSet(driver) {
  await goWithinPage(driver, '/teacher/questions/new');
  await clickCentred(driver, await waitForButton(driver, 'Continue', 120_000));
  await waitForText(driver, 'Section 1', 60_000);
}

/** "Import Questions" of the set's first section, on the panel's tab with this label. */
async function openImport(driver, tab) {
  await clickCentred(driver, await waitForButton(driver, 'Import Questions', 60_000));
  await waitForText(driver, 'My Questions', 20_000);
  await clickCentred(driver, await waitForButton(driver, tab, 20_000));
}

/** The button with this label inside the open dialog. */
const dialogButton = (driver, label) =>
  driver.wait(
    async () =>
      (
        await driver.findElements(
          By.xpath(`//*[@role="dialog"]//button[normalize-space()=${JSON.stringify(label)}]`),
        )
      )[0] ?? false,
    20_000,
    `no "${label}" button in the dialog`,
  );

/** The question sets the server holds for the teacher, but the seeded one. */
async function newSetsAtServer() {
  const { records } = await server.control('GET', '/records?store=questions');
  return records.filter((r) => r.id !== EARLIER_SET && (r.teacher?.id ?? r.teacher) === TEACHER);
}

const questionTexts = (set) =>
  (set.sections ?? []).flatMap((s) => (s.questions ?? []).map((q) => q.question));

test('a class timetable from an offline draft to the teacher’s week', async () => {
  await server.seed(seedBody());
  let teacher = await startApp();
  let t = teacher.driver;
  let admin = null;
  try {
    await t.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(t);
    await openSignIn(t, 'teacher');
    await holdIdleTimers(t);
    await signIn(t, TEACHER_EMAIL, TEACHER_PASSWORD, 'teacher');

    // The builder makes the timetable from the school's periods, online.
    await goWithinPage(t, `/teacher/class/${SECTION}/timetable`);
    await waitForText(t, 'Class Timetable — JSS 1 Section A', 120_000);
    await waitForText(t, 'Availability checked live — warnings are current.', 120_000);
    await fillLecture(t, 'MONDAY-1', 'Mathematics');
    await fillLecture(t, 'WEDNESDAY-2', 'English');
    // Periods read by their number here as on the teacher's week: after assembly come 1 and 2.
    await waitForSlot(t, 'MONDAY-1', 'P1 · 08:20 AM', 10_000);
    await waitForSlot(t, 'WEDNESDAY-2', 'P2 · 09:00 AM', 10_000);
    await screenshot(t, 'class-timetable-builder');

    // The connection drops: the lessons stay and are saved as a draft on this computer.
    await goOffline();
    await waitForElementText(t, 'Offline', 120_000);
    await clickCentred(t, await waitForButton(t, 'Save draft', 20_000));
    await waitForText(t, 'Draft saved on this computer. It is sent when you reconnect.', 60_000);
    await waitForSlot(t, 'MONDAY-1', 'Mathematics', 10_000);
    await waitForSlot(t, 'WEDNESDAY-2', 'English', 10_000);
    await screenshot(t, 'class-timetable-builder-offline');

    // Back online, the draft goes out and the timetable is submitted.
    await goOnline();
    await waitAttended(
      t,
      async () => lessonsAtServer((await serverTimetable()).constraints) === 2,
      300_000,
      'the offline draft did not reach the server',
    );
    await waitForSlot(t, 'MONDAY-1', 'Mathematics', 60_000);
    await waitForSlot(t, 'WEDNESDAY-2', 'English', 60_000);
    const submit = await waitForButton(t, 'Submit for approval', 120_000);
    await clickCentred(t, submit);
    await waitForText(t, 'Submitted for approval.', 60_000);
    await screenshot(t, 'class-timetable-submitted');

    // The administrator approves it in a window of their own.
    admin = await startApp();
    const a = admin.driver;
    await a.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(a);
    await openSignIn(a, 'admin');
    await signIn(a, ADMIN_EMAIL, ADMIN_PASSWORD, 'admin');
    await goWithinPage(a, '/admin/timetables/validate');
    await waitForText(a, 'Validate Timetables', 120_000);
    const card = await a.wait(
      async () => (await a.findElements(By.css('article[aria-label="JSS 1 — A"]')))[0] ?? false,
      120_000,
      'the JSS 1 — A timetable is not listed for review',
    );
    await screenshot(a, 'class-timetable-review');
    await clickCentred(
      a,
      await card.findElement(By.xpath('.//button[normalize-space()="Approve"]')),
    );
    await clickCentred(
      a,
      await card.findElement(By.xpath('.//button[normalize-space()="Confirm approval"]')),
    );
    await waitForText(
      a,
      "JSS 1 — A timetable approved. The lessons are now on each teacher's schedule.",
      60_000,
    );
    await screenshot(a, 'class-timetable-approved');
    await admin.stop();
    admin = null;

    // The teacher's next sync brings the approved timetable to this computer.
    await backTo(t, TEACHER_PASSWORD);
    const pullsBefore = (await server.requests()).length;
    await goWithinPage(t, '/teacher/sync');
    await clickCentred(t, await waitForButton(t, 'Sync now', 300_000));
    await waitAttended(
      t,
      async () =>
        (await server.requests()).slice(pullsBefore).some((r) => /Timetable/.test(r.operation)),
      180_000,
      'the sync did not ask for the timetables',
    );
    await waitForButton(t, 'Sync now', 300_000);

    await goWithinPage(t, '/teacher/schedule');
    await waitForText(t, 'Your Week', 120_000);
    await waitForLesson(t, 'Monday', 'Mathematics', 120_000);
    await waitForLesson(t, 'Wednesday', 'English', 60_000);
    await screenshot(t, 'class-timetable-my-schedule-online');

    // With the server out of reach, the week comes from this computer's copy.
    await goOffline();
    await goWithinPage(t, '/teacher');
    await goWithinPage(t, '/teacher/schedule');
    await waitForElementText(t, 'Offline', 120_000);
    await waitForText(
      t,
      "Showing the timetables saved on this computer (you're offline). Lesson topics and check-in need a connection.",
      120_000,
    );
    await waitForLesson(t, 'Monday', 'JSS 1 A', 60_000);
    await waitForLesson(t, 'Wednesday', 'JSS 1 A', 60_000);
    await waitForLesson(t, 'Monday', 'Mathematics', 10_000);
    await waitForLesson(t, 'Wednesday', 'English', 10_000);
    await waitForLesson(t, 'Monday', 'Period 1', 10_000);
    await waitForLesson(t, 'Monday', '08:20 AM', 10_000);
    await waitForLesson(t, 'Wednesday', 'Period 2', 10_000);
    await waitForLesson(t, 'Wednesday', '09:00 AM', 10_000);
    await t.wait(
      async () => (await syncPillText(t)) === 'Offline · all work saved here',
      60_000,
      'the sync pill did not notice the lost connection',
    );
    await screenshot(t, 'class-timetable-my-schedule-offline');

    // Still offline, the teacher writes the week 2 lesson note; back online it reaches the server.
    await goWithinPage(t, '/teacher/lessonNotes');
    await chooseLessonSubject(t, 'Mathematics', 'offline');
    await chooseNewNoteByKeyboard(t, 'Week 2');
    const note = await t.wait(
      async () =>
        (
          await t.findElements(By.css('section[aria-label="Week 2 — Lesson Note"] .ProseMirror'))
        )[0] ?? false,
      60_000,
      'the week 2 note editor did not open',
    );
    await clickCentred(t, note);
    await note.sendKeys('Counting in twos with bottle tops.');
    await clickCentred(
      t,
      await t.findElement(
        By.xpath('//section[@aria-label="Week 2 — Lesson Note"]//button[normalize-space()="Save"]'),
      ),
    );
    await waitForText(t, "Note saved — offline, will sync when you're back online", 60_000);
    await screenshot(t, 'lesson-notes-offline');
    await goOnline();
    await waitAttended(
      t,
      async () => {
        const { records } = await server.control('GET', '/records?store=lesson_notes');
        return records.some(
          (r) =>
            r.weekNumber === 2 && String(r.content).includes('Counting in twos with bottle tops.'),
        );
      },
      180_000,
      'the week 2 lesson note did not reach the server',
    );

    // A Word file on this computer is read into a new question set; the review is kept while
    // the application is closed and started again.
    const docs = await mkdtemp(join(tmpdir(), 'tvh-question-docs-'));
    try {
      const quiz = join(docs, 'fractions-quiz.docx');
      await writeFile(quiz, await objectiveQuestionsDocx('Objective Questions', FRACTIONS_QUIZ));
      await openNewQuestionSet(t);
      await openImport(t, 'Upload Document');
      await clickCentred(t, await waitForButton(t, 'Choose Document'));
      await answerOpenDialog('Open File', quiz);
      await waitForText(t, QUIZ_REVIEW, 60_000);
      await screenshot(t, 'question-import-review-teacher');
    } finally {
      await rm(docs, { recursive: true, force: true });
    }
    await teacher.stop();
    teacher = await startApp({ dirs: teacher.dirs });
    t = teacher.driver;
    await t.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(t);
    await goWithinPage(t, '/teacher/questions/new');
    await unlock(t, TEACHER_PASSWORD);
    await openNewQuestionSet(t);
    await openImport(t, 'Upload Document');
    await waitForText(t, QUIZ_REVIEW, 60_000);
    await waitForText(t, 'fractions-quiz.docx');
    await screenshot(t, 'question-import-review-after-restart');
    await clickCentred(t, await waitForButton(t, 'Import 2 Questions'));
    await waitForText(t, 'How many halves make a whole?', 20_000);
    await waitForText(t, 'Objective Questions');
    // The assistant's row under the first imported question: its suggestion is reviewed, then
    // kept in the set.
    await clickCentred(t, await waitForButton(t, 'Suggest topic & difficulty', 60_000));
    await waitForText(t, 'AI suggestion — review before accepting:', 60_000);
    await screenshot(t, 'question-set-assistant-suggestion');
    await clickCentred(t, await waitForButton(t, 'Accept'));
    await waitForElementText(t, 'Medium', 20_000);

    // Offline, a question of the teacher's earlier set is copied into the first section.
    await goOffline();
    await t.wait(
      async () => (await syncPillText(t)).startsWith('Offline'),
      120_000,
      'the sync pill did not notice the lost connection',
    );
    await openImport(t, 'My Questions');
    await clickCentred(
      t,
      await t.wait(
        async () =>
          (await t.findElements(By.xpath('//ul[@aria-label="Question sets"]//button')))[0] ?? false,
        60_000,
        'the earlier set is not in the bank',
      ),
    );
    await clickCentred(
      t,
      await t.wait(
        async () =>
          (
            await t.findElements(
              By.xpath('//label[contains(normalize-space(), "Q1. Two and two make?")]//input'),
            )
          )[0] ?? false,
        20_000,
        'the earlier set did not open',
      ),
    );
    await clickCentred(t, await waitForButton(t, 'Copy 1 Question'));
    await waitForText(t, 'Two and two make?', 20_000);
    await screenshot(t, 'question-set-copied-offline');

    // Back online, the set is saved at the server with the imported and copied questions.
    await goOnline();
    await clickCentred(t, await waitForButton(t, 'Save Question'));
    await clickCentred(t, await dialogButton(t, 'Save Question'));
    await waitAttended(
      t,
      async () => (await newSetsAtServer()).length === 1,
      120_000,
      'the new question set did not reach the server',
    );
    const [saved] = await newSetsAtServer();
    // The editor hands over to the saved set's own page.
    await waitForPath(t, `/teacher/questions/${saved.id}`, 60_000);
    assert.deepEqual(
      questionTexts(saved)
        .map((q) => q.replace(/<[^>]+>/g, ''))
        .sort(),
      ['How many halves make a whole?', 'Two and two make?', 'What is half of 10?'],
    );
    const suggested = saved.sections
      .flatMap((s) => s.questions)
      .find((q) => q.question.includes('How many halves make a whole?'));
    assert.deepEqual([suggested.topic, suggested.difficulty], ['General', 'MEDIUM']);
  } catch (error) {
    await screenshot(t, 'class-timetable-failure').catch(() => undefined);
    if (admin) await screenshot(admin.driver, 'class-timetable-admin-failure').catch(() => {});
    throw error;
  } finally {
    await goOnline().catch(() => undefined);
    await admin?.stop().catch(() => undefined);
    await teacher.stop();
  }
});

/** The school without its teacher: the administrator adds her through the screens. */
function schoolWithoutTeacher() {
  const body = seedBody();
  const { subject_assignments: _assigned, questions: _questions, ...records } = body.records;
  return {
    ...body,
    teachers: [],
    records: {
      ...records,
      class_sections: [{ id: SECTION, class: JSS1, section: 'A' }],
    },
  };
}

/**
 * Adds the subject for the classes on the teacher's editing page. The section may be drawn
 * afresh while the first sync fills this computer's copy, which empties its choices, so they are
 * made again until both hold, and only then is the subject added.
 */
async function assignSubject(driver, subject, className) {
  const section = '//section[@aria-label="Subjects & classes"]';
  await driver
    .wait(async () => {
      const [select] = await driver.findElements(
        By.xpath(`${section}//select[@aria-label="Subject to add"]`),
      );
      const [klass] = await driver.findElements(
        By.xpath(`${section}//button[normalize-space()=${JSON.stringify(className)}]`),
      );
      if (!select || !klass) return false;
      if ((await select.getAttribute('value')) === '') {
        await chooseIn(driver, select, subject, { name: 'to add', timeoutMs: 10_000 }).catch(
          () => undefined,
        );
        return false;
      }
      if ((await klass.getAttribute('aria-pressed')) !== 'true') {
        await clickCentred(driver, klass).catch(() => undefined);
        return false;
      }
      return true;
    }, 60_000)
    .catch((error) => {
      error.message = `${subject} for ${className} could not be chosen: ${error.message}`;
      throw error;
    });
  await clickCentred(driver, await waitForButton(driver, 'Add subject', 20_000));
}

test('a teacher the administrator adds and assigns a subject plans a lesson in it', async () => {
  await server.reset();
  await server.seed(schoolWithoutTeacher());
  let admin = await startApp();
  let teacher = null;
  try {
    const a = admin.driver;
    await a.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(a);
    await openSignIn(a, 'admin');
    await signIn(a, ADMIN_EMAIL, ADMIN_PASSWORD, 'admin');

    // The administrator adds the teacher, then gives her Mathematics in JSS 1.
    await goWithinPage(a, '/admin/staff/teachers/new');
    await waitForText(a, 'Add a new teacher', 120_000);
    await (await waitForField(a, 'First name *')).sendKeys('Funmi');
    await (await field(a, 'Last name *')).sendKeys('Bakare');
    await (await field(a, 'Email *')).sendKeys('funmi@school.test');
    await clickCentred(a, await waitForButton(a, 'Create teacher'));
    await waitForText(
      a,
      'Funmi Bakare was added. Their initial password is their last name, lowercase — ask them to change it on first login.',
      60_000,
    );
    await a.wait(
      async () => /^\/admin\/staff\/teachers\/[0-9a-f]{24}$/.test(await pathname(a)),
      60_000,
      "the new teacher's page did not open",
    );
    await clickCentred(a, await waitForButton(a, 'Edit', 60_000));
    await waitForText(a, 'Editing Funmi Bakare', 60_000);
    await assignSubject(a, 'Mathematics', 'JSS 1');
    await waitForText(a, 'Subject added', 60_000);
    await screenshot(a, 'teacher-subject-assigned');
    await admin.stop();
    admin = null;

    // The teacher signs in with her first password and writes the week 1 note in Mathematics.
    teacher = await startApp();
    const t = teacher.driver;
    await t.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(t);
    await openSignIn(t, 'teacher');
    await signIn(t, 'funmi@school.test', 'bakare', 'teacher');
    await goWithinPage(t, '/teacher/lessonNotes');
    await chooseLessonSubject(t, 'Mathematics', 'new teacher online');
    await choose(t, 'New note', 'Week 1');
    const note = await t.wait(
      async () =>
        (
          await t.findElements(By.css('section[aria-label="Week 1 — Lesson Note"] .ProseMirror'))
        )[0] ?? false,
      60_000,
      'the week 1 note editor did not open',
    );
    await clickCentred(t, note);
    await note.sendKeys('Sharing sweets equally: halves and quarters.');
    await clickCentred(
      t,
      await t.findElement(
        By.xpath('//section[@aria-label="Week 1 — Lesson Note"]//button[normalize-space()="Save"]'),
      ),
    );
    await waitForText(t, 'Note saved', 60_000);
    await screenshot(t, 'lesson-notes-assigned-teacher');
    const { records: teachers } = await server.control('GET', '/records?store=teachers');
    const funmi = teachers.find((r) => r.email === 'funmi@school.test');
    const { records: notes } = await server.control('GET', '/records?store=lesson_notes');
    const saved = notes.filter((r) => (r.teacher?.id ?? r.teacher) === funmi.id);
    assert.equal(saved.length, 1);
    assert.equal(saved[0].weekNumber, 1);
    assert.match(String(saved[0].content), /Sharing sweets equally: halves and quarters\./);
    assert.equal(saved[0].classSection?.id ?? saved[0].classSection, SECTION);
  } catch (error) {
    if (admin) await screenshot(admin.driver, 'assigned-teacher-admin-failure').catch(() => {});
    if (teacher) await screenshot(teacher.driver, 'assigned-teacher-failure').catch(() => {});
    throw error;
  } finally {
    await admin?.stop().catch(() => undefined);
    await teacher?.stop();
  }
});
