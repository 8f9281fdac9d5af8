/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import {
  CREATE_LEARNING_CONTENT,
  DELETE_LEARNING_CONTENT,
  LEARNING_MODULE_ITEM_OPTIONS,
  LEARNING_SUBJECTS,
  MY_LEARNING_CONTENT,
  REJECT_LEARNING_CONTENT,
  SET_LEARNING_CONTENT_PUBLISHED,
  SUBMIT_LEARNING_CONTENT,
  UPDATE_LEARNING_CONTENT,
} from '../../../web/src/features/lessons/api/learningContentDocuments.js';
import { callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { codeOf, useServer } from '../support/harness.js';

const fact = (title: string, over: Record<string, unknown> = {}) => ({
  type: 'FACT',
  title,
  body: 'Octopuses pump blue blood.',
  tags: ['ocean'],
  ...over,
});

describe('learning content', () => {
  const s = useServer();

  async function world() {
    const hill = await s.client.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      ],
    });
    const vale = await s.client.seed({
      school: VALE_SCHOOL,
      teachers: [{ email: 'cy@vale.test', firstName: 'Cy', lastName: 'Udo' }],
    });
    const as = callerOf(s.client);
    return {
      admin: as(hill.school.token),
      ada: as(hill.teachers[0].token),
      ben: as(hill.teachers[1].token),
      valeAdmin: as(vale.school.token),
      cy: as(vale.teachers[0].token),
    };
  }
  type World = Awaited<ReturnType<typeof world>>;
  type Caller = World['ada'];

  const create = async (who: Caller, input: Record<string, unknown>) => {
    const out = await who(CREATE_LEARNING_CONTENT, { input });
    expect(out.errors).toBeUndefined();
    return (out.data as any).createLearningContent;
  };
  const list = async (who: Caller, filter: string, extra: Record<string, unknown> = {}) => {
    const out = await who(MY_LEARNING_CONTENT, { filter, limit: 20, ...extra });
    expect(out.errors).toBeUndefined();
    return (out.data as any).myLearningContent;
  };
  const titles = async (who: Caller, filter: string) =>
    (await list(who, filter)).items.map((i: any) => i.title);

  it('walks a teacher’s fact from draft through a note to published, as each role sees it', async () => {
    const w = await world();
    const made = await create(w.ada, fact(' Octopuses Have Three Hearts '));
    expect(made).toMatchObject({
      title: 'Octopuses Have Three Hearts',
      isPublished: false,
      reviewStatus: null,
      authorName: 'Ada Obi',
      isMine: true,
    });
    expect(await titles(w.admin, 'PENDING_REVIEW')).toEqual([]);
    const sub = await w.ada(SUBMIT_LEARNING_CONTENT, { id: made.id });
    expect((sub.data as any).submitLearningContent.reviewStatus).toBe('PENDING');
    expect(await titles(w.admin, 'PENDING_REVIEW')).toEqual(['Octopuses Have Three Hearts']);
    // Another school's administrator never sees it waiting, nor can act on it.
    expect(await titles(w.valeAdmin, 'PENDING_REVIEW')).toEqual([]);
    expect(codeOf(await w.valeAdmin(REJECT_LEARNING_CONTENT, { id: made.id, note: 'x' }))).toBe(
      'NOT_FOUND',
    );

    expect(codeOf(await w.admin(REJECT_LEARNING_CONTENT, { id: made.id, note: '   ' }))).toBe(
      'BAD_USER_INPUT',
    );
    const back = await w.admin(REJECT_LEARNING_CONTENT, { id: made.id, note: ' Add a picture ' });
    expect((back.data as any).rejectLearningContent).toMatchObject({
      reviewStatus: 'REJECTED',
      reviewNote: 'Add a picture',
    });
    const [mine] = (await list(w.ada, 'MINE')).items;
    expect(mine).toMatchObject({ reviewStatus: 'REJECTED', reviewNote: 'Add a picture' });
    await w.ada(SUBMIT_LEARNING_CONTENT, { id: made.id });
    const pub = await w.admin(SET_LEARNING_CONTENT_PUBLISHED, { id: made.id, isPublished: true });
    expect((pub.data as any).setLearningContentPublished).toEqual({
      id: made.id,
      isPublished: true,
      reviewStatus: null,
    });
    // Published content is sent back no more.
    expect(codeOf(await w.admin(REJECT_LEARNING_CONTENT, { id: made.id, note: 'Late' }))).toBe(
      'BAD_USER_INPUT',
    );
  });

  it('takes a teacher’s edited published content down until approved again', async () => {
    const w = await world();
    const made = await create(w.ada, fact('Tides'));
    await w.admin(SET_LEARNING_CONTENT_PUBLISHED, { id: made.id, isPublished: true });
    const edited = await w.ada(UPDATE_LEARNING_CONTENT, {
      id: made.id,
      input: fact('Tides and the Moon'),
    });
    expect((edited.data as any).updateLearningContent).toMatchObject({
      title: 'Tides and the Moon',
      isPublished: false,
      reviewStatus: 'PENDING',
    });
    expect(await titles(w.admin, 'PENDING_REVIEW')).toEqual(['Tides and the Moon']);
    // The administrator's own edit leaves it published.
    await w.admin(SET_LEARNING_CONTENT_PUBLISHED, { id: made.id, isPublished: true });
    const byAdmin = await w.admin(UPDATE_LEARNING_CONTENT, { id: made.id, input: fact('Tides') });
    expect((byAdmin.data as any).updateLearningContent).toMatchObject({
      isPublished: true,
      reviewStatus: null,
    });
  });

  it.each([
    [
      'a teacher publishes',
      'ada',
      SET_LEARNING_CONTENT_PUBLISHED,
      { isPublished: true },
      'FORBIDDEN',
    ],
    ['a teacher sends back', 'ada', REJECT_LEARNING_CONTENT, { note: 'No' }, 'FORBIDDEN'],
    [
      'another teacher edits',
      'ben',
      UPDATE_LEARNING_CONTENT,
      { input: fact('Mine now') },
      'NOT_FOUND',
    ],
    ['another teacher deletes', 'ben', DELETE_LEARNING_CONTENT, {}, 'NOT_FOUND'],
    ['another school’s teacher submits', 'cy', SUBMIT_LEARNING_CONTENT, {}, 'NOT_FOUND'],
    [
      'another school’s administrator publishes',
      'valeAdmin',
      SET_LEARNING_CONTENT_PUBLISHED,
      { isPublished: true },
      'NOT_FOUND',
    ],
  ] as const)('refuses when %s', async (_name, who, doc, vars, code) => {
    const w = await world();
    const made = await create(w.ada, fact('Volcanoes'));
    const out = await (w as any)[who](doc, { id: made.id, ...vars });
    expect(codeOf(out)).toBe(code);
    const [still] = (await list(w.ada, 'MINE')).items;
    expect(still).toMatchObject({ title: 'Volcanoes', isPublished: false });
  });

  it('keeps the review lists to the administrator', async () => {
    const w = await world();
    for (const filter of ['ALL', 'PENDING_REVIEW'])
      expect(codeOf(await w.ada(MY_LEARNING_CONTENT, { filter }))).toBe('FORBIDDEN');
    expect(codeOf(await w.admin(MY_LEARNING_CONTENT, { filter: 'EVERYTHING' }))).toBe(
      'BAD_USER_INPUT',
    );
  });

  it.each([
    ['a blank title', fact('  ')],
    ['an unknown type', fact('Stars', { type: 'POEM' })],
    ['an inverted grade range', fact('Stars', { gradeFrom: 8, gradeTo: 5 })],
    ['a grade above 12', fact('Stars', { gradeTo: 13 })],
    ['negative pages', fact('Stars', { type: 'BOOK', pages: -1 })],
    ['an unknown reading level', fact('Stars', { readingLevel: 'Expert' })],
    ['a module without items', { type: 'MODULE', title: 'Sea life', items: [] }],
    [
      'a module with an unknown item',
      { type: 'MODULE', title: 'Sea life', items: ['ffffffffffffffffffffffff'] },
    ],
  ])('refuses %s and writes nothing', async (_name, input) => {
    const w = await world();
    const out = await w.ada(CREATE_LEARNING_CONTENT, { input });
    expect(codeOf(out)).toBe('BAD_USER_INPUT');
    expect((await list(w.ada, 'MINE')).items).toEqual([]);
  });

  it('pages by 20 with a cursor, newest first, and searches titles and tags', async () => {
    const w = await world();
    for (let i = 1; i <= 45; i += 1)
      await create(w.ada, fact(`Fact ${i}`, { tags: i === 7 ? ['volcano'] : [] }));
    const first = await list(w.admin, 'ALL');
    expect(first.items).toHaveLength(20);
    expect(first.items[0].title).toBe('Fact 45');
    expect(first.hasMore).toBe(true);
    const second = await list(w.admin, 'ALL', { cursor: first.nextCursor });
    const third = await list(w.admin, 'ALL', { cursor: second.nextCursor });
    expect(third.items.map((i: any) => i.title)).toEqual([5, 4, 3, 2, 1].map((n) => `Fact ${n}`));
    expect(third).toMatchObject({ hasMore: false, nextCursor: null });
    expect((await list(w.admin, 'ALL', { search: 'VOLC' })).items.map((i: any) => i.title)).toEqual(
      ['Fact 7'],
    );
  });

  it('builds modules from published content of any school and the author’s own', async () => {
    const w = await world();
    const own = await create(w.ada, fact('My draft'));
    const theirs = await create(w.cy, fact('Vale published'));
    await w.valeAdmin(SET_LEARNING_CONTENT_PUBLISHED, { id: theirs.id, isPublished: true });
    const hidden = await create(w.cy, fact('Vale draft'));
    const options = await w.ada(LEARNING_MODULE_ITEM_OPTIONS, {});
    expect((options.data as any).myLearningContent.items.map((i: any) => i.title).sort()).toEqual([
      'My draft',
      'Vale published',
    ]);
    const refused = await w.ada(CREATE_LEARNING_CONTENT, {
      input: { type: 'MODULE', title: 'Sea', items: [own.id, hidden.id] },
    });
    expect(codeOf(refused)).toBe('BAD_USER_INPUT');
    const mod = await create(w.ada, { type: 'MODULE', title: 'Sea', items: [theirs.id, own.id] });
    expect(mod.itemCount).toBe(2);
    expect(mod.items).toEqual([
      { id: theirs.id, type: 'FACT', title: 'Vale published', isPublished: true },
      { id: own.id, type: 'FACT', title: 'My draft', isPublished: false },
    ]);
    // A module is never an item of another.
    const options2 = await w.ada(LEARNING_MODULE_ITEM_OPTIONS, { search: 'sea' });
    expect((options2.data as any).myLearningContent.items).toEqual([]);
  });

  it('seeds students’ use and lists the fixed subjects', async () => {
    const w = await world();
    const made = await create(w.ada, fact('Comets'));
    await s.client.control('POST', '/edit', {
      store: 'learning_content',
      id: made.id,
      set: { viewCount: 12, likeCount: 3, averageRating: 4.25 },
    });
    const [row] = (await list(w.ada, 'MINE')).items;
    expect(row).toMatchObject({ viewCount: 12, likeCount: 3, averageRating: 4.25 });
    const subjects = (await w.ada(LEARNING_SUBJECTS)).data as any;
    expect(subjects.learningSubjects.length).toBeGreaterThan(3);
    expect(subjects.learningSubjects[0]).toEqual({ key: 'science', label: 'Science' });
    const gone = await w.ada(DELETE_LEARNING_CONTENT, { id: made.id });
    expect((gone.data as any).deleteLearningContent.success).toBe(true);
    expect((await list(w.ada, 'MINE')).items).toEqual([]);
  });
});
