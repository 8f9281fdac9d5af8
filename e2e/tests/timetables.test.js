// The school's periods and availability in the real window: the administrator changes a period
// and lets class timetables follow at once, then sets two teachers' times while offline, and the
// queued changes reach the server once the connection is back; then the assignments overview
// shows a teacher's assignment with its class and counts, and who handed it in; last a facility
// is made and closed offline, and an equipment item made with its units and an issue reported on
// one of them, all reaching the server once the connection is back.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { By } from 'selenium-webdriver';
import {
  clickCentred,
  goWithinPage,
  openSignIn,
  pageText,
  press,
  signIn,
  waitForButton,
  takeOffline,
  waitForAllSynced,
  waitForPath,
  waitForText,
} from '../support/page.js';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';
const ADA = 'e5000000000000000000000a';
const JSS1 = 'c5000000000000000000000a';
const JSS1_A = 'a5000000000000000000000a';
const MATHS = 'b5000000000000000000000a';
const KEMI = '55000000000000000000000a';
const FRACTIONS = 'f5000000000000000000000a';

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
    period('fixed period', '08:00 AM', '08:30 AM', {
      fixed: true,
      events: [{ event: 'assembly' }],
    }),
    period('', '08:30 AM', '09:10 AM'),
    period('', '09:10 AM', '09:50 AM'),
    period('break', '09:50 AM', '10:10 AM', { fixed: true, events: [{ event: 'short break' }] }),
    period('', '10:10 AM', '10:50 AM'),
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

/** Picks the option with this text in the select the label names (by its aria-label). */
async function choose(driver, scope, label, optionText) {
  const select = await scope.findElement(By.css(`select[aria-label="${label}"]`));
  await clickCentred(driver, select);
  await (
    await select.findElement(By.xpath(`.//option[normalize-space()=${JSON.stringify(optionText)}]`))
  ).click();
}

test('fixed periods saved for every class, then teacher times set offline', async () => {
  const seeded = await server.seed({
    school: { email: ADMIN_EMAIL, password: ADMIN_PASSWORD, name: 'Hill Top School' },
    teachers: [
      {
        id: ADA,
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        employmentType: 'FULL_TIME',
      },
      {
        email: 'bayo@school.test',
        firstName: 'Bayo',
        lastName: 'Ade',
        employmentType: 'PART_TIME',
      },
    ],
    records: {
      timetable_constraints: [{ category: 'General', constraints: WEEK }],
      facilities: [
        {
          name: 'science laboratory',
          location: 'Block B',
          capacity: 40,
          lessonRestricted: true,
          lessonWindows: [
            { day: 'MONDAY', start: 510, end: 590 },
            { day: 'WEDNESDAY', start: 610, end: 650 },
          ],
        },
        { name: 'sports hall', location: 'East wing', capacity: 120 },
      ],
    },
  });
  const app = await startApp();
  const { driver } = app;
  try {
    await waitForStartPage(driver);
    await openSignIn(driver);
    await signIn(driver, ADMIN_EMAIL, ADMIN_PASSWORD);
    await goWithinPage(driver, '/admin/timetables');
    await waitForText(driver, 'Short Break', 240_000);
    await waitForText(driver, 'Validate Timetables');
    await screenshot(driver, 'fixed-periods');

    // Monday's first period now ends at 08:40 AM; the later ones are laid out again from there.
    const monday = await driver.findElement(By.css('[aria-label="Monday period 1"]'));
    await clickCentred(
      driver,
      await monday.findElement(By.xpath('.//button[normalize-space()="Edit time"]')),
    );
    const picker = await driver.findElement(By.css('[aria-label="Period time"]'));
    const selects = await picker.findElements(By.css('select'));
    await clickCentred(driver, selects[4]);
    await (await selects[4].findElement(By.xpath('.//option[.="40"]'))).click();
    await clickCentred(
      driver,
      await picker.findElement(By.xpath('.//button[normalize-space()="Set time"]')),
    );
    await waitForText(driver, '08:00 am - 08:40 am');
    await choose(driver, driver, 'When I save changes', 'Update class timetables straight away');
    await press(driver, 'Save Category');
    await waitForText(
      driver,
      'Periods saved. Class timetables built on them have been updated.',
      60_000,
    );
    const draft = await driver.executeScript(
      "return localStorage.getItem('timetableConstraintsDraft');",
    );
    assert.equal(draft, null, 'the saved periods left a draft behind');
    const { records: saved } = await server.control('GET', '/records?store=timetable_constraints');
    assert.equal(saved[0].constraints[0].periods[0].timeEnd, '08:40 AM');

    // Coming back to the page offers no draft.
    await goWithinPage(driver, '/admin/timetables/facilities');
    await waitForText(driver, 'Set times only — open on 2 days', 60_000);
    await press(driver, 'Edit');
    await waitForText(driver, 'Only allow lessons at set times');
    await screenshot(driver, 'facility-availability');
    await goWithinPage(driver, '/admin/timetables');
    await waitForButton(driver, 'Save Category');
    await new Promise((r) => setTimeout(r, 1500));
    assert.ok(
      !(await pageText(driver)).includes('Found a draft in your storage'),
      'a draft was offered',
    );

    // Offline: two teachers get set times for every period.
    await takeOffline(driver, server);
    await goWithinPage(driver, '/admin/timetables/availability');
    await waitForText(driver, "You're offline. You can still see and change availability", 90_000);
    await waitForText(driver, 'Bayo Ade', 60_000);
    for (const name of ['Ada Obi', 'Bayo Ade'])
      await clickCentred(
        driver,
        await driver.findElement(By.css(`input[aria-label="Tick ${name}"]`)),
      );
    await clickCentred(driver, await driver.findElement(By.css('input[role="switch"]')));
    await press(driver, 'Every period');
    await press(driver, 'Save for 2 teachers');
    await waitForText(
      driver,
      "Availability saved for 2 teachers on this computer. It will be sent when you're back online.",
      60_000,
    );
    await screenshot(driver, 'teacher-availability');

    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });
    await driver.wait(
      async () => {
        const { records } = await server.control('GET', '/records?store=teacher_availability');
        return (
          records.length === 2 &&
          records.every((r) => r.timesRestricted === true || r.timesRestricted === 1)
        );
      },
      180_000,
      'the queued availability did not reach the server',
    );
    await press(driver, 'School overview');
    await waitForText(driver, '2 free', 60_000);
    await screenshot(driver, 'teacher-availability-overview');
    assert.equal(seeded.teachers.length, 2);

    // The assignments overview: the teacher's assignment with its class and one submission,
    // and the submissions dialog naming the student who handed it in. Seeded only now, so the
    // class does not join the timetable steps above.
    await server.control('POST', '/seed', {
      schoolId: seeded.schoolId,
      records: {
        classes: [{ id: JSS1, name: 'jss 1', classNum: 0, sections: [JSS1_A] }],
        class_sections: [{ id: JSS1_A, class: JSS1, section: 'A' }],
        subjects: [{ id: MATHS, name: 'Mathematics' }],
        // With the admission number the server's registration always gives a student.
        students: [
          { id: KEMI, firstName: 'Kemi', lastName: 'Lawal', studentId: 'S-001', class: JSS1_A },
        ],
        assignments: [
          {
            id: FRACTIONS,
            title: 'Fractions practice',
            status: 'PUBLISHED',
            allowResponses: true,
            class: JSS1_A,
            subject: MATHS,
            teacher: ADA,
            totalPoints: 10,
            dueDate: new Date(Date.now() + 3 * 86_400_000).toISOString(),
          },
        ],
      },
    });
    await server.control('POST', '/assignment-submission', {
      assignmentId: FRACTIONS,
      studentId: KEMI,
      answers: {},
    });
    await goWithinPage(driver, '/admin/assignments');
    await waitForText(driver, 'Assignment Management', 60_000);
    // Seeded behind the window's back: asked for as a user would, with the page's own button.
    await clickCentred(driver, await waitForButton(driver, '↻ Sync', 120_000));
    await waitForText(driver, 'Fractions practice', 120_000);
    const row = await driver.findElement(By.css('tr[aria-label="Fractions practice"]'));
    await driver.wait(
      async () => {
        const cells = await row.findElements(By.css('td'));
        const texts = await Promise.all(cells.map((c) => c.getText()));
        return texts[4] === 'Ada Obi' && texts[5] === 'Jss 1 A' && texts[7] === '1';
      },
      120_000,
      'the row did not show its teacher, class and submission count',
    );
    await screenshot(driver, 'assignments-overview');
    await clickCentred(
      driver,
      await row.findElement(By.xpath('.//button[normalize-space()="Submissions"]')),
    );
    const dialog = await driver.findElement(By.css('[role="dialog"]'));
    await driver.wait(
      async () => (await dialog.getText()).includes('Kemi Lawal'),
      60_000,
      'the submissions dialog did not name the student',
    );
    assert.match(await dialog.getText(), /Submissions — Fractions practice/);
    assert.match(await dialog.getText(), /On time/);
    await screenshot(driver, 'assignment-submissions');

    // The asset area offline: a facility made from the list's dialog and then closed on its edit
    // page; once the connection is back both changes reach the server, and the page moves to the
    // server's id for it.
    await takeOffline(driver, server);
    await goWithinPage(driver, '/admin/assets/facilities');
    await waitForText(driver, 'sports hall', 60_000);
    await press(driver, '+ New Facility');
    const newFacility = await driver.findElement(By.css('[role="dialog"]'));
    await (
      await newFacility.findElement(By.css('input[placeholder="e.g. Science Lab A"]'))
    ).sendKeys('Main Hall');
    await clickCentred(driver, await waitForButton(driver, 'Create Facility'));
    await waitForText(driver, '3 facilities', 60_000);
    await screenshot(driver, 'facilities-offline');
    await press(driver, 'Main Hall');
    await waitForText(driver, 'Total bookings', 60_000);
    await screenshot(driver, 'facility-detail');
    await clickCentred(driver, await waitForButton(driver, 'Edit'));
    await waitForText(driver, 'Editing Main Hall', 60_000);
    await clickCentred(driver, await waitForButton(driver, 'Change status'));
    await choose(driver, driver, 'Status', 'Close');
    await clickCentred(driver, await waitForButton(driver, 'Save'));
    await waitForText(driver, "Status updated — offline, will sync when you're back online");
    await screenshot(driver, 'facility-edit-offline');

    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });
    let hall;
    await driver.wait(
      async () => {
        const { records } = await server.control('GET', '/records?store=facilities');
        hall = records.find((f) => f.name === 'Main Hall');
        return hall?.status === 'CLOSE' && [false, 0].includes(hall.isAvailable);
      },
      180_000,
      'the facility and its status did not reach the server',
    );
    await waitForAllSynced(driver);
    await waitForPath(driver, `/admin/assets/facilities/edit/${hall.id}`, 60_000);

    // Equipment offline: an item with two units, then an issue reported on one unit from the
    // item's edit page; back online the server holds them under its own ids, the unit under
    // maintenance and the log naming it, and the item's page moves to the server's id.
    await takeOffline(driver, server);
    await goWithinPage(driver, '/admin/assets/equipment/new');
    await waitForText(driver, 'Add new equipment', 60_000);
    await (
      await driver.findElement(By.xpath('//label[span[normalize-space()="Name *"]]//input'))
    ).sendKeys('Projector');
    for (const [n, label] of [
      [1, 'Projector A'],
      [2, 'Projector B'],
    ]) {
      await press(driver, 'Add a unit');
      await (
        await driver.findElement(By.css(`input[aria-label="Unit ${n} label"]`))
      ).sendKeys(label);
    }
    await press(driver, 'Create equipment');
    await waitForText(driver, 'Units (2)', 60_000);
    await screenshot(driver, 'equipment-detail-offline');
    await clickCentred(driver, await waitForButton(driver, 'Edit'));
    await waitForText(driver, 'Editing Projector', 60_000);
    const unitA = await driver.findElement(By.css('li[aria-label="Projector A"]'));
    await clickCentred(
      driver,
      await unitA.findElement(By.xpath('.//button[normalize-space()="Report maintenance issue"]')),
    );
    await (
      await unitA.findElement(By.css('textarea[aria-label="Maintenance issue"]'))
    ).sendKeys('Lamp blown');
    await clickCentred(
      driver,
      await unitA.findElement(By.xpath('.//button[normalize-space()="Log issue"]')),
    );
    await waitForText(driver, 'Maintenance issue logged — unit marked under maintenance', 60_000);
    await screenshot(driver, 'equipment-issue-offline');

    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });
    let projector;
    let units = [];
    let logs = [];
    await driver.wait(
      async () => {
        projector = (await server.control('GET', '/records?store=equipment')).records.find(
          (e) => e.name === 'Projector',
        );
        units = (await server.control('GET', '/records?store=equipment_units')).records.filter(
          (u) => projector && u.parent === projector.id,
        );
        logs = (await server.control('GET', '/records?store=maintenance_logs')).records;
        return units.length === 2 && logs.length === 1;
      },
      180_000,
      'the item, its units and the reported issue did not reach the server',
    );
    const brokenUnit = units.find((u) => u.label === 'Projector A');
    assert.equal(brokenUnit.status, 'UNDER_MAINTENANCE');
    assert.deepEqual(logs[0].ref, { model: 'EquipmentUnit', id: brokenUnit.id });
    assert.equal(logs[0].issue, 'Lamp blown');
    await waitForAllSynced(driver);
    await waitForPath(driver, `/admin/assets/equipment/edit/${projector.id}`, 60_000);
  } finally {
    await app.stop();
  }
});
