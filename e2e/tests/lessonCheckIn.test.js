// Lesson check-in in the real window: the administrator sets up a classroom screen on a class's
// Lesson check-in tab, the window opens the screen's link, and the code it shows passes the
// server's check; with the server out of reach the screen says so and keeps changing its code.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { answerOpenDialog } from '../support/chooser.js';
import { objectiveQuestionsDocx } from '../support/wordFile.js';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import {
  clickCentred,
  goWithinPage,
  pathname,
  openSignIn,
  signIn,
  waitForButton,
  waitForPath,
  waitForText,
} from '../support/page.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';

/** A small Word file of two objective questions: a heading, numbered items, A–D, answers. */
const quizDocx = () =>
  objectiveQuestionsDocx('Objective Questions', [
    {
      text: 'What is the capital of Nigeria?',
      options: ['Lagos', 'Abuja', 'Kano', 'Ibadan'],
      answer: 'B',
    },
    { text: 'How many sides has a triangle?', options: ['2', '3', '4', '5'], answer: 'B' },
  ]);
const ADMIN_PASSWORD = 'adminpass1';

const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1', 1);
const SECTION = id('a1', 1);
const TEACHER = id('e0', 1);
const MATHS = id('b1', 1);
const MATHS_SET = id('d1', 1);
const FACT = id('f1', 1);
const PUPILS = [
  ['ngozi', 'okafor'],
  ['tunde', 'bakare'],
  ['amina', 'bello'],
  ['chidi', 'eze'],
  ['ifeoma', 'nwosu'],
];
const OFFLINE_LINE = 'Offline: the code still works, the room name may be missing.';

function seedBody() {
  const students = PUPILS.map(([firstName, lastName], i) => ({
    id: id('f0', i + 1),
    firstName,
    lastName,
    class: SECTION,
    studentId: `hts/${String(i + 1).padStart(3, '0')}`,
    status: 'ACTIVE',
    isActive: true,
  }));
  return {
    school: {
      email: ADMIN_EMAIL,
      password: ADMIN_PASSWORD,
      name: 'Hill Top School',
      educationSystem: { classes: ['JSS 1', 'JSS 2', 'JSS 3'], categories: [] },
    },
    teachers: [
      {
        id: TEACHER,
        email: 'ada@school.test',
        firstName: 'ada',
        lastName: 'obi',
        class: SECTION,
        classSectionId: SECTION,
      },
    ],
    records: {
      classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, status: 'ACTIVE', sections: [SECTION] }],
      class_sections: [
        {
          id: SECTION,
          class: JSS1,
          section: 'A',
          classTeacher: TEACHER,
          students: students.map((s) => s.id),
        },
      ],
      students,
      subjects: [{ id: MATHS, name: 'mathematics' }],
      // A teacher's fact for the students' app, waiting for the administrator.
      learning_content: [
        {
          id: FACT,
          type: 'FACT',
          title: 'Octopuses Have Three Hearts',
          body: 'Two pump blood to the gills, one to the rest of the body.',
          authorId: TEACHER,
          gradeFrom: 3,
          gradeTo: 6,
          tags: ['ocean'],
          items: [],
          isPublished: false,
          reviewStatus: 'PENDING',
        },
      ],
      // A teacher's question set waiting for the administrator.
      questions: [
        {
          id: MATHS_SET,
          subject: MATHS,
          teacher: TEACHER,
          status: 'PENDING',
          paper: 'paper 1',
          classNum: 0,
          totalQuestions: 1,
          totalPoints: 1,
          comments: [],
          sections: [
            {
              id: 'S1a1',
              name: 'Objectives',
              type: 'MCQ',
              instructions: '',
              questions: [
                {
                  id: 'Q1a1',
                  section: 'S1a1',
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

const shownCode = (driver) =>
  driver.executeScript(
    "return document.querySelector('[data-testid=\"screen-code\"]')?.textContent ?? '';",
  );

async function waitForCode(driver, unlike = '', timeoutMs = 60_000) {
  let code = '';
  await driver.wait(
    async () => {
      code = await shownCode(driver).catch(() => '');
      return /^[0-9A-Z]{6}$/.test(code) && code !== unlike;
    },
    timeoutMs,
    unlike ? `the code stayed ${unlike}` : 'no code on the screen',
  );
  return code;
}

let server;
before(async () => {
  server = await startDevserver();
  await server.reset();
});
after(async () => {
  await server?.stop();
});

test('a classroom screen set up on the check-in tab shows a code the server accepts', async () => {
  await server.seed(seedBody());
  const app = await startApp();
  const { driver } = app;
  try {
    await driver.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(driver);
    await openSignIn(driver, 'admin');
    await signIn(driver, ADMIN_EMAIL, ADMIN_PASSWORD, 'admin');

    await goWithinPage(driver, `/admin/classes/${SECTION}/check-in`);
    // The class's name comes with the first download of the school's records.
    await waitForText(driver, 'Lesson check-in · JSS 1 Section A', 180_000);
    await waitForText(driver, 'Ngozi Okafor', 120_000);
    await waitForText(driver, '0 of 3 chosen');
    await driver.wait(
      async () =>
        (await driver.findElements(By.css('img[alt="Classroom code for JSS 1 Section A"]')))
          .length === 1,
      60_000,
      'no printed classroom code',
    );
    const setUp = await waitForButton(driver, 'Set up a screen', 60_000);
    await screenshot(driver, 'check-in-tab');

    await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", setUp);
    await setUp.click();
    await waitForText(driver, 'Classroom screen set up.');
    await waitForButton(driver, 'Add another screen');
    await waitForText(driver, 'Not opened yet');
    await waitForText(driver, 'JSS 1 Section A screen');
    const path = await driver.executeScript(
      "return [...document.querySelectorAll('code')].map((c) => c.textContent).find((t) => t.startsWith('/kiosk/class/'));",
    );
    assert.match(path, /^\/kiosk\/class\/[0-9a-f]{32}$/);
    await screenshot(driver, 'check-in-tab-screen');

    const { records } = await server.control('GET', '/records?store=school_devices');
    const device = records.find((r) => `/kiosk/class/${r.key}` === path);
    assert.ok(device, 'the server holds the screen');

    // In the same window the administrator approves the teacher's question set.
    await goWithinPage(driver, '/admin/questions');
    await waitForText(driver, 'Mathematics', 120_000);
    await waitForText(driver, 'Ada Obi');
    await clickCentred(driver, await waitForButton(driver, 'Approve', 60_000));
    await waitForText(driver, 'Question approved');
    await screenshot(driver, 'question-sets-approved');
    const { records: sets } = await server.control('GET', '/records?store=questions');
    assert.equal(sets.find((r) => r.id === MATHS_SET).status, 'APPROVED');
    await clickCentred(driver, await waitForButton(driver, 'New Question'));
    await waitForText(driver, 'Instructions (one per line)');
    await screenshot(driver, 'question-set-editor-details');
    await clickCentred(driver, await waitForButton(driver, 'Continue'));
    await waitForText(driver, 'Section 1');
    await screenshot(driver, 'question-set-editor');

    // A Word file on this computer is read into the new set, reviewed first.
    const docs = await mkdtemp(join(tmpdir(), 'tvh-question-docs-'));
    try {
      const quiz = join(docs, 'maths-quiz.docx');
      await writeFile(quiz, await quizDocx());
      await clickCentred(driver, await waitForButton(driver, 'Import Questions'));
      await waitForText(driver, 'School Questions');
      await clickCentred(driver, await waitForButton(driver, 'Upload Document'));
      await clickCentred(driver, await waitForButton(driver, 'Choose Document'));
      await answerOpenDialog('Open File', quiz);
      await waitForText(
        driver,
        '2 questions found across 1 section. All items look valid.',
        60_000,
      );
      await waitForText(driver, 'maths-quiz.docx');
      await screenshot(driver, 'question-import-review');
      await clickCentred(driver, await waitForButton(driver, 'Import 2 Questions'));
      await waitForText(driver, 'How many sides has a triangle?');
      await waitForText(driver, 'Objective Questions');
      await screenshot(driver, 'question-import-added');
      await clickCentred(driver, await waitForButton(driver, 'Auto Generate Questions'));
      await waitForText(driver, 'Select Question Type');
      await screenshot(driver, 'question-generator');
      await clickCentred(driver, await waitForButton(driver, 'Close'));
    } finally {
      await rm(docs, { recursive: true, force: true });
    }

    // The administrator publishes the teacher's fact to the students' app.
    await goWithinPage(driver, '/admin/curriculum/learning-content');
    await waitForText(driver, 'Learning Centre Content', 60_000);
    await clickCentred(driver, await waitForButton(driver, 'Awaiting approval', 60_000));
    await waitForText(driver, 'Octopuses Have Three Hearts', 60_000);
    await waitForText(driver, 'Grade 3 to grade 6');
    await screenshot(driver, 'learning-content-awaiting');
    await clickCentred(driver, await waitForButton(driver, 'Publish'));
    await waitForText(driver, 'Published.');
    await waitForText(driver, 'Nothing is waiting for approval.', 60_000);
    const { records: content } = await server.control('GET', '/records?store=learning_content');
    assert.equal(content.find((r) => r.id === FACT).isPublished, true);
    await clickCentred(driver, await waitForButton(driver, 'All content'));
    await waitForButton(driver, 'Unpublish', 60_000);
    await screenshot(driver, 'learning-content-published');
    await clickCentred(driver, await waitForButton(driver, 'New Content'));
    await waitForText(driver, 'New Learning Content');
    await waitForText(driver, 'All grades. Grades are the same in every education system');
    await screenshot(driver, 'learning-content-form');
    await clickCentred(driver, await waitForButton(driver, 'Cancel'));

    // The classroom computer opens the copied link.
    await driver.executeScript('location.assign(arguments[0]);', path);
    await waitForPath(driver, path, 60_000);
    await waitForText(driver, 'JSS 1 Section A', 60_000);
    // Shown in capitals by its style; the words themselves are the school's name.
    await driver.wait(
      async () =>
        driver.executeScript("return document.body.textContent.includes('Hill Top School');"),
      20_000,
      'no school name on the screen',
    );
    await waitForText(
      driver,
      'Teachers: scan this or type the code in the TVH staff app to check in.',
    );
    await driver.wait(
      async () =>
        driver.executeScript(
          'const img = document.querySelector(\'img[alt="Check-in code"]\'); return !!img && img.complete && img.naturalWidth > 0;',
        ),
      30_000,
      'no QR code on the screen',
    );
    const code = await waitForCode(driver);
    const check = await server.control('POST', '/classroom-code/check', {
      deviceId: device.id,
      code,
    });
    assert.deepEqual(check, { valid: true }, `the screen's code ${code} passes the check`);
    const wrong = await server.control('POST', '/classroom-code/check', {
      deviceId: device.id,
      code: code === 'AAAAAA' ? 'BBBBBB' : 'AAAAAA',
    });
    assert.deepEqual(wrong, { valid: false });
    assert.equal((await pathname(driver)).startsWith('/kiosk/class/'), true);
    await screenshot(driver, 'classroom-screen');

    const { records: seen } = await server.control('GET', '/records?store=school_devices');
    assert.ok(seen.find((r) => r.id === device.id).lastSeenAt, 'the visit is stamped');

    // The server goes out of reach; the screen opens again.
    await server.control('POST', '/probes', { up: false });
    await server.control('POST', '/connections', { up: false });
    await driver.executeScript('location.reload();');
    await waitForText(driver, OFFLINE_LINE, 60_000);
    await waitForText(driver, 'Classroom');
    const offlineCode = await waitForCode(driver);
    assert.equal(
      (await driver.findElements(By.css('img[alt="Check-in code"]'))).length,
      0,
      'no QR code without the device id',
    );
    await screenshot(driver, 'classroom-screen-offline');
    const next = await waitForCode(driver, offlineCode, 40_000);
    assert.notEqual(next, offlineCode);
    await waitForText(driver, 'New code in');
    const { valid } = await server.control('POST', '/classroom-code/check', {
      deviceId: device.id,
      code: next,
    });
    assert.equal(valid, true, 'the offline screen still shows a valid code');
  } finally {
    await server.control('POST', '/connections', { up: true }).catch(() => undefined);
    await server.control('POST', '/probes', { up: true }).catch(() => undefined);
    await app.stop();
  }
});
