// ID cards in the real window against the local school server: card codes created, A4 sheets
// saved through the downloads tray, and the saved cards (photos and all) previewed and
// downloaded again with the server out of reach; the student and staff lists laid out at both
// window sizes.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { By } from 'selenium-webdriver';
import { startApp } from '../support/app.js';
import { answerSaveDialog } from '../support/chooser.js';
import { controlLayoutFaults } from '../support/controlLayout.js';
import { DEVSERVER_URL, startDevserver } from '../support/devserver.js';
import {
  clickCentred,
  goWithinPage,
  openSignIn,
  pageText,
  press,
  rememberShownTexts,
  signIn,
  waitForButton,
  waitForText,
} from '../support/page.js';
import { takeWindowSize, WINDOW_SIZES } from '../support/screenPass.js';
import { screenshot } from '../support/screenshot.js';

const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';
const id = (prefix, n) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const CLASS = id('c1', 1);
const SEC = id('a1', 1);
const SESSION = id('d1', 1);
const TERM = id('d2', 1);
const MID_TERM = id('e1', 1);

// ---- a small photo, made here --------------------------------------------------------------

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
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
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

/** A 64 × 80 PNG in one colour. */
function photo([r, g, b]) {
  const width = 64;
  const height = 80;
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const row = Buffer.alloc(1 + width * 3);
  for (let x = 0; x < width; x += 1) row.set([r, g, b], 1 + x * 3);
  const raw = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

async function upload(token, colour) {
  const form = new FormData();
  form.append('image', new Blob([photo(colour)], { type: 'image/png' }), 'photo.png');
  form.append('folder', 'students');
  const res = await fetch(`${DEVSERVER_URL}/image`, {
    method: 'POST',
    headers: { authorization: `Bearer ${token}` },
    body: form,
  });
  const body = await res.json();
  assert.ok(body.link, `the upload failed: ${JSON.stringify(body)}`);
  return body.link;
}

// ---- the run -----------------------------------------------------------------------------------

let server;
let app;
let folder;
before(async () => {
  server = await startDevserver();
  await server.reset();
  folder = await mkdtemp(join(tmpdir(), 'tvh-cards-'));
});
after(async () => {
  await app?.stop({ removeFolders: true });
  await server?.stop();
  if (folder) await rm(folder, { recursive: true, force: true });
});

async function waitForFile(path, timeoutMs = 60_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const size = await stat(path).then(
      (s) => s.size,
      () => 0,
    );
    if (size > 0) {
      // The copy may still be running: wait until the size stops changing.
      await new Promise((r) => setTimeout(r, 500));
      if ((await stat(path)).size === size) return readFile(path);
    }
    if (Date.now() > deadline) throw new Error(`${path} was not saved`);
    await new Promise((r) => setTimeout(r, 300));
  }
}

const pagesOf = (pdf) => (pdf.toString('latin1').match(/\/Type\s*\/Page\b/g) ?? []).length;
const imagesOf = (pdf) => (pdf.toString('latin1').match(/\/Subtype\s*\/Image/g) ?? []).length;

const rowButton = (driver, name, label) =>
  driver.findElement(
    By.xpath(
      `//tr[td//text()[normalize-space()=${JSON.stringify(name)}]]//button[normalize-space()=${JSON.stringify(label)}]`,
    ),
  );

/**
 * Presses a row's button once it is enabled: the page holds every row's buttons until it has
 * read the list again after the last code, which may be after the last row already shows it.
 */
async function pressWhenEnabled(driver, name, label) {
  await driver.wait(
    async () => {
      try {
        const target = await rowButton(driver, name, label);
        if (!(await target.isEnabled())) return false;
        await driver.executeScript(
          "arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();",
          target,
        );
        return true;
      } catch (error) {
        // The row was drawn again meanwhile: look again.
        if (['StaleElementReferenceError', 'NoSuchElementError'].includes(error?.name))
          return false;
        throw error;
      }
    },
    60_000,
    `no enabled "${label}" for ${name}`,
  );
}

/**
 * The screen at both window sizes: each row's buttons on one line, and nothing else out of
 * place; the window is left at the first of the sizes.
 */
async function laidOutAtBothSizes(driver, name) {
  for (const size of WINDOW_SIZES) {
    await takeWindowSize(driver, size);
    await screenshot(driver, `${name}-${size.width}x${size.height}`);
    assert.deepEqual(
      await controlLayoutFaults(driver),
      [],
      `${name} at ${size.width}×${size.height}`,
    );
  }
  await takeWindowSize(driver, WINDOW_SIZES[0]);
}

async function download(driver, label, fileName) {
  await press(driver, label);
  const path = join(folder, fileName);
  await answerSaveDialog('Save File', path);
  return waitForFile(path);
}

test('card codes, A4 sheets and the saved cards offline in the real window', async () => {
  const seeded = await server.seed({
    school: { email: ADMIN_EMAIL, password: ADMIN_PASSWORD, name: 'Hill Top School' },
    teachers: [
      { email: 'ada.obi@school.test', password: 'teachpass1', firstName: 'ada', lastName: 'obi' },
    ],
    staff: [
      {
        email: 'bola.ade@school.test',
        password: 'staffpass1',
        firstName: 'bola',
        lastName: 'ade',
      },
    ],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, status: 'ACTIVE', sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A', students: [] }],
    },
  });
  const token = seeded.school.token;
  const students = [
    ['ngozi', 'okafor', 'hts/001', await upload(token, [200, 40, 40]), 'TVH-S-ngozi'],
    ['tunde', 'bakare', 'hts/002', await upload(token, [40, 160, 40]), null],
    ['amina', 'bello', 'hts/003', await upload(token, [40, 40, 200]), null],
    ['chidi', 'eze', 'hts/004', null, null],
  ];
  await server.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      students: students.map(([firstName, lastName, studentId, image, cardText], i) => ({
        id: id('f0', i + 1),
        firstName,
        lastName,
        studentId,
        image,
        class: SEC,
        cardText,
        cardIssuedAt: cardText ? '2026-09-01T08:00:00.000Z' : null,
      })),
      sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      mid_term_reports: [
        {
          id: MID_TERM,
          student: id('f0', 1),
          class: SEC,
          term: TERM,
          status: 'SUBMITTED',
          academicProgress: [],
          strengths: [],
          teacherComments: 'A steady first half.',
        },
      ],
    },
  });

  app = await startApp();
  const { driver } = app;
  await openSignIn(driver, 'admin');
  await signIn(driver, ADMIN_EMAIL, ADMIN_PASSWORD, 'admin');

  await goWithinPage(driver, '/admin/students/id-cards');
  await waitForText(driver, 'Create codes for 3 without a card', 60_000);
  // The toast of a created code may be gone by the time both rows show theirs on a busy machine.
  await rememberShownTexts(driver);
  for (const name of ['Tunde Bakare', 'Amina Bello']) {
    await pressWhenEnabled(driver, name, 'Create code');
    await driver.wait(
      async () => (await rowButton(driver, name, 'Replace card').catch(() => null)) !== null,
      60_000,
      `${name} got no card code`,
    );
  }
  await waitForText(driver, 'Card code created.');
  await waitForText(driver, 'Create codes for 1 without a card');
  await waitForText(driver, 'Preview and download 3 cards');
  // The photos are kept for offline use after the list loads.
  await driver.wait(
    async () => !(await pageText(driver)).includes('Saving photos for offline use'),
    60_000,
  );
  await screenshot(driver, 'id-cards-01-list');
  await laidOutAtBothSizes(driver, 'id-cards-01-list');

  await press(driver, 'Preview and download 3 cards');
  await waitForText(driver, 'ID card preview');
  await driver.wait(
    async () => (await driver.findElements(By.css('img[alt="Front of the card"]'))).length === 1,
    60_000,
    'the preview was not drawn',
  );
  await screenshot(driver, 'id-cards-02-designer');

  const sheets = await download(driver, 'Download A4 sheets', 'student-id-cards-3-a4.pdf');
  assert.equal(sheets.subarray(0, 5).toString('latin1'), '%PDF-');
  assert.equal(pagesOf(sheets), 2, 'one page of fronts and one of backs');
  assert.ok(imagesOf(sheets) >= 3, 'the three photos are on the fronts');
  await press(driver, 'Close');
  await waitForText(driver, 'student-id-cards-3-a4.pdf');
  await screenshot(driver, 'id-cards-03-downloads-tray');

  // The class's submitted mid-term report is marked reviewed on the administrators' screen.
  await goWithinPage(driver, '/admin/reports/midterm');
  const midTermCard = By.xpath(
    '//li[@aria-label="Mid-term report of Ngozi Okafor"]//button[@aria-expanded]',
  );
  const head = await driver.wait(
    async () => (await driver.findElements(midTermCard))[0] ?? false,
    120_000,
    'the mid-term report did not show',
  );
  await clickCentred(driver, head);
  await waitForButton(driver, 'Mark reviewed', 60_000);
  await press(driver, 'Mark reviewed');
  await waitForText(driver, 'Report reviewed', 60_000);
  // The server's copy is pulled back: the card offers the next move.
  await waitForButton(driver, 'Acknowledge', 60_000);
  const { records: midTerms } = await server.control('GET', '/records?store=mid_term_reports');
  assert.equal(midTerms.find((r) => r.id === MID_TERM)?.status, 'REVIEWED');
  await screenshot(driver, 'id-cards-04-midterm-reviewed');

  // The staff's cards: a row for each member, its buttons on one line.
  await goWithinPage(driver, '/admin/staff/id-cards');
  await waitForText(driver, 'Create codes for 2 without a card', 60_000);
  await waitForText(driver, 'Bola Ade', 60_000);
  await laidOutAtBothSizes(driver, 'id-cards-04-staff');

  // The server goes out of reach; the screen is opened again.
  await server.control('POST', '/probes', { up: false });
  await server.control('POST', '/connections', { up: false });
  await goWithinPage(driver, '/admin/students');
  await goWithinPage(driver, '/admin/students/id-cards');
  await waitForText(driver, 'You are offline. Showing the cards saved on this computer on', 60_000);
  assert.equal(
    await rowButton(driver, 'Chidi Eze', 'Create code').getAttribute('disabled'),
    'true',
  );
  assert.equal(
    await rowButton(driver, 'Ngozi Okafor', 'Replace card').getAttribute('disabled'),
    'true',
  );
  await screenshot(driver, 'id-cards-05-offline');

  await press(driver, 'Preview and download 3 cards');
  await waitForText(driver, 'The card settings are the ones saved on this computer.');
  await waitForButton(driver, 'Download card PDF', 60_000);
  const cards = await download(driver, 'Download card PDF', 'student-id-cards-3.pdf');
  assert.equal(pagesOf(cards), 6, 'a front and a back page for each card');
  assert.ok(imagesOf(cards) >= 3, 'the saved photos are on the cards');
  await press(driver, 'Close');
});
