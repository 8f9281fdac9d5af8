// The administrator's registers in the real window: the student register of one class (a mark
// on a recorded student goes at once, the others are staged and saved together), the period
// board of a Monday's timetabled lessons, the teaching load with a teacher's week, and a
// submitted weekly report approved from the school's list, and a teacher's lesson note approved in
// the spot check; then the pass over every built screen of the administrator's area, a report's
// PDF through the downloads tray, and a second report approved with the connection down, which
// reaches the server once it is back.
import assert from 'node:assert/strict';
import { mkdtemp, readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { By, until } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { answerSaveDialog } from '../support/chooser.js';
import { startDevserver } from '../support/devserver.js';
import {
  choose,
  goWithinPage,
  labelled,
  openSignIn,
  pressInRow,
  press,
  setDate,
  signIn,
  takeOffline,
  waitAttended,
  waitForButton,
  waitForText,
} from '../support/page.js';
import { builtRoutes, fillRoute, passScreens } from '../support/screenPass.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';

const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1', 1);
const SECTION = id('a1', 1);
const TIMETABLE = id('d1', 1);
const MATHS = id('b1', 1);
const ENGLISH = id('b1', 2);
const [ADA, BEN] = [id('e0', 1), id('e0', 2)];
const BOLA = id('e1', 1);
const PUPILS = [
  ['Ngozi', 'Okafor'],
  ['Tunde', 'Bakare'],
  ['Amina', 'Bello'],
  ['Chidi', 'Eze'],
];
const MONDAY = '2026-03-02';
const REPORT = id('9e', 1);
const OFFLINE_REPORT = id('9e', 2);
const LESSON_NOTE = id('9f', 1);
const TERM = id('9d', 1);
const todayLocal = () => {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
};

const lesson = (day, period, timeStart, timeEnd, subject) => ({
  day,
  period,
  timeStart,
  timeEnd,
  subject,
  class: SECTION,
  sourceTimetable: TIMETABLE,
});

function seedBody() {
  const students = PUPILS.map(([firstName, lastName], i) => ({
    id: id('f0', i + 1),
    firstName,
    lastName,
    class: SECTION,
    studentId: `HTS/${String(i + 1).padStart(3, '0')}`,
    status: 'ACTIVE',
  }));
  return {
    school: {
      email: ADMIN_EMAIL,
      password: ADMIN_PASSWORD,
      name: 'Hill Top School',
      educationSystem: { classes: ['JSS 1', 'JSS 2', 'JSS 3'], categories: [] },
    },
    teachers: [
      { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', title: 'Mrs' },
      // On contract: the screen pass reads the staff card's "Contract" chip.
      {
        id: BEN,
        email: 'ben@school.test',
        firstName: 'Ben',
        lastName: 'Eze',
        title: 'Mr',
        employmentType: 'CONTRACT',
      },
    ],
    staff: [
      {
        id: BOLA,
        email: 'bola@school.test',
        firstName: 'Bola',
        lastName: 'Adeyemi',
        role: 'BURSAR',
        roleCategory: 'ADMINISTRATIVE',
      },
    ],
    records: {
      classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, status: 'ACTIVE', sections: [SECTION] }],
      class_sections: [
        { id: SECTION, class: JSS1, section: 'A', students: students.map((s) => s.id) },
      ],
      students,
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ENGLISH, name: 'English Language' },
      ],
      timetables: [{ id: TIMETABLE, class: SECTION, status: 'APPROVED' }],
      teacher_availability: [
        {
          teacher: ADA,
          fixedSchedules: [
            lesson('MONDAY', 1, '8:00 AM', '8:40 AM', MATHS),
            lesson('MONDAY', 3, '10:00 AM', '10:40 AM', MATHS),
            lesson('WEDNESDAY', 2, '8:40 AM', '9:20 AM', MATHS),
          ],
        },
        { teacher: BEN, fixedSchedules: [lesson('MONDAY', 2, '8:40 AM', '9:20 AM', ENGLISH)] },
      ],
      weekly_reports: [
        {
          id: REPORT,
          student: students[0].id,
          class: SECTION,
          teacher: ADA,
          weekStart: MONDAY,
          weekEnd: '2026-03-06',
          status: 'SUBMITTED',
          isSent: false,
          attendancePercentage: 80,
        },
        {
          id: OFFLINE_REPORT,
          student: students[1].id,
          class: SECTION,
          teacher: ADA,
          weekStart: MONDAY,
          weekEnd: '2026-03-06',
          status: 'SUBMITTED',
          isSent: false,
          attendancePercentage: 90,
        },
      ],
      // A note Ada wrote for week 2, waiting for the administrator's approval.
      lesson_notes: [
        {
          id: LESSON_NOTE,
          teacher: ADA,
          classSection: SECTION,
          subject: MATHS,
          term: TERM,
          weekNumber: 2,
          content: '<p>Halves and quarters of a shape, with folded paper.</p>',
          flags: [],
          hasOpenFlag: false,
          reviewStatus: 'PENDING',
        },
      ],
      attendance: [
        {
          student: students[0].id,
          class: SECTION,
          date: `${todayLocal()}T00:00:00.000Z`,
          status: 'PRESENT',
          source: 'TEACHER',
          markedBy: 'TEACHER',
        },
      ],
      ...welfareRecords(students[0]),
    },
  };
}

/**
 * What the server-only welfare screens show in the pass: two alerts the daily check would have
 * kept, and one visit to the sick bay.
 */
function welfareRecords(pupil) {
  const found = '2026-03-02T06:00:00.000Z';
  return {
    school_alerts: [
      {
        rule: 'CLASS_ATTENDANCE_DECLINE',
        severity: 'HIGH',
        status: 'OPEN',
        title: 'JSS 1 A attendance is falling',
        summary: 'Down from 93% to 81% over the last two weeks.',
        subject: { kind: 'CLASS_SECTION', id: SECTION, label: 'JSS 1 A' },
        evidence: [{ label: 'Last two weeks', value: '81%' }],
        firstDetectedAt: found,
        lastSeenAt: found,
      },
      {
        rule: 'FEE_COLLECTION_BEHIND',
        severity: 'LOW',
        status: 'ACKNOWLEDGED',
        title: 'Fee collection is a little behind',
        summary: '52% collected by week 6, against 60% in earlier terms.',
        firstDetectedAt: found,
        lastSeenAt: found,
      },
    ],
    health_visits: [
      {
        patientType: 'STUDENT',
        patientId: pupil.id,
        patientName: `${pupil.firstName} ${pupil.lastName}`,
        classLabel: 'JSS 1 A',
        visitedAt: '2026-03-03T09:30:00.000Z',
        complaint: 'Headache',
        temperature: 37.8,
        outcome: 'RETURNED_TO_CLASS',
        guardianNotified: false,
        recordedByName: 'Administrator',
      },
    ],
  };
}

/** The status chip of the register row holding `name`. */
const chipOf = (driver, name) =>
  driver.executeScript(
    "return [...document.querySelectorAll('section li')].find((li) => li.textContent.includes(arguments[0]))?.children[1]?.textContent ?? '';",
    name,
  );

/** Presses `label` in the register row that names `name`. */
const pressFor = (driver, name, label) =>
  pressInRow(
    driver,
    `//section//li[.//*[contains(normalize-space(), ${JSON.stringify(name)})]]`,
    label,
  );

let server;
before(async () => {
  server = await startDevserver();
  await server.reset();
});
after(async () => {
  await server?.stop();
});

test("the administrator's student register, period board and teaching load", async () => {
  await server.seed(seedBody());
  const app = await startApp();
  try {
    const d = app.driver;
    await d.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(d);
    await openSignIn(d, 'admin');
    await signIn(d, ADMIN_EMAIL, ADMIN_PASSWORD, 'admin');

    // The student register reads this computer's copy, which the first download fills.
    await goWithinPage(d, '/admin/attendance/students');
    await waitForText(d, 'Class-by-class daily attendance with trends', 60_000);
    await waitForText(d, 'Select a class to view and mark attendance.');
    await choose(d, 'Class', 'JSS 1 — A');
    await waitForText(d, 'Chidi Eze', 180_000);
    await d.wait(async () => (await chipOf(d, 'Ngozi Okafor')) === 'Present', 120_000);
    await pressFor(d, 'Tunde Bakare', 'Absent');
    await press(d, 'Mark rest present');
    await screenshot(d, 'admin-student-register');
    await waitForButton(d, 'Save (3)');
    await press(d, 'Save (3)');
    await waitForText(d, 'Attendance saved for 3 students', 60_000);
    const { records } = await server.control('GET', '/records?store=attendance');
    assert.equal(records.length, 4);
    const tunde = records.find((r) => r.student === id('f0', 2));
    assert.equal(tunde.status, 'ABSENT');
    assert.equal(tunde.markedBy, 'ADMIN');
    await d.wait(async () => (await chipOf(d, 'Tunde Bakare')) === 'Absent', 30_000);

    // The board: a Monday of the approved timetable.
    await goWithinPage(d, '/admin/attendance/class-attendance');
    // The register shown before has a "Date" field of its own: the board's teacher filter tells
    // that the board has replaced it.
    await d.wait(
      until.elementLocated(By.xpath('//select[option[normalize-space()="All teachers"]]')),
      60_000,
      'the period board did not show',
    );
    // Until the field shows the date it was given: on a busy machine the date was seen set on a
    // field the board then drew afresh (the register's, or the board's first), which showed today.
    await d.wait(
      async () => {
        const field = await d.findElement(By.xpath(labelled('Date', 'input')));
        if ((await field.getAttribute('value')) === MONDAY) return true;
        await setDate(d, 'Date', MONDAY);
        return false;
      },
      30_000,
      'the board did not take the date it was given',
    );
    await waitForText(d, 'English Language', 60_000);
    await waitForText(d, 'Ada Obi');
    await screenshot(d, 'period-board');
    await pressFor(d, 'English Language', 'Present');
    await d.wait(
      async () => {
        const { records: lessons } = await server.control(
          'GET',
          '/records?store=period_attendance',
        );
        return lessons.some((l) => l.teacher === BEN && l.status === 'PRESENT');
      },
      60_000,
      "Ben's lesson was not marked present",
    );

    await goWithinPage(d, '/admin/staff/teachers/workloads');
    await waitForText(d, 'avg periods', 60_000);
    await waitForText(d, 'Ada Obi');
    await press(d, 'Ada Obi');
    await waitForText(d, 'Ada Obi — Week', 60_000);
    await waitForText(d, 'JSS 1 A', 60_000);
    await screenshot(d, 'teaching-load-week');

    // The school's weekly reports: the submitted one is approved from its row.
    await goWithinPage(d, '/admin/reports');
    await waitForText(d, 'Manage, approve and distribute student weekly progress reports', 60_000);
    await waitForText(d, 'Ngozi Okafor', 120_000);
    await screenshot(d, 'weekly-reports');
    const approve = await d.findElement(
      By.xpath('//button[@aria-label="Approve report of Ngozi Okafor"]'),
    );
    await d.executeScript('arguments[0].click();', approve);
    await waitForText(d, 'Report approved', 60_000);
    const { records: reports } = await server.control('GET', '/records?store=weekly_reports');
    assert.equal(reports.find((r) => r.id === REPORT)?.status, 'REVIEWED');

    // The spot check: Ada's week 2 note waits under "To Approve" and is approved from its row.
    await goWithinPage(d, '/admin/curriculum/lesson-notes');
    await waitForText(d, 'Halves and quarters of a shape, with folded paper.', 60_000);
    await screenshot(d, 'lesson-notes-to-approve');
    await pressInRow(d, '//li[@aria-label="Week 2 · Mathematics"]', 'Approve');
    await waitForText(d, 'Approved. Students can see it now.', 60_000);
    await waitForText(d, 'No lesson notes waiting for approval.', 60_000);
    const { records: lessonNotes } = await server.control('GET', '/records?store=lesson_notes');
    assert.equal(lessonNotes.find((n) => n.id === LESSON_NOTE)?.reviewStatus, 'APPROVED');
    const paths = (await builtRoutes('admin')).map((route) =>
      fillRoute(route, {
        '/admin/classes/': { id: SECTION },
        '/admin/staff/teachers/': { id: ADA },
        '/admin/staff/non-teaching-staff/': { id: BOLA },
        '/admin/students/': { id: id('f0', 1) },
        // Nor a terminal report: its page says it could not load one.
        '/admin/reports/terminal/': { id: id('e4', 1) },
        '/admin/subjects/': { id: MATHS },
        // No exam or question is kept: their screens say so.
        '/admin/exams/': { examId: id('e0', 1), typeId: id('e2', 1) },
        '/admin/exams/monitor/': { id: id('e2', 1) },
        '/admin/questions/': { id: id('e1', 1) },
        // No incident is kept: its page says so.
        '/admin/continuity/': { id: id('c7', 1) },
        // No event is kept: the events list shows without a detail.
        '/admin/events/': { id: id('c8', 1) },
        // No facility of that id is kept: its pages say so.
        '/admin/assets/facilities/': { id: id('c9', 1) },
        // Nor an equipment item of that id.
        '/admin/assets/equipment/': { id: id('ca', 1) },
        // No social post of that id is kept: its detail says it was not found.
        '/admin/social/': { id: id('ca', 1) },
        // No sports meet is kept: its pages say it can't be opened.
        '/admin/sports/': { meetId: id('5a', 1) },
        // Nor a vehicle, a book or a ward of these ids: their pages say so.
        '/admin/assets/transport/': { id: id('cb', 1) },
        '/admin/assets/library/': { id: id('cc', 1) },
        '/admin/assets/hostel/': { id: id('cd', 1) },
      }),
    );
    assert.equal(
      await passScreens(d, paths, {
        name: 'admin',
        names: [...PUPILS.map((p) => p.join(' ')), 'Ada Obi', 'Ben Eze', 'Bola Adeyemi'],
      }),
      '',
    );
    // After the pass, since the tray keeps the file's name (with its week) on every screen.
    await goWithinPage(d, '/admin/reports');
    await waitForText(d, 'Ngozi Okafor', 120_000);
    // "Download" on the selected report puts its PDF in the downloads tray.
    const pick = await d.wait(
      until.elementLocated(By.xpath('//input[@aria-label="Select report of Ngozi Okafor"]')),
      60_000,
      'the report of Ngozi Okafor cannot be selected',
    );
    await d.executeScript('arguments[0].click();', pick);
    // The bulk actions appear once the selection is drawn.
    const download = await d.wait(
      until.elementLocated(
        By.xpath(
          '//*[@aria-label="Bulk actions"]//button[@title="Download the selected reports as one PDF"]',
        ),
      ),
      60_000,
      'the selected report offered no download',
    );
    await d.executeScript('arguments[0].click();', download);
    await waitForText(d, 'Weekly report - Ngozi Okafor', 60_000);
    const saved = join(await mkdtemp(join(tmpdir(), 'tvh-weekly-')), 'weekly-report.pdf');
    await answerSaveDialog('Save File', saved);
    await waitForText(d, 'Completed', 60_000);
    assert.equal((await readFile(saved)).subarray(0, 5).toString(), '%PDF-');
    await screenshot(d, 'weekly-report-downloaded');

    // With the connection down, approving is kept on this computer and marked as waiting to be
    // sent; back online, the engine sends it.
    await goWithinPage(d, '/admin/reports');
    await waitForText(d, 'Tunde Bakare', 120_000);
    await takeOffline(d, server);
    const approveOffline = await d.findElement(
      By.xpath('//button[@aria-label="Approve report of Tunde Bakare"]'),
    );
    await d.executeScript('arguments[0].click();', approveOffline);
    await waitForText(d, 'Report approved', 60_000);
    await d.findElement(By.css('[aria-label="Pending sync"]'));
    await screenshot(d, 'weekly-report-approved-offline');
    await server.setReachable(true);
    await waitAttended(
      d,
      async () => {
        const { records } = await server.control('GET', '/records?store=weekly_reports');
        return records.find((r) => r.id === OFFLINE_REPORT)?.status === 'REVIEWED';
      },
      300_000,
      'the report approved offline did not reach the server',
    );
    const { records: afterReconnect } = await server.control(
      'GET',
      '/records?store=weekly_reports',
    );
    assert.deepEqual(
      afterReconnect.filter((r) => [REPORT, OFFLINE_REPORT].includes(r.id)).map((r) => r.status),
      ['REVIEWED', 'REVIEWED'],
    );
  } finally {
    await server.setReachable(true).catch(() => undefined);
    await app.stop();
  }
});
