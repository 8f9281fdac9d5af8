// Parent links and the student page in the real window against the local school server:
// approving a parent's request, linking a new parent account, "Take action" notifying that
// parent, the incident acknowledged and its student on the at-risk list, approving a marked
// script on its set's grade page and saving its PDF, the page offline, and deleting the
// student. Before those, the awards: one given to the top nominee ranked from the local
// records, a poll followed live, and a closed poll concluded offline.
import assert from 'node:assert/strict';
import { mkdtemp, readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { answerSaveDialog } from '../support/chooser.js';
import { startDevserver } from '../support/devserver.js';
import {
  button,
  field,
  goWithinPage,
  setDate,
  takeOffline,
  openSignIn,
  press,
  signIn,
  waitForAllSynced,
  waitForButton,
  waitForPath,
  waitForText,
} from '../support/page.js';
import { screenshot } from '../support/screenshot.js';

const EMAIL = 'office@school.test';
const PASSWORD = 'adminpass1';
const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const CLASS = id('c1', 1);
const SECTION = id('a1', 1);
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
// An earlier term, known only through the attendance kept from it.
const PAST_TERM = id('7e', 2);
const STUDENT = id('f0', 1);
const OTHER = id('f0', 2);
const PARENT = id('b1', 1);
const REQUEST = id('d1', 1);
const SUBJECT = id('5b', 1);
const SET = id('9a', 1);
const GRADE = id('9b', 1);
const EXAM = id('e0', 1);
const EARLY_BIRD = id('aa', 1);
const KINDNESS = id('aa', 2);
const HEAD_GIRL = id('ab', 1);
const DAY = 24 * 3600 * 1000;

/**
 * Six marked days each in an earlier term: Ngozi always on time, Tunde late on two of them.
 * With this term's four days (one present, three absent) Ngozi is on time on 7 of 10.
 */
function pastAttendanceRows() {
  return [STUDENT, OTHER].flatMap((student, who) =>
    Array.from({ length: 6 }, (_, d) => ({
      student,
      class: SECTION,
      term: PAST_TERM,
      date: new Date(Date.UTC(2026, 0, 5 + d)).toISOString(),
      status: who === 1 && d < 2 ? 'LATE' : 'PRESENT',
      late: who === 1 && d < 2,
    })),
  );
}

function awardRecords() {
  const award = (id, title, basedOn) => ({
    id,
    title,
    description: `${title} for the term`,
    category: 'Character',
    applicableTo: ['STUDENT'],
    criteria: basedOn ? { basedOn } : null,
    isActive: true,
  });
  return {
    awards: [
      award(EARLY_BIRD, 'Early Bird of the Term', 'Punctuality'),
      award(KINDNESS, 'Kindness'),
    ],
    // A poll for the early-bird award whose voting closed yesterday.
    vote_sessions: [
      {
        id: HEAD_GIRL,
        title: 'Head Girl',
        description: 'Who leads the school',
        status: 'PENDING',
        decidedBy: 'VOTES',
        initiatedBy: 'ADMIN',
        applicableTo: ['STUDENT'],
        session: SESSION,
        term: TERM,
        duration: {
          start: new Date(Date.now() - 3 * DAY).toISOString(),
          end: new Date(Date.now() - DAY).toISOString(),
        },
        voteSessionModel: { id: EARLY_BIRD, model: 'Award' },
        nominees: [STUDENT, OTHER].map((person, i) => ({
          id: id('ac', i + 1),
          nominee: { id: person, model: 'Student' },
          isSelected: false,
          isDisqualified: false,
          voteCount: [4, 1][i],
        })),
        result: [],
        voteRecords: [],
      },
    ],
  };
}

function seedBody() {
  const year = new Date().getFullYear();
  return {
    school: {
      email: EMAIL,
      password: PASSWORD,
      name: 'Hill Top School',
      session: SESSION,
      sessionId: SESSION,
      educationSystem: { classes: ['JSS 1', 'JSS 2', 'JSS 3'], categories: [] },
      houses: [{ id: 'house-red', name: 'Red', color: '#dc2626' }],
    },
    records: {
      sessions: [{ id: SESSION, year, currentTerm: 0, terms: [TERM] }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, status: 'ACTIVE', sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A', students: [STUDENT, OTHER] }],
      students: [
        {
          id: STUDENT,
          firstName: 'ngozi',
          lastName: 'okafor',
          studentId: 'hts/001',
          sex: 'FEMALE',
          dob: '2012-05-04',
          class: SECTION,
          house: 'Red',
          department: 'science',
          status: 'ACTIVE',
          isActive: true,
          behavioralPoints: 90,
          nationality: 'nigerian',
          religion: 'christianity',
          guardians: [
            { name: 'Ada Okafor', phone: '08030000001', relationship: 'Mother', email: '' },
          ],
        },
        {
          id: OTHER,
          firstName: 'tunde',
          lastName: 'bakare',
          studentId: 'hts/002',
          class: SECTION,
          status: 'ACTIVE',
          isActive: true,
        },
      ],
      parents: [{ id: PARENT, name: 'Bayo Bakare', email: 'bayo@home.test', phone: '0803' }],
      subjects: [{ id: SUBJECT, name: 'mathematics' }],
      exams: [
        {
          id: EXAM,
          name: 'First Term Examination',
          session: SESSION,
          term: TERM,
          isFinalized: true,
        },
      ],
      questions: [
        {
          id: SET,
          exam: EXAM,
          subject: SUBJECT,
          status: 'APPROVED',
          paper: 'paper 1',
          classNum: 0,
          totalPoints: 2,
          totalQuestions: 1,
          comments: [],
          sections: [
            {
              id: 'S1',
              name: 'Objectives',
              type: 'MCQ',
              instructions: '',
              questions: [
                {
                  id: 'Q1',
                  section: 'S1',
                  questionType: 'MCQ',
                  question: '<p>Two and two?</p>',
                  options: ['3', '4'],
                  answer: '4',
                  points: 2,
                },
              ],
            },
          ],
        },
      ],
      grade_records: [
        {
          id: GRADE,
          question: SET,
          subject: SUBJECT,
          student: OTHER,
          percentage: 100,
          attempts: 1,
          aiUsed: true,
          aiTotalScore: 2,
          aiMaxPossibleScore: 2,
          aiAnswers: [{ questionId: 'Q1', aiUsed: true, aiTotalScore: 2, aiMaxPossibleScore: 2 }],
          submittedAnswers: [{ id: 'Q1', answer: '4', sectionId: 'S1' }],
          reviewStatus: 'PENDING',
          modificationLock: 'OPEN',
          modificationRequestStatus: 'NONE',
          deletionStatus: 'NONE',
        },
      ],
      ...awardRecords(),
      parent_student_links: [
        { id: REQUEST, parent: PARENT, student: OTHER, relationship: 'FATHER', status: 'PENDING' },
      ],
      // One day present and three absent this term: 30 of the attendance weight's 40 points.
      risk_weights: [
        { attendanceWeight: 40, gradeWeight: 40, disciplinaryWeight: 20, engagementWeight: 0 },
      ],
      attendance: [
        ...pastAttendanceRows(),
        ...['PRESENT', 'ABSENT', 'ABSENT', 'ABSENT'].map((status, i) => ({
          student: STUDENT,
          class: SECTION,
          term: TERM,
          date: `${new Date(Date.now() - (i + 1) * 86_400_000).toISOString().slice(0, 10)}T00:00:00.000Z`,
          status,
          source: 'TEACHER',
        })),
      ],
    },
  };
}

/** The row of the at-risk list for the seeded student, once it is listed. */
const riskRow = (driver) =>
  driver.wait(
    async () =>
      (
        await driver.findElements(
          By.xpath("//div[@role='button'][.//span[normalize-space()='Ngozi Okafor']]"),
        )
      )[0] ?? false,
    120_000,
    'the student was not flagged at risk',
  );

let server;
before(async () => {
  server = await startDevserver();
  await server.reset();
});
after(async () => {
  await server?.stop();
});

test('parent links, "Take action" and the student page online and offline', async () => {
  await server.seed(seedBody());
  const app = await startApp();
  const { driver } = app;
  try {
    await driver.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(driver);
    await openSignIn(driver, 'admin');
    await signIn(driver, EMAIL, PASSWORD, 'admin');
    // The students come down with the first sync.
    await goWithinPage(driver, '/admin/students');
    await waitForText(driver, 'Ngozi Okafor', 180_000);

    await awardsAndPolls(driver);

    await goWithinPage(driver, '/admin/students/parents');
    await waitForText(driver, 'Pending requests (1)', 60_000);
    await waitForText(driver, '→ Tunde Bakare (hts/002)');
    await screenshot(driver, 'parent-links');
    await (await waitForButton(driver, 'Approve')).click();
    await waitForText(driver, 'Link approved.');
    await waitForText(driver, 'No pending requests.');

    await (await button(driver, 'New parent account')).click();
    await (await field(driver, 'Name *')).sendKeys('Ada Okafor');
    await (await field(driver, 'Email *')).sendKeys('ada@home.test');
    await (await field(driver, 'Temporary password *')).sendKeys('welcome1');
    await (await field(driver, 'Student')).sendKeys('ng');
    await (
      await driver.wait(
        async () =>
          (
            await driver.findElements(
              By.xpath("//button[normalize-space()='Ngozi Okafor — hts/001']"),
            )
          )[0] ?? false,
        30_000,
        'the student was not offered',
      )
    ).click();
    await screenshot(driver, 'parent-links-form');
    await (await waitForButton(driver, 'Create Link')).click();
    await waitForText(driver, 'Parent account created.');
    await waitForText(driver, 'Parent linked — access is active immediately.');

    await goWithinPage(driver, `/admin/students/${STUDENT}`);
    await waitForText(driver, 'Academic & Enrollment', 60_000);
    await waitForText(driver, 'Red House');
    await screenshot(driver, 'student-page');

    await press(driver, 'Take action');
    await waitForText(driver, 'New disciplinary record');
    await waitForText(driver, 'Notify linked parents (Ada Okafor)', 30_000);
    await (await field(driver, 'Title *')).sendKeys('Fight at break');
    await driver
      .findElement(By.xpath("//label[contains(normalize-space(), 'Notify linked parents')]//input"))
      .click();
    await screenshot(driver, 'student-take-action');
    await driver
      .findElement(By.xpath("//div[@role='dialog']//button[normalize-space()='Take action']"))
      .click();
    await waitForText(driver, 'Disciplinary record created, parent notified', 60_000);
    const notices = await server.requests('SendNotification');
    assert.equal(notices.length, 1);
    assert.equal(notices[0].variables.input.recipientModel, 'Parent');
    const { records } = await server.control('GET', '/records?store=notifications');
    assert.ok(
      records.some(
        (n) => n.recipientModel === 'Parent' && n.title === 'Disciplinary notice: Fight at break',
      ),
      'the devserver holds the parent notification',
    );

    // The administrator acknowledges the incident on the records page.
    await goWithinPage(driver, '/admin/reports/disciplinary');
    // "Take action" fetched the record the server made, so the local list has it at once.
    const incident = await driver.wait(
      async () =>
        (await driver.findElements(By.xpath("//li[@aria-label='Fight at break']")))[0] ?? false,
      120_000,
      'the incident was not listed',
    );
    await incident.findElement(By.xpath(".//button[@aria-label='Show details']")).click();
    await waitForText(driver, 'Nobody has acknowledged this incident yet.', 30_000);
    await screenshot(driver, 'disciplinary-records');
    await press(driver, 'Acknowledge');
    await waitForText(driver, 'Admin (Hill Top School) acknowledged on', 30_000);

    // The incident and the absences put the student on the at-risk list, with the reasons.
    await goWithinPage(driver, '/admin/reports/risk');
    await (await riskRow(driver)).click();
    await waitForText(driver, 'Where to focus', 30_000);
    await waitForText(driver, 'Attendance is 25% this term (3 absences).');
    await waitForText(driver, '1 disciplinary incident in the last 90 days');
    await waitForText(driver, '5 / 20 pts');
    await screenshot(driver, 'students-at-risk');

    // A marked script's AI marks approved on its set's grade page, and the server holds it.
    await goWithinPage(driver, `/admin/questions/${SET}`);
    const card = await driver.wait(
      async () =>
        (
          await driver.findElements(By.xpath("//article[@aria-label='Grade of Tunde Bakare']"))
        )[0] ?? false,
      60_000,
      'the marked script was not listed',
    );
    await screenshot(driver, 'grade-page');
    await card.click();
    await press(driver, 'Edit grade');
    await waitForText(driver, 'Review AI Grading — Tunde Bakare');
    await screenshot(driver, 'grade-review-panel');
    await driver.executeScript(
      'arguments[0].click();',
      await waitForButton(driver, '✓ Approve as-is'),
    );
    await waitForText(driver, 'Grade review saved', 60_000);
    const grades = await server.control('GET', '/records?store=grade_records');
    assert.equal(grades.records.find((g) => g.id === GRADE)?.reviewStatus, 'APPROVED');
    // The student's marked script leaves as a PDF through the downloads tray and the save dialog.
    await driver.executeScript(
      'arguments[0].click();',
      await waitForButton(driver, 'Generate PDF Report'),
    );
    await waitForText(
      driver,
      'Mathematics_First_Term_Examination_Performance_Tunde_Bakare',
      60_000,
    );
    const saved = join(await mkdtemp(join(tmpdir(), 'tvh-script-')), 'marked-script.pdf');
    await answerSaveDialog('Save File', saved);
    await waitForText(driver, 'Completed', 60_000);
    assert.equal((await readFile(saved)).subarray(0, 5).toString(), '%PDF-');
    await screenshot(driver, 'marked-script-downloaded');
    await goWithinPage(driver, `/admin/students/${STUDENT}`);
    await waitForText(driver, 'Academic & Enrollment', 60_000);

    await server.control('POST', '/probes', { up: false });
    await server.control('POST', '/connections', { up: false });
    await driver.wait(
      async () =>
        (await button(driver, 'Take action').getAttribute('disabled')) !== null &&
        (await button(driver, 'Delete').getAttribute('disabled')) !== null,
      90_000,
      'the server actions stayed enabled offline',
    );
    await waitForText(driver, 'Ngozi Okafor');
    await screenshot(driver, 'student-page-offline');

    // The exam analytics are worked out from the local database, so they read offline.
    await goWithinPage(driver, '/admin/exams/analytics');
    await waitForText(driver, 'First Term Examination', 60_000);
    await waitForText(driver, '0/0 taken');
    await waitForText(driver, 'Pass 100%');
    await screenshot(driver, 'exam-analytics-offline');
    // The risk is scored on this computer, so the list and its reasons read offline too.
    await goWithinPage(driver, '/admin/reports/risk');
    await (await riskRow(driver)).click();
    await waitForText(driver, 'Attendance is 25% this term (3 absences).', 30_000);
    await screenshot(driver, 'students-at-risk-offline');
    await goWithinPage(driver, `/admin/students/${STUDENT}/reports/disciplinary`);
    await waitForText(
      driver,
      "You're offline. Showing the records saved on this computer.",
      60_000,
    );
    await waitForText(driver, 'Fight at break');
    await goWithinPage(driver, `/admin/students/${STUDENT}`);
    await waitForText(driver, 'Ngozi Okafor', 60_000);

    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });
    // Back online for good: the engine has passed once since, so the page's actions stay enabled.
    await waitForAllSynced(driver);
    await (await waitForButton(driver, 'Delete', 90_000)).click();
    await (
      await driver.wait(
        async () =>
          (
            await driver.findElements(
              By.xpath("//div[@role='alertdialog']//button[normalize-space()='Delete']"),
            )
          )[0] ?? false,
        30_000,
        'the deletion was not asked about',
      )
    ).click();
    await waitForText(driver, 'Student deleted', 60_000);
    await waitForPath(driver, '/admin/students', 30_000);
  } finally {
    await app.stop();
  }
});

const inCard = (title, label) =>
  By.xpath(
    `//article[.//h3[normalize-space()=${JSON.stringify(title)}]]//button[normalize-space()=${JSON.stringify(label)}]`,
  );

async function serverRecords(store) {
  const { records } = await server.control('GET', `/records?store=${store}`);
  return records.filter((r) => !r._deleted);
}

async function openSession(driver, title) {
  await driver.executeScript(
    'arguments[0].click();',
    await driver.findElement(By.xpath(`//h3[normalize-space()=${JSON.stringify(title)}]`)),
  );
  await waitForText(driver, 'Conclude & Declare Winner');
}

async function closeDialog(driver) {
  await driver.executeScript(
    'arguments[0].click();',
    await driver.findElement(By.xpath("//div[@role='dialog']//button[normalize-space()='Close']")),
  );
}

const votesShown = (driver, name) =>
  driver.executeScript(
    'return document.querySelector(`[aria-label="${arguments[0]} votes"]`)?.textContent ?? null;',
    name,
  );

/**
 * The award given to the top recommended nominee, a poll opened from another award and followed
 * as votes come in, and, offline, the open poll refused while the closed one concludes.
 */
async function awardsAndPolls(driver) {
  await goWithinPage(driver, '/admin/awards');
  await waitForText(driver, 'Early Bird of the Term', 60_000);
  await screenshot(driver, 'awards');
  await driver.executeScript(
    'arguments[0].click();',
    await driver.findElement(inCard('Early Bird of the Term', 'Assign')),
  );
  // The first sync brings attendance well after the students; the dialog ranks again as it lands.
  await waitForText(driver, '70% on-time rate over 10 records', 180_000);
  await waitForText(driver, '66.7% on-time rate over 6 records');
  await screenshot(driver, 'award-assign-recommended');
  await driver.findElement(By.xpath("//button[.//span[normalize-space()='#1']]")).click();
  await (await waitForButton(driver, 'Assign to Ngozi Okafor')).click();
  await waitForText(driver, 'Award assigned', 60_000);
  const held = await serverRecords('award_assignments');
  assert.deepEqual(
    held.map((a) => [a.award, a.awardee]),
    [[EARLY_BIRD, { id: STUDENT, model: 'Student' }]],
  );

  await driver.executeScript(
    'arguments[0].click();',
    await driver.findElement(inCard('Kindness', 'Assign')),
  );
  await waitForText(
    driver,
    'No measurable criteria on this award — manual pick and polls available',
  );
  await press(driver, 'Voting / poll');
  for (const name of ['Ngozi Okafor', 'Tunde Bakare'])
    await (
      await driver.wait(
        async () =>
          (
            await driver.findElements(
              By.xpath(`//button[.//span[normalize-space()=${JSON.stringify(name)}]]`),
            )
          )[0] ?? false,
        30_000,
        `${name} was not found`,
      )
    ).click();
  await waitForText(driver, 'Ballot (2 nominees)');
  await setDate(driver, 'Voting opens *', '2026-01-01T08:00');
  await screenshot(driver, 'award-open-poll');
  await (await waitForButton(driver, 'Open Vote Session')).click();
  await waitForText(driver, 'Vote session opened', 60_000);
  const poll = (await serverRecords('vote_sessions')).find((v) => v.title === 'Kindness — Vote');
  assert.ok(poll, 'the devserver holds the poll');

  await goWithinPage(driver, '/admin/awards/voting');
  await waitForText(driver, 'Kindness — Vote', 60_000);
  await openSession(driver, 'Kindness — Vote');
  // The dialog's subscription reaches the server before the first ballot.
  await driver.wait(
    async () =>
      (await server.control('GET', `/vote-listeners?voteSessionId=${poll.id}`)).listeners > 0,
    60_000,
    'the dialog never subscribed to the tally',
  );
  for (const person of [STUDENT, STUDENT, OTHER])
    await server.control('POST', '/vote', {
      voteSessionId: poll.id,
      nominee: { id: person, model: 'Student' },
    });
  await driver.wait(
    async () =>
      (await votesShown(driver, 'Ngozi Okafor')) === '2' &&
      (await votesShown(driver, 'Tunde Bakare')) === '1',
    60_000,
    'the open dialog did not follow the votes',
  );
  await screenshot(driver, 'vote-live-tally');
  await closeDialog(driver);

  await takeOffline(driver, server);
  await openSession(driver, 'Kindness — Vote');
  await waitForText(driver, 'Offline conclusion is only allowed after the voting window closes');
  assert.notEqual(
    await button(driver, 'Conclude & Declare Winner').getAttribute('disabled'),
    null,
    'the open poll could be concluded offline',
  );
  await closeDialog(driver);
  await openSession(driver, 'Head Girl');
  await (await waitForButton(driver, 'Conclude & Declare Winner')).click();
  await waitForText(driver, 'Concluded offline — will sync when online', 30_000);
  await screenshot(driver, 'vote-concluded-offline');

  await server.setReachable(true);
  await driver.wait(
    async () => {
      const session = (await serverRecords('vote_sessions')).find((v) => v.id === HEAD_GIRL);
      const assigned = (await serverRecords('award_assignments')).filter(
        (a) => a.award === EARLY_BIRD,
      );
      return session?.status === 'CONCLUDED' && assigned.length === 2;
    },
    180_000,
    'the devserver did not receive the offline conclusion',
  );
  const [winner] = (await serverRecords('vote_sessions')).find((v) => v.id === HEAD_GIRL).result;
  assert.deepEqual(winner.result, { id: STUDENT, model: 'Student' });
}
