/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// One comparison of a unique name and one rule for an empty field, whichever path a write takes:
// the operation, the push of a new record and the push of an edit refuse alike, and the server's
// records read back the same after each.
import { describe, expect, it } from 'vitest';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';

const CREATE_SUBJECT = `mutation CreateSubject($input: CreateSubjectInput!) {
  createSubject(input: $input) { id name }
}`;
const UPDATE_SUBJECT = `mutation UpdateSubject($input: UpdateSubjectInput!) {
  updateSubject(input: $input) { id name type }
}`;
const CREATE_ANNOUNCEMENT = `mutation CreateAnnouncement($input: CreateAnnouncementInput!) {
  createAnnouncement(input: $input) { id priority }
}`;

/** The refusal names the subject as this write spells it. */
const taken = (name: string) => `A subject named ${name.trim()} already exists.`;

/** Names that read as "Mathematics" on a screen. */
const VARIANTS = [
  'mathematics',
  ' Mathematics ',
  'MATHEMATICS',
  'Mathematics\u200B',
  'Mathe\u200Bmatics',
  'Mathematics\u00A0',
  '\uFF2D\uFF41\uFF54\uFF48\uFF45\uFF4D\uFF41\uFF54\uFF49\uFF43\uFF53',
];

type Path = 'operation' | 'pushed create' | 'pushed edit';
const PATHS: Path[] = ['operation', 'pushed create', 'pushed edit'];

describe('a subject name compared alike on every path', () => {
  const s = useServer();

  async function school() {
    const out = await s.client.seed({
      records: { subjects: [{ name: 'Mathematics' }, { name: 'English' }] },
    });
    const token = out.school.token;
    const auth = { id: out.school.id, type: 'admin' };
    const [, english] = out.records.subjects;
    const names = async () =>
      ((await s.client.control('GET', '/records?store=subjects')) as any).records
        .filter((r: any) => !r._deleted)
        .map((r: any) => r.name)
        .sort();
    const send = async (path: Path, name: string): Promise<string | null> => {
      if (path === 'operation') {
        const res = await s.client.gql(CREATE_SUBJECT, { input: { name } }, token);
        return res.errors?.[0]?.message ?? null;
      }
      const change =
        path === 'pushed create'
          ? { changeId: changeId(), tempId: 'temp-1', operation: 'create', data: { name } }
          : { changeId: changeId(), id: english, operation: 'update', data: { name } };
      const res = await push(s.client, 'SyncSubject', token, auth, 'subjects', [change]);
      return res.conflicts[0]?.reason ?? null;
    };
    return { names, send };
  }

  const cases = PATHS.flatMap((path) => VARIANTS.map((name) => [path, name] as const));

  it.each(cases)('%s of %j is refused', async (path, name) => {
    const { names, send } = await school();
    expect(await send(path, name)).toBe(taken(name));
    expect(await names()).toEqual(['English', 'Mathematics']);
  });

  it.each(PATHS)('%s of another name is kept', async (path) => {
    const { names, send } = await school();
    expect(await send(path, 'Mathematics II')).toBeNull();
    const kept = await names();
    expect(kept).toContain('Mathematics II');
    expect(kept).toContain('Mathematics');
  });
});

/** The six fields a local table keeps NOT NULL that pushes used to empty. */
const NULLS: {
  store: string;
  push: string;
  field: string;
  record: Record<string, unknown>;
  /** What makes a new record another than the one held (a second of one day is its next version). */
  another: Record<string, unknown>;
}[] = [
  {
    store: 'subjects',
    push: 'SyncSubject',
    field: 'type',
    record: { name: 'Art' },
    another: { name: 'Craft' },
  },
  {
    store: 'announcements',
    push: 'SyncAnnouncement',
    field: 'priority',
    record: { title: 'Sports day', message: 'Friday on the field.' },
    another: {},
  },
  {
    store: 'attendance',
    push: 'SyncAttendance',
    field: 'status',
    record: { student: 'f00000000000000000000001', date: '2026-01-05' },
    another: { date: '2026-01-06' },
  },
  {
    store: 'staff_attendance',
    push: 'SyncStaffAttendance',
    field: 'status',
    record: { staff: 'f00000000000000000000002', date: '2026-01-05' },
    another: { date: '2026-01-06' },
  },
  {
    store: 'duty_rosters',
    push: 'SyncDutyRoster',
    field: 'status',
    record: {
      ward: 'f00000000000000000000003',
      staff: 'f00000000000000000000002',
      date: '2026-01-05',
    },
    another: { date: '2026-01-06' },
  },
  {
    store: 'activity_schedules',
    push: 'SyncActivitySchedule',
    field: 'status',
    record: { title: 'Prep', date: '2026-01-05', ward: 'f00000000000000000000003' },
    another: { date: '2026-01-06' },
  },
];

describe('a field every computer keeps non-null is never emptied', () => {
  const s = useServer({ storableOnly: false });

  async function school(store: string, record: Record<string, unknown>) {
    const out = await s.client.seed({ records: { [store]: [record] } });
    const stored = async () =>
      ((await s.client.control('GET', `/records?store=${store}`)) as any).records.filter(
        (r: any) => !r._deleted,
      );
    return {
      token: out.school.token,
      auth: { id: out.school.id, type: 'admin' },
      id: out.records[store][0],
      stored,
    };
  }

  const cases = NULLS.flatMap((c) =>
    (['pushed create', 'pushed edit'] as const).map(
      (path) => [`${c.store}.${c.field}`, path, c] as const,
    ),
  );

  it.each(cases)('%s: a %s with null is refused in words', async (_name, path, c) => {
    const { token, auth, id, stored } = await school(c.store, c.record);
    const before = await stored();
    const change =
      path === 'pushed create'
        ? {
            changeId: changeId(),
            tempId: 'temp-1',
            operation: 'create',
            data: { ...c.record, ...c.another, [c.field]: null },
          }
        : { changeId: changeId(), id, operation: 'update', data: { [c.field]: null } };
    const res = await push(s.client, c.push, token, auth, c.store, [change]);
    expect(res.conflicts.map((x) => [x.kind, x.reason])).toEqual([
      ['REJECTED', `The record needs its ${c.field}.`],
    ]);
    expect(await stored()).toEqual(before);
  });

  it('the operations fill the field from its default rather than empty it', async () => {
    const { token, stored } = await school('subjects', { name: 'Art', type: 'ARTS' });
    const [art] = await stored();
    const edited = await s.client.gql(UPDATE_SUBJECT, { input: { id: art.id, type: null } }, token);
    expect(edited.errors).toBeUndefined();
    expect((edited.data as any).updateSubject.type).toBe('ARTS');
    const made = await s.client.gql(
      CREATE_ANNOUNCEMENT,
      { input: { title: 'Sports day', message: 'Friday on the field.', priority: null } },
      token,
    );
    expect(made.errors).toBeUndefined();
    expect((made.data as any).createAnnouncement.priority).toBe('MEDIUM');
  });
});
