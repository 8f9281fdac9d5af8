// My Schedule in the real window: a teacher's week from the approved class timetable, online
// from the server and, with the server out of reach, from the timetable saved on this computer;
// on the way, the pass over every built screen of the teacher's area.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { controlLayoutFaults } from '../support/controlLayout.js';
import { startDevserver } from '../support/devserver.js';
import {
  choose,
  clickCentred,
  goWithinPage,
  labelled,
  openSignIn,
  press,
  retype,
  signIn,
  bringOnline,
  syncPillText,
  takeOffline,
  waitForAllSynced,
  waitForButton,
  waitForElementText,
  waitForField,
  waitForText,
} from '../support/page.js';
import {
  builtRoutes,
  fillRoute,
  passScreens,
  takeWindowSize,
  WINDOW_SIZES,
} from '../support/screenPass.js';
import { screenshot } from '../support/screenshot.js';

const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1', 1);
const SECTION = id('a1', 1);
const TEACHER = id('e0', 1);
const MATHS = id('b1', 1);
const ENGLISH = id('b1', 2);
const TIMETABLE = id('d1', 1);
const PUPIL = id('f0', 1);
const TEACHER_EMAIL = 'ada@school.test';
const TEACHER_PASSWORD = 'teachpass1';

const period = (number, timeStart, timeEnd, subject) => ({
  number,
  name: `Period ${number}`,
  timeStart,
  timeEnd,
  fixed: false,
  events: [{ event: 'lecture', subject, teacher: TEACHER }],
});
// Periods are numbered by their place in the day from 0: assembly first, so lessons from 1.
const assembly = {
  number: 0,
  name: 'assembly',
  timeStart: '07:40',
  timeEnd: '08:00',
  fixed: true,
  events: [{ event: 'assembly' }],
};
const free = (number, timeStart, timeEnd) => ({
  number,
  name: '',
  timeStart,
  timeEnd,
  fixed: false,
  events: [],
});
const lesson = (day, number, timeStart, timeEnd, subject) => ({
  sourceTimetable: TIMETABLE,
  class: SECTION,
  subject,
  day,
  period: number,
  timeStart,
  timeEnd,
});

const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const CASS = [
  [id('ca', 1), 'Test 1', 30],
  [id('ca', 2), 'Test 2', 30],
  [id('ca', 3), 'Exam', 40],
];
const SCHEME = id('5c', 1);
const SCHEME_WEEK = id('5c', 2);
const FRACTIONS = id('5c', 3);
const KEMI = id('5d', 1);
const TUNDE = id('5d', 2);

/** The term's CASS components and the class the teacher scores in Mathematics. */
function scores() {
  return {
    sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
    terms: [{ id: TERM, name: 'second term', session: SESSION }],
    cass: CASS.map(([cassId, name, percentage]) => ({ id: cassId, name, percentage, term: TERM })),
    subject_assignments: [{ teacher: TEACHER, subject: MATHS, classes: [0] }],
    // The term's Mathematics scheme, whose one week the teacher marks taught.
    curriculum_topics: [{ id: FRACTIONS, title: 'Fractions', subject: MATHS, classGrade: 0 }],
    schemes_of_work: [
      { id: SCHEME, subject: MATHS, term: TERM, classGrade: 0, status: 'APPROVED', coAuthors: [] },
    ],
    scheme_of_work_weeks: [
      {
        id: SCHEME_WEEK,
        schemeOfWorkId: SCHEME,
        weekNumber: 1,
        topics: [{ strand: 'Number', topic: FRACTIONS }],
        objective: null,
        status: 'COMPLETE',
      },
    ],
    students: [
      {
        id: KEMI,
        firstName: 'Kemi',
        lastName: 'Ade',
        studentId: 'JS1/001',
        class: SECTION,
        subjects: [MATHS],
      },
      {
        id: TUNDE,
        firstName: 'Tunde',
        lastName: 'Bello',
        studentId: 'JS1/002',
        class: SECTION,
        subjects: [MATHS],
      },
    ],
  };
}

const dayFromNow = (days) => new Date(Date.now() + days * 86_400_000).toISOString().slice(0, 10);
const EXAM = id('d2', 1);
const PAPER = id('d2', 2);

function calendar() {
  return {
    // As the server's own operations make them: an exam in its session and term, and every
    // event with a description (its title at least).
    exams: [{ id: EXAM, name: 'First Term Examination', session: SESSION, term: TERM }],
    exam_types: [{ id: PAPER, exam: EXAM, type: 'Paper 1', subjects: [MATHS] }],
    events: [
      {
        title: 'Mathematics Paper 1',
        description: 'Mathematics Paper 1',
        type: 'EXAM',
        category: 'ACADEMIC',
        startDate: dayFromNow(3),
        startTime: `${dayFromNow(3)}T09:00:00.000Z`,
        ref: { id: PAPER, model: 'ExamType' },
      },
      {
        title: 'Parents–Teachers Meeting',
        description: 'Parents–Teachers Meeting',
        type: 'MEETING',
        category: 'GENERAL',
        startDate: dayFromNow(2),
        location: 'School hall',
        importance: 'HIGH',
      },
      {
        title: 'Inter-house sports',
        description: 'Inter-house sports',
        type: 'SPORTS',
        category: 'GENERAL',
        startDate: dayFromNow(6),
      },
    ],
  };
}

function seedBody() {
  return {
    school: {
      email: 'office@school.test',
      password: 'adminpass1',
      name: 'Hill Top School',
      educationSystem: { classes: ['JSS 1'], categories: [] },
      // As the server names its active session: the teacher's copy of the school reads `session`.
      session: SESSION,
      sessionId: SESSION,
    },
    teachers: [
      {
        id: TEACHER,
        email: TEACHER_EMAIL,
        password: TEACHER_PASSWORD,
        firstName: 'ada',
        lastName: 'obi',
        class: SECTION,
        classSectionId: SECTION,
      },
    ],
    records: {
      classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, status: 'ACTIVE', sections: [SECTION] }],
      class_sections: [
        { id: SECTION, class: JSS1, section: 'A', classTeacher: TEACHER, students: [PUPIL] },
      ],
      students: [
        {
          id: PUPIL,
          firstName: 'Ngozi',
          lastName: 'Okafor',
          class: SECTION,
          studentId: 'HTS/001',
          status: 'ACTIVE',
        },
      ],
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ENGLISH, name: 'English' },
      ],
      timetables: [
        {
          id: TIMETABLE,
          class: SECTION,
          status: 'APPROVED',
          constraints: [
            { day: 'MONDAY', periods: [assembly, period(1, '08:00', '08:40', MATHS)] },
            {
              day: 'TUESDAY',
              periods: [assembly, free(1, '08:00', '08:40'), period(2, '08:40', '09:20', ENGLISH)],
            },
          ],
        },
      ],
      teacher_availability: [
        {
          teacher: TEACHER,
          fixedSchedules: [
            lesson('MONDAY', 1, '08:00', '08:40', MATHS),
            lesson('TUESDAY', 2, '08:40', '09:20', ENGLISH),
          ],
        },
      ],
      ...calendar(),
      ...scores(),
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

async function weekColumn(driver, day) {
  return driver.findElement(By.css(`[role="group"][aria-label="${day}"]`));
}

async function waitForLesson(driver, day, subject, timeoutMs) {
  await driver.wait(
    async () => {
      const column = await weekColumn(driver, day).catch(() => null);
      return column ? (await column.getText()).includes(subject) : false;
    },
    timeoutMs,
    `${subject} is not under ${day}`,
  );
}

// Help for a teacher, in the real window: the catalogue is searched on this computer while the
// server is out of reach, and the contact form sends once it is back.
async function teacherHelpOfflineAndBack(driver) {
  await server.setReachable(false);
  await goWithinPage(driver, '/teacher/help');
  await waitForText(driver, 'Help & Support', 60_000);
  await waitForText(driver, 'Offline — search still works', 120_000);
  const search = await driver.findElement(By.css('input[aria-label="Search help"]'));
  await search.sendKeys('Unsynced for a long');
  const question = 'My change shows as unsynced for a long time — what should I do?';
  await driver.wait(
    async () => {
      const marked = await driver.findElements(By.css('mark.hl'));
      const texts = await Promise.all(marked.map((m) => m.getText()));
      return texts.includes('unsynced for a long');
    },
    30_000,
    'the search did not mark the question',
  );
  await press(driver, question);
  await waitForText(driver, 'Click the sync status at the top to open the Sync Centre.', 10_000);
  const send = () => driver.findElement(By.xpath('//button[normalize-space()="Send message"]'));
  assert.equal(await (await send()).getAttribute('disabled'), 'true');
  await screenshot(driver, 'teacher-help-offline');

  await server.setReachable(true);
  await driver.wait(
    async () => !(await (await send()).getAttribute('disabled')),
    120_000,
    'the contact form did not notice the connection is back',
  );
  await (await waitForField(driver, 'Subject')).sendKeys('  Register will not open  ');
  await driver
    .findElement(By.xpath(labelled('Message', 'textarea')))
    .sendKeys('The class register stays empty after a sync.');
  await press(driver, 'Send message');
  await waitForText(driver, 'Your message has been sent to the Tarven team.', 60_000);
  const { requests } = await server.control('GET', '/requests?operation=submitFeedback');
  assert.deepEqual(
    requests.map((r) => r.variables.input),
    [
      {
        id: requests[0]?.variables.input.id,
        category: 'SUPPORT',
        subject: 'Register will not open',
        message: 'The class register stays empty after a sync.',
      },
    ],
  );
  const { records } = await server.control('GET', '/records?store=schools');
  assert.equal(requests[0].variables.input.id, records[0].id);
  await screenshot(driver, 'teacher-help-sent');
}

test("a teacher's week, from the server and then from this computer offline", async () => {
  await server.seed(seedBody());
  const app = await startApp();
  const { driver } = app;
  try {
    await driver.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(driver);
    await openSignIn(driver, 'teacher');
    await signIn(driver, TEACHER_EMAIL, TEACHER_PASSWORD, 'teacher');
    // Signing in opens the teacher's dashboard.
    await waitForText(driver, "Today's Schedule", 120_000);
    await waitForText(driver, 'in your class', 60_000);
    // Once the first download has landed, the figures count the class it brought.
    await waitForAllSynced(driver);
    await screenshot(driver, 'teacher-dashboard');

    await goWithinPage(driver, '/teacher/schedule');
    await waitForText(driver, 'Your Week', 120_000);
    await waitForLesson(driver, 'Monday', 'Mathematics', 120_000);
    await waitForLesson(driver, 'Tuesday', 'English', 60_000);
    await waitForText(driver, 'Workload This Term', 60_000);
    // The first download has to bring the timetable in before the server goes away.
    await waitForAllSynced(driver);
    await screenshot(driver, 'my-schedule-online');

    const paths = (await builtRoutes('teacher')).map((route) =>
      fillRoute(route, {
        '/teacher/class/': { id: SECTION },
        // A student of the teacher's class, whose pages show her record.
        '/teacher/students/': { id: KEMI },
        // No terminal report is kept for her: its page says it could not load one.
        '/teacher/students/:id/reports/terminal/': { id: KEMI, reportId: id('e4', 1) },
        // No question is kept: its editor says so.
        '/teacher/questions/': { id: id('e1', 1) },
        // Nor is an assignment: its page says so.
        '/teacher/assignments/': { id: id('e3', 1) },
        // Nor is a continuity incident.
        '/teacher/admin/continuity/': { id: id('c7', 1) },
        '/teacher/sports/': { meetId: id('5a', 1) },
      }),
    );
    assert.equal(
      await passScreens(driver, paths, {
        name: 'teacher',
        // The teacher is stored in lower case: every screen shows the name capitalised.
        names: ['Ada Obi', 'Kemi Ade', 'Tunde Bello', 'Ngozi Okafor'],
      }),
      '',
    );
    // At the default size the Scores table's headers read whole: "Total" over "out of 100".
    await takeWindowSize(driver, WINDOW_SIZES[0]);
    await goWithinPage(driver, '/teacher/cass');
    await waitForText(driver, 'out of 100', 120_000);
    assert.deepEqual(await controlLayoutFaults(driver), []);
    await driver.manage().window().setRect({ width: 1440, height: 900 });
    // The Scores page: marks typed for the term's CASS components total as they are typed, and
    // "Save" sends them to the school's server.
    await goWithinPage(driver, '/teacher/cass');
    await waitForText(driver, 'out of 100', 120_000);
    const score = (component) =>
      driver.findElement(By.css(`input[aria-label="${component} for Kemi Ade"]`));
    const total = () => driver.findElement(By.css('[aria-label="Total for Kemi Ade"]')).getText();
    await (await score('Test 1')).sendKeys('18');
    await (await score('Test 2')).sendKeys('A');
    await (await score('Exam')).sendKeys('30');
    await driver.wait(async () => (await total()) === '48', 10_000, 'the total did not follow');
    assert.equal(await (await score('Test 2')).getAttribute('value'), 'ABS');
    await screenshot(driver, 'cass-scores-typed');
    await press(driver, 'Save');
    await waitForText(driver, 'Grades saved successfully', 60_000);
    const { records } = await server.control('GET', '/records?store=grade_records');
    assert.deepEqual(
      records.map((r) => [r.student, r.cass, r.cassStatus, r.percentage]),
      [
        [KEMI, CASS[0][0], 'SCORED', 60],
        [KEMI, CASS[1][0], 'ABSENT', null],
        [KEMI, CASS[2][0], 'SCORED', 75],
      ],
    );
    // An assignment set for the class from the teacher's assignments page reaches the server.
    await goWithinPage(driver, '/teacher/assignments');
    await waitForText(driver, 'No assignments found.', 120_000);
    await press(driver, 'New Assignment');
    await (await waitForField(driver, 'Title *')).sendKeys('Chapter 5 Homework');
    await choose(driver, 'Subject', 'Mathematics');
    await choose(driver, 'Class', 'JSS 1 A');
    await choose(driver, 'Save as', 'Published');
    await screenshot(driver, 'assignment-form');
    await press(driver, 'Create Assignment');
    await waitForText(driver, 'Assignment created', 60_000);
    const held = (await server.control('GET', '/records?store=assignments')).records;
    assert.deepEqual(
      held.map((a) => [a.title, a.status, a.class, a.subject, a.teacher]),
      [['Chapter 5 Homework', 'PUBLISHED', SECTION, MATHS, TEACHER]],
    );
    await waitForText(driver, '0 submitted', 30_000);
    await screenshot(driver, 'teacher-assignments');

    // The assignment's own page: Kemi hands in her work, the counters are the server's, and the
    // class is graded at once from the Grades tab.
    await server.control('POST', '/assignment-submission', {
      assignmentId: held[0].id,
      studentId: KEMI,
      answers: {},
    });
    await goWithinPage(driver, `/teacher/assignments/${held[0].id}`);
    await waitForText(driver, 'Submissions (1)', 60_000);
    await waitForText(driver, 'Total Points', 10_000);
    await press(driver, 'Grades');
    await waitForText(driver, 'Grade all students — 2 total', 60_000);
    await driver.findElement(By.css('input[aria-label="Grid score for Kemi Ade"]')).sendKeys('80');
    await driver
      .findElement(By.css('input[aria-label="Grid feedback for Kemi Ade"]'))
      .sendKeys('Neat work');
    await press(driver, 'Save all grades');
    await waitForText(driver, '1 grade(s) saved', 60_000);
    const graded = (await server.control('GET', '/records?store=assignments')).records[0];
    assert.deepEqual(
      graded.gradeEntries.map((e) => [e.student, e.score, e.feedback]),
      [[KEMI, 80, 'Neat work']],
    );
    await screenshot(driver, 'assignment-graded');
    await regradeOfflineThenOnline(driver, held[0].id);

    // "Teaching Quality": the teacher marks the scheme's first week taught for the class.
    await goWithinPage(driver, '/teacher/teaching-quality');
    await waitForText(driver, 'JSS 1 A · Mathematics', 120_000);
    await press(driver, 'Weeks');
    await waitForText(driver, 'Number: Fractions', 60_000);
    await choose(driver, 'Taught?', 'Taught');
    await waitForText(driver, 'Week marked', 60_000);
    await waitForText(driver, 'marked by ada obi', 60_000);
    await screenshot(driver, 'teaching-quality-week-marked');
    const marks = (await server.control('GET', '/records?store=teaching_week_marks')).records;
    assert.deepEqual(
      marks.map((m) => [m.schemeOfWorkWeekId, m.classSectionId, m.status, m.markedById]),
      [[SCHEME_WEEK, SECTION, 'TAUGHT', TEACHER]],
    );
    assert.match(marks[0].taughtOn, /^\d{4}-\d{2}-\d{2}T12:00:00\.000Z$/);
    await press(driver, 'Close');

    // "My analytics": the teacher's own figures from the server, each section linking to the
    // teacher's own page for it.
    await goWithinPage(driver, '/teacher/analytics');
    await waitForText(driver, 'Your own work only. second term, 2025/2026.', 120_000);
    await waitForText(driver, 'Days recorded', 30_000);
    await waitForText(driver, 'My teaching', 30_000);
    await screenshot(driver, 'my-analytics');
    await press(driver, 'Open assignments');
    await waitForText(driver, 'Chapter 5 Homework', 60_000);

    await goWithinPage(driver, '/teacher/schedule');
    await waitForText(driver, 'Your Week', 60_000);

    await server.control('POST', '/probes', { up: false });
    await server.control('POST', '/connections', { up: false });
    await goWithinPage(driver, '/teacher');
    await goWithinPage(driver, '/teacher/schedule');
    await waitForElementText(driver, 'Offline', 120_000);
    await waitForText(
      driver,
      "Showing the timetables saved on this computer (you're offline). Lesson topics and check-in need a connection.",
      120_000,
    );
    // Offline the lessons come from this computer's copy of the timetable, named by the
    // subjects the teacher's download saved here.
    await waitForLesson(driver, 'Monday', 'Period 1', 60_000);
    await waitForLesson(driver, 'Tuesday', 'Period 2', 60_000);
    await waitForLesson(driver, 'Monday', 'Mathematics', 10_000);
    await waitForLesson(driver, 'Tuesday', 'English', 10_000);
    await waitForLesson(driver, 'Monday', 'JSS 1 A', 10_000);
    await waitForLesson(driver, 'Tuesday', 'JSS 1 A', 10_000);
    // The pill runs probes of its own: it says so too once two of its rounds have failed.
    await driver.wait(
      async () => (await syncPillText(driver)) === 'Offline · all work saved here',
      60_000,
      'the sync pill did not notice the lost connection',
    );
    await screenshot(driver, 'my-schedule-offline');
    await teacherHelpOfflineAndBack(driver);
  } catch (error) {
    await screenshot(driver, 'my-schedule-failure').catch(() => undefined);
    throw error;
  } finally {
    await server.control('POST', '/probes', { up: true }).catch(() => undefined);
    await server.control('POST', '/connections', { up: true }).catch(() => undefined);
    await app.stop();
  }
});

/** Kemi's live grade records on the server, and her entry on the assignment there. */
async function kemisGrade(assignmentId) {
  const grades = (await server.control('GET', '/records?store=grades')).records.filter(
    (g) => g.student === KEMI && !g._deleted,
  );
  const work = (await server.control('GET', '/records?store=assignments')).records.find(
    (a) => a.id === assignmentId,
  );
  const entry = work.gradeEntries.find((e) => (e.student?.id ?? e.student) === KEMI);
  return { grades, entry, average: work.averageScore };
}

/** The input named by its `aria-label`, once the page has drawn it. */
const namedInput = (driver, label) =>
  driver.wait(
    async () =>
      (await driver.findElements(By.css(`input[aria-label=${JSON.stringify(label)}]`)))[0] ?? false,
    60_000,
    `no input "${label}"`,
  );

/** Gives Kemi `score` from the list's Grade dialog. */
async function gradeKemiFromTheList(driver, was, score) {
  await goWithinPage(driver, '/teacher/assignments');
  await waitForText(driver, 'Chapter 5 Homework', 60_000);
  await clickCentred(driver, await waitForButton(driver, 'Grade'));
  const input = await namedInput(driver, 'Score for Kemi Ade');
  await driver.wait(async () => (await input.getAttribute('value')) === was, 30_000);
  await retype(input, score);
  await press(driver, 'Save Grades');
}

/**
 * A re-grade offline, then another online: the server keeps one grade record for Kemi, and the
 * assignment's list, its own page and the server read the same score.
 */
async function regradeOfflineThenOnline(driver, assignmentId) {
  const [first] = (await kemisGrade(assignmentId)).grades;
  await takeOffline(driver, server);
  await gradeKemiFromTheList(driver, '80', '85');
  await waitForText(driver, 'Grades saved locally — will sync when online', 60_000);
  await bringOnline(driver, server);
  await waitForAllSynced(driver);
  await driver.wait(async () => (await kemisGrade(assignmentId)).entry.score === 85, 60_000);
  const pushed = await kemisGrade(assignmentId);
  assert.deepEqual(
    pushed.grades.map((g) => [g.id, g.score, g.percentage]),
    [[first.id, 85, 85]],
  );
  assert.equal(pushed.average, 85);
  await waitForText(driver, 'avg 85%', 60_000);

  await gradeKemiFromTheList(driver, '85', '90');
  // Waited on at the server: the page's "1 grade(s) saved" may still be the earlier save's.
  await driver.wait(async () => (await kemisGrade(assignmentId)).entry.score === 90, 60_000);
  const online = await kemisGrade(assignmentId);
  assert.deepEqual(
    online.grades.map((g) => [g.id, g.score, g.percentage]),
    [[first.id, 90, 90]],
  );
  assert.equal(online.entry.score, 90);
  assert.equal(online.average, 90);
  await goWithinPage(driver, `/teacher/assignments/${assignmentId}`);
  await press(driver, 'Grades');
  const grid = await namedInput(driver, 'Grid score for Kemi Ade');
  await driver.wait(async () => (await grid.getAttribute('value')) === '90', 60_000);
  await screenshot(driver, 'assignment-regraded');

  // The administrator's computer reads the same grade on Kemi's own page.
  const office = await startApp();
  try {
    await office.driver.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(office.driver);
    await openSignIn(office.driver, 'admin');
    await signIn(office.driver, 'office@school.test', 'adminpass1', 'admin');
    await waitForAllSynced(office.driver);
    await goWithinPage(office.driver, `/admin/students/${KEMI}/assignments`);
    await waitForText(office.driver, '90 / 100 (90%)', 120_000);
    await screenshot(office.driver, 'student-page-regraded');
  } finally {
    await office.stop();
  }
}

const todayLocal = () => {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
};

/** The seed with today's register of the class: one pupil on time, one late, one absent. */
function withTodaysRegister(body) {
  const mark = (student, status) => ({
    student,
    class: SECTION,
    date: `${todayLocal()}T00:00:00.000Z`,
    status,
    late: status === 'LATE',
    source: 'TEACHER',
    markedBy: 'TEACHER',
  });
  const attendance = [mark(PUPIL, 'PRESENT'), mark(KEMI, 'LATE'), mark(TUNDE, 'ABSENT')];
  return { ...body, records: { ...body.records, attendance } };
}

const REGISTER_COUNTED = '2 present of 3 marked · 1 late';

/**
 * "At a glance" counts today's register from this computer's copy: after the first download,
 * and again with the server out of reach.
 */
async function atAGlanceCountsTheRegister(driver, server) {
  await waitForText(driver, 'At a glance', 120_000);
  await waitForText(driver, REGISTER_COUNTED, 300_000);
  await waitForAllSynced(driver);
  await screenshot(driver, 'admin-home-at-a-glance');
  await takeOffline(driver, server);
  await goWithinPage(driver, '/admin/support');
  await goWithinPage(driver, '/admin');
  await waitForText(driver, 'At a glance', 60_000);
  await waitForText(driver, REGISTER_COUNTED, 120_000);
  await screenshot(driver, 'admin-home-at-a-glance-offline');
  await bringOnline(driver, server);
}

// ---- the School Health Report ------------------------------------------------------------------

/** This month's final report, as the server keeps it. */
function thisMonthsHealthReport() {
  const now = new Date();
  return {
    year: now.getFullYear(),
    month: now.getMonth() + 1,
    reportVersion: 2,
    provisional: false,
    generatedAt: now.toISOString(),
    attendanceTrend: { currentRate: 88, previousRate: 91, delta: -3 },
    riskDistribution: { high: 1, medium: 2, low: 30, total: 33 },
    staffPunctuality: {
      onTimeRate: 90,
      lateCount: 1,
      totalRecords: 10,
      byStaff: [
        { staff: TEACHER, name: 'Ada Obi', lateCount: 1, totalRecords: 10, onTimeRate: 90 },
      ],
    },
    groups: [{ key: 'ATTENDANCE', title: 'Attendance' }],
    indicators: [
      {
        key: 'attendanceRate',
        group: 'ATTENDANCE',
        label: 'Student attendance',
        unit: 'PERCENT',
        direction: 'HIGHER_BETTER',
        value: 88,
        period: { kind: 'MONTH', label: 'This month' },
        baseline: { kind: 'PREVIOUS_MONTH', label: 'Last month', value: 91, delta: -3 },
        completeness: { level: 'FULL', percent: 100, note: null },
        breakdown: [{ label: 'JSS 1', value: 88 }],
      },
    ],
    issues: [
      {
        key: 'attendanceRate',
        group: 'ATTENDANCE',
        rank: 1,
        indicatorKey: 'attendanceRate',
        unit: 'PERCENT',
        records: false,
        title: 'Attendance dipped in JSS 1',
        why: 'Fewer pupils came to school than last month.',
        evidence: ['Mondays were the lowest days'],
        suggestedAction: 'Call the parents of pupils absent three days running',
        goalFrom: 88,
        goalTo: 92,
        relatedAlerts: [],
      },
    ],
    followUp: [],
    dataNotes: [],
  };
}

const HEALTH_REPORT_OFFLINE =
  'You’re offline — showing the last synced data for months you’ve already viewed. Some months may not be available yet.';

/**
 * This month's School Health Report opens from the server; with the computer off the network,
 * opening it again shows the copy this computer kept, and says so.
 */
async function healthReportOnlineThenOffline(driver, schoolId) {
  await server.control('POST', '/seed', {
    schoolId,
    records: { school_health_reports: [thisMonthsHealthReport()] },
  });
  try {
    await goWithinPage(driver, '/admin/reports/health');
    await waitForText(driver, 'Attendance dipped in JSS 1', 60_000);
    await waitForText(driver, 'Aim by the next report: 92% (now 88%).');
    await screenshot(driver, 'admin-health-report');
    await waitForAllSynced(driver);
    await takeOffline(driver, server);
    await goWithinPage(driver, '/admin');
    await goWithinPage(driver, '/admin/reports/health');
    await waitForText(driver, HEALTH_REPORT_OFFLINE, 120_000);
    await waitForText(driver, 'Attendance dipped in JSS 1');
    await screenshot(driver, 'admin-health-report-offline');
  } finally {
    await server.setReachable(true).catch(() => undefined);
  }
}

test("the administrator's home lists the coming two weeks", async () => {
  await server.reset();
  const seeded = await server.seed(withTodaysRegister(seedBody()));
  const app = await startApp();
  const { driver } = app;
  try {
    await driver.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(driver);
    await openSignIn(driver, 'admin');
    await signIn(driver, 'office@school.test', 'adminpass1', 'admin');
    await waitForText(driver, 'Coming up (next 2 weeks)', 120_000);
    await waitForText(driver, '⏰ EXAMS IN 3 DAYS', 60_000);
    await waitForText(driver, '1 paper in the next two weeks');
    await waitForText(driver, 'Parents–Teachers Meeting');
    await screenshot(driver, 'admin-home-coming-up');
    await atAGlanceCountsTheRegister(driver, server);
    await healthReportOnlineThenOffline(driver, seeded.school.id);
  } catch (error) {
    await screenshot(driver, 'admin-home-failure').catch(() => undefined);
    throw error;
  } finally {
    await server.setReachable(true).catch(() => undefined);
    await app.stop();
  }
});
