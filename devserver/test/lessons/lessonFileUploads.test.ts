/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// Uploaded lesson-note files are read off the server's main thread, within limits, in one pass:
// hostile files are answered as unreadable and never hold up another school's requests.
import { spawn, type ChildProcess } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createDeflate, deflateSync } from 'node:zlib';
import { print } from 'graphql';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  CREATE_LESSON_NOTE,
  GENERATE_LESSON_KEY_POINTS,
  GET_LESSON_NOTES,
} from '../../../web/src/features/lessons/api/lessonNoteDocuments.js';
import { devserverCommand } from '../../bundle.mjs';
import { InflateCapError } from '../../src/transport/inflateBudget.js';
import { PASSWORD_PROTECTED_PDF } from '../../src/transport/lessonFileReading.js';
import { pdfLines } from '../../src/transport/pdfFileText.js';
import { useServer } from '../support/harness.js';
import { pdfFile, pdfOf } from '../support/pdfFile.js';
import { wordFile, zipOf } from '../support/wordFile.js';

const UNREADABLE =
  'No text could be read from this file (it may be a scan). It will be kept as an attached file on one note for the whole term.';

/** Past the 32 MB a file may inflate to. */
const OVER_CAP = 40 * 1024 * 1024;
/** Big enough that a pattern that backtracks would not finish within the test's time. */
const FLOOD = 1024 * 1024;

/** Text that repeats until it is at least `size` bytes long. */
const repeated = (unit: string, size: number) => unit.repeat(Math.ceil(size / unit.length));

/** `size` bytes of blanks, deflated a megabyte at a time rather than held whole. */
async function deflatedBlanks(size: number): Promise<Buffer> {
  const deflate = createDeflate({ level: 9 });
  const out: Buffer[] = [];
  deflate.on('data', (chunk: Buffer) => out.push(chunk));
  const ended = new Promise((done) => deflate.on('end', done));
  const megabyte = Buffer.alloc(1024 * 1024, 0x20);
  for (let n = 0; n < size / megabyte.length; n++) deflate.write(megabyte);
  deflate.end();
  await ended;
  return Buffer.concat(out);
}

/** A content stream drawing each line under the one before. */
const drawnLines = (lines: string[]) =>
  Buffer.from(
    lines
      .map((l, i) => `BT /F1 12 Tf 72 ${720 - i * 16} Td (${l.replace(/[()\\]/g, '\\$&')}) Tj ET`)
      .join('\n'),
  );

const WORD_HEAD =
  '<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>';
const wordXml = (body: string) =>
  zipOf({ 'word/document.xml': `${WORD_HEAD}${body}</w:body></w:document>` });

const hostileFiles: [string, string, () => Buffer | Promise<Buffer>][] = [
  [
    'a Word file whose text inflates past the cap',
    'bomb.docx',
    () => wordXml(repeated('<w:p><w:r><w:t>Week 1 fractions</w:t></w:r></w:p>', OVER_CAP)),
  ],
  [
    'a PDF whose content stream inflates past the cap',
    'bomb.pdf',
    () =>
      pdfOf([
        {
          dict: '/Filter /FlateDecode',
          data: deflateSync(Buffer.from(repeated('BT (Week 1) Tj ET\n', OVER_CAP))),
        },
      ]),
  ],
  [
    'a PDF whose content stream inflates to 400 MB of blanks',
    'blanks.pdf',
    async () =>
      pdfOf([{ dict: '/Filter /FlateDecode', data: await deflatedBlanks(400 * 1024 * 1024) }]),
  ],
  [
    'a PDF whose content stream is cut off after 40 MB',
    'cut.pdf',
    () => {
      const data = deflateSync(Buffer.from(repeated('BT (Week 1) Tj ET\n', OVER_CAP)));
      return pdfOf([{ dict: '/Filter /FlateDecode', data: data.subarray(0, data.length - 64) }]);
    },
  ],
  [
    'a PDF whose small streams add up past the cap',
    'many.pdf',
    () => {
      const data = deflateSync(Buffer.from(repeated('BT (Week 1) Tj ET\n', 5 * 1024 * 1024)));
      return pdfOf(Array.from({ length: 8 }, () => ({ dict: '/Filter /FlateDecode', data })));
    },
  ],
  [
    'a PDF stream of opening parentheses',
    'parens.pdf',
    () => pdfOf([{ dict: '', data: Buffer.from('('.repeat(FLOOD)) }]),
  ],
  [
    'a PDF of dictionaries that never close',
    'dicts.pdf',
    () => Buffer.from(`%PDF-1.4\n${'<<'.repeat(FLOOD / 2)} stream\nendstream\n`),
  ],
  [
    'a Word file of text tags that never close',
    'tags.docx',
    () => wordXml(`<w:p>${repeated('<w:t a', FLOOD)}`),
  ],
];

/** The hostile PDFs that claim more than the cap once inflated. */
const inflatingPdfs = hostileFiles.filter(([, name]) =>
  ['bomb.pdf', 'blanks.pdf', 'cut.pdf', 'many.pdf'].includes(name),
);

async function upload(url: string, token: string, name: string, bytes: Buffer) {
  const form = new FormData();
  form.append('file', new Blob([new Uint8Array(bytes)]), name);
  const res = await fetch(`${url}/lesson-note-file`, {
    method: 'POST',
    body: form,
    headers: { authorization: `Bearer ${token}` },
  });
  return { status: res.status, body: (await res.json()) as any };
}

async function control(url: string, method: string, path: string, body?: unknown) {
  const res = await fetch(`${url}/__test${path}`, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = (await res.json()) as any;
  if (!res.ok) throw new Error(`control ${path}: ${res.status} ${JSON.stringify(json)}`);
  return json;
}

/** Waits until a read has reached its worker and is held there. */
async function untilHeld(url: string, count: number) {
  while ((await control(url, 'GET', '/file-reading')).held < count) {
    await new Promise((r) => setImmediate(r));
  }
}

const NOTE_LINES = ['Week 1', 'Topic: Fractions', '1. What is a half?', 'Week 2', 'Angles'];

function expectNoteRead(body: any) {
  expect(body).toMatchObject({ readable: true });
  expect(body.message).toBeUndefined();
  expect(body.weeks.map((w: any) => [w.weekNumber, w.topic])).toEqual([
    [1, 'Fractions'],
    [2, ''],
  ]);
  expect(body.weeks[0].assignment.questions).toEqual([
    { question: 'What is a half?', questionType: 'SHORT_ANSWER', options: [] },
  ]);
}

function expectUnreadable(answer: { status: number; body: any }, message = UNREADABLE) {
  expect(answer.status).toBe(200);
  expect(answer.body).toMatchObject({ readable: false, html: '', weeks: [], parts: [], message });
}

describe('reading uploaded lesson-note files', () => {
  const s = useServer();

  async function twoSchools() {
    const hill = await s.client.seed({ teachers: [{ email: 'ada@hill.test' }] });
    const vale = await s.client.seed({
      school: { email: 'admin@vale.test', password: 'adminpass', name: 'Vale School' },
    });
    return { ada: hill.teachers[0].token, vale: vale.school };
  }

  it.each(hostileFiles)(
    'answers %s as unreadable and keeps the whole file',
    async (_what, name, make) => {
      const { ada } = await twoSchools();
      const bytes = await make();
      const answer = await upload(s.client.url, ada, name, bytes);
      expectUnreadable(answer);
      const served = await fetch(answer.body.link);
      expect(Buffer.from(await served.arrayBuffer()).equals(bytes)).toBe(true);
    },
  );

  it.each([
    ['a Word file', 'plan.docx', () => wordFile(NOTE_LINES)],
    ['a compressed PDF', 'plan.pdf', () => pdfFile(NOTE_LINES)],
    ['a plain PDF', 'plan.pdf', () => pdfFile(NOTE_LINES, false)],
    [
      'a PDF whose pictures inflate past the cap',
      'pictures.pdf',
      async () =>
        pdfOf([
          { dict: '', data: drawnLines(NOTE_LINES) },
          {
            dict: '/Type /XObject /Subtype/Image /Width 4096 /Height 4096 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode',
            data: deflateSync(Buffer.alloc(OVER_CAP)),
            drawn: false,
          },
        ]),
    ],
  ])('still reads %s', async (_what, name, make) => {
    const { ada } = await twoSchools();
    const answer = await upload(s.client.url, ada, name, await make());
    expect(answer.status).toBe(200);
    expectNoteRead(answer.body);
  });

  it.each([
    [
      'escapes and balanced parentheses in PDF strings',
      'strings.pdf',
      () =>
        pdfOf([
          {
            dict: '',
            data: Buffer.from(
              'BT /F1 12 Tf 72 700 Td (Shapes \\(2D\\) and \\101rea) Tj 0 -14 Td [(Area ) -250 (\\(of\\) )] TJ (solids (3D)) Tj ET',
            ),
          },
        ]),
      ['Shapes (2D) and Area', 'Area (of) solids (3D)'],
    ],
    [
      'character references Word files carry, and ones out of range',
      'refs.docx',
      () => wordXml('<w:p><w:r><w:t>x &lt; y &#x2014; &#960;&#99999999;</w:t></w:r></w:p>'),
      ['x < y — π&#99999999;'],
    ],
  ])('reads %s', async (_what, name, make, lines) => {
    const { ada } = await twoSchools();
    const answer = await upload(s.client.url, ada, name, make());
    expect(answer.status).toBe(200);
    expect(answer.body.html).toBe(
      lines.map((l) => `<p>${l.replace(/&/g, '&amp;').replace(/</g, '&lt;')}</p>`).join(''),
    );
  });

  it("answers another school's query while a file is being read", async () => {
    const { ada, vale } = await twoSchools();
    await s.client.control('POST', '/file-reading', { hold: true });
    const order: string[] = [];
    const bomb = await hostileFiles[0][2]();
    const reading = upload(s.client.url, ada, 'bomb.docx', bomb).then((a) => {
      order.push('upload');
      return a;
    });
    await untilHeld(s.client.url, 1);
    const other = await s.client.gql('query { mySchoolJoinCode }', {}, vale.token);
    order.push('query');
    expect(other.data).toEqual({ mySchoolJoinCode: vale.joinCode });
    expect(order).toEqual(['query']);
    await s.client.control('POST', '/file-reading/release');
    expectUnreadable(await reading);
    expect(order).toEqual(['query', 'upload']);
  });

  it("reads one school's eight large files one at a time, beside another school's", async () => {
    const { ada, vale } = await twoSchools();
    await s.client.control('POST', '/file-reading', { hold: true });
    const large = Buffer.concat([await pdfFile(NOTE_LINES), Buffer.alloc(2 * 1024 * 1024, 0x20)]);
    const hills = Array.from({ length: 8 }, (_, i) =>
      upload(s.client.url, ada, `week-${i}.pdf`, large),
    );
    const readings = async () => control(s.client.url, 'GET', '/file-reading');
    // One of Hill Top's files is being read; the other seven wait behind it, not in the pool.
    await vi.waitFor(async () => expect(await readings()).toMatchObject({ held: 1, queued: 7 }), {
      timeout: 20_000,
    });
    const vales = upload(s.client.url, vale.token, 'vale.pdf', await pdfFile(NOTE_LINES));
    await vi.waitFor(async () => expect(await readings()).toMatchObject({ held: 2, queued: 7 }), {
      timeout: 20_000,
    });
    const other = await s.client.gql('query { mySchoolJoinCode }', {}, vale.token);
    expect(other.data).toEqual({ mySchoolJoinCode: vale.joinCode });
    await s.client.control('POST', '/file-reading/release');
    for (const answer of await Promise.all([vales, ...hills])) {
      expect(answer.status).toBe(200);
      expectNoteRead(answer.body);
    }
    expect(await readings()).toMatchObject({ reading: 0, held: 0, queued: 0 });
  });

  it('ends a read that runs past its time limit, and reads the next file', async () => {
    const { ada } = await twoSchools();
    await s.client.control('POST', '/file-reading', { hold: true, timeLimitMs: 200 });
    const stuck = upload(s.client.url, ada, 'plan.docx', wordFile(NOTE_LINES));
    await untilHeld(s.client.url, 1);
    expectUnreadable(await stuck);
    expect(await s.client.control('GET', '/file-reading')).toMatchObject({ reading: 0, held: 0 });
    await s.client.control('POST', '/file-reading', { hold: false, timeLimitMs: 15_000 });
    expectNoteRead((await upload(s.client.url, ada, 'plan.docx', wordFile(NOTE_LINES))).body);
  });

  it('ends a read that runs out of memory, and reads the next file', async () => {
    const { ada } = await twoSchools();
    // Under the inflate cap, but a quarter of a million lines and their HTML fill 24 MB.
    const long = wordXml(
      repeated('<w:p><w:r><w:t>Week 1 fractions and more</w:t></w:r></w:p>', 12 * 1024 * 1024),
    );
    await s.client.control('POST', '/file-reading', { memoryLimitMb: 24 });
    // The limit leaves room for a note: only the long file runs out.
    expectNoteRead((await upload(s.client.url, ada, 'plan.docx', wordFile(NOTE_LINES))).body);
    expectUnreadable(await upload(s.client.url, ada, 'long.docx', long));
    await s.client.control('POST', '/file-reading', { memoryLimitMb: 256 });
    expectNoteRead((await upload(s.client.url, ada, 'plan.docx', wordFile(NOTE_LINES))).body);
  });

  it('refuses limits that are not whole numbers above 0', async () => {
    for (const body of [{ timeLimitMs: 0 }, { memoryLimitMb: 'a lot' }, { timeLimitMs: 1.5 }])
      await expect(s.client.control('POST', '/file-reading', body)).rejects.toThrow(/whole number/);
  });
});

describe('lesson-note text with a flood of "<"', () => {
  const s = useServer();
  const ID = {
    maths: 'c0ffee000000000000000701',
    term: 'c0ffee000000000000000702',
    jss1: 'c0ffee000000000000000703',
    jss1a: 'c0ffee000000000000000704',
  };
  // As long as a note may be; a pattern that backtracks takes seconds on each one.
  const flooded = (week: number) => `<p>${'<'.repeat(190_000)}</p><p>Week ${week}: Fractions.</p>`;

  it.each([
    [
      "the administrator's search of the notes",
      async (admin: string) => {
        const res = await s.client.gql(
          print(GET_LESSON_NOTES),
          { input: { search: 'fractions', limit: 10 } },
          admin,
        );
        return (res.data as any).lessonNotes.items.map((n: any) => n.weekNumber).sort();
      },
      [1, 2, 3],
    ],
    [
      "a note's key points",
      async (_admin: string, teacher: string) => {
        const res = await s.client.gql(
          print(GENERATE_LESSON_KEY_POINTS),
          { input: { content: flooded(1) } },
          teacher,
        );
        return (res.data as any).generateLessonKeyPoints.keyPoints.map((k: any) => k.front);
      },
      // The "<" run is text, a paragraph of its own (its front cut at 200 characters).
      ['<'.repeat(200), 'Week 1: Fractions.'],
    ],
  ])('answers %s', async (_what, ask, expected) => {
    const seeded = await s.client.seed({
      teachers: [
        {
          email: 'ada@hill.test',
          subjects: [{ subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] }],
        },
      ],
      records: {
        subjects: [{ id: ID.maths, name: 'Mathematics' }],
        terms: [{ id: ID.term, name: 'First Term', start: '2027-01-04', end: '2027-03-26' }],
        classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
        class_sections: [{ id: ID.jss1a, class: ID.jss1, section: 'A' }],
      },
    });
    const ada = seeded.teachers[0].token;
    for (const weekNumber of [1, 2, 3]) {
      const made = await s.client.gql(
        print(CREATE_LESSON_NOTE),
        {
          input: {
            classSection: ID.jss1a,
            subject: ID.maths,
            term: ID.term,
            weekNumber,
            content: flooded(weekNumber),
          },
        },
        ada,
      );
      expect(made.errors).toBeUndefined();
    }
    expect(await ask(seeded.school.token, ada)).toEqual(expected);
  });
});

describe('the PDF reader', () => {
  it.each(inflatingPdfs)('refuses %s before opening it', async (_what, _name, make) => {
    await expect(pdfLines(await make())).rejects.toBeInstanceOf(InflateCapError);
  });
});

const FIXTURES = resolve(dirname(fileURLToPath(import.meta.url)), '../fixtures/lessonFiles');
const fixture = (name: string) => readFileSync(resolve(FIXTURES, name));

/** The text of fixtures/lessonFiles/lesson-note.html, a paragraph a line. */
const OFFICE_NOTE = [
  'Mathematics — JSS 1, First Term',
  'Prepared by Mrs Adéọlá Ọ̀ṣọ́ for the class of 2027.',
  'Week 1',
  'Topic: Fractions',
  'Objective: add fractions with different denominators',
  'Shapes (2D) and halves: ½ of 4 is 2.',
  '1. What is a half of 4?',
  'Week 2',
  'Topic: Angles',
  '2. Which angle is bigger?',
  'A. 30°',
  'B. 45°',
  'C. 60°',
  'D. 90°',
];

describe('lesson notes as an office suite saves them', () => {
  const s = useServer();

  it.each([
    ['a Word file', 'lesson-note.docx'],
    ['a PDF', 'lesson-note.pdf'],
    ['a PDF/A', 'lesson-note-pdfa.pdf'],
    ['a PDF only its owner may print or change', 'lesson-note-permissions.pdf'],
    ['a PDF locked with an owner password by qpdf', 'lesson-note-owner-locked.pdf'],
  ])('reads %s into its weeks, every letter as written', async (_what, name) => {
    const { teachers } = await s.client.seed({ teachers: [{ email: 'ada@hill.test' }] });
    const { status, body } = await upload(s.client.url, teachers[0].token, name, fixture(name));
    expect(status).toBe(200);
    expect(body).toMatchObject({ readable: true, parts: [] });
    expect(body.message).toBeUndefined();
    expect(body.html.normalize('NFC')).toBe(
      OFFICE_NOTE.map((l) => `<p>${l.replace(/&/g, '&amp;')}</p>`).join(''),
    );
    expect(body.weeks.map((w: any) => [w.weekNumber, w.topic, w.objective])).toEqual([
      [1, 'Fractions', 'add fractions with different denominators'],
      [2, 'Angles', ''],
    ]);
    expect(body.weeks.map((w: any) => w.assignment.questions)).toEqual([
      [{ question: 'What is a half of 4?', questionType: 'SHORT_ANSWER', options: [] }],
      [
        {
          question: 'Which angle is bigger?',
          questionType: 'MCQ',
          options: ['30°', '45°', '60°', '90°'],
        },
      ],
    ]);
  });

  it('says a PDF that opens only with its password is kept unread, and keeps it', async () => {
    const { teachers } = await s.client.seed({ teachers: [{ email: 'ada@hill.test' }] });
    const bytes = fixture('lesson-note-password.pdf');
    const answer = await upload(s.client.url, teachers[0].token, 'locked.pdf', bytes);
    expectUnreadable(answer, PASSWORD_PROTECTED_PDF);
    expect(PASSWORD_PROTECTED_PDF).toMatch(/^This PDF is protected by a password/);
    const served = await fetch(answer.body.link);
    expect(Buffer.from(await served.arrayBuffer()).equals(bytes)).toBe(true);
  });
});

describe('reading uploaded lesson-note files in the bundled server', () => {
  const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
  let child: ChildProcess | undefined;

  afterEach(() => {
    child?.kill();
    child = undefined;
  });

  it('reads a note and refuses a zip bomb from its own worker file', async () => {
    const { command, args } = await devserverCommand([
      '--port',
      '0',
      '--test-control',
      '--stop-on-stdin-end',
      '--light-password-hashing',
    ]);
    child = spawn(command, args, { cwd: ROOT, stdio: ['pipe', 'pipe', 'pipe'] });
    const started = child;
    const url = await new Promise<string>((done, fail) => {
      let out = '';
      const read = (chunk: Buffer) => {
        out += chunk.toString();
        const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
        if (m) done(m[1]);
      };
      started.stdout!.on('data', read);
      started.stderr!.on('data', read);
      started.once('exit', (code) => fail(new Error(`devserver exited with ${code}:\n${out}`)));
    });
    const seeded = await control(url, 'POST', '/seed', {
      school: { email: 'admin@hill.test', password: 'adminpass' },
      teachers: [{ email: 'ada@hill.test' }],
    });
    const ada = seeded.teachers[0].token;
    expectNoteRead((await upload(url, ada, 'plan.docx', wordFile(NOTE_LINES))).body);
    expectNoteRead((await upload(url, ada, 'plan.pdf', await pdfFile(NOTE_LINES))).body);
    expectUnreadable(await upload(url, ada, 'bomb.docx', await hostileFiles[0][2]()));
  });
});
