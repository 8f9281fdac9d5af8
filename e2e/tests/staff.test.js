// The administrator's staff records in the real window: the teacher directory over the pulled
// records, a teacher's page, a teacher created offline that reaches the server on return and
// one the server refuses, shown in the Sync Centre with the server's reason; then a non-teaching staff member's own screens, each of their area's built screens included.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { By, Key, until } from 'selenium-webdriver';
import {
  button,
  clickCentred,
  countText,
  field,
  goWithinPage,
  labelled,
  openSignIn,
  pathname,
  press,
  pressInRow,
  signIn,
  takeOffline,
  waitForField,
  waitForPath,
  waitForText,
} from '../support/page.js';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { builtRoutes, fillRoute, passScreens } from '../support/screenPass.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';
const OBINNA = '5b'.padEnd(24, '0');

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

test('directory, detail page and a teacher created offline', async () => {
  await server.seed({
    school: { email: ADMIN_EMAIL, password: ADMIN_PASSWORD, name: 'Hill Top School' },
    teachers: [
      {
        email: 'ngozi.eze@school.test',
        password: 'teachpass',
        firstName: 'Ngozi',
        lastName: 'Eze',
        title: 'Mrs',
        sex: 'FEMALE',
        department: 'SCIENCES',
        studentRatings: 4.2,
        teachingLoad: 28,
        attendanceRate: 96,
        employmentType: 'FULL_TIME',
        bankDetails: {
          accountName: 'Ngozi Eze',
          accountNumber: '0012345678',
          bankName: 'First Bank',
        },
        teachingLicense: { number: 'TRCN-2231', expiryDate: '2027-09-01T00:00:00.000Z' },
      },
      {
        email: 'tunde.ade@school.test',
        password: 'teachpass',
        firstName: 'Tunde',
        lastName: 'Ade',
        sex: 'MALE',
        department: 'MATHEMATICS',
        teachingLoad: 36,
        employmentType: 'CONTRACT',
      },
    ],
    staff: [
      {
        email: 'bola@school.test',
        password: 'staffpass',
        firstName: 'Bola',
        lastName: 'Adeyemi',
        role: 'BURSAR',
        roleCategory: 'ADMINISTRATIVE',
        department: 'FINANCE',
      },
    ],
  });
  // Another school's teacher holds an e-mail this school's computer knows nothing of.
  await server.seed({
    school: { email: 'head@valley.test', password: 'valleypass', name: 'Valley School' },
    teachers: [{ email: 'kemi.ojo@school.test', firstName: 'Kemi', lastName: 'Ojo' }],
  });
  const app = await startApp();
  const { driver } = app;
  try {
    await waitForStartPage(driver);
    await openSignIn(driver);
    await signIn(driver, ADMIN_EMAIL, ADMIN_PASSWORD);
    await goWithinPage(driver, '/admin/staff/teachers');
    await waitForText(driver, 'Tunde Ade', 180_000);
    await screenshot(driver, 'staff-teachers');
    const search = await driver.findElement(By.css('input[aria-label="Search teachers"]'));
    await search.sendKeys('eze');
    await driver.wait(
      async () =>
        !(await driver.executeScript("return document.body.innerText.includes('Tunde Ade');")),
      20_000,
      'the search did not narrow the list',
    );
    await waitForText(driver, '1 Teacher');

    await press(driver, 'View');
    await waitForText(driver, 'Identity & Contact');
    await waitForText(driver, '•••• •••• 5678');
    await screenshot(driver, 'staff-teacher-detail');

    await goWithinPage(driver, '/admin/staff/non-teaching-staff');
    await waitForText(driver, 'Bola Adeyemi', 180_000);
    await screenshot(driver, 'staff-non-teaching');

    await goWithinPage(driver, '/admin/staff/teachers/new');
    await waitForText(driver, 'Add a new teacher');
    await takeOffline(driver, server);
    await waitForText(driver, "You're offline — the teacher will be saved locally", 90_000);
    await (await field(driver, 'First name *')).sendKeys('Bisi');
    await (await field(driver, 'Last name *')).sendKeys('Lawal');
    await (await field(driver, 'Email *')).sendKeys(' Bisi.Lawal@School.TEST ');
    await screenshot(driver, 'staff-new-teacher');
    await press(driver, 'Create teacher');
    await waitForText(
      driver,
      "Bisi Lawal was saved locally — will sync (and the account will become usable) once you're back online.",
    );
    const localPath = await pathname(driver);
    const localId = localPath.split('/').pop();
    assert.match(localPath, /^\/admin\/staff\/teachers\/[^/]+$/);
    assert.doesNotMatch(localId, /^[0-9a-f]{24}$/);

    // A second teacher, with the e-mail the other school's teacher uses: the server refuses it.
    await goWithinPage(driver, '/admin/staff/teachers/new');
    await waitForText(driver, "You're offline — the teacher will be saved locally", 90_000);
    await (await field(driver, 'First name *')).sendKeys('Kemi');
    await (await field(driver, 'Last name *')).sendKeys('Adisa');
    await (await field(driver, 'Email *')).sendKeys('kemi.ojo@school.test');
    await press(driver, 'Create teacher');
    await waitForText(
      driver,
      "Kemi Adisa was saved locally — will sync (and the account will become usable) once you're back online.",
    );

    // Still offline: a continuity incident is started, ticked and noted on this computer.
    await goWithinPage(driver, '/admin/continuity');
    await waitForText(driver, 'Nothing is going on.', 60_000);
    await press(driver, 'Start an incident');
    await clickCentred(
      driver,
      await driver.findElement(By.xpath('//label[normalize-space()="Device problem"]/input')),
    );
    await clickCentred(driver, await button(driver, 'Start'));
    await waitForText(driver, 'Record which devices are not working', 60_000);
    const incidentPath = await pathname(driver);
    assert.match(incidentPath, /^\/admin\/continuity\/[^/]+$/);
    assert.doesNotMatch(incidentPath.split('/').pop(), /^[0-9a-f]{24}$/);
    await clickCentred(
      driver,
      await driver.findElement(
        By.css('input[type="checkbox"][aria-label="Record which devices are not working"]'),
      ),
    );
    await waitForText(driver, 'Ticked. Saved on this computer.');
    await driver
      .findElement(By.xpath(labelled('Add to the log', 'textarea')))
      .sendKeys('Gate phone will not switch on');
    await press(driver, 'Add to log');
    await waitForText(driver, 'Note added. Saved on this computer.');
    const status = await driver.findElement(By.css('[data-testid="incident-status"]')).getText();
    assert.match(status, / · No connection: changes are kept on this computer\.$/);
    assert.equal(await countText(driver, 'not sent yet'), 2);
    await screenshot(driver, 'continuity-incident-offline');

    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });

    // Back online: the incident reaches the server with both entries stamped, and the page's
    // address follows it to its server id.
    let incident = null;
    await driver.wait(
      async () => {
        const { records } = await server.control('GET', '/records?store=continuity_incidents');
        incident = records.find((r) => r.title === 'Device problem') ?? null;
        return incident?.log?.length === 2 && incident.log.every((e) => e.receivedAt);
      },
      120_000,
      'the offline incident did not reach the server',
    );
    assert.deepEqual(
      incident.log.map((e) => e.text),
      ['Admin started the incident.', 'Gate phone will not switch on'],
    );
    assert.equal(incident.checklist.find((i) => i.key === 'device.which')?.done, true);
    await waitForPath(driver, `/admin/continuity/${incident.id}`, 120_000);
    await driver.wait(
      async () => (await countText(driver, 'not sent yet')) === 0,
      60_000,
      'the log still marks entries as not sent',
    );
    await clickCentred(driver, await button(driver, 'Close'));
    await driver
      .findElement(By.xpath(labelled('Summary', 'textarea')))
      .sendKeys('Keep a spare gate phone charged.');
    await press(driver, 'Close incident');
    await waitForText(driver, 'Save to School Memory', 60_000);
    await screenshot(driver, 'continuity-incident-closed');
    let held = null;
    await driver.wait(
      async () => {
        const { records } = await server.control('GET', '/records?store=teachers');
        held = records.find((r) => r.email === 'bisi.lawal@school.test') ?? null;
        return held !== null;
      },
      120_000,
      'the offline teacher did not reach the server',
    );
    assert.match(held.id, /^[0-9a-f]{24}$/);
    // The account's password is set just after the record is written: sign-in is retried.
    let answer = null;
    await driver
      .wait(
        async () => {
          const login = await fetch(`${server.url}/graphql`, {
            method: 'POST',
            headers: { 'content-type': 'application/json' },
            body: JSON.stringify({
              query:
                'mutation ($email: String!, $password: String!) { teacherLogin(email: $email, password: $password) { token } }',
              variables: { email: 'bisi.lawal@school.test', password: 'lawal' },
            }),
          });
          answer = await login.json();
          return !answer.errors;
        },
        20_000,
        'the teacher could not sign in with "lawal"',
      )
      .catch((error) => {
        error.message += ` ${JSON.stringify(answer?.errors)}`;
        throw error;
      });
    await goWithinPage(driver, '/admin/staff/teachers');
    await waitForText(driver, 'Bisi Lawal', 180_000);

    // The refused teacher is kept, under "Needs you" with the server's own words.
    await goWithinPage(driver, '/admin/sync');
    const refusal = 'Another account already uses this e-mail address.';
    await driver.wait(
      () =>
        driver.executeScript(
          `const text = document.body.innerText;
           return text.includes('Needs you 1') && text.includes('Edited: Kemi Adisa') &&
             text.includes(arguments[0]) && text.includes('Refused');`,
          refusal,
        ),
      120_000,
      'the refused teacher is not under "Needs you" with the server\'s reason',
    );
    await screenshot(driver, 'sync-centre-refused-teacher');
    await press(driver, 'Edited: Kemi Adisa');
    await waitForText(driver, `The server refused this change: ${refusal}`);
    await button(driver, 'Try again');
    const { records: teachers } = await server.control('GET', '/records?store=teachers');
    assert.equal(teachers.filter((r) => r.lastName === 'Adisa').length, 0);
  } finally {
    await app.stop({ removeFolders: true });
  }
});

test("the non-teaching staff member's dashboard and settings with the signature", async () => {
  await server.seed({
    school: { email: ADMIN_EMAIL, password: ADMIN_PASSWORD, name: 'Hill Top School' },
    staff: [
      {
        email: 'bola@school.test',
        password: 'staffpass',
        firstName: 'Bola',
        lastName: 'Adeyemi',
        phone: '08031234567',
        role: 'LAB_TECHNICIAN',
        nonTeachingRole: 'LAB_TECHNICIAN',
        roleCategory: 'SPECIALIZED',
        permissions: ['MANAGE_LIBRARY'],
      },
    ],
    records: {
      students: [{ id: OBINNA, firstName: 'Obinna', lastName: 'Eze', studentId: 'SS1-003' }],
      library_books: [
        { title: 'Half of a Yellow Sun', category: 'TEXTBOOK', totalCopies: 2, status: 'ACTIVE' },
      ],
    },
  });
  const app = await startApp();
  const { driver } = app;
  try {
    await waitForStartPage(driver);
    await openSignIn(driver, 'non-teaching-staff');
    await signIn(driver, 'bola@school.test', 'staffpass', 'non-teaching-staff');
    await waitForText(driver, 'Welcome, Bola Adeyemi', 60_000);
    await waitForText(driver, 'Lab technician');
    await screenshot(driver, 'staff-dashboard');
    await goWithinPage(driver, '/non-teaching-staff/settings');
    await waitForText(driver, 'No signature yet', 60_000);
    await press(driver, 'Draw signature');
    await waitForText(driver, 'Sign inside the box with your mouse, pen or finger.');
    await screenshot(driver, 'staff-settings');
    await press(driver, 'Cancel');

    // The library in their care, from the Admin list: a book lent to a student picked by hand,
    // with the window's own clicks (a pick undone by the field's label would leave "Lend" off).
    await goWithinPage(driver, '/non-teaching-staff/admin');
    await clickCentred(
      driver,
      await driver.wait(until.elementLocated(By.xpath("//a[span[normalize-space()='Library']]"))),
    );
    await waitForPath(driver, '/non-teaching-staff/admin/library');
    await waitForText(driver, 'Half of a Yellow Sun', 60_000);
    await pressInRow(driver, "//tr[.//strong[normalize-space()='Half of a Yellow Sun']]", 'Lend');
    const borrower = await waitForField(driver, 'Borrower');
    await clickCentred(driver, borrower);
    await borrower.sendKeys('Obinna');
    const inDialog = (xpath) => By.xpath(`//*[@role='dialog']${xpath}`);
    await clickCentred(
      driver,
      await driver.wait(
        until.elementLocated(inDialog("//button[strong[normalize-space()='Obinna Eze']]")),
      ),
    );
    await driver.wait(
      until.elementLocated(inDialog("//button[normalize-space()='Change']")),
      10_000,
    );
    await clickCentred(
      driver,
      await driver.wait(
        until.elementLocated(inDialog("//button[normalize-space()='Lend' and not(@disabled)]")),
        10_000,
        '"Lend" stayed off after the borrower was picked',
      ),
    );
    await waitForText(driver, 'Book lent');
    const { records: loans } = await server.control('GET', '/records?store=book_loans');
    assert.deepEqual(
      loans.map((l) => [l.borrower?.id, l.borrower?.model]),
      [[OBINNA, 'STUDENT']],
    );
    await waitForText(driver, '1 of 2 in');
    await screenshot(driver, 'staff-library-lent');
    await clickCentred(
      driver,
      await driver.findElement(By.xpath("//a[normalize-space()='← Admin']")),
    );
    await waitForPath(driver, '/non-teaching-staff/admin');

    // The account menu goes away on Escape, and when another screen opens without a press.
    const account = await driver.findElement(By.css("button[aria-label='Account']"));
    const menuGone = (why) =>
      driver.wait(
        async () => (await driver.findElements(By.css("[role='menu']"))).length === 0,
        10_000,
        `the account menu stayed open ${why}`,
      );
    await clickCentred(driver, account);
    await driver.wait(until.elementLocated(By.css("[role='menu']")), 10_000);
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    await menuGone('after Escape');
    await clickCentred(driver, account);
    await driver.wait(until.elementLocated(By.css("[role='menu']")), 10_000);
    await goWithinPage(driver, '/non-teaching-staff/duties');
    await menuGone('on another screen');

    const paths = (await builtRoutes('non-teaching-staff')).map((route) =>
      // No continuity incident is kept: its page says so.
      fillRoute(route, {
        '/non-teaching-staff/admin/continuity/': { id: 'c7'.padEnd(24, '0') },
        '/non-teaching-staff/sports/': { meetId: '5a'.padEnd(24, '0') },
      }),
    );
    assert.equal(
      await passScreens(driver, paths, {
        name: 'non-teaching-staff',
        names: ['Bola Adeyemi'],
      }),
      '',
    );
  } finally {
    await app.stop({ removeFolders: true });
  }
});
