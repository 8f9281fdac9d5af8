// The student register and the classes in the real window against the local school server:
// the directory, the registration form, the Classes page adding a section, the class dashboard,
// and registering with a photo online and, with the server out of reach, an exam-only candidate.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, beforeEach, test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { By, Key } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { focusedControl } from '../support/keyboard.js';
import {
  choose,
  chooseIn,
  labelled,
  clickCentred,
  rememberShownTexts,
  replaceText,
  setDate,
  syncPillText,
  waitAttended,
  waitForButton,
  takeOffline,
  bringOnline,
  waitForElementText,
  // Hostel and transport
  waitForField,
  waitForText,
} from '../support/page.js';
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
      feeTypes: [
        { name: 'Tuition', isVisible: true, order: 1 },
        { name: 'Uniform', isVisible: true, order: 2 },
      ],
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
          // The server's own operation gives every event a description (its title at least).
          description: 'Inter-house sports',
          type: 'SCHOOL',
          category: 'SPORTS',
          startDate: dayStamp(5).slice(0, 10),
          startTime: '10:00 AM',
        },
        {
          id: id('0e', 2),
          title: 'Parents meeting',
          description: 'Parents meeting',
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
  await driver
    .wait(async () => (await pathname(driver)) === '/admin', 300_000)
    .catch(async (error) => {
      const seen = await driver.executeScript(
        'return location.pathname + ": " + document.body.innerText.slice(0, 300);',
      );
      error.message = `the sign-in did not land in the area (at ${seen}): ${error.message}`;
      throw error;
    });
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

test('directory, registration form, Classes and the class dashboard in the real window', async () => {
  const seeded = await server.seed(seedBody());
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
    // Enter in a field sends the form; refused, it takes the user to the first failing field
    // (the photograph, chosen from the keyboard), which its message describes.
    await typeInto(driver, 'First name', 'Ad');
    await driver.findElement(By.xpath(labelled('First name', 'input'))).sendKeys(Key.ENTER);
    await driver.wait(
      async () => (await focusedControl(driver)).id === 'student-image',
      10_000,
      'the photograph did not take focus',
    );
    assert.deepEqual(await focusedControl(driver), {
      id: 'student-image',
      invalid: true,
      description: 'Required',
    });
    const firstName = await driver.findElement(By.xpath(labelled('First name', 'input')));
    await firstName.click();
    assert.deepEqual(await focusedControl(driver), {
      id: await firstName.getAttribute('id'),
      invalid: true,
      description: 'At least 3 characters',
    });
    await screenshot(driver, 'students-registration-refused');

    await go(driver, '/admin/classes');
    await waitForText(driver, 'JSS 1 B', 60_000);
    await waitForText(driver, '4 students', 60_000);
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

    await publishSocialPost(driver);
    await recordPaymentAtTheDesk(driver);
    await termFeesToReversal(driver);
    await deskPaymentLowersTheBill(driver);
    await financeWithoutTheServer(driver);
    // The library: a book added, lent to a seeded student and taken back.
    await libraryLending(driver);
    await sportsDayLive(driver, seeded.teachers[0].token);
    // Hostel and transport
    await hostelWardRoomAndBed(driver);
    await vehicleOfflineThenOnATrip(driver, seeded.school.id);
  } finally {
    await app.stop();
  }
});

// A small photograph for the file picker: a PNG of one colour.
const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}
function photoPng(size, [r, g, b]) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array(size).fill([r, g, b]).flat())]);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(Array(size).fill(row)))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

async function typeInto(driver, label, text) {
  const input = await driver.findElement(By.xpath(labelled(label, 'input')));
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", input);
  await input.sendKeys(text);
}

async function tick(driver, text) {
  const box = await driver.findElement(
    By.xpath(`//label[normalize-space(.)=${JSON.stringify(text)}]/input[@type='checkbox']`),
  );
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", box);
  await box.click();
}

const photoField = "//div[@role='group'][p[normalize-space()='Passport photograph']]";

/** Picks the photograph, crops it and adds it to the form. */
async function addPhoto(driver, file) {
  await driver.findElement(By.css('input#student-image')).sendKeys(file);
  await (await waitForButton(driver, 'Crop & Save', 30_000)).click();
  const add = await driver.wait(
    async () =>
      (await driver.findElements(By.xpath(`${photoField}//button[normalize-space()='Add']`)))[0] ??
      false,
    60_000,
    'the photograph was not taken',
  );
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", add);
  await add.click();
  await driver.findElement(By.xpath(`${photoField}//button[normalize-space()='Remove']`));
}

async function fillBasics(driver, person) {
  await typeInto(driver, 'First name', person.firstName);
  await typeInto(driver, 'Last name', person.lastName);
  await setDate(driver, 'Date of birth', person.dob);
  await choose(driver, 'Sex', person.sex);
  await typeInto(driver, 'Nationality', 'Nigerian');
  await typeInto(driver, 'State of origin', person.soo);
  await typeInto(driver, 'Religion', person.religion);
  await typeInto(driver, 'Preferred language', person.language);
  await typeInto(driver, 'Hobbies (separated by commas)', 'reading, chess');
  await typeInto(driver, 'Student ID', person.studentId);
}

async function register(driver) {
  const submit = await driver.findElement(
    By.xpath("//button[normalize-space()='Register student']"),
  );
  await driver.executeScript(
    "arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();",
    submit,
  );
}

async function serverStudent(firstName) {
  const { records } = await server.control('GET', '/records?store=students');
  return records.find((r) => r.firstName === firstName) ?? null;
}

/**
 * Waits until the server holds the student with a picture it was sent. A failure says what the
 * server was asked since `since`, when given.
 */
async function waitForServerPhoto(driver, firstName, since = null) {
  let held = null;
  await waitAttended(
    driver,
    async () => {
      held = await serverStudent(firstName);
      return typeof held?.image === 'string' && held.image.startsWith(`${server.url}/files/`);
    },
    180_000,
    `the server did not get ${firstName} with the photograph`,
  ).catch(async (error) => {
    error.message = `${error.message}; it holds ${JSON.stringify(held?.image)}`;
    if (since) error.message += `; the server was asked ${await askedSince(since)}`;
    throw error;
  });
  const picture = await fetch(held.image);
  assert.equal(picture.status, 200);
  assert.match(picture.headers.get('content-type') ?? '', /^image\//);
  return held;
}

/** The server's operations since a time, in order, repeats of one counted: "A ×3, B". */
async function askedSince(time) {
  const runs = [];
  for (const { at, operation } of await server.requests())
    if (at >= time && operation) {
      const last = runs.at(-1);
      if (last?.operation === operation) last.count += 1;
      else runs.push({ operation, count: 1 });
    }
  return runs.map((r) => (r.count > 1 ? `${r.operation} ×${r.count}` : r.operation)).join(', ');
}

/**
 * The finance desk: a payment recorded for a student from the local register is taken by the
 * server and listed at once.
 */
async function recordPaymentAtTheDesk(driver) {
  await go(driver, '/admin/finance?tab=payments');
  await waitForText(driver, 'No payments yet', 60_000);
  await (await waitForButton(driver, 'Record Payment', 60_000)).click();
  const dialog = "//div[@role='dialog']";
  const studentBox = await driver.wait(
    async () =>
      (
        await driver.findElements(
          By.xpath(`${dialog}//input[@placeholder='Search by name or student ID…']`),
        )
      )[0] ?? false,
    30_000,
    'the payment dialog did not open',
  );
  await studentBox.sendKeys('ngozi');
  const match = await driver.wait(
    async () =>
      (await driver.findElements(By.xpath(`${dialog}//button[@role='option']`)))[0] ?? false,
    30_000,
    'no student matched "ngozi"',
  );
  await match.click();
  const amount = await driver.wait(
    async () =>
      (await driver.findElements(By.xpath(`${dialog}${labelled('Amount', 'input')}`)))[0] ?? false,
    30_000,
    'no "Amount" field in the payment dialog',
  );
  await amount.sendKeys('12500');
  await driver
    .findElement(By.xpath(`${dialog}//button[normalize-space()='Record Payment']`))
    .click();
  await waitForText(driver, 'Payment recorded', 60_000);
  await waitForText(driver, '12,500.00 · Cash');
  const held = (await server.control('GET', '/records?store=payments')).records;
  assert.deepEqual(
    held.map((p) => [p.amount, p.paymentType, p.paymentMethod, p.status]),
    [[12500, 'Tuition', 'CASH', 'SUCCESSFUL']],
  );
  await screenshot(driver, 'finance-payments');
}

const inDialog = (xpath) => `//div[@role='dialog']${xpath}`;

/** Types into a field the page knows by its accessible name, scrolled into view first. */
async function typeIntoNamed(driver, name, text) {
  const input = await driver.wait(
    async () =>
      (await driver.findElements(By.css(`[aria-label=${JSON.stringify(name)}]`)))[0] ?? false,
    30_000,
    `no field "${name}"`,
  );
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", input);
  await input.sendKeys(text);
}

/**
 * The term's fees: every student pays Tuition and Uniform, JSS 2 its own list with a dearer
 * uniform; applying bills the students on the server. One student's bill opens from "Students",
 * a payment recorded on it starts from its balance, and that payment is reversed with a reason.
 */
async function termFeesToReversal(driver) {
  await go(driver, '/admin/finance?tab=fees');
  await waitForText(driver, 'What every student owes for First Term', 60_000);
  await typeIntoNamed(driver, 'Tuition — All classes', '45000');
  await typeIntoNamed(driver, 'Uniform — All classes', '5000');
  await choose(driver, 'Give a class its own fees', 'JSS 2');
  const jss2Uniform = await driver.findElement(By.css('[aria-label="Uniform — JSS 2"]'));
  await replaceText(jss2Uniform, '8000');
  await screenshot(driver, 'finance-fee-structure');
  await (await waitForButton(driver, 'Save and apply to students')).click();
  await waitForText(driver, 'Fees applied: 7 billed.', 60_000);
  const bills = (await server.control('GET', '/records?store=invoices')).records;
  assert.deepEqual(
    bills.map((b) => b.totalAmount).sort(),
    [50000, 50000, 50000, 50000, 50000, 50000, 53000],
  );

  await (
    await driver.findElement(By.xpath("//button[@role='tab'][starts-with(., 'Students (')]"))
  ).click();
  await typeIntoNamed(driver, 'Search by name or student ID', 'hts/007');
  await driver.wait(
    async () => (await driver.findElements(By.xpath('//tbody/tr[@aria-label]'))).length === 1,
    30_000,
    'the search did not leave one student',
  );
  // A table row takes the page's own click: the driver counts rows as not interactable.
  await driver.executeScript(
    "arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();",
    await driver.findElement(By.xpath('//tbody/tr[@aria-label]')),
  );
  await waitForText(driver, 'Fees for First Term', 30_000);
  await screenshot(driver, 'finance-student-bill');
  await (
    await driver.findElement(By.xpath(inDialog("//button[normalize-space()='Record a payment']")))
  ).click();
  const amount = await driver.wait(
    async () =>
      (await driver.findElements(By.xpath(inDialog(labelled('Amount', 'input')))))[0] ?? false,
    30_000,
    'the payment dialog did not open on its balance',
  );
  await driver.wait(async () => (await amount.getAttribute('value')) === '53000', 30_000);
  await replaceText(amount, '20000');
  await (
    await driver.findElement(By.xpath(inDialog("//button[normalize-space()='Record Payment']")))
  ).click();
  await waitForText(driver, 'Payment recorded', 60_000);

  await go(driver, '/admin/finance?tab=payments');
  await waitForText(driver, '20,000.00 · Cash', 60_000);
  await clickCentred(
    driver,
    await driver.findElement(
      By.xpath("//ul[@aria-label='Payments']//button[contains(., '20,000.00 · Cash')]"),
    ),
  );
  await (await waitForButton(driver, 'Reverse', 30_000)).click();
  const reason = await driver.findElement(By.xpath(inDialog('//textarea')));
  await reason.sendKeys('Paid into the wrong account');
  await (await waitForButton(driver, 'Reverse payment')).click();
  await waitForText(driver, 'Payment reversed', 60_000);
  await waitForElementText(driver, 'Reversed', 60_000);
  const held = (await server.control('GET', '/records?store=payments')).records.find(
    (p) => p.amount === 20000,
  );
  assert.deepEqual([held.status, held.reversalReason], ['REVERSED', 'Paid into the wrong account']);
  await screenshot(driver, 'finance-reversed');
}

/** The term row of the student on the fees tab's Students list, once its text holds `wanted`. */
async function termRowWith(driver, studentNumber, wanted) {
  await go(driver, '/admin/finance?tab=fees');
  await (
    await driver.wait(
      async () =>
        (
          await driver.findElements(By.xpath("//button[@role='tab'][starts-with(., 'Students (')]"))
        )[0] ?? false,
      60_000,
      'no Students tab on the fees panel',
    )
  ).click();
  await typeIntoNamed(driver, 'Search by name or student ID', studentNumber);
  const row = '//tbody/tr[@aria-label]';
  let seen = '';
  await driver.wait(
    async () => {
      const rows = await driver.findElements(By.xpath(row));
      seen = rows.length === 1 ? await rows[0].getText() : `${rows.length} rows`;
      return wanted.every((text) => seen.includes(text));
    },
    60_000,
    `the row of ${studentNumber} never read ${wanted.join(', ')} (it read: ${seen})`,
  );
  return seen;
}

/**
 * A payment recorded at the desk, from Payments and without a bill, lowers the student's term
 * bill: Ngozi's ₦12,500 from before the fees were applied already counts on her ₦50,000 bill,
 * and ₦7,500 more brings what she owes down to ₦30,000.
 */
async function deskPaymentLowersTheBill(driver) {
  await termRowWith(driver, 'hts/001', ['₦12,500', '₦37,500', 'Part paid']);
  await go(driver, '/admin/finance?tab=payments');
  await (await waitForButton(driver, 'Record Payment', 60_000)).click();
  const studentBox = await driver.wait(
    async () =>
      (
        await driver.findElements(
          By.xpath(inDialog("//input[@placeholder='Search by name or student ID…']")),
        )
      )[0] ?? false,
    30_000,
    'the payment dialog did not open',
  );
  await studentBox.sendKeys('ngozi');
  await (
    await driver.wait(
      async () =>
        (await driver.findElements(By.xpath(inDialog("//button[@role='option']"))))[0] ?? false,
      30_000,
      'no student matched "ngozi"',
    )
  ).click();
  await (
    await driver.findElement(By.xpath(inDialog(labelled('Amount', 'input'))))
  ).sendKeys('7500');
  await (
    await driver.findElement(By.xpath(inDialog("//button[normalize-space()='Record Payment']")))
  ).click();
  await waitForText(driver, '7,500.00 · Cash', 60_000);
  await termRowWith(driver, 'hts/001', ['₦20,000', '₦30,000', 'Part paid']);
  await screenshot(driver, 'finance-desk-payment-lowers-bill');
}

/** With the server out of reach the lists still read, and the actions wait for it. */
async function financeWithoutTheServer(driver) {
  await takeOffline(driver, server);
  try {
    await go(driver, '/admin/finance?tab=payments');
    await waitForElementText(driver, 'Reversed', 30_000);
    // The screen's own online flag turns offline once its probes fail, after the list reads.
    const offlineAction = By.xpath(
      "//button[normalize-space()='Record Payment'][@disabled][@title='Finance actions require an internet connection']",
    );
    await driver.wait(
      async () => (await driver.findElements(offlineAction)).length === 1,
      60_000,
      'Record Payment did not wait for the connection',
    );
    await go(driver, '/admin/finance?tab=fees');
    await waitForElementText(driver, 'Fees need an internet connection.', 30_000);
    await screenshot(driver, 'finance-offline');
  } finally {
    await bringOnline(driver, server);
  }
}

/** A GraphQL call to the devserver as the holder of `token`; its errors fail the test. */
async function gql(token, query, variables) {
  const res = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query, variables }),
  });
  const body = await res.json();
  assert.equal(body.errors, undefined, JSON.stringify(body.errors));
  return body.data;
}

const sportsTab = async (driver, name) =>
  clickCentred(
    driver,
    await driver.findElement(
      By.xpath(
        `//nav[@aria-label="INTERHOUSE SPORTS"]//button[normalize-space()=${JSON.stringify(name)}]`,
      ),
    ),
  );

/** Picks the option of a select found by its XPath whose text starts with `optionText`. */
async function pick(driver, xpath, optionText) {
  const select = await driver.findElement(By.xpath(xpath));
  await chooseIn(driver, select, optionText, { prefix: true, timeoutMs: 20_000 });
}

/**
 * The administrator sets up a meet (a cover photo, a house, an event, two athletes, a teacher as
 * official); the teacher enters results over GraphQL from elsewhere, and the open scoreboard
 * shows them without a reload, and the meet's own post is listed under Social Posts. Without the
 * server, a fresh meets list says a connection is needed.
 */
async function sportsDayLive(driver, teacherToken) {
  await go(driver, '/admin/sports');
  await waitForText(driver, 'New meet', 60_000);
  await (
    await driver.findElement(By.xpath(labelled('Name', 'input')))
  ).sendKeys('Inter-House 2026');
  await setDate(driver, 'Starts', dayStamp(0).slice(0, 10));
  await (await waitForButton(driver, 'Create meet')).click();
  await waitForText(driver, 'Meet created. Choose its houses and add events next.', 60_000);
  await driver.wait(async () => /\/overview$/.test(await pathname(driver)), 30_000);
  const meetId = (await pathname(driver)).split('/')[3];

  // A cover photo, uploaded from the details and sent with the meet's save.
  const folder = await mkdtemp(join(tmpdir(), 'tvh-cover-'));
  try {
    const cover = join(folder, 'track.png');
    await writeFile(cover, photoPng(96, [22, 163, 74]));
    await driver.findElement(By.css('input#sports-meet-cover')).sendKeys(cover);
    await driver.wait(
      async () =>
        (await driver.findElements(By.xpath('//section[@aria-label="Cover photo"]//img')))
          .length === 1,
      60_000,
      'the cover photo was not uploaded',
    );
    await clickCentred(driver, await waitForButton(driver, 'Save changes'));
    await waitForText(driver, 'Meet saved.', 60_000);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
  await driver.executeScript(
    "arguments[0].scrollIntoView({ block: 'center' });",
    await driver.findElement(By.css('section[aria-label="Cover photo"]')),
  );
  await screenshot(driver, 'sports-overview');

  await sportsTab(driver, 'Houses');
  const houseBox = (name) =>
    driver.findElement(
      By.xpath(`//tr[.//td[contains(., ${JSON.stringify(name)})]]//input[@type="checkbox"]`),
    );
  await driver.wait(
    async () => (await driver.findElements(By.xpath('//tr//input[@type="checkbox"]'))).length === 2,
    60_000,
  );
  await clickCentred(driver, await houseBox('Red'));
  await waitForText(driver, 'Red added to the meet.', 60_000);

  await sportsTab(driver, 'Events');
  await (await waitForButton(driver, 'Add event')).click();
  await (await driver.findElement(By.xpath(labelled('Name', 'input')))).sendKeys('100m');
  await choose(driver, 'For', 'Mixed');
  await clickCentred(
    driver,
    await driver.findElement(
      By.xpath('//form[@aria-label="New event"]//button[normalize-space()="Add event"]'),
    ),
  );
  await waitForText(driver, 'Event added.', 60_000);

  await sportsTab(driver, 'Athletes');
  for (const name of ['ngozi', 'tunde']) {
    const search = await driver.findElement(
      By.xpath(labelled('Search by name or student ID', 'input')),
    );
    await replaceText(search, name);
    const row = `//li[.//strong[contains(translate(., 'NT', 'nt'), ${JSON.stringify(name)})]]`;
    await driver.wait(async () => (await driver.findElements(By.xpath(row))).length === 1, 60_000);
    await pick(driver, `${row}//select[@aria-label="House"]`, 'Red');
    await clickCentred(
      driver,
      await driver.findElement(By.xpath(`${row}//button[normalize-space()="Add"]`)),
    );
    await driver.wait(
      async () =>
        (await driver.findElements(By.xpath(`${row}//button[normalize-space()="Added"]`)))
          .length === 1,
      60_000,
    );
  }
  await waitForText(driver, 'Athletes (2)', 60_000);
  await screenshot(driver, 'sports-athletes');

  await sportsTab(driver, 'Events');
  await clickCentred(
    driver,
    await driver.findElement(By.xpath('//td//button[.//strong[normalize-space()="100m"]]')),
  );
  for (const name of ['Ngozi', 'Tunde']) {
    await pick(driver, '//select[@aria-label="Enter an athlete"]', '#');
    const chosen = await driver.executeScript(
      'return document.querySelector(\'select[aria-label="Enter an athlete"]\').selectedOptions[0].text;',
    );
    assert.match(chosen, /Ngozi|Tunde/, `entering ${name}`);
    await (await waitForButton(driver, 'Enter')).click();
    await driver.wait(
      async () =>
        (await driver.findElements(By.xpath('//section[@aria-label="100m · Mixed"]//tbody/tr')))
          .length >= (name === 'Ngozi' ? 1 : 2),
      60_000,
    );
  }

  await sportsTab(driver, 'Officials');
  const official = '//input[@aria-label="Ada Obi is an official"]';
  await driver.wait(
    async () => (await driver.findElements(By.xpath(official))).length === 1,
    60_000,
  );
  await clickCentred(driver, await driver.findElement(By.xpath(official)));
  await waitForText(driver, 'Ada can now run sports meets.', 60_000);

  await sportsTab(driver, 'Scoreboard');
  await waitForText(driver, 'No results have been entered yet.', 60_000);
  const { sportsMeet } = await gql(
    teacherToken,
    'query($id: ID!) { sportsMeet(id: $id) { events { id entries { id athlete { firstName } } } } }',
    { id: meetId },
  );
  const [event] = sportsMeet.events;
  // The results are entered once the server holds the page's subscription to the meet: entered
  // before it, their message reaches nobody.
  await driver.wait(
    async () => (await server.control('GET', `/sports-listeners?meetId=${meetId}`)).listeners >= 1,
    60_000,
    'the scoreboard did not subscribe to its meet',
  );
  const place = (first) =>
    event.entries.findIndex((e) => e.athlete.firstName.toLowerCase() === first) + 1;
  await gql(
    teacherToken,
    'mutation($eventId: ID!, $results: [SportsResultInput!]!) { saveSportsEventResults(eventId: $eventId, results: $results) { id status } }',
    {
      eventId: event.id,
      results: event.entries.map((e) => ({
        entryId: e.id,
        position: e.athlete.firstName.toLowerCase() === 'ngozi' ? 1 : 2,
        value: 12.5,
      })),
    },
  );
  assert.ok(place('ngozi') > 0 && place('tunde') > 0);
  await waitForText(driver, 'Results (1)', 60_000);
  await waitForText(driver, 'Ngozi Okafor');
  await waitForText(driver, '12.50s');
  await screenshot(driver, 'sports-scoreboard-live');

  // The meet announced itself with a post of its own, listed with the school's posts.
  await go(driver, '/admin/social');
  const meetPost = By.css('article[aria-label="Inter-House 2026"]');
  await driver.wait(
    async () => (await driver.findElements(meetPost)).length === 1,
    60_000,
    "the meet's post is not listed under Social Posts",
  );
  assert.match(await driver.findElement(meetPost).getText(), /Sports Day/);
  await screenshot(driver, 'sports-social-post');

  await takeOffline(driver, server);
  try {
    await go(driver, '/admin/sports');
    await waitForText(
      driver,
      "Couldn't load your meets. Interhouse Sports needs an internet connection.",
      60_000,
    );
    await screenshot(driver, 'sports-offline');
  } finally {
    await server.setReachable(true);
  }
}

/** The enabled button at `xpath`, pressed by the page's own click (a toast may lie over it). */
async function pressWhenShown(driver, xpath, what) {
  const found = await driver.wait(
    async () => (await driver.findElements(By.xpath(`${xpath}[not(@disabled)]`)))[0] ?? false,
    30_000,
    `no ${what}`,
  );
  await driver.executeScript(
    "arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();",
    found,
  );
}

const dialogButton = (label) =>
  `//div[@role="dialog"]//button[normalize-space()=${JSON.stringify(label)}]`;

/**
 * The library: a book added from its own address, lent to a seeded student found by name and
 * class code, and taken back; the loans come in from the server after each change.
 */
async function libraryLending(driver) {
  await go(driver, '/admin/assets/library/new');
  await waitForText(driver, 'Add a book', 60_000);
  await (await driver.findElement(By.xpath(labelled('Title *', 'input')))).sendKeys('Efuru');
  await (await driver.findElement(By.xpath(labelled('Author', 'input')))).sendKeys('Flora Nwapa');
  await pressWhenShown(driver, dialogButton('Add book'), 'Add book button');
  await waitForText(driver, 'Efuru added to the catalog', 60_000);
  const book = '//li[@aria-label="Efuru"]';
  await waitForElementText(driver, '1/1 available', 60_000);
  await pressWhenShown(driver, `${book}//button[normalize-space()="Borrow"]`, 'Borrow button');
  await waitForText(driver, 'Borrow "Efuru"');
  await (
    await driver.findElement(By.css('input[placeholder="Search a student by name or ID…"]'))
  ).sendKeys('ngozi hts/001');
  await pressWhenShown(
    driver,
    '//ul[@aria-label="Matching borrowers"]//button[contains(., "Ngozi Okafor")]',
    'seeded student among the matches',
  );
  await screenshot(driver, 'library-borrow');
  await pressWhenShown(driver, dialogButton('Confirm loan'), 'Confirm loan button');
  await waitForText(driver, 'Loan recorded', 60_000);
  await waitForElementText(driver, '0/1 available', 60_000);
  await waitForText(driver, 'Ngozi Okafor hts/001 due');
  await screenshot(driver, 'library-on-loan');
  await pressWhenShown(driver, `${book}//button[normalize-space()="Return"]`, 'Return button');
  await waitForText(driver, 'Return "Efuru"');
  await pressWhenShown(driver, dialogButton('Confirm return'), 'Confirm return button');
  await waitForText(driver, 'Book returned', 60_000);
  await waitForElementText(driver, '1/1 available', 60_000);
  await screenshot(driver, 'library-returned');
}

/** The directory's card of a student opens the page of that student's id. */
async function openFromDirectory(driver, name) {
  await go(driver, '/admin/students');
  await waitForText(driver, name, 60_000);
  const card = await driver.findElement(
    By.xpath(`//article//button[.//span[normalize-space()=${JSON.stringify(name)}]]`),
  );
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", card);
  await card.click();
  await driver.wait(async () => (await pathname(driver)) !== '/admin/students', 20_000);
  return (await pathname(driver)).split('/').pop();
}

test('a student registered with a photo, and an exam-only candidate registered offline', async () => {
  await server.seed(seedBody());
  const folder = await mkdtemp(join(tmpdir(), 'tvh-photos-'));
  const photo = join(folder, 'passport.png');
  await writeFile(photo, photoPng(96, [37, 99, 235]));
  const app = await startApp();
  const { driver } = app;
  try {
    await driver.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(driver, 120_000);
    await signIn(driver);

    // Online: an enrolled student, the photograph uploaded as it is added.
    await go(driver, '/admin/students/new');
    await waitForText(driver, 'Mathematics', 180_000);
    await addPhoto(driver, photo);
    await fillBasics(driver, {
      firstName: 'Zainab',
      lastName: 'Musa',
      dob: '2012-04-03',
      sex: 'Female',
      soo: 'Kano',
      religion: 'Islam',
      language: 'Hausa',
      studentId: 'hts/101',
    });
    await choose(driver, 'Class', 'JSS 1');
    await choose(driver, 'Section', 'Section A');
    for (const subject of [
      'Mathematics',
      'English Language',
      'Basic Science',
      'Civic Education',
      'Agriculture',
      'Computer Studies',
    ])
      await tick(driver, subject);
    await typeInto(driver, 'Street', '12 Bank Road');
    await typeInto(driver, 'City', 'Ikeja');
    await typeInto(driver, 'State', 'Lagos');
    await choose(driver, 'Blood type', 'O+');
    await choose(driver, 'Genotype', 'AA');
    await typeInto(driver, 'Allergies (separated by commas)', 'pollen, dust');
    await typeInto(driver, 'Medical conditions (separated by commas)', 'asthma');
    await typeInto(driver, 'Emergency contact', '08031234567');
    await typeInto(driver, 'Full Name', 'Hauwa Musa');
    await typeInto(driver, 'Relationship', 'Mother');
    await typeInto(driver, 'Phone number', '08039876543');
    await typeInto(driver, 'Full address', '12 Bank Road, Ikeja');
    const addGuardian = await driver.findElement(
      By.xpath("//legend[normalize-space()='Guardians']/..//button[normalize-space()='Add']"),
    );
    await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", addGuardian);
    await addGuardian.click();
    await waitForText(driver, 'Guardian 1');
    await screenshot(driver, 'students-register-online');
    await register(driver);
    await waitForText(driver, 'Registered student successfully', 60_000);
    await driver.wait(
      async () => /^\/admin\/students\/[0-9a-f]{24}$/.test(await pathname(driver)),
      30_000,
      'the new student page did not open',
    );
    const enrolled = await waitForServerPhoto(driver, 'zainab');
    assert.equal((await pathname(driver)).split('/').pop(), enrolled.id);
    assert.equal(await openFromDirectory(driver, 'Zainab Musa'), enrolled.id);

    // Offline: a candidate for an exam only, the photograph kept on this computer. The sync
    // engine is let notice the break first. A change it tries to send before then fails and
    // waits out its back-off, and a break it never noticed brings no reconnection pass: either
    // way the candidate would wait for the next hourly pass.
    await takeOffline(driver, server);
    await go(driver, '/admin/students/new');
    await waitForText(
      driver,
      "You're offline — the student will be saved locally and synced when you're back online.",
      120_000,
    );
    await tick(driver, 'External / exam-only candidate (not enrolled in a class)');
    // The toasts of the offline photograph and save may be gone before a slow machine looks.
    await rememberShownTexts(driver);
    await addPhoto(driver, photo);
    await waitForText(
      driver,
      "You're offline — image saved locally and will be uploaded when back online.",
    );
    await fillBasics(driver, {
      firstName: 'Amaka',
      lastName: 'Obi',
      dob: '2009-11-21',
      sex: 'Female',
      soo: 'Anambra',
      religion: 'Christianity',
      language: 'Igbo',
      studentId: 'ex01',
    });
    await screenshot(driver, 'students-register-candidate-offline');
    await register(driver);
    await waitForText(
      driver,
      "Registered student successfully — offline, will sync when you're back online",
      60_000,
    );
    let localPath = '';
    await driver.wait(
      async () => /^\/admin\/students\/[^/]+$/.test((localPath = await pathname(driver))),
      30_000,
      'the candidate page did not open',
    );
    const localId = localPath.split('/').pop();
    assert.doesNotMatch(localId, /^[0-9a-f]{24}$/);
    assert.equal(await serverStudent('amaka'), null, 'nothing reached the server offline');
    await go(driver, '/admin/students');
    await waitForText(driver, 'Amaka Obi', 30_000);
    await screenshot(driver, 'students-directory-offline');

    // Back online: the candidate and the photograph reach the server, and this computer's
    // record takes the server's id.
    const reconnectedAt = new Date().toISOString();
    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });
    const candidate = await waitForServerPhoto(driver, 'amaka', reconnectedAt);
    assert.match(candidate.id, /^[0-9a-f]{24}$/);
    assert.equal(candidate.isExternalCandidate, true);
    // Each wait is one a user makes: for the candidate's page under the server's id, then for
    // the pill to say that the rest of the pass has gone through. A failed wait says what
    // reached the server since the reconnection.
    const waitAfterReconnection = (condition, seen, message) =>
      waitAttended(driver, condition, 180_000, message).catch(async (error) => {
        await screenshot(driver, 'students-candidate-online');
        error.message = `${seen()}; the server was asked ${await askedSince(reconnectedAt)}: ${error.message}`;
        throw error;
      });
    let shown = '';
    await waitAfterReconnection(
      async () =>
        (shown = await openFromDirectory(driver, 'Amaka Obi').catch(() => '')) === candidate.id,
      () => `the candidate's card opens ${shown}`,
      "the candidate's page did not move to the server's id",
    );
    await waitForText(driver, 'Amaka Obi', 30_000);
    let pill = '';
    await waitAfterReconnection(
      async () => /^All synced/.test((pill = await syncPillText(driver))),
      () => `the pill reads "${pill}"`,
      'the sync pill did not come to "All synced" after the reconnection',
    );
  } finally {
    await app.stop({ removeFolders: true });
    await rm(folder, { recursive: true, force: true });
  }
});

// The administrator makes a social post, publishes it, and finds it under Social Posts.
async function publishSocialPost(driver) {
  const title = 'Inter-House Sports Day';
  await go(driver, '/admin/social');
  await waitForText(driver, 'TARVEN SOCIAL', 60_000);
  await waitForText(driver, 'No social posts yet.', 60_000);
  await (await waitForButton(driver, '+ New Post')).click();
  await waitForText(driver, 'New Social Post');
  await (await field(driver, 'Title *')).sendKeys(title);
  await driver
    .findElement(By.xpath(labelled('Description *', 'textarea')))
    .sendKeys('Races and relays on the school field.');
  await setDate(driver, 'Start Date *', dayStamp(7).slice(0, 10));
  await (await waitForButton(driver, 'Create Post')).click();
  await waitForText(driver, 'Post created');
  const card = By.css(`article[aria-label=${JSON.stringify(title)}]`);
  await driver.wait(async () => (await driver.findElements(card)).length === 1, 30_000);
  await screenshot(driver, 'social-posts-draft');
  await clickCentred(
    driver,
    await driver.findElement(card).findElement(By.xpath(".//button[normalize-space()='Publish']")),
  );
  await waitForText(driver, 'Post published');
  await driver.wait(
    async () => !/\bDraft\b/.test(await driver.findElement(card).getText()),
    30_000,
    'the published post still reads as a draft',
  );
  assert.match(await driver.findElement(card).getText(), /Sports Day/);
  await screenshot(driver, 'social-posts');
}

// ---- Hostel and transport ----------------------------------------------------------------------

/** A ward and a room made through the server, and a seeded student given a bed in it. */
async function hostelWardRoomAndBed(driver) {
  await go(driver, '/admin/assets/hostel');
  await (await waitForButton(driver, 'New ward', 60_000)).click();
  await (await driver.findElement(By.xpath(labelled('Name *', 'input')))).sendKeys('Amina House');
  await driver.findElement(By.xpath(dialogButton('Create ward'))).click();
  await waitForText(driver, 'Amina House created', 30_000);
  const card = By.xpath("//ul[@aria-label='Wards']//button[contains(., 'Amina House')]");
  await driver.wait(async () => (await driver.findElements(card)).length === 1, 60_000);
  await clickCentred(driver, await driver.findElement(card));
  await waitForText(driver, 'No rooms in this ward yet', 30_000);

  await (await waitForButton(driver, 'Add room')).click();
  await (await driver.findElement(By.xpath(labelled('Room number *', 'input')))).sendKeys('1');
  await driver.findElement(By.xpath(dialogButton('Create room'))).click();
  await waitForText(driver, 'Room 1 created', 30_000);
  await clickCentred(driver, await waitForButton(driver, 'Allocate', 60_000));
  await driver.findElement(By.css('input[placeholder="Student record ID"]')).sendKeys(id('f0', 1));
  await driver.findElement(By.xpath(dialogButton('Allocate'))).click();
  await waitForText(driver, 'Room allocated', 30_000);
  await waitForText(driver, '1/4 occupied', 60_000);
  const held = (await server.control('GET', '/records?store=room_allocations')).records;
  assert.deepEqual(
    held.map((a) => [a.student, a.status]),
    [[id('f0', 1), 'ACTIVE']],
  );
  await screenshot(driver, 'hostel-ward');
}

/**
 * A vehicle added with the server out of reach reaches it in capitals, its page moving to the
 * server's id; the drivers' app's reports of a trip then show as a pin and a trail.
 */
async function vehicleOfflineThenOnATrip(driver, schoolId) {
  await takeOffline(driver, server);
  let localId;
  try {
    await go(driver, '/admin/assets/transport/new');
    await (await waitForField(driver, 'Name *')).sendKeys('Bus 9');
    await (await field(driver, 'Registration number *')).sendKeys(' abc 123 ');
    await (await field(driver, 'Seats *')).sendKeys('14');
    await (await waitForButton(driver, 'Add vehicle')).click();
    await driver.wait(
      async () => /^\/admin\/assets\/transport\/[^/]+$/.test(await pathname(driver)),
      30_000,
      'the new vehicle page did not open',
    );
    localId = (await pathname(driver)).split('/').pop();
    assert.doesNotMatch(localId, /^[0-9a-f]{24}$/);
    await waitForText(driver, 'ABC 123', 30_000);
    await waitForText(driver, "This vehicle hasn't reported a GPS position yet.");
  } finally {
    await bringOnline(driver, server);
  }
  await driver.wait(
    async () => /^\/admin\/assets\/transport\/[0-9a-f]{24}$/.test(await pathname(driver)),
    120_000,
    'the vehicle page did not move to the server id',
  );
  const vehicleId = (await pathname(driver)).split('/').pop();
  const vehicles = (await server.control('GET', '/records?store=transportation')).records;
  assert.deepEqual(
    vehicles.filter((v) => v.name === 'Bus 9').map((v) => [v.id, v.registrationNumber]),
    [[vehicleId, 'ABC 123']],
  );

  const minutesAgo = (n) => new Date(Date.now() - n * 60_000).toISOString();
  await server.control('POST', '/seed', {
    schoolId,
    records: {
      trip_sessions: [
        {
          vehicle: vehicleId,
          driver: TEACHERS[0],
          route: 'Lekki',
          startTime: minutesAgo(30),
          status: 'IN_PROGRESS',
        },
      ],
      vehicle_movements: [
        {
          vehicle: vehicleId,
          event: 'TRIP_STARTED',
          timestamp: minutesAgo(20),
          location: { latitude: 6.45, longitude: 3.4, description: 'School gate' },
        },
        {
          vehicle: vehicleId,
          event: 'POSITION',
          timestamp: minutesAgo(5),
          location: { latitude: 6.46, longitude: 3.42, description: 'Admiralty Way' },
        },
      ],
    },
  });
  await waitForText(driver, 'On a trip. Last reported', 120_000);
  await waitForText(driver, 'at Admiralty Way.');
  await driver.wait(
    () =>
      driver.executeScript(
        `return document.querySelectorAll('.leaflet-marker-icon').length === 1 &&
           document.querySelectorAll('path.leaflet-interactive').length === 1;`,
      ),
    30_000,
    'the map did not draw one pin and a trail',
  );
  await screenshot(driver, 'vehicle-on-a-trip');

  await takeOffline(driver, server);
  try {
    await waitForText(driver, "You're offline, so the map background may not load.", 60_000);
    assert.equal(
      await driver.executeScript(
        "return document.querySelectorAll('.leaflet-marker-icon').length;",
      ),
      1,
    );
    await screenshot(driver, 'vehicle-offline-map');
  } finally {
    await bringOnline(driver, server);
  }
}
