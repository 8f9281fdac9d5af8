/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  APPROVE_LESSON_NOTES,
  CREATE_LESSON_NOTE,
  DELETE_LESSON_KEY_POINTS,
  DELETE_LESSON_NOTE,
  FILL_SCHEME_WEEKS,
  FLAG_LESSON_NOTE,
  GENERATE_LESSON_KEY_POINTS,
  GENERATE_LESSON_SUMMARY,
  GET_CLASS_SELF_QUIZ_ATTEMPTS,
  GET_LESSON_NOTES,
  IMPORT_LESSON_NOTES,
  LESSON_NOTE_FILE,
  RESOLVE_LESSON_NOTE_FLAG,
  RETURN_LESSON_NOTE,
  SAVE_LESSON_KEY_POINTS,
  SAVE_LESSON_SUMMARY,
  SCHEME_WEEKS_TO_FILL,
  UPDATE_LESSON_NOTE,
} from '../../../web/src/features/lessons/api/lessonNoteDocuments.js';
import { GET_OR_CREATE_SCHEME_OF_WORK } from '../../../web/src/features/lessons/api/schemeOfWorkDocuments.js';
import { readLessonLines } from '../../src/transport/lessonFileReading.js';
import { codeOf, useServer, type Client } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';
import { pdfFile } from '../support/pdfFile.js';
import { wordFile } from '../support/wordFile.js';

const q = (d: Parameters<typeof print>[0]) => print(d);
const pulled = async (client: Client, operation: string, who: { id: string; token: string }) =>
  (await pullAll(client, operation, who.token, { id: who.id, type: 'teacher' })).items as any[];
const ID = {
  maths: 'c0ffee000000000000000601',
  term: 'c0ffee000000000000000602',
  undated: 'c0ffee000000000000000603',
  jss1: 'c0ffee000000000000000604',
  jss1a: 'c0ffee000000000000000605',
  jss1b: 'c0ffee000000000000000606',
  jss2: 'c0ffee000000000000000607',
  jss2a: 'c0ffee000000000000000608',
  student: 'c0ffee000000000000000609',
};

const DAY = 86_400_000;
const isoDay = (d: Date) =>
  `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;

/** Hill Top with a term that started two weeks ago; Ada teaches Mathematics in JSS 1 only. */
async function school(client: Client) {
  const start = new Date(Date.now() - 14 * DAY);
  const seeded = await client.seed({
    teachers: [
      {
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        subjects: [{ subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] }],
      },
      {
        email: 'ben@school.test',
        firstName: 'Ben',
        lastName: 'Eze',
        subjects: [{ subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] }],
      },
    ],
    records: {
      subjects: [{ id: ID.maths, name: 'Mathematics' }],
      terms: [
        {
          id: ID.term,
          name: 'First Term',
          start: isoDay(start),
          end: isoDay(new Date(start.getTime() + 70 * DAY)),
        },
        { id: ID.undated, name: 'Second Term', start: null, end: null },
      ],
      classes: [
        { id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' },
        { id: ID.jss2, name: 'JSS 2', classNum: 1, status: 'ACTIVE' },
      ],
      class_sections: [
        { id: ID.jss1a, class: ID.jss1, section: 'A' },
        { id: ID.jss1b, class: ID.jss1, section: 'B' },
        { id: ID.jss2a, class: ID.jss2, section: 'A' },
      ],
      students: [
        {
          id: ID.student,
          firstName: 'Tobi',
          lastName: 'Ade',
          studentId: 'JS1-001',
          class: ID.jss1a,
        },
      ],
    },
  });
  const [ada, ben] = seeded.teachers;
  return { admin: seeded.school.token, schoolId: seeded.school.id, ada, ben };
}

async function ok(client: Client, doc: Parameters<typeof print>[0], vars: object, token: string) {
  const res = await client.gql(q(doc), vars as Record<string, unknown>, token);
  if (res.errors) throw new Error(JSON.stringify(res.errors));
  return Object.values(res.data!)[0] as any;
}

const newNote = (weekNumber: number | null, content = '<p>Fractions</p>', section = ID.jss1a) => ({
  input: { classSection: section, subject: ID.maths, term: ID.term, weekNumber, content },
});

async function upload(client: Client, token: string, name: string, bytes: Buffer) {
  const form = new FormData();
  form.append('file', new Blob([bytes]), name);
  const res = await fetch(`${client.url}/lesson-note-file`, {
    method: 'POST',
    body: form,
    headers: { authorization: `Bearer ${token}` },
  });
  return { status: res.status, body: (await res.json()) as any };
}

describe('lesson notes', () => {
  const s = useServer();

  it('a teacher writes, edits and deletes their own notes; others are refused', async () => {
    const w = await school(s.client);
    const made = await ok(s.client, CREATE_LESSON_NOTE, newNote(2), w.ada.token);
    expect(made).toMatchObject({
      weekNumber: 2,
      content: '<p>Fractions</p>',
      reviewStatus: 'PENDING',
      hasOpenFlag: false,
      flags: [],
      classSection: { id: ID.jss1a, section: 'A', class: { id: ID.jss1, name: 'JSS 1' } },
      subject: { id: ID.maths, name: 'Mathematics' },
      teacher: { id: w.ada.id, firstName: 'Ada' },
    });
    const whole = await ok(s.client, CREATE_LESSON_NOTE, newNote(null), w.ada.token);
    expect(whole.weekNumber).toBeNull();

    const refusals: [string, Parameters<typeof print>[0], object, string, string][] = [
      [
        'a class not taught',
        CREATE_LESSON_NOTE,
        newNote(1, '', ID.jss2a),
        w.ada.token,
        'FORBIDDEN',
      ],
      ['week 21', CREATE_LESSON_NOTE, newNote(21), w.ada.token, 'BAD_USER_INPUT'],
      [
        'another teacher edits',
        UPDATE_LESSON_NOTE,
        { input: { id: made.id, content: 'x' } },
        w.ben.token,
        'FORBIDDEN',
      ],
      ['another teacher deletes', DELETE_LESSON_NOTE, { id: made.id }, w.ben.token, 'FORBIDDEN'],
      ['the administrator writes', CREATE_LESSON_NOTE, newNote(3), w.admin, 'FORBIDDEN'],
    ];
    for (const [, doc, vars, token, code] of refusals)
      expect(codeOf(await s.client.gql(q(doc), vars as any, token))).toBe(code);

    const edited = await ok(
      s.client,
      UPDATE_LESSON_NOTE,
      { input: { id: made.id, content: '<p>Decimals</p>' } },
      w.ada.token,
    );
    expect(edited.content).toBe('<p>Decimals</p>');
    expect(await ok(s.client, DELETE_LESSON_NOTE, { id: whole.id }, w.ada.token)).toMatchObject({
      success: true,
      id: whole.id,
    });
    const notes = await pulled(s.client, 'GetTeacherLessonNoteChanges', w.ada);
    expect(notes.filter((r: any) => !r._deleted).map((r: any) => r.id)).toEqual([made.id]);
    expect(await pulled(s.client, 'GetTeacherLessonNoteChanges', w.ben)).toEqual([]);
  });

  it('the administrator flags, approves and sends back; a teacher edit brings the note back', async () => {
    const w = await school(s.client);
    const a = await ok(s.client, CREATE_LESSON_NOTE, newNote(2), w.ada.token);
    const b = await ok(s.client, CREATE_LESSON_NOTE, newNote(3), w.ada.token);

    const flagged = await ok(
      s.client,
      FLAG_LESSON_NOTE,
      {
        input: {
          id: a.id,
          comment: '  Too short  ',
          flaggedById: w.schoolId,
          flaggedByModel: 'School',
        },
      },
      w.admin,
    );
    expect(flagged.hasOpenFlag).toBe(true);
    expect(flagged.flags).toMatchObject([{ comment: 'Too short', resolved: false }]);
    expect(
      codeOf(
        await s.client.gql(q(FLAG_LESSON_NOTE), { input: { id: a.id, comment: ' ' } }, w.admin),
      ),
    ).toBe('BAD_USER_INPUT');
    expect(
      codeOf(
        await s.client.gql(q(FLAG_LESSON_NOTE), { input: { id: a.id, comment: 'x' } }, w.ada.token),
      ),
    ).toBe('FORBIDDEN');
    const told = await pulled(s.client, 'GetTeacherNotificationChanges', w.ada);
    expect(told.some((n: any) => String(n.message).includes('Too short'))).toBe(true);

    const open = await ok(
      s.client,
      GET_LESSON_NOTES,
      { input: { hasOpenFlag: true, limit: 100 } },
      w.admin,
    );
    expect(open.items.map((n: any) => n.id)).toEqual([a.id]);
    const resolved = await ok(
      s.client,
      RESOLVE_LESSON_NOTE_FLAG,
      { id: a.id, flagId: flagged.flags[0].id },
      w.ada.token,
    );
    expect(resolved.hasOpenFlag).toBe(false);

    // A bad id among the ones to approve approves none of them.
    const bad = await s.client.gql(
      q(APPROVE_LESSON_NOTES),
      { ids: [a.id, 'c0ffee0000000000000006ff'] },
      w.admin,
    );
    expect(codeOf(bad)).toBe('NOT_FOUND');
    const pending = await ok(
      s.client,
      GET_LESSON_NOTES,
      { input: { reviewStatus: 'PENDING', limit: 100 } },
      w.admin,
    );
    expect(pending.items.map((n: any) => n.id).sort()).toEqual([a.id, b.id].sort());

    const approved = await ok(s.client, APPROVE_LESSON_NOTES, { ids: [a.id, b.id] }, w.admin);
    expect(approved.map((n: any) => n.reviewStatus)).toEqual(['APPROVED', 'APPROVED']);
    const back = await ok(
      s.client,
      RETURN_LESSON_NOTE,
      { id: b.id, note: '  Add examples ' },
      w.admin,
    );
    expect(back).toMatchObject({ reviewStatus: 'RETURNED', reviewNote: 'Add examples' });

    // Online and pushed edits both bring a note back to waiting.
    const edited = await ok(
      s.client,
      UPDATE_LESSON_NOTE,
      { input: { id: b.id, content: '<p>More</p>' } },
      w.ada.token,
    );
    expect(edited).toMatchObject({ reviewStatus: 'PENDING', reviewNote: null });
    const pushed = await push(
      s.client,
      'SyncTeacherLessonNote',
      w.ada.token,
      { id: w.ada.id, type: 'teacher' },
      'lesson_notes',
      [
        {
          changeId: changeId(),
          operation: 'update',
          id: a.id,
          data: { content: '<p>Pushed</p>', reviewStatus: 'APPROVED', hasOpenFlag: false },
        },
      ],
    );
    expect(pushed.success).toBe(true);
    const after = await ok(
      s.client,
      GET_LESSON_NOTES,
      { input: { reviewStatus: 'PENDING', limit: 100 } },
      w.admin,
    );
    expect(after.items.find((n: any) => n.id === a.id)).toMatchObject({
      content: '<p>Pushed</p>',
      reviewStatus: 'PENDING',
    });
  });

  it('gives back the stored file of a note, and says when there is none', async () => {
    const w = await school(s.client);
    const file = wordFile(['Week 1', 'Counting']);
    const reading = await upload(s.client, w.ada.token, 'plan.docx', file);
    const result = await ok(
      s.client,
      IMPORT_LESSON_NOTES,
      {
        input: {
          classSections: [ID.jss1a],
          subject: ID.maths,
          term: ID.term,
          attachment: { url: reading.body.link, fileName: 'plan.docx', kind: 'DOCX' },
          weeks: null,
          termContent: reading.body.html,
          overwrite: false,
        },
      },
      w.ada.token,
    );
    const id = result.saved[0].id;
    const got = await ok(s.client, LESSON_NOTE_FILE, { id }, w.ada.token);
    expect(got.filename).toBe('plan.docx');
    expect(Buffer.from(got.base64, 'base64').equals(file)).toBe(true);
    expect(got.mimeType).toBe(
      'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
    );
    expect((await ok(s.client, LESSON_NOTE_FILE, { id }, w.admin)).base64).toBe(got.base64);
    expect(codeOf(await s.client.gql(q(LESSON_NOTE_FILE), { id }, w.ben.token))).toBe('FORBIDDEN');
    const plain = await ok(s.client, CREATE_LESSON_NOTE, newNote(4), w.ada.token);
    expect(codeOf(await s.client.gql(q(LESSON_NOTE_FILE), { id: plain.id }, w.ada.token))).toBe(
      'NOT_FOUND',
    );
  });
});

describe('reading an uploaded lesson-note file', () => {
  const s = useServer();

  it('splits a Word file into weeks with their questions', async () => {
    const w = await school(s.client);
    const { status, body } = await upload(
      s.client,
      w.ada.token,
      'Plan.DOCX',
      wordFile([
        'Mathematics plan',
        'Week 3',
        'Topic: Fractions',
        'Objective: add fractions',
        '1. What is a half of 4?',
        '2. Which is bigger?',
        'A. 1/2',
        'B. 1/3',
        'C. 1/4',
        'D. 1/5',
        'Week 4',
        'Decimals & <percent>',
      ]),
    );
    expect(status).toBe(200);
    expect(body).toMatchObject({ kind: 'DOCX', fileName: 'Plan.DOCX', readable: true, parts: [] });
    expect(body.weeks.map((x: any) => x.weekNumber)).toEqual([3, 4]);
    expect(body.weeks[0]).toMatchObject({
      topic: 'Fractions',
      objective: 'add fractions',
      assignment: {
        questions: [
          { question: 'What is a half of 4?', questionType: 'SHORT_ANSWER', options: [] },
          {
            question: 'Which is bigger?',
            questionType: 'MCQ',
            options: ['1/2', '1/3', '1/4', '1/5'],
          },
        ],
      },
    });
    expect(body.weeks[1].html).toBe('<p>Decimals &amp; &lt;percent&gt;</p>');
    expect(body.html.startsWith('<p>Mathematics plan</p><p>Week 3</p>')).toBe(true);
  });

  it.each([
    ['compressed', true],
    ['plain', false],
  ])('reads the text of a %s PDF', async (_name, compress) => {
    const w = await school(s.client);
    const { body } = await upload(
      s.client,
      w.ada.token,
      'notes.pdf',
      await pdfFile(['Week 1', 'Shapes (2D)', 'Week 2', 'Angles'], compress),
    );
    expect(body).toMatchObject({ kind: 'PDF', readable: true });
    expect(body.weeks.map((x: any) => [x.weekNumber, x.html])).toEqual([
      [1, '<p>Shapes (2D)</p>'],
      [2, '<p>Angles</p>'],
    ]);
  });

  it('a file without text is kept but not readable', async () => {
    const w = await school(s.client);
    const { body } = await upload(
      s.client,
      w.ada.token,
      'scan.pdf',
      Buffer.from('%PDF-1.4\n%%EOF\n'),
    );
    expect(body).toMatchObject({ kind: 'PDF', readable: false, html: '', weeks: [], parts: [] });
    expect((await fetch(body.link)).status).toBe(200);
  });

  it('makes a part of each term heading', () => {
    const reading = readLessonLines([
      'First Term',
      'Week 1',
      'a',
      'Second Term',
      'Week 1',
      'b',
      'Week 2',
      'c',
      'Third Term',
      'Week 5',
      'd',
    ]);
    expect(
      reading.parts.map((p) => [p.label, p.termOrder, p.weeks.map((x) => x.weekNumber)]),
    ).toEqual([
      ['First Term', 1, [1]],
      ['Second Term', 2, [1, 2]],
      ['Third Term', 3, [5]],
    ]);
  });
});

describe('importing an uploaded file as notes', () => {
  const s = useServer();

  const weekInput = (n: number, questions: object[] = []) => ({
    weekNumber: n,
    content: `<p>Week ${n} plan</p>`,
    assignment: questions.length ? { title: `Week ${n} assignment`, questions } : null,
  });
  const ask = { question: 'Why?', questionType: 'SHORT_ANSWER', options: [] };

  it('saves a note per class and week, keeps written ones unless told, and makes assignments', async () => {
    const w = await school(s.client);
    await ok(s.client, CREATE_LESSON_NOTE, newNote(4, '<p>Mine</p>'), w.ada.token);
    const input = {
      classSections: [ID.jss1a, ID.jss1b],
      subject: ID.maths,
      term: ID.term,
      attachment: { url: 'http://example.test/f.docx', fileName: 'f.docx', kind: 'DOCX' },
      weeks: [
        weekInput(1, [ask]),
        weekInput(4, [
          ask,
          { ...ask, question: 'How?', questionType: 'MCQ', options: ['a', 'b', 'c', 'd'] },
        ]),
      ],
      termContent: null,
      overwrite: false,
    };
    const first = await ok(s.client, IMPORT_LESSON_NOTES, { input }, w.ada.token);
    // Week 1 has ended (the term began two weeks ago): its questions make no assignment.
    expect(first).toMatchObject({ skipped: 1, assignmentsCreated: 2, assignmentsSkipped: 0 });
    expect(first.assignmentNote).toMatch(/week 1/);
    expect(first.saved).toHaveLength(3);
    expect(first.saved[0].attachment).toEqual({
      url: 'http://example.test/f.docx',
      fileName: 'f.docx',
      kind: 'DOCX',
    });
    const assignments = await pulled(s.client, 'GetTeacherAssignmentChanges', w.ada);
    expect(assignments.map((a) => [a.class.id, a.weekNumber, a.totalPoints]).sort()).toEqual([
      [ID.jss1a, 4, 10],
      [ID.jss1b, 4, 10],
    ]);
    const opens = new Date(assignments[0].opensAt);
    expect([opens.getDay(), opens.getHours()]).toEqual([1, 0]);
    const due = new Date(assignments[0].dueDate);
    expect([due.getDay(), due.getHours(), due.getMinutes()]).toEqual([5, 23, 59]);

    const again = await ok(
      s.client,
      IMPORT_LESSON_NOTES,
      { input: { ...input, overwrite: true } },
      w.ada.token,
    );
    expect(again).toMatchObject({ skipped: 0, assignmentsCreated: 0, assignmentsSkipped: 2 });
    const mine = (
      await ok(
        s.client,
        GET_LESSON_NOTES,
        { input: { weekNumber: 4, classSection: ID.jss1a, limit: 10 } },
        w.ada.token,
      )
    ).items;
    expect(mine.map((n: any) => n.content)).toEqual(['<p>Week 4 plan</p>']);
  });

  it('saves one whole-term note without weeks, and none in a class not taught', async () => {
    const w = await school(s.client);
    const base = {
      subject: ID.maths,
      term: ID.undated,
      attachment: { url: 'http://example.test/s.pdf', fileName: 's.pdf', kind: 'PDF' },
      weeks: null,
      termContent: '<p>All</p>',
      overwrite: false,
    };
    const refused = await s.client.gql(
      q(IMPORT_LESSON_NOTES),
      { input: { ...base, classSections: [ID.jss1a, ID.jss2a] } },
      w.ada.token,
    );
    expect(codeOf(refused)).toBe('FORBIDDEN');
    expect(
      (await ok(s.client, GET_LESSON_NOTES, { input: { limit: 10 } }, w.ada.token)).items,
    ).toEqual([]);
    const result = await ok(
      s.client,
      IMPORT_LESSON_NOTES,
      { input: { ...base, classSections: [ID.jss1a] } },
      w.ada.token,
    );
    expect(result.saved.map((n: any) => [n.weekNumber, n.content, n.attachment.kind])).toEqual([
      [null, '<p>All</p>', 'PDF'],
    ]);
    const undated = await ok(
      s.client,
      IMPORT_LESSON_NOTES,
      { input: { ...base, classSections: [ID.jss1a], weeks: [weekInput(2, [ask])] } },
      w.ada.token,
    );
    expect(undated).toMatchObject({ assignmentsCreated: 0 });
    expect(undated.assignmentNote).toBe(
      'Second Term has no start and end dates yet, so no assignments were made.',
    );
  });

  it('refuses an imported week over the length a written note may have, saving no week', async () => {
    const w = await school(s.client);
    const tooLong = `<p>${'x'.repeat(200_001)}</p>`;
    const written = await s.client.gql(q(CREATE_LESSON_NOTE), newNote(1, tooLong), w.ada.token);
    const imported = await s.client.gql(
      q(IMPORT_LESSON_NOTES),
      {
        input: {
          classSections: [ID.jss1a],
          subject: ID.maths,
          term: ID.term,
          attachment: null,
          weeks: [weekInput(1, []), { ...weekInput(2, []), content: tooLong }],
          termContent: null,
          overwrite: false,
        },
      },
      w.ada.token,
    );
    expect(written.errors?.[0]?.message).toBe('The note is too long.');
    expect(imported.errors?.[0]?.message).toBe(written.errors?.[0]?.message);
    expect(
      (await ok(s.client, GET_LESSON_NOTES, { input: { limit: 10 } }, w.ada.token)).items,
    ).toEqual([]);
  });
});

describe('filling the scheme of work from notes', () => {
  const s = useServer();

  it('fills only empty parts of an editable scheme, with new topics waiting for review', async () => {
    const w = await school(s.client);
    const args = { subject: ID.maths, classGrade: 0, term: ID.term };
    const none = await ok(s.client, SCHEME_WEEKS_TO_FILL, args, w.ada.token);
    expect(none).toMatchObject({ schemeId: null, editable: false, weeks: [] });
    expect(none.note).toBeTruthy();

    const scheme = await ok(s.client, GET_OR_CREATE_SCHEME_OF_WORK, { input: args }, w.ada.token);
    const status = await ok(s.client, SCHEME_WEEKS_TO_FILL, args, w.ada.token);
    expect(status).toMatchObject({ schemeId: scheme.id, editable: true, note: null });
    expect(status.weeks[1]).toMatchObject({
      weekNumber: 2,
      needsTopic: true,
      needsObjective: true,
      editable: true,
    });

    const filled = await ok(
      s.client,
      FILL_SCHEME_WEEKS,
      {
        input: {
          ...args,
          weeks: [
            { weekNumber: 5, topic: ' Fractions ', objective: '' },
            { weekNumber: 2, topic: '', objective: 'Add numbers' },
            { weekNumber: 3, topic: '', objective: '' },
            { weekNumber: 99, topic: 'Nowhere', objective: '' },
          ],
        },
      },
      w.ada.token,
    );
    expect(filled.filled).toEqual([5, 2]);
    expect(filled.skipped).toEqual([
      { weekNumber: 99, reason: 'Week 99 is not in the scheme of work.' },
    ]);
    const five = filled.status.weeks.find((x: any) => x.weekNumber === 5);
    expect(five).toMatchObject({
      topicTitle: 'Fractions',
      needsTopic: false,
      needsObjective: true,
    });
    const topics = await pulled(s.client, 'GetTeacherSchemeOfWorkWeekChanges', w.ada);
    expect(topics.find((x: any) => x.weekNumber === 2).objective).toBe('Add numbers');

    const twice = await ok(
      s.client,
      FILL_SCHEME_WEEKS,
      { input: { ...args, weeks: [{ weekNumber: 2, topic: '', objective: 'Other' }] } },
      w.ada.token,
    );
    expect(twice.filled).toEqual([]);
    expect(twice.skipped[0].weekNumber).toBe(2);
    expect(topics.find((x: any) => x.weekNumber === 2).objective).toBe('Add numbers');
  });
});

describe('key points, summaries and self-quiz results', () => {
  const s = useServer();
  const key = {
    classSection: ID.jss1a,
    subject: ID.maths,
    term: ID.term,
    weekNumber: 3,
    schemeOfWorkWeek: null,
  };

  it('keeps one record a week, refuses empty cards, and deletes only its own', async () => {
    const w = await school(s.client);
    const cards = [
      { front: 'Half', back: '<p>1/2</p>', order: 1 },
      { front: ' ', back: '<p>x</p>', order: 2 },
    ];
    const first = await ok(
      s.client,
      SAVE_LESSON_KEY_POINTS,
      { input: { ...key, keyPoints: cards, source: 'AI' } },
      w.ada.token,
    );
    expect(first).toMatchObject({
      weekNumber: 3,
      source: 'AI',
      keyPoints: [{ front: 'Half', back: '<p>1/2</p>', order: 1 }],
    });
    const second = await ok(
      s.client,
      SAVE_LESSON_KEY_POINTS,
      {
        input: { ...key, keyPoints: [{ front: 'Third', back: '1/3', order: 0 }], source: 'MANUAL' },
      },
      w.ada.token,
    );
    expect(second.id).toBe(first.id);
    expect(
      codeOf(
        await s.client.gql(
          q(SAVE_LESSON_KEY_POINTS),
          { input: { ...key, keyPoints: [{ front: 'a', back: '' }] } },
          w.ada.token,
        ),
      ),
    ).toBe('BAD_USER_INPUT');
    expect(
      codeOf(await s.client.gql(q(DELETE_LESSON_KEY_POINTS), { id: first.id }, w.ben.token)),
    ).toBe('FORBIDDEN');

    const summary = await ok(
      s.client,
      SAVE_LESSON_SUMMARY,
      { input: { ...key, content: '', source: 'MANUAL' } },
      w.ada.token,
    );
    expect(summary).toMatchObject({ content: '', source: 'MANUAL' });
    const kept = await pulled(s.client, 'GetTeacherLessonKeyPointsChanges', w.ada);
    expect(kept.map((r: any) => [r.id, r.keyPoints.length])).toEqual([[first.id, 1]]);
    expect(
      await ok(s.client, DELETE_LESSON_KEY_POINTS, { id: first.id }, w.ada.token),
    ).toMatchObject({ success: true });
  });

  it('drafts flashcards a paragraph each and a summary of two sentences', async () => {
    const w = await school(s.client);
    const content = ['One. Two.', 'Three? Four.', 'a < b', 'x', 'y', 'z']
      .map((p) => `<p>${p}</p>`)
      .join('');
    const cards = await ok(
      s.client,
      GENERATE_LESSON_KEY_POINTS,
      { input: { content, subject: ID.maths, classLevel: 0 } },
      w.ada.token,
    );
    expect(cards.keyPoints).toHaveLength(5);
    expect(cards.keyPoints[0]).toEqual({ front: 'One.', back: '<p>One. Two.</p>' });
    expect(cards.keyPoints[2].back).toBe('<p>a &lt; b</p>');
    const summary = await ok(
      s.client,
      GENERATE_LESSON_SUMMARY,
      { input: { content, subject: ID.maths, classLevel: 0 } },
      w.ada.token,
    );
    expect(summary.content).toBe('<p>One. Two.</p>');
    expect(
      codeOf(
        await s.client.gql(
          q(GENERATE_LESSON_SUMMARY),
          { input: { content: '<p> </p>' } },
          w.ada.token,
        ),
      ),
    ).toBe('BAD_USER_INPUT');
  });

  it("answers a class's self-quiz attempts, by week when asked", async () => {
    const w = await school(s.client);
    const attempt = (weekNumber: number) => ({
      classSection: ID.jss1a,
      subject: ID.maths,
      term: ID.term,
      weekNumber,
      student: ID.student,
      source: 'KEY_POINTS',
      status: 'COMPLETED',
      score: 5,
      totalQuestions: 8,
      completedAt: `2027-01-0${weekNumber}T10:00:00Z`,
      questions: [
        {
          question: 'Half of 4?',
          questionType: 'SHORT_ANSWER',
          options: [],
          correctAnswer: '2',
          studentAnswer: '3',
          isCorrect: false,
        },
      ],
    });
    await s.client.control('POST', '/seed', {
      schoolId: w.schoolId,
      records: { self_quiz_attempts: [attempt(1), attempt(2)] },
    });
    const vars = { classSection: ID.jss1a, subject: ID.maths, term: ID.term };
    const all = await ok(s.client, GET_CLASS_SELF_QUIZ_ATTEMPTS, vars, w.ada.token);
    expect(all.map((a: any) => a.weekNumber)).toEqual([2, 1]);
    expect(all[0].student).toMatchObject({ firstName: 'Tobi', lastName: 'Ade' });
    expect(
      (
        await ok(s.client, GET_CLASS_SELF_QUIZ_ATTEMPTS, { ...vars, weekNumber: 1 }, w.ada.token)
      ).map((a: any) => a.weekNumber),
    ).toEqual([1]);
    expect(
      codeOf(
        await s.client.gql(
          q(GET_CLASS_SELF_QUIZ_ATTEMPTS),
          { ...vars, classSection: ID.jss2a },
          w.ada.token,
        ),
      ),
    ).toBe('FORBIDDEN');
  });
});
