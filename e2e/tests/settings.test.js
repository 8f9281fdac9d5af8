// The administrator's settings in the real window against the local school server: an address
// saved offline reaches the server once the connection is back, a changed password re-keys this
// computer's data so the new one unlocks it offline, and the report settings page and the
// settings page save the same report preferences without undoing each other, and the school's
// own WhatsApp number is connected without its secrets ever being shown back; a student points
// rule saved to the server is there again when settings reopen; the early-warning weights, an
// alert rule and a renamed fee type reach the server, and with it out of reach the oversight
// cards say they need it while the weights still show as saved. The school website's tagline is
// saved as a draft and published, an application from the site is marked contacted, result cards
// are made, and offline the website screens say they need the connection.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { By, until } from 'selenium-webdriver';
import {
  bringOnline,
  goWithinPage,
  idleLockNow,
  lockScreenButtons,
  markShownTexts,
  retype,
  signInAdmin,
  takeOffline,
  unlock,
  waitAttended,
  waitForSettingsConnection,
  waitForText,
} from '../support/page.js';
import { appOutputTail, startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';
const NEW_PASSWORD = 'brighter-days-9';
const WHATSAPP_TOKEN = 'EAAG-system-user-token-e2e';
const WHATSAPP_SECRET = 'meta-app-secret-e2e';
const BILL_TERM = '7e0000000000000000000b01';
const BILLED_STUDENT = 'f00000000000000000000b01';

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

/** Presses a button from inside the page: toasts may lie over it. */
async function press(driver, element) {
  await driver.executeScript(
    "arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();",
    element,
  );
}

const inCard = (driver, card, label) =>
  driver.findElement(
    By.xpath(
      `//section[@id='settings-${card}']//button[normalize-space()=${JSON.stringify(label)} or .//text()[normalize-space()=${JSON.stringify(label)}]]`,
    ),
  );

const sidebarEntry = (driver, label) =>
  driver.findElement(
    By.xpath(
      `//nav[@aria-label='Settings']//button[.//span[normalize-space()=${JSON.stringify(label)}]]`,
    ),
  );

async function type(driver, label, text, card) {
  const scope = card ? `//section[@id='settings-${card}']` : '';
  const input = await driver.findElement(
    By.xpath(`${scope}//label[span[normalize-space(.)=${JSON.stringify(label)}]]//input`),
  );
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", input);
  await retype(input, text);
}

/**
 * The school record as the server holds it, read the way the app pulls it, with the session the
 * page holds: a password change ends the account's other sessions, the seeded one among them.
 */
async function serverSchool(driver, school) {
  const token = await driver.executeScript("return sessionStorage.getItem('token');");
  const res = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({
      query: `query GetSchoolChanges($input: SyncInput!) {
        getSchoolChanges(input: $input) {
          items { id address { street city } reportPreferences { reportCardSettings { style } } }
        }
      }`,
      variables: {
        input: {
          storeName: 'school',
          since: null,
          cursor: null,
          limit: 50,
          auth: { id: school.id, type: 'admin' },
        },
      },
    }),
  });
  const body = await res.json();
  if (!body.data) throw new Error(`the school could not be read: ${JSON.stringify(body.errors)}`);
  return body.data.getSchoolChanges.items.find((r) => r.id === school.id);
}

/** The school's lesson check-in settings as the server holds them. */
async function serverCheckInPolicy(driver, school) {
  const token = await driver.executeScript("return sessionStorage.getItem('token');");
  const res = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({
      query: `query GetTeacherAttendanceSettings($id: ID!) {
        school(id: $id) {
          teacherAttendancePolicy { methods graceMinutes requireRepConfirmation }
        }
      }`,
      variables: { id: school.id },
    }),
  });
  const body = await res.json();
  if (!body.data) throw new Error(`the policy could not be read: ${JSON.stringify(body.errors)}`);
  return body.data.school.teacherAttendancePolicy;
}

/** The one root field a query answers, asked with the session the page holds. */
async function serverAnswer(driver, query, variables = {}) {
  const token = await driver.executeScript("return sessionStorage.getItem('token');");
  const res = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query, variables }),
  });
  const body = await res.json();
  if (!body.data) throw new Error(`the server could not be read: ${JSON.stringify(body.errors)}`);
  return Object.values(body.data)[0];
}

/** The school's parent messaging configuration as the server holds it. */
const serverMessaging = (driver) =>
  serverAnswer(
    driver,
    `query WhatsAppOverview {
      whatsAppOverview { channel senderMode ownNumber { status hasAppSecret } }
    }`,
  );

/** One student points rule as the server holds it. */
async function serverPointsRule(driver, school, rule) {
  const settings = await serverAnswer(
    driver,
    `query GetGamificationSettings($schoolId: ID!) {
      gamificationSettings(schoolId: $schoolId) { rules { rule points } }
    }`,
    { schoolId: school.id },
  );
  return settings.rules.find((r) => r.rule === rule);
}

/** A field of the rule table, found by its own label once the card has drawn it. */
async function pointsField(driver, label) {
  const input = await driver.wait(
    until.elementLocated(By.css(`input[aria-label=${JSON.stringify(label)}]`)),
    60_000,
    `the student points card did not show "${label}"`,
  );
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", input);
  return input;
}

async function tick(driver, card, label) {
  const box = await driver.findElement(
    By.xpath(
      `//section[@id='settings-${card}']//label[.//span[normalize-space()=${JSON.stringify(label)}]]//input`,
    ),
  );
  await press(driver, box);
}

async function setConnection(driver, up) {
  await server.setReachable(up);
  await waitForSettingsConnection(driver, up);
}

const websiteEntry = (driver, label) =>
  driver.findElement(
    By.xpath(
      `//nav[@aria-label='SCHOOL WEBSITE']//button[.//span[normalize-space()=${JSON.stringify(label)}]]`,
    ),
  );

const buttonNamed = (driver, label) =>
  driver.findElement(By.xpath(`//button[normalize-space()=${JSON.stringify(label)}]`));

/** Sets a slider of a card the way a drag reports it. */
async function slide(driver, card, label, value) {
  const input = await driver.findElement(
    By.xpath(
      `//section[@id='settings-${card}']//label[span[normalize-space(.)=${JSON.stringify(label)}]]//input`,
    ),
  );
  await driver.executeScript(
    `arguments[0].scrollIntoView({ block: 'center' });
     const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
     set.call(arguments[0], arguments[1]);
     arguments[0].dispatchEvent(new Event('input', { bubbles: true }));`,
    input,
    String(value),
  );
}

/** The value a slider of a card shows. */
const sliderValue = (driver, card, label) =>
  driver
    .findElement(
      By.xpath(
        `//section[@id='settings-${card}']//label[span[normalize-space(.)=${JSON.stringify(label)}]]//input`,
      ),
    )
    .getAttribute('value');

/** Waits for a text inside one card of the settings page. */
const waitInCard = (driver, card, text, timeoutMs = 60_000) =>
  driver.wait(
    async () =>
      (
        await driver.findElements(
          By.xpath(
            `//section[@id='settings-${card}']//*[normalize-space()=${JSON.stringify(text)}]`,
          ),
        )
      ).length > 0,
    timeoutMs,
    `the ${card} card did not show "${text}"`,
  );

test(
  'settings: an offline address reaches the server, the new password unlocks offline, report preferences stay',
  { timeout: 1_200_000 },
  async () => {
    const app = await startApp();
    const { driver } = app;
    try {
      await waitForStartPage(driver, 120_000);
      const school = await signInAdmin(driver, server, {
        email: ADMIN_EMAIL,
        password: ADMIN_PASSWORD,
        name: 'Riverside Academy',
      });
      await goWithinPage(driver, '/admin/settings');
      await waitForText(driver, 'Retrieve rotating backups', 60_000);
      await waitForText(driver, 'Riverside Academy');
      await screenshot(driver, 'settings-profile');

      // An address saved while the server cannot be reached waits on this computer.
      await setConnection(driver, false);
      await press(driver, await inCard(driver, 'address', 'Edit'));
      await type(driver, 'Street', '14 Ring Road', 'address');
      await type(driver, 'City', 'Ibadan', 'address');
      await press(driver, await inCard(driver, 'address', 'Save'));
      await waitForText(driver, "Address updated — offline, will sync when you're back online");
      await screenshot(driver, 'settings-address-offline');
      const reconnectedAt = new Date().toISOString();
      await setConnection(driver, true);
      // The waiting address goes out with the full pass that follows the reconnection, which
      // runs every store of the area first: slow on a busy machine.
      try {
        await waitAttended(
          driver,
          async () => (await serverSchool(driver, school))?.address?.city === 'Ibadan',
          600_000,
          'the address did not reach the server',
        );
      } catch (err) {
        const seen = await server.operationsSince(reconnectedAt);
        throw new Error(`${err.message}; the server answered since the reconnection: ${seen}`);
      }

      // A changed password re-keys the local data: after the idle lock, offline, it opens it.
      await press(driver, await sidebarEntry(driver, 'Security & Privacy'));
      await type(driver, 'Current password', ADMIN_PASSWORD, 'security');
      await type(driver, 'New password', NEW_PASSWORD, 'security');
      await type(driver, 'Confirm new password', NEW_PASSWORD, 'security');
      await screenshot(driver, 'settings-security');
      await press(driver, await inCard(driver, 'security', 'Update Password'));
      await waitForText(driver, 'Password changed successfully', 60_000);
      await setConnection(driver, false);
      await idleLockNow(driver);
      await unlock(driver, NEW_PASSWORD);
      assert.equal((await lockScreenButtons(driver)).length, 0, 'the new password opened the data');
      await setConnection(driver, true);

      // The report settings page and the settings page share the report preferences.
      await goWithinPage(driver, '/admin/reports/settings');
      await waitForText(driver, 'Report card style', 60_000);
      await press(driver, await driver.findElement(By.css('button[aria-label="Compact"]')));
      await screenshot(driver, 'report-settings');
      await press(
        driver,
        await driver.findElement(By.xpath("//button[contains(normalize-space(), 'Save changes')]")),
      );
      await waitForText(driver, 'Report settings saved', 60_000);
      await goWithinPage(driver, '/admin/settings');
      await waitForText(driver, 'Retrieve rotating backups', 60_000);
      await press(driver, await sidebarEntry(driver, 'Report Preferences'));
      await screenshot(driver, 'settings-report-preferences');
      await press(driver, await inCard(driver, 'reports', 'Save'));
      await waitForText(driver, 'Report preferences saved', 60_000);
      const saved = await serverSchool(driver, school);
      if (saved?.reportPreferences?.reportCardSettings?.style !== 'COMPACT') {
        const sent = [];
        for (const operation of ['ReportPreferencesSetup', 'reportPreferencesSetup'])
          sent.push(...(await server.requests(operation)).map((r) => [operation, r.variables]));
        assert.fail(
          `the server holds ${JSON.stringify(saved?.reportPreferences)}; the saves it heard: ${JSON.stringify(sent)}` +
            `\n--- the application's last output ---\n${appOutputTail(driver, 40)}`,
        );
      }

      // The teachers' check-in policy is saved straight to the server.
      await press(driver, await sidebarEntry(driver, 'Teacher Attendance'));
      await waitForText(driver, 'What must a teacher prove to check in?', 60_000);
      await tick(driver, 'teacherAttendance', 'Scan the printed classroom code');
      await tick(driver, 'teacherAttendance', 'Class rep confirms');
      await type(driver, 'Grace period (minutes)', '15', 'teacherAttendance');
      await screenshot(driver, 'settings-teacher-attendance');
      await press(
        driver,
        await inCard(driver, 'teacherAttendance', 'Save teacher attendance settings'),
      );
      await waitForText(driver, 'Teacher attendance settings saved.', 60_000);
      const policy = await serverCheckInPolicy(driver, school);
      assert.deepEqual(policy.methods, ['QR', 'CLASS_REP']);
      assert.equal(policy.graceMinutes, 15);

      // Student points are kept on the server: a changed rule is there when settings reopen.
      await press(driver, await sidebarEntry(driver, 'Student Points'));
      const late = await pointsField(driver, 'Late to school points');
      await retype(late, '-5');
      await waitForText(driver, 'Late to school (default -2)');
      await press(driver, await inCard(driver, 'gamification', 'Save points settings'));
      await waitForText(driver, 'Points settings saved.', 60_000);
      assert.equal((await serverPointsRule(driver, school, 'ATTENDANCE_LATE')).points, -5);
      await goWithinPage(driver, '/admin/reports/settings');
      await waitForText(driver, 'Report card style', 60_000);
      await goWithinPage(driver, '/admin/settings');
      await waitForText(driver, 'Retrieve rotating backups', 60_000);
      await press(driver, await sidebarEntry(driver, 'Student Points'));
      await driver.wait(
        async () =>
          (await (await pointsField(driver, 'Late to school points')).getAttribute('value')) ===
          '-5',
        60_000,
        'the reopened student points card did not show the saved -5',
      );
      await waitForText(driver, 'Late to school (default -2)');
      await screenshot(driver, 'settings-student-points');

      // Parent messaging: the school's own number is connected once, its secrets never shown.
      await press(driver, await sidebarEntry(driver, 'Messaging'));
      await waitForText(driver, 'No number of your own is connected.', 60_000);
      await press(driver, await inCard(driver, 'messaging', "Connect your school's number"));
      await type(driver, 'Phone number ID', '109876543210', 'messaging');
      await type(driver, 'WhatsApp Business account ID', '207712345', 'messaging');
      await type(driver, 'Access token', WHATSAPP_TOKEN, 'messaging');
      await type(driver, 'App secret (optional)', WHATSAPP_SECRET, 'messaging');
      await press(driver, await inCard(driver, 'messaging', 'Connect number'));
      await waitForText(driver, "Your school's WhatsApp number is connected.", 60_000);
      await waitForText(driver, 'Verify token: ', 60_000);
      await tick(driver, 'messaging', "Your school's own number");
      await tick(driver, 'messaging', 'WhatsApp, then SMS');
      await screenshot(driver, 'settings-messaging');
      await press(driver, await inCard(driver, 'messaging', 'Save messaging settings'));
      await waitForText(driver, 'Messaging settings saved.', 60_000);
      const messaging = await serverMessaging(driver);
      assert.equal(messaging.channel, 'WHATSAPP_THEN_SMS');
      assert.equal(messaging.senderMode, 'SCHOOL_OWNED');
      assert.equal(messaging.ownNumber.status, 'CONNECTED');
      assert.equal(messaging.ownNumber.hasAppSecret, true);
      const page = await driver.getPageSource();
      const logged = JSON.stringify(await server.requests('ConnectWhatsAppSender'));
      for (const secret of [WHATSAPP_TOKEN, WHATSAPP_SECRET]) {
        assert.ok(!page.includes(secret), 'a secret is shown back on the page');
        assert.ok(!logged.includes(secret), "a secret reached the server's request log");
      }

      // The early-warning weights, one alert rule and a renamed fee type, saved to the server.
      await server.seed({
        school: undefined,
        schoolId: school.id,
        records: {
          terms: [{ id: BILL_TERM, name: 'First Term' }],
          students: [{ id: BILLED_STUDENT, firstName: 'Efe', lastName: 'Okon', status: 'ACTIVE' }],
          invoices: [
            {
              student: BILLED_STUDENT,
              term: BILL_TERM,
              kind: 'TERM',
              adjusted: false,
              note: null,
              dueDate: null,
              items: [{ description: 'Lab', amount: 5000 }],
              totalAmount: 5000,
            },
          ],
        },
      });
      await press(driver, await sidebarEntry(driver, 'Early-Warning Weights'));
      await driver.wait(
        async () =>
          (await (await inCard(driver, 'riskWeights', 'Save weights')).isEnabled()) === true,
        60_000,
        'the weights did not load',
      );
      await slide(driver, 'riskWeights', 'Attendance', 45);
      await slide(driver, 'riskWeights', 'Grade decline', 35);
      await waitForText(driver, '✓ Total: 100 / 100');
      await press(driver, await inCard(driver, 'riskWeights', 'Save weights'));
      await waitForText(driver, 'Risk weights updated.', 60_000);
      const weights = await serverAnswer(
        driver,
        `query GetRiskWeights($schoolId: ID!) {
          riskWeights(schoolId: $schoolId) {
            attendanceWeight gradeWeight disciplinaryWeight engagementWeight
          }
        }`,
        { schoolId: school.id },
      );
      assert.deepEqual(
        { ...weights },
        { attendanceWeight: 45, gradeWeight: 35, disciplinaryWeight: 20, engagementWeight: 0 },
      );
      await screenshot(driver, 'settings-risk-weights');

      await press(driver, await sidebarEntry(driver, 'Early-Warning Alerts'));
      await waitInCard(driver, 'schoolAlerts', 'Fee collection behind');
      await tick(driver, 'schoolAlerts', 'Fee collection behind');
      await waitForText(driver, 'Saved.', 60_000);
      const alerts = await serverAnswer(
        driver,
        'query SchoolAlertSettings { schoolAlertSettings { rules { rule enabled } } }',
      );
      assert.deepEqual(
        alerts.rules.filter((r) => !r.enabled).map((r) => r.rule),
        ['FEE_COLLECTION_BEHIND'],
      );
      await screenshot(driver, 'settings-alerts');

      await press(driver, await sidebarEntry(driver, 'Fees Structure'));
      await type(driver, 'Add fee type', 'Lab', 'fees');
      await press(driver, await inCard(driver, 'fees', 'Add'));
      const termly = (name) =>
        By.xpath(
          `//section[@id='settings-fees']//fieldset[legend[normalize-space()='Termly Fees']]//label[span[normalize-space()=${JSON.stringify(name)}]]//input`,
        );
      const labFee = await driver.wait(until.elementLocated(termly('Lab')), 60_000);
      await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", labFee);
      await retype(labFee, '7500');
      await press(driver, await driver.findElement(By.css('button[aria-label="Rename Lab"]')));
      const newName = await driver.wait(
        until.elementLocated(By.css('input[aria-label=\'Rename "Lab" to:\']')),
        30_000,
      );
      await retype(newName, 'Practical');
      await markShownTexts(driver);
      await press(driver, await driver.findElement(By.xpath("//button[normalize-space()='Ok']")));
      await waitForText(
        driver,
        'Renamed to "Practical" — existing payments/invoices under the old name were updated too.',
        60_000,
      ).catch(async (err) => {
        const sent = JSON.stringify(await server.requests('RenameFeeType'));
        err.message += `\n--- renames the server heard: ${sent}`;
        throw err;
      });
      await driver.wait(
        async () =>
          (await (await driver.findElement(termly('Practical'))).getAttribute('value')) === '7500',
        30_000,
        "the fees card did not carry Lab's amount to Practical",
      );
      await screenshot(driver, 'settings-fee-types');
      await press(driver, await inCard(driver, 'fees', 'Save'));
      await waitForText(driver, 'Fees structure saved', 60_000);
      const heldSchool = (await server.control('GET', '/records?store=schools')).records.find(
        (r) => r.id === school.id,
      );
      assert.deepEqual(
        heldSchool.feeTypes.map((t) => t.name),
        ['Practical'],
      );
      assert.equal(heldSchool.feesStructure.termly.Practical, 7500);
      assert.ok(!('Lab' in heldSchool.feesStructure.termly), 'the old name came back');
      const invoices = (await server.control('GET', '/records?store=invoices')).records;
      assert.deepEqual(
        invoices.map((i) => i.items.map((line) => line.description)),
        [['Practical']],
      );

      // With the server out of reach the oversight cards say they need it; the weights still
      // show as saved, from this computer's copy.
      await setConnection(driver, false);
      await goWithinPage(driver, '/admin/reports/settings');
      await waitForText(driver, 'Report card style', 60_000);
      await goWithinPage(driver, '/admin/settings');
      await waitForText(driver, 'Retrieve rotating backups', 60_000);
      await press(driver, await sidebarEntry(driver, 'Control Room'));
      await waitInCard(driver, 'controlRoom', 'Control Room settings need an internet connection.');
      await waitInCard(driver, 'schoolAlerts', 'Needs a connection.');
      await waitInCard(
        driver,
        'continuity',
        'Connect to the internet to change the continuity checklists.',
      );
      await press(driver, await sidebarEntry(driver, 'Early-Warning Weights'));
      await driver.wait(
        async () =>
          (await sliderValue(driver, 'riskWeights', 'Attendance')) === '45' &&
          (await sliderValue(driver, 'riskWeights', 'Grade decline')) === '35',
        60_000,
        'the weights kept on this computer were not shown offline',
      );
      await screenshot(driver, 'settings-oversight-offline');
      await setConnection(driver, true);

      // The school website: a draft tagline published, an application answered, cards made.
      await goWithinPage(driver, '/admin/website/home');
      await waitForText(driver, 'Hero slides', 60_000);
      await type(driver, 'Tagline', 'Nurturing leaders since 1995');
      await press(driver, await buttonNamed(driver, 'Save draft'));
      await waitForText(driver, "Draft saved. Publish when you're ready.", 60_000);
      await press(driver, await websiteEntry(driver, 'Overview'));
      await waitForText(driver, 'Unpublished changes', 60_000);
      await screenshot(driver, 'website-overview-unpublished');
      await press(driver, await buttonNamed(driver, 'Publish website'));
      await waitForText(driver, 'Published — your website is updated.', 60_000);
      await waitForText(driver, 'Publish changes', 60_000);

      const application = await server.control('POST', '/website/submission', {
        schoolId: school.id,
        type: 'ADMISSION',
        name: 'Mrs Eze',
        childFirstName: 'Chidi',
        childLastName: 'Eze',
        classSought: 'JSS 1',
      });
      await press(driver, await websiteEntry(driver, 'Inbox'));
      await waitForText(driver, 'Application: Chidi Eze', 60_000);
      const status = await driver.findElement(
        By.xpath(
          "//article[@aria-label='Application: Chidi Eze']//label[span[normalize-space()='Status']]//select",
        ),
      );
      // A choice made the way the list reports it, so the page hears the change.
      await driver.executeScript(
        `const set = Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set;
         set.call(arguments[0], 'CONTACTED');
         arguments[0].dispatchEvent(new Event('change', { bubbles: true }));`,
        status,
      );
      await driver.wait(
        async () =>
          (await server.control('GET', '/records?store=site_submissions')).records.find(
            (r) => r.id === application.id,
          )?.status === 'CONTACTED',
        60_000,
        'the application was not marked contacted',
      );
      await screenshot(driver, 'website-inbox');

      await press(driver, await websiteEntry(driver, 'Result PINs'));
      await waitForText(driver, 'Generate cards', 60_000);
      const howMany = await driver.findElement(
        By.xpath("//label[span[normalize-space()='How many cards']]//input"),
      );
      await retype(howMany, '3');
      await press(driver, await buttonNamed(driver, 'Generate'));
      await waitForText(driver, '3 new cards', 60_000);
      assert.equal(
        (
          await driver.findElements(
            By.xpath("//ul[@aria-label='Cards']/li[contains(., 'Serial:')]"),
          )
        ).length,
        3,
      );
      await screenshot(driver, 'website-result-cards');

      // Without the server the website screens say so, and offer nothing to save.
      await takeOffline(driver, server);
      await goWithinPage(driver, '/admin/website/home');
      await waitForText(driver, 'This screen needs a connection to load and save.', 60_000);
      assert.equal(
        (await driver.findElements(By.xpath("//button[normalize-space()='Save draft']"))).length,
        0,
      );
      await screenshot(driver, 'website-offline');
      await bringOnline(driver, server);

      await goWithinPage(driver, '/admin/settings');
      await waitForText(driver, 'Retrieve rotating backups', 60_000);
      await press(driver, await sidebarEntry(driver, 'Integration & API'));
      await screenshot(driver, 'settings-integration');
      await press(driver, await sidebarEntry(driver, 'Account'));
      await screenshot(driver, 'settings-account');
    } finally {
      await app.stop({ removeFolders: true });
    }
  },
);
