// The student register and the classes in the real window against the local school server:
// the directory, the registration form, the Classes page adding a section, the class dashboard.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';

const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1', 1);
const JSS2 = id('c2', 1);
const SEC_A = id('a1', 1);
const SEC_B = id('a1', 2);
const SEC_2A = id('a2', 1);
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const TEACHERS = [id('e0', 1), id('e0', 2)];

const DAY = 86_400_000;
const today = new Date();
const dayStamp = (offset) => {
  const d = new Date(
    Date.UTC(today.getFullYear(), today.getMonth(), today.getDate()) + offset * DAY,
  );
  return d.toISOString();
};
const dobAround = (offset, year) => `${year}-${dayStamp(offset).slice(5, 10)}`;

const PEOPLE = [
  ['ngozi', 'okafor', 'FEMALE', 'science', SEC_A, 0],
  ['tunde', 'bakare', 'MALE', 'art', SEC_A, 3],
  ['amina', 'bello', 'FEMALE', 'commercial', SEC_A, -4],
  ['chidi', 'eze', 'MALE', 'science', SEC_A, 40],
  ['ifeoma', 'nwosu', 'FEMALE', 'art', SEC_B, 90],
  ['yusuf', 'sani', 'MALE', '', SEC_B, 120],
  ['kemi', 'adeyemi', 'FEMALE', 'science', SEC_2A, 200],
];

function seedBody() {
  const students = PEOPLE.map(([firstName, lastName, sex, department, section, birthday], i) => ({
    id: id('f0', i + 1),
    firstName,
    lastName,
    sex,
    department,
    class: section,
    studentId: `hts/${String(i + 1).padStart(3, '0')}`,
    dob: dobAround(birthday, 2012),
    status: 'ACTIVE',
    isActive: true,
    behavioralPoints: 70 + i * 4,
    infractions: i === 1 ? ['Late to assembly'] : [],
  }));
  students.push({
    id: id('f0', 50),
    firstName: 'emeka',
    lastName: 'obi',
    sex: 'MALE',
    class: SEC_2A,
    studentId: 'hts/050',
    status: 'GRADUATED',
  });
  const marks = ['PRESENT', 'PRESENT', 'ABSENT', 'LATE'];
  return {
    school: {
      email: ADMIN_EMAIL,
      password: ADMIN_PASSWORD,
      name: 'Hill Top School',
      session: SESSION,
      sessionId: SESSION,
      educationSystem: { classes: ['JSS 1', 'JSS 2', 'JSS 3'], categories: [] },
      houses: [
        { id: 'house-red', name: 'Red', color: '#dc2626' },
        { id: 'house-blue', name: 'Blue', color: '#2563eb' },
      ],
    },
    teachers: [
      {
        id: TEACHERS[0],
        email: 'ada@school.test',
        firstName: 'ada',
        lastName: 'obi',
        sex: 'FEMALE',
        class: SEC_A,
        classSectionId: SEC_A,
      },
      {
        id: TEACHERS[1],
        email: 'musa@school.test',
        firstName: 'musa',
        lastName: 'garba',
        sex: 'MALE',
      },
    ],
    records: {
      sessions: [{ id: SESSION, year: today.getFullYear(), currentTerm: 0, terms: [TERM] }],
      terms: [
        { id: TERM, name: 'First Term', session: SESSION, start: dayStamp(-30), end: dayStamp(60) },
      ],
      classes: [
        {
          id: JSS1,
          name: 'JSS 1',
          classNum: 0,
          status: 'ACTIVE',
          category: 'Junior',
          sections: [SEC_A, SEC_B],
        },
        {
          id: JSS2,
          name: 'JSS 2',
          classNum: 1,
          status: 'ACTIVE',
          category: 'Junior',
          sections: [SEC_2A],
        },
      ],
      class_sections: [
        {
          id: SEC_A,
          class: JSS1,
          section: 'A',
          classTeacher: TEACHERS[0],
          students: students.slice(0, 4).map((s) => s.id),
        },
        { id: SEC_B, class: JSS1, section: 'B', students: students.slice(4, 6).map((s) => s.id) },
        { id: SEC_2A, class: JSS2, section: 'A', students: [students[6].id] },
      ],
      students,
      subjects: [
        'Mathematics',
        'English Language',
        'Basic Science',
        'Civic Education',
        'Agriculture',
        'Computer Studies',
        'French',
      ].map((name, i) => ({ id: id('b0', i + 1), name, category: 'ALL', type: 'GENERAL' })),
      attendance: marks.map((status, i) => ({
        id: id('d0', i + 1),
        class: SEC_A,
        student: students[i].id,
        term: TERM,
        date: dayStamp(0),
        status,
        late: i === 1,
        markedBy: 'TEACHER',
        source: 'TEACHER',
      })),
      events: [
        {
          id: id('0e', 1),
          title: 'Inter-house sports',
          type: 'SCHOOL',
          category: 'SPORTS',
          startDate: dayStamp(5).slice(0, 10),
          startTime: '10:00 AM',
        },
        {
          id: id('0e', 2),
          title: 'Parents meeting',
          type: 'SCHOOL',
          category: 'MEETING',
          startDate: dayStamp(9).slice(0, 10),
          startTime: '2:00 PM',
        },
      ],
    },
  };
}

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

const button = (driver, label) =>
  driver.findElement(By.xpath(`//button[normalize-space()=${JSON.stringify(label)}]`));

// Within the page, so the unlocked key stays in memory.
async function go(driver, path) {
  await driver.executeScript(
    "history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));",
    path,
  );
}

async function signIn(driver) {
  await driver.executeScript("location.assign('/login/admin');");
  await driver.wait(
    async () =>
      (await pathname(driver)) === '/login/admin' &&
      (await driver.findElements(By.xpath("//button[normalize-space()='Sign in']"))).length === 1,
    60_000,
    'the sign-in page did not show',
  );
  await (await field(driver, 'Email')).sendKeys(ADMIN_EMAIL);
  await (await field(driver, 'Password')).sendKeys(ADMIN_PASSWORD);
  await button(driver, 'Sign in').click();
  await driver.wait(async () => (await pathname(driver)) === '/admin', 150_000, 'no admin area');
}

let server;
before(async () => {
  server = await startDevserver();
  await server.reset();
});
after(async () => {
  await server?.stop();
});

test('directory, registration form, Classes and the class dashboard in the real window', async () => {
  await server.seed(seedBody());
  const app = await startApp();
  const { driver } = app;
  try {
    await driver.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(driver);
    await signIn(driver);

    await go(driver, '/admin/students');
    await waitForText(driver, 'Ngozi Okafor', 90_000);
    await waitForText(driver, '7 Students');
    // The first download of the school's records is done once the sections have come in.
    await driver.findElement(By.css('button[title="List view"]')).click();
    await waitForText(driver, 'JSS 1 A', 180_000);
    await driver.findElement(By.css('button[title="Grid view"]')).click();
    assert.equal(
      await driver.executeScript("return document.body.innerText.includes('Emeka Obi');"),
      false,
      'a graduate is not in the directory',
    );
    await screenshot(driver, 'students-directory');
    await driver.findElement(By.css('button[title="List view"]')).click();
    await screenshot(driver, 'students-directory-list');
    await driver.findElement(By.css('button[title="Grid view"]')).click();

    await go(driver, '/admin/students/new');
    await waitForText(driver, 'External / exam-only candidate (not enrolled in a class)');
    await screenshot(driver, 'students-registration');
    await waitForText(driver, 'Mathematics', 120_000);
    await screenshot(driver, 'students-registration');

    await go(driver, '/admin/classes');
    await waitForText(driver, 'JSS 1 B', 60_000);
    await screenshot(driver, 'classes');
    const block = await driver.findElement(By.css('article[aria-label="JSS 1"]'));
    await block.findElement(By.xpath(".//button[normalize-space()='Add section']")).click();
    await block.findElement(By.css('input[placeholder="Section name, e.g. B"]')).sendKeys('C');
    await block.findElement(By.xpath(".//button[normalize-space()='Add']")).click();
    await waitForText(driver, 'Section C added to JSS 1');
    await waitForText(driver, 'JSS 1 C', 60_000);
    await screenshot(driver, 'classes-added');

    await go(driver, `/admin/classes/${SEC_A}/dashboard`);
    await waitForText(driver, 'Student Birthdays', 60_000);
    await waitForText(driver, 'Ngozi Okafor');
    await waitForText(driver, 'Present - 1');
    await screenshot(driver, 'class-dashboard');
  } finally {
    await app.stop();
  }
});
