// Attendance oversight in the real window, with two applications in their own folders: a
// teacher asks to leave on their Movement Log, the administrator approves it under Attendance →
// Staff Movement Log → Approvals, and the teacher's "My requests" shows the answer. Offline, the
// request says there is no connection and the reports screen shows the connection notice; back
// online the register CSV is saved through the downloads tray and the GTK chooser. The teacher
// also keeps their own record from their settings page, and the server holds the change, also
// one saved offline; a changed password then unlocks this computer's data offline.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { answerSaveDialog } from '../support/chooser.js';
import { startDevserver } from '../support/devserver.js';
import {
  bringOnline,
  clickCentred,
  goWithinPage,
  holdIdleTimers,
  idleLockNow,
  lockScreenButtons,
  openSignIn,
  press,
  replaceText,
  signIn,
  takeOffline,
  unlock,
  waitAttended,
  waitForButton,
  waitForField,
  waitForSettingsConnection,
  waitForText,
} from '../support/page.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN = { email: 'office@school.test', password: 'adminpass1' };
const TEACHER = { email: 'tunde@school.test', password: 'teachpass1' };
const NEW_TEACHER_PASSWORD = 'chalk-and-slate-7';
const ROUND_TRIP_MS = 60_000;
const NEEDS_CONNECTION =
  "You're offline. This screen needs a connection to load and save. Everything else you save is kept on this computer and sent when you reconnect.";

let server;
before(async () => {
  server = await startDevserver();
  await server.reset();
});
after(async () => {
  await server?.stop();
});

const pad = (n) => String(n).padStart(2, '0');
const localDay = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

/** Sets a date, time or text control the way React hears a user's typing. */
async function setControl(driver, label, value) {
  await driver.executeScript(
    `const label = [...document.querySelectorAll('label')].find(
       (l) => l.firstElementChild?.textContent.trim() === arguments[0]);
     const control = label.querySelector('input, textarea');
     const proto = control.tagName === 'TEXTAREA' ? HTMLTextAreaElement : HTMLInputElement;
     Object.getOwnPropertyDescriptor(proto.prototype, 'value').set.call(control, arguments[1]);
     control.dispatchEvent(new Event('input', { bubbles: true }));`,
    label,
    value,
  );
}

async function askToLeave(t, reason) {
  await (await waitForButton(t, 'Ask to leave', ROUND_TRIP_MS)).click();
  await waitForText(t, 'Ask to leave the school');
  const leave = new Date(Date.now() + 2 * 3_600_000);
  await setControl(t, 'Leaving at', `${localDay(leave)}T${pad(leave.getHours())}:00`);
  await setControl(t, 'Reason', reason);
  await (await waitForButton(t, 'Send request')).click();
}

async function seedSchool() {
  const seeded = await server.seed({
    school: { ...ADMIN, name: 'Hill Top School' },
    teachers: [{ ...TEACHER, firstName: 'Tunde', lastName: 'Bello', title: 'Mr' }],
    records: { classes: [{ name: 'JSS 1' }] },
  });
  const add = (records) => server.control('POST', '/seed', { schoolId: seeded.school.id, records });
  const section = (
    await add({ class_sections: [{ class: seeded.records.classes[0], section: 'A' }] })
  ).records.class_sections[0];
  const students = (
    await add({
      students: ['Chi', 'Emeka'].map((firstName, i) => ({
        firstName,
        lastName: 'Eze',
        studentId: `S-${i + 1}`,
        class: section,
      })),
    })
  ).records.students;
  const today = `${localDay(new Date())}T00:00:00.000Z`;
  await add({
    attendance: [
      { student: students[0], date: today, status: 'PRESENT', source: 'TEACHER' },
      { student: students[1], date: today, status: 'ABSENT', source: 'TEACHER' },
    ],
  });
  await server.control('POST', '/gate-scan', { student: students[0] });
  return seeded.school.id;
}

/** The seeded teacher's record as the server holds it. */
async function teacherAtServer(schoolId) {
  const { records } = await server.control('GET', `/records?store=teachers&school=${schoolId}`);
  return records.find((r) => r.email === TEACHER.email);
}

/** The teacher saves a new phone number on their settings page; the server comes to hold it. */
async function savePhoneInSettings(t, schoolId, phone) {
  await goWithinPage(t, '/teacher/settings');
  await waitForText(t, 'Emergency Contact', ROUND_TRIP_MS);
  await screenshot(t, 'teacher-settings');
  const profile = await t.findElement(By.id('settings-profile'));
  await clickCentred(t, await profile.findElement(By.xpath(".//button[normalize-space()='Edit']")));
  await replaceText(await waitForField(t, 'Phone'), phone);
  await press(t, 'Save Profile');
  await waitForText(t, 'Profile updated', ROUND_TRIP_MS);
  await t.wait(
    async () => (await teacherAtServer(schoolId))?.phone === phone,
    ROUND_TRIP_MS,
    'the server does not hold the new phone number',
  );
  await waitForText(t, phone);
  await screenshot(t, 'teacher-settings-saved');
}

/** Types into the input labelled `label` in the settings card `card`, scrolled into view. */
async function fill(t, card, label, text) {
  const input = await t.findElement(
    By.xpath(
      `//section[@id='settings-${card}']//label[span[normalize-space(.)=${JSON.stringify(label)}]]//input`,
    ),
  );
  await t.executeScript("arguments[0].scrollIntoView({ block: 'center' });", input);
  await replaceText(input, text);
}

const cardButton = (t, card, label) =>
  t.findElement(
    By.xpath(
      `//section[@id='settings-${card}']//button[normalize-space()=${JSON.stringify(label)}]`,
    ),
  );

/**
 * Offline, the teacher saves an emergency contact: it stays on the page and reaches the server
 * once the connection is back. Then the password changes, and after the idle lock the new one
 * opens this computer's data with the server out of reach.
 */
async function keepRecordOfflineAndChangePassword(t, schoolId) {
  await takeOffline(t, server);
  await waitForSettingsConnection(t, false);
  await clickCentred(t, await cardButton(t, 'emergency', 'Edit'));
  await fill(t, 'emergency', 'Name', 'ngozi bello');
  await fill(t, 'emergency', 'Phone', '+234 802 111 2222');
  await fill(t, 'emergency', 'Relationship', 'sister');
  await clickCentred(t, await cardButton(t, 'emergency', 'Save'));
  await waitForText(t, "Emergency contact updated — offline, will sync when you're back online");
  await t.wait(
    async () =>
      (await t.findElement(By.id('settings-emergency')).getText()).includes('Ngozi Bello'),
    ROUND_TRIP_MS,
    'the emergency contact saved offline is not shown',
  );
  await screenshot(t, 'teacher-settings-emergency-offline');
  const reconnectedAt = new Date().toISOString();
  await bringOnline(t, server);
  try {
    await waitAttended(
      t,
      async () => (await teacherAtServer(schoolId))?.emergencyContact?.name === 'ngozi bello',
      300_000,
      'the emergency contact saved offline did not reach the server',
    );
  } catch (err) {
    const seen = await server.operationsSince(reconnectedAt);
    const pushed = (await server.requests('SyncTeacherProfile')).map((r) => r.variables);
    await screenshot(t, 'teacher-settings-emergency-not-sent');
    throw new Error(
      `${err.message}; the server answered since the reconnection: ${seen}; ` +
        `the profile pushes: ${JSON.stringify(pushed).slice(0, 4000)}`,
    );
  }
  const held = await teacherAtServer(schoolId);
  assert.equal(held.emergencyContact.relationship, 'sister');
  assert.equal(held.phone, '+234 803 555 0101');
  await waitForSettingsConnection(t, true);

  await fill(t, 'security', 'Current password', TEACHER.password);
  await fill(t, 'security', 'New password', NEW_TEACHER_PASSWORD);
  await fill(t, 'security', 'Confirm new password', NEW_TEACHER_PASSWORD);
  await clickCentred(t, await cardButton(t, 'security', 'Update Password'));
  await waitForText(t, 'Password changed successfully', ROUND_TRIP_MS);
  await takeOffline(t, server);
  await idleLockNow(t);
  await unlock(t, NEW_TEACHER_PASSWORD);
  assert.equal((await lockScreenButtons(t)).length, 0, 'the new password opened the data');
  await server.setReachable(true);
}

test('a teacher asks to leave, the administrator approves, and the register CSV is saved', async () => {
  const schoolId = await seedSchool();
  const teacher = await startApp();
  let admin = null;
  const folder = await mkdtemp(join(tmpdir(), 'oversight-'));
  try {
    const t = teacher.driver;
    await t.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(t, ROUND_TRIP_MS);
    await openSignIn(t, 'teacher');
    await holdIdleTimers(t);
    await signIn(t, TEACHER.email, TEACHER.password, 'teacher');
    await goWithinPage(t, '/teacher/attendance/movement-log');
    await waitForText(t, 'No movement log entries yet', ROUND_TRIP_MS);
    await askToLeave(t, 'Collecting exam papers from the ministry');
    await waitForText(t, "Request sent. You'll be notified when the admin answers.", ROUND_TRIP_MS);
    await waitForText(t, 'My requests (1)', ROUND_TRIP_MS);
    await screenshot(t, 'movement-my-requests');

    admin = await startApp();
    const a = admin.driver;
    await a.manage().window().setRect({ width: 1440, height: 900 });
    await waitForStartPage(a, ROUND_TRIP_MS);
    await openSignIn(a, 'admin');
    await signIn(a, ADMIN.email, ADMIN.password, 'admin');
    await goWithinPage(a, '/admin/attendance/movement-log');
    await waitForText(a, 'Staff Movement Log', ROUND_TRIP_MS);
    await (await waitForButton(a, 'Approvals')).click();
    await waitForText(a, 'Collecting exam papers from the ministry', ROUND_TRIP_MS);
    await screenshot(a, 'movement-approvals');
    await (await waitForButton(a, 'Approve')).click();
    await waitForText(a, 'Approved. Tunde Bello has been told.', ROUND_TRIP_MS);
    await waitForText(a, 'Nothing waiting for approval', ROUND_TRIP_MS);

    await goWithinPage(t, '/teacher/attendance');
    await goWithinPage(t, '/teacher/attendance/movement-log');
    await (await waitForButton(t, 'My requests', ROUND_TRIP_MS)).click();
    await waitForText(t, 'Approved', ROUND_TRIP_MS);
    await waitForText(t, 'Admin, ');
    await screenshot(t, 'movement-approved');

    await savePhoneInSettings(t, schoolId, '+234 803 555 0101');
    assert.equal((await teacherAtServer(schoolId)).firstName, 'Tunde');
    await keepRecordOfflineAndChangePassword(t, schoolId);
    await goWithinPage(t, '/teacher/attendance/movement-log');
    await waitForButton(t, 'My requests', ROUND_TRIP_MS);

    await goWithinPage(a, '/admin/attendance/reports');
    await waitForText(a, 'Marked by: Gate scan 1 · Class register 1', ROUND_TRIP_MS);
    await screenshot(a, 'attendance-reports-today');

    await server.control('POST', '/probes', { up: false });
    await server.control('POST', '/connections', { up: false });
    await askToLeave(t, 'Bank errand');
    await waitForText(t, "No connection. Try again when you're online.", ROUND_TRIP_MS);
    await goWithinPage(a, '/admin/staff/accountability');
    await goWithinPage(a, '/admin/attendance/reports');
    await waitForText(a, NEEDS_CONNECTION, 120_000);
    await screenshot(a, 'attendance-reports-offline');

    await server.control('POST', '/probes', { up: true });
    await server.control('POST', '/connections', { up: true });
    await a.wait(
      async () => !(await a.findElement(By.css('body')).getText()).includes(NEEDS_CONNECTION),
      120_000,
      'the reports screen stays offline',
    );
    await press(a, 'Register');
    await waitForText(a, 'Emeka Eze', ROUND_TRIP_MS);
    await screenshot(a, 'attendance-reports-register');
    await press(a, 'Download CSV');
    const file = join(folder, 'register.csv');
    await answerSaveDialog('Save File', file);
    await a.wait(
      async () => (await readFile(file).catch(() => null))?.length > 3,
      ROUND_TRIP_MS,
      'the CSV was not saved',
    );
    const bytes = await readFile(file);
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    assert.match(bytes.toString('utf8', 3), /^Student,Student ID,Class,Days present/);

    await goWithinPage(a, '/admin/staff/accountability');
    await waitForText(a, 'Staff accountability', ROUND_TRIP_MS);
    await screenshot(a, 'staff-accountability');
  } finally {
    await admin?.stop({ removeFolders: true });
    await teacher.stop({ removeFolders: true });
    await rm(folder, { recursive: true, force: true });
  }
});
