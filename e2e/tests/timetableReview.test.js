// Class timetables in the administrator's real window: the review list refusing an approval
// that books a teacher twice, and the conflict queue settling the clash; then a signed-off
// scheme of work approved in "Curriculum Management".
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { By } from 'selenium-webdriver';
import {
  clickCentred,
  goWithinPage,
  openSignIn,
  press,
  signIn,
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
    school: { email: ADMIN_EMAIL, password: ADMIN_PASSWORD, name: 'Hill Top School' },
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
      subjects: [{ id: MATHS, name: 'Mathematics', category: 'CORE' }],
      subject_assignments: [{ subject: MATHS, teacher: ben.id, classes: [0] }],
      timetable_constraints: [{ category: 'General', constraints: WEEK }],
      facilities: [{ id: LAB, name: 'science laboratory', location: 'Block B', capacity: 40 }],
      terms: [{ id: TERM, name: 'First Term', start: '2027-01-04', end: '2027-03-28' }],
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
  } finally {
    await app.stop();
  }
});
