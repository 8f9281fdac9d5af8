// Staff attendance in the real window: a teacher, in a second application with its own folders,
// marks today "On Leave"; the administrator's staff register lists it and plans cover for her
// day. The Control Room's items are given out, noted, marked done and kept in School Memory.
// Screenshots of "My Attendance", the register, the cover plan, the duties page, the Control
// Room and School Memory.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import {
  clickCentred,
  goWithinPage,
  openSignIn,
  pressInRow,
  signIn,
  takeOffline,
  waitForButton,
  waitForText,
} from '../support/page.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';
const TEACHER_EMAIL = 'ada@school.test';
const TEACHER_PASSWORD = 'teachpass1';
const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const TEACHER = id('e0', 1);
const DRIVER = id('d0', 1);
const COVER_TEACHER = id('e0', 2);
const CLASS = id('c0', 1);
const SECTION = id('a0', 1);
const MATHS = id('b0', 1);
const TIMETABLE = id('f0', 1);
const WEEKDAYS = ['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];
const TODAY = WEEKDAYS[new Date().getUTCDay()];

let server;
before(async () => {
  server = await startDevserver();
  await server.reset();
});
after(async () => {
  await server?.stop();
});

/** The register row of a person, as its text. */
const rowText = (driver, name) =>
  driver.executeScript(
    "return [...document.querySelectorAll('li')].find((li) => li.textContent.includes(arguments[0]))?.innerText ?? '';",
    name,
  );

test('a teacher marks today on leave and the administrator register lists it', async () => {
  const seeded = await server.seed({
    school: { email: ADMIN_EMAIL, password: ADMIN_PASSWORD, name: 'Hill Top School' },
    teachers: [
      {
        id: TEACHER,
        email: TEACHER_EMAIL,
        password: TEACHER_PASSWORD,
        firstName: 'Ada',
        lastName: 'Obi',
        title: 'Mrs',
      },
      { id: COVER_TEACHER, email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
    ],
    // Ada teaches JSS 1 A today: her leave leaves a lesson to cover.
    records: {
      classes: [{ id: CLASS, name: 'JSS 1' }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A' }],
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      timetables: [{ id: TIMETABLE, class: SECTION, status: 'APPROVED' }],
      teacher_availability: [
        {
          teacher: TEACHER,
          fixedSchedules: [
            {
              sourceTimetable: TIMETABLE,
              class: SECTION,
              subject: MATHS,
              day: TODAY,
              period: 2,
              timeStart: '09:00',
              timeEnd: '09:40',
            },
          ],
        },
      ],
    },
    staff: [
      {
        id: DRIVER,
        email: 'sam@school.test',
        firstName: 'Sam',
        lastName: 'Ude',
        role: 'Driver',
        roleCategory: 'Transport',
      },
    ],
  });
  const admin = await startApp();
  let teacher = null;
  try {
    const a = admin.driver;
    await a.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(a);
    await openSignIn(a, 'admin');
    await signIn(a, ADMIN_EMAIL, ADMIN_PASSWORD, 'admin');
    await goWithinPage(a, '/admin/attendance');
    await waitForText(a, 'Daily attendance for teachers and non-teaching staff', 60_000);
    // The staff come with the first download of the school's records.
    await waitForText(a, '0 of 3 marked', 180_000);

    teacher = await startApp();
    const t = teacher.driver;
    await t.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(t);
    await openSignIn(t, 'teacher');
    await signIn(t, TEACHER_EMAIL, TEACHER_PASSWORD, 'teacher');
    await goWithinPage(t, '/teacher/attendance');
    await waitForText(t, 'Track your sign-in, sign-out and attendance history', 60_000);
    await (await waitForButton(t, 'Mark On Leave', 60_000)).click();
    await waitForText(t, 'Mark as On Leave');
    const reason = await t.findElement(By.css('[role="dialog"] textarea'));
    await reason.sendKeys('Family wedding');
    await (await waitForButton(t, 'Confirm')).click();
    await waitForText(t, 'Attendance marked', 60_000);
    await waitForText(t, 'Marked as On Leave', 60_000);
    await waitForText(t, 'Family wedding');
    await screenshot(t, 'my-attendance');

    const { records } = await server.control('GET', '/records?store=staff_attendance');
    assert.equal(records.length, 1);
    assert.equal(records[0].status, 'ON_LEAVE');
    assert.equal(records[0].date, `${new Date().toISOString().slice(0, 10)}T00:00:00.000Z`);

    // The server's notice brings the record to the administrator's computer.
    await waitForText(a, '1 of 3 marked', 120_000);
    await a.wait(
      async () => /On Leave/.test(await rowText(a, 'Ada Obi')),
      30_000,
      "the register does not show Ada Obi's leave",
    );
    await screenshot(a, 'staff-register');

    // Her day's cover, planned from the register: the server proposes the free teacher.
    await pressInRow(a, "//li[contains(., 'Ada Obi')]", 'Plan cover');
    await waitForText(a, 'Cover for Ada Obi', 60_000);
    await waitForText(a, 'Mathematics, JSS 1 A', 60_000);
    await waitForText(a, 'From the staff register');
    await screenshot(a, 'cover-plan');
    await (await waitForButton(a, 'Accept plan')).click();
    await waitForText(a, 'Cover plan accepted. The cover teachers have been told.', 60_000);
    await waitForText(a, 'Accepted by Admin');
    await (await waitForButton(a, 'Close')).click();
    const { records: plans } = await server.control('GET', '/records?store=cover_plans');
    assert.equal(plans[0].lessons[0].chosenId, COVER_TEACHER);

    await fetch(`${server.url}/graphql`, {
      method: 'POST',
      headers: {
        'content-type': 'application/json',
        authorization: `Bearer ${seeded.school.token}`,
      },
      body: JSON.stringify({
        query: 'mutation ($input: CreateStaffDutyInput!) { createStaffDuty(input: $input) { id } }',
        variables: {
          input: {
            staff: DRIVER,
            title: 'Morning gate',
            dutyType: 'SECURITY',
            location: 'Main Gate',
            date: `${new Date().toISOString().slice(0, 10)}T00:00:00.000Z`,
            startTime: '07:00',
            endTime: '08:00',
            supervisor: TEACHER,
            proof: { location: true, postCode: true, photo: false, supervisorSignOff: true },
          },
        },
      }),
    });
    await goWithinPage(a, '/admin/staff/duties');
    await waitForText(a, 'Morning gate', 60_000);
    await waitForText(a, 'on grounds · post code · sign-off');
    await screenshot(a, 'staff-duties');
    await (await waitForButton(a, 'New Duty')).click();
    await waitForText(a, 'What must they show?');
    await screenshot(a, 'staff-duties-new');

    // The accountability ledger: an incident saved on the server is an entry there, found
    // from the reports menu, and the chain checks out.
    await server.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        disciplinary_records: [
          { title: 'Fighting', offense: 'Fighting', category: 'CONDUCT', severity: 'MAJOR' },
        ],
      },
    });
    // The Control Room: one item given to a member of staff with a note, another marked done
    // and kept in School Memory.
    const soon = new Date(Date.now() + 5 * 3_600_000).toISOString();
    const adminOwner = { id: seeded.school.id, name: 'Admin', isAdmin: true };
    await server.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        ops_items: [
          {
            kind: 'REGISTER_LATE',
            kindLabel: 'Register not taken',
            group: 'ATTENDANCE',
            title: 'Register of JSS 1 A not taken',
            status: 'OPEN',
            dueAt: soon,
            owner: adminOwner,
            target: { kind: 'CLASS_ATTENDANCE', id: SECTION },
            canMarkDone: true,
            history: [],
          },
          {
            kind: 'GATE_OPEN',
            kindLabel: 'Gate left open',
            group: 'STAFF',
            title: 'Gate left open overnight',
            status: 'OPEN',
            dueAt: soon,
            owner: adminOwner,
            canMarkDone: true,
            history: [],
          },
        ],
      },
    });
    await goWithinPage(a, '/admin/control-room');
    await waitForText(a, 'Needs attention (2)', 60_000);
    await screenshot(a, 'control-room');
    await pressInRow(a, "//li[contains(., 'Register of JSS 1 A not taken')]", 'Details');
    await (await waitForButton(a, 'Change', 30_000)).click();
    const picker = await a.findElement(
      By.css('[role="dialog"] input[placeholder^="Type a staff"]'),
    );
    await picker.sendKeys('Sam');
    await clickCentred(
      a,
      await a.wait(
        async () =>
          (
            await a.findElements(By.xpath("//div[@role='dialog']//button[contains(., 'Sam Ude')]"))
          )[0] ?? false,
        30_000,
        'Sam Ude was not offered',
      ),
    );
    await waitForText(a, '(chosen by the admin)', 60_000);
    await a.findElement(By.css('[role="dialog"] textarea')).sendKeys('Called the class teacher');
    await (await waitForButton(a, 'Add note')).click();
    await waitForText(a, 'Note: Called the class teacher', 60_000);
    await screenshot(a, 'ops-item');
    await (await waitForButton(a, 'Close')).click();

    await pressInRow(a, "//li[contains(., 'Gate left open overnight')]", 'Details');
    await (await waitForButton(a, 'Mark done', 30_000)).click();
    await waitForText(a, 'Marked done', 60_000);
    await (await waitForButton(a, 'Save to School Memory', 60_000)).click();
    await (await waitForButton(a, 'Save')).click();
    await a.wait(
      async () =>
        (
          await a.findElements(
            By.xpath("//button[normalize-space()='Saved to School Memory' and @disabled]"),
          )
        ).length > 0,
      60_000,
      'the entry was not saved to School Memory',
    );
    await (await waitForButton(a, 'Close')).click();
    await waitForText(a, 'Needs attention (1)', 60_000);
    await goWithinPage(a, '/admin/memory');
    await waitForText(a, 'Gate left open overnight', 60_000);
    await screenshot(a, 'school-memory');

    // The server's own check: JSS 1 A gets a student and its register is not taken by the
    // cut-off (midnight here, every day a register day), so the scheduler's next look opens an
    // item with no class teacher to own it, passed on to the administrator, whose bell says so.
    // The item falls due, passes to the monitors and on to the administrator at the cut-off
    // itself, so the steps are all reached whatever the hour the test runs.
    await server.control('POST', '/edit', {
      store: 'schools',
      id: seeded.school.id,
      set: {
        markAttendanceSettings: {
          markAbsentAfter: '00:00',
          saturdayAttendance: true,
          sundayAttendance: true,
        },
        opsRoomKinds: { REGISTER_LATE: { dueAfter: 0, escalateAfter: 0, adminAfter: 0 } },
      },
    });
    await server.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: { students: [{ firstName: 'Efe', lastName: 'Okon', class: SECTION }] },
    });
    const { runs } = await server.control('POST', '/schedule/tick');
    const opened = runs.find((r) => r.job === 'control-room')?.result?.opened ?? 0;
    assert.ok(opened >= 1, `the check opened no item: ${JSON.stringify(runs)}`);
    await goWithinPage(a, '/admin');
    // The Control Room's figures on the home page: the seeded register item and the server's.
    await waitForText(a, 'What needs your attention today.', 60_000);
    await waitForText(a, 'Not done in time (7 days)', 60_000);
    await waitForText(a, `See all ${1 + opened} open`, 60_000);
    const bell = await a.wait(
      async () =>
        (await a.findElements(By.css('button[aria-label^="Notifications,"]')))[0] ?? false,
      60_000,
      'the bell shows nothing unread',
    );
    await clickCentred(a, bell);
    await waitForText(a, 'Register of JSS 1 A not taken was not dealt with in time.', 60_000);
    await screenshot(a, 'home-control-room-alert');
    await clickCentred(a, bell);
    await clickCentred(
      a,
      await a.wait(
        async () =>
          (await a.findElements(By.xpath("//a[normalize-space()='Reports & Results']")))[0] ??
          false,
        30_000,
        'no "Reports & Results" link',
      ),
    );
    await (await waitForButton(a, 'Ledger')).click();
    await waitForText(a, 'Who entered, changed, approved or reversed a record', 60_000);
    await waitForText(a, 'Incident: Fighting', 60_000);
    await waitForText(a, 'Incident recorded');
    await screenshot(a, 'ledger');
    await (await waitForButton(a, 'Check ledger')).click();
    await waitForText(a, 'No problem found.', 60_000);
    await waitForText(a, 'entries are in order, none is missing');
    await screenshot(a, 'ledger-check');

    // Offline, the home panel and the ledger say they need the connection.
    await takeOffline(a, server);
    await goWithinPage(a, '/admin');
    await waitForText(a, 'The Control Room needs an internet connection.', 60_000);
    await goWithinPage(a, '/admin/reports/ledger');
    await waitForText(a, "You're offline. This screen needs a connection", 60_000);
  } finally {
    await teacher?.stop({ removeFolders: true });
    await admin.stop({ removeFolders: true });
  }
});
