/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  ADD_CLUB_MEMBER,
  ADD_POLICY_CATEGORY,
  CREATE_ANNOUNCEMENT,
  CREATE_CLUB,
  CREATE_EVENT,
  CREATE_POLICY,
  DECIDE_MEMBERSHIP,
  DELETE_ANNOUNCEMENT,
  DELETE_CLUB,
  DELETE_EVENT,
  DELETE_POLICY,
  POLICY_CATEGORIES,
  RECORD_DUES_PAYMENT,
  REMOVE_CLUB_MEMBER,
  RENAME_POLICY_CATEGORY,
  REORDER_POLICY_CATEGORIES,
  SET_POLICY_CATEGORY_VISIBILITY,
  UPDATE_ANNOUNCEMENT,
  UPDATE_CLUB,
  UPDATE_EVENT,
  UPDATE_POLICY,
  WAIVE_DUES,
} from '../../../web/src/features/community/api/communityDocuments.js';
import { PARENT_SIGNALS_LIST } from '../../../web/src/features/community/api/parentSignalDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const SESSION = '5e0000000000000000000001';
const FIRST = '7e0000000000000000000001';
const SECOND = '7e0000000000000000000002';
const ADA = 'b00000000000000000000001';
const BOLA = 'b00000000000000000000002';
const CHIDI = 'b00000000000000000000003';
const EXAM_ENTRY = 'e00000000000000000000001';
const PAPER_ENTRY = 'e00000000000000000000002';
const CHESS = 'c00000000000000000000001';
const MUM = 'a00000000000000000000001';
const NOTICE = 'a10000000000000000000001';
/** What an exam's calendar entry carries when the exam makes it. */
const ASSESSMENT = { description: 'Assessment window', type: 'EXAM', category: 'ASSESSMENT' };

describe('school calendar, notices and clubs', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        sessionId: SESSION,
      },
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND], currentTerm: 1 }],
        terms: [
          { id: FIRST, name: 'First Term', session: SESSION },
          { id: SECOND, name: 'Second Term', session: SESSION },
        ],
        students: [
          { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'JS1-001' },
          { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'JS1-002' },
          { id: CHIDI, firstName: 'Chidi', lastName: 'Eze', studentId: 'JS1-003' },
        ],
        parents: [{ id: MUM, name: 'Grace Obi', email: 'grace@home.test' }],
        parent_student_links: [{ parent: MUM, student: ADA, status: 'VERIFIED' }],
        announcements: [{ id: NOTICE, message: 'Closed on Friday' }],
        events: [
          {
            id: EXAM_ENTRY,
            title: 'Mock',
            startDate: '2025-03-03',
            ref: { model: 'Exam' },
            ...ASSESSMENT,
          },
          {
            id: PAPER_ENTRY,
            title: 'Maths',
            startDate: '2025-03-04',
            ref: { model: 'ExamType' },
            ...ASSESSMENT,
          },
        ],
        clubs: [
          {
            id: CHESS,
            name: 'Chess',
            maxMembers: 2,
            duesAmount: 500,
            membership: [{ id: 'm1', student: BOLA, status: 'PENDING' }],
          },
        ],
      },
    })) as any;
    const admin = seeded.school.token as string;
    const teacher = seeded.teachers[0].token as string;
    const gql = (doc: DocumentNode, variables: Record<string, unknown>, as = admin) =>
      s.client.gql(print(doc), variables, as);
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>, as = admin) => {
      const answer = await gql(doc, variables, as);
      expect(answer.errors, print(doc).slice(0, 60)).toBeUndefined();
      return Object.values(answer.data!)[0] as any;
    };
    const error = async (doc: DocumentNode, variables: Record<string, unknown>) =>
      (await gql(doc, variables)).errors?.[0]?.message;
    const auth = { id: seeded.school.id, type: 'admin' };
    const pulled = async (op: string, since: string | null = null) =>
      (await pullAll(s.client, op, admin, auth, since)).items as any[];
    /** When the store was last read: a later pull brings the tombstones of what went since. */
    const mark = async (op: string) => (await pullAll(s.client, op, admin, auth)).lastSync;
    return { seeded, admin, teacher, gql, ok, error, pulled, mark, schoolId: seeded.school.id };
  }

  const event = (over: Record<string, unknown> = {}) => ({
    title: 'Sports day',
    description: '',
    category: 'EXTRACURRICULAR',
    type: 'ACTIVITY',
    startDate: '2025-05-10T00:00:00.000Z',
    endDate: '2025-05-11T00:00:00.000Z',
    audience: ['STUDENT', 'TEACHER'],
    ...over,
  });

  it("keeps every write to the school's administrators", async () => {
    const w = await school();
    const writes: [DocumentNode, Record<string, unknown>][] = [
      [CREATE_EVENT, { input: event() }],
      [CREATE_ANNOUNCEMENT, { input: { message: 'Hello' } }],
      [ADD_POLICY_CATEGORY, { input: { name: 'Conduct' } }],
      [POLICY_CATEGORIES, { includeHidden: true }],
      [CREATE_CLUB, { input: { name: 'Debate' } }],
      [ADD_CLUB_MEMBER, { input: { club: CHESS, student: ADA } }],
    ];
    for (const [doc, vars] of writes)
      expect(codeOf(await w.gql(doc, vars, w.teacher)), print(doc).slice(0, 40)).toBe('FORBIDDEN');
    const other = (await s.client.seed({
      school: { email: 'other@school.test', password: 'otherpass', name: 'Other' },
    })) as any;
    expect(codeOf(await w.gql(DELETE_EVENT, { id: EXAM_ENTRY }, other.school.token))).toBe(
      'NOT_FOUND',
    );
    expect(codeOf(await w.gql(CREATE_EVENT, { input: event({ school: other.school.id }) }))).toBe(
      'FORBIDDEN',
    );
  });

  it('creates, updates and deletes events, refusing bad input in the form’s order', async () => {
    const w = await school();
    const created = await w.ok(CREATE_EVENT, { input: event({ term: FIRST, isAllDay: true }) });
    expect(created).toMatchObject({
      title: 'Sports day',
      description: 'Sports day',
      importance: 'NORMAL',
      isAllDay: true,
      term: { id: FIRST, name: 'First Term' },
      ref: null,
    });
    const updated = await w.ok(UPDATE_EVENT, {
      input: { ...event({ title: 'Sports day (moved)' }), id: created.id, term: null },
    });
    expect(updated).toMatchObject({ title: 'Sports day (moved)', term: null });
    expect((await w.pulled('GetEventChanges')).find((e) => e.id === created.id).title).toBe(
      'Sports day (moved)',
    );

    const refusals: [Record<string, unknown>, string][] = [
      [{ title: '  ' }, 'Title is required.'],
      [{ startDate: null }, 'Start and end dates are required.'],
      [{ endDate: '2025-05-09T00:00:00.000Z' }, 'The end date is before the start date.'],
      [{ audience: [] }, 'Choose at least one audience.'],
      [
        { type: 'PARTY' },
        'The type must be one of HOLIDAY, EXAM, BREAK, MEETING, ACTIVITY, OTHER.',
      ],
    ];
    for (const [over, message] of refusals)
      expect(await w.error(CREATE_EVENT, { input: event(over) })).toBe(message);

    const before = await w.mark('GetEventChanges');
    expect(await w.ok(DELETE_EVENT, { id: created.id })).toEqual({
      success: true,
      message: 'Event deleted',
      id: created.id,
    });
    expect(codeOf(await w.gql(DELETE_EVENT, { id: created.id }))).toBe('NOT_FOUND');
    const gone = (await w.pulled('GetEventChanges', before)).find((e) => e.id === created.id);
    expect(gone._deleted).toBe(true);
  });

  it("refuses to change or delete an exam's or an exam paper's calendar entry", async () => {
    const w = await school();
    for (const id of [EXAM_ENTRY, PAPER_ENTRY]) {
      expect(await w.error(DELETE_EVENT, { id })).toBe(
        'This event belongs to an exam. Delete the exam instead.',
      );
      expect(codeOf(await w.gql(UPDATE_EVENT, { input: { id, title: 'Other' } }))).toBe(
        'BAD_USER_INPUT',
      );
    }
    expect((await w.pulled('GetEventChanges')).filter((e) => !e._deleted)).toHaveLength(2);
  });

  it('keeps the acknowledgement options and event on the server copy, and signals parents', async () => {
    const w = await school();
    const day = await w.ok(CREATE_EVENT, { input: event() });
    const made = await w.ok(CREATE_ANNOUNCEMENT, {
      input: {
        school: w.schoolId,
        title: 'Sports day',
        message: 'When: Sat 10 May',
        priority: 'HIGH',
        expiresAt: null,
        isActive: true,
        requiresAcknowledgement: true,
        acknowledgeBy: '2025-05-08',
        reminderDays: [2, 5],
        event: day.id,
      },
    });
    expect(made).toMatchObject({ school: { id: w.schoolId }, priority: 'HIGH', isActive: true });
    const signals = async () =>
      (await w.ok(PARENT_SIGNALS_LIST, {})).find((i: any) => i.itemId === made.id);
    expect(await signals()).toMatchObject({
      kind: 'ANNOUNCEMENT',
      parents: 1,
      requiresAcknowledgement: true,
    });
    // An edit that leaves the options out keeps them.
    await w.ok(UPDATE_ANNOUNCEMENT, { input: { id: made.id, message: 'Now on Sunday' } });
    const stored = () => s.client.server.app.records.get('announcements', made.id)!.data;
    expect(stored()).toMatchObject({
      message: 'Now on Sunday',
      priority: 'HIGH',
      requiresAcknowledgement: true,
      acknowledgeBy: '2025-05-08',
      reminderDays: [2, 5],
      event: day.id,
    });
    await w.ok(UPDATE_ANNOUNCEMENT, { input: { id: made.id, requiresAcknowledgement: false } });
    expect((await signals()).requiresAcknowledgement).toBe(false);

    const refusals: [Record<string, unknown>, string][] = [
      [{ message: ' ' }, 'Enter the announcement message.'],
      [
        { message: 'x', priority: 'LOUD' },
        'The priority must be one of LOW, MEDIUM, HIGH, URGENT.',
      ],
      [{ message: 'x', reminderDays: [1, 2, 3, 4, 5] }, 'At most 4 reminders.'],
      [{ message: 'x', reminderDays: [31] }, 'A reminder is a whole number of days from 1 to 30.'],
    ];
    for (const [input, message] of refusals)
      expect(await w.error(CREATE_ANNOUNCEMENT, { input })).toBe(message);

    const before = await w.mark('GetAnnouncementChanges');
    await w.ok(DELETE_ANNOUNCEMENT, { id: made.id });
    expect(codeOf(await w.gql(DELETE_ANNOUNCEMENT, { id: made.id }))).toBe('NOT_FOUND');
    const gone = (await w.pulled('GetAnnouncementChanges', before)).find((a) => a.id === made.id);
    expect(gone._deleted).toBe(true);
  });

  it('gives a seeded announcement the priority and state the server gives every one', async () => {
    const w = await school();
    const [notice] = (await w.pulled('GetAnnouncementChanges')).filter((a) => a.id === NOTICE);
    expect(notice).toMatchObject({
      message: 'Closed on Friday',
      priority: 'MEDIUM',
      isActive: true,
    });
  });

  it('keeps policy categories by name: add, rename with its policies, hide and reorder', async () => {
    const w = await school();
    for (const name of ['Conduct', 'Safety', 'Uniform'])
      await w.ok(ADD_POLICY_CATEGORY, { input: { name } });
    expect(await w.error(ADD_POLICY_CATEGORY, { input: { name: 'conduct' } })).toBe(
      'There is already a category named "conduct".',
    );
    const policy = await w.ok(CREATE_POLICY, {
      input: {
        title: 'Code',
        category: 'Conduct',
        contentType: 'TEXT',
        bodyHtml: '<p>Be kind</p>',
      },
    });
    expect(policy).toMatchObject({
      category: 'Conduct',
      isPublished: true,
      order: 0,
      pdfUrl: null,
    });

    const renamed = await w.ok(RENAME_POLICY_CATEGORY, {
      input: { oldName: 'Conduct', newName: 'Behaviour' },
    });
    expect(renamed.map((c: any) => c.name)).toEqual(['Behaviour', 'Safety', 'Uniform']);
    expect((await w.pulled('GetPolicyChanges')).find((p) => p.id === policy.id).category).toBe(
      'Behaviour',
    );

    const hidden = await w.ok(SET_POLICY_CATEGORY_VISIBILITY, { name: 'Safety', isVisible: false });
    expect(hidden[1]).toEqual({ name: 'Safety', isVisible: false, order: 1 });
    expect(
      (await w.ok(POLICY_CATEGORIES, { includeHidden: false })).map((c: any) => c.name),
    ).toEqual(['Behaviour', 'Uniform']);

    const reordered = await w.ok(REORDER_POLICY_CATEGORIES, {
      input: { names: ['Safety', 'Behaviour', 'Uniform'] },
    });
    expect(reordered.map((c: any) => [c.name, c.order])).toEqual([
      ['Safety', 0],
      ['Behaviour', 1],
      ['Uniform', 2],
    ]);
    expect(
      await w.error(REORDER_POLICY_CATEGORIES, {
        input: { names: ['Safety', 'Safety', 'Uniform'] },
      }),
    ).toBe('Send every category once.');
    expect((await w.ok(POLICY_CATEGORIES, {})).map((c: any) => c.name)).toEqual([
      'Safety',
      'Behaviour',
      'Uniform',
    ]);
  });

  it('saves policies as text or PDF and refuses one without its content', async () => {
    const w = await school();
    await w.ok(ADD_POLICY_CATEGORY, { input: { name: 'Conduct' } });
    const pdf = await w.ok(CREATE_POLICY, {
      input: {
        title: ' Handbook ',
        category: 'Conduct',
        contentType: 'PDF',
        bodyHtml: '<p>ignored</p>',
        pdfUrl: 'http://127.0.0.1/files/x.pdf',
        pdfFileName: 'HANDBOOK.PDF',
        isPublished: false,
        order: 3,
      },
    });
    expect(pdf).toMatchObject({ title: 'Handbook', bodyHtml: null, isPublished: false, order: 3 });
    const refusals: [Record<string, unknown>, string][] = [
      [{ title: '', category: 'Conduct' }, 'Enter a policy title.'],
      [{ title: 'A', category: 'Nope' }, 'There is no category named "Nope".'],
      [{ title: 'A', category: 'Conduct', contentType: 'PDF' }, 'Upload the policy PDF.'],
      [{ title: 'A', category: 'Conduct', bodyHtml: '  ' }, 'Write the policy text.'],
    ];
    for (const [input, message] of refusals)
      expect(await w.error(CREATE_POLICY, { input })).toBe(message);
    const edited = await w.ok(UPDATE_POLICY, { input: { id: pdf.id, isPublished: true } });
    expect(edited).toMatchObject({ isPublished: true, pdfFileName: 'HANDBOOK.PDF' });
    await w.ok(DELETE_POLICY, { id: pdf.id });
    expect(codeOf(await w.gql(UPDATE_POLICY, { input: { id: pdf.id, title: 'B' } }))).toBe(
      'NOT_FOUND',
    );
  });

  it('creates and edits clubs with their advisor and officers', async () => {
    const w = await school();
    const advisor = w.seeded.teachers[0].id;
    const club = await w.ok(CREATE_CLUB, {
      input: {
        school: w.schoolId,
        name: ' Debate ',
        description: null,
        staffInCharge: advisor,
        isActive: true,
        maxMembers: 0,
        duesAmount: null,
        duesFrequency: 'ANNUAL',
        leadershipTeam: [{ role: 'President', student: ADA }],
      },
    });
    expect(club).toMatchObject({
      name: 'Debate',
      maxMembers: 0,
      duesAmount: null,
      staffInCharge: { id: advisor, firstName: 'Ada', lastName: 'Obi' },
      leadershipTeam: [{ role: 'President', student: { id: ADA, firstName: 'Ada' } }],
      membership: [],
    });
    expect(await w.error(ADD_CLUB_MEMBER, { input: { club: club.id, student: ADA } })).toBe(
      'This club is full (0 members).',
    );
    const edited = await w.ok(UPDATE_CLUB, { input: { id: club.id, maxMembers: null } });
    expect(edited.leadershipTeam[0].id).toBe(club.leadershipTeam[0].id);
    expect(edited.maxMembers).toBeNull();
    expect(await w.error(CREATE_CLUB, { input: { name: 'X', duesFrequency: 'WEEKLY' } })).toBe(
      'The dues frequency must be one of ONE_TIME, TERM, ANNUAL.',
    );
    expect(
      await w.error(CREATE_CLUB, {
        input: { name: 'X', leadershipTeam: [{ role: ' ', student: ADA }] },
      }),
    ).toBe('Give every officer a role.');
    expect((await w.pulled('GetClubChanges')).map((c) => c.name).sort()).toEqual([
      'Chess',
      'Debate',
    ]);
  });

  it('decides requests, keeps the member limit, and records dues per term', async () => {
    const w = await school();
    const approved = await w.ok(DECIDE_MEMBERSHIP, {
      input: {
        club: CHESS,
        student: BOLA,
        decision: 'ACTIVE',
        decidedBy: { id: w.schoolId, model: 'School' },
      },
    });
    expect(approved.membership[0]).toMatchObject({ student: { id: BOLA }, status: 'ACTIVE' });
    expect(approved.members).toEqual([{ id: BOLA }]);
    await w.ok(ADD_CLUB_MEMBER, { input: { club: CHESS, student: ADA } });
    expect(await w.error(ADD_CLUB_MEMBER, { input: { club: CHESS, student: CHIDI } })).toBe(
      'This club is full (2 members).',
    );

    const pay = (amountPaid: unknown) =>
      w.gql(RECORD_DUES_PAYMENT, {
        input: {
          club: CHESS,
          student: ADA,
          recordedBy: { id: w.schoolId, model: 'School' },
          amountPaid,
          method: 'CASH',
          notes: null,
        },
      });
    for (const bad of [0, null, -5])
      expect((await pay(bad)).errors?.[0].message).toBe('Enter an amount paid greater than zero.');
    const part = Object.values((await pay(200)).data!)[0] as any;
    const adaDues = (c: any) => c.membership.find((m: any) => m.student.id === ADA);
    expect(adaDues(part).currentTermDues).toMatchObject({
      term: { id: SECOND, name: 'Second Term' },
      amountDue: 500,
      amountPaid: 200,
      status: 'PARTIAL',
    });
    const full = Object.values((await pay(300)).data!)[0] as any;
    expect(adaDues(full).currentTermDues).toMatchObject({ amountPaid: 500, status: 'PAID' });
    expect(adaDues(full).duesByTerm).toHaveLength(1);
    expect(await w.error(WAIVE_DUES, { input: { club: CHESS, student: ADA } })).toBe(
      "This term's dues are already paid.",
    );
    const waived = await w.ok(WAIVE_DUES, {
      input: { club: CHESS, student: BOLA, notes: 'Hardship' },
    });
    expect(waived.membership.find((m: any) => m.student.id === BOLA).currentTermDues).toMatchObject(
      { status: 'WAIVED', amountPaid: 0, notes: 'Hardship' },
    );

    const removed = await w.ok(REMOVE_CLUB_MEMBER, { input: { club: CHESS, student: ADA } });
    expect(removed.members).toEqual([{ id: BOLA }]);
    expect(
      await w.error(RECORD_DUES_PAYMENT, { input: { club: CHESS, student: ADA, amountPaid: 5 } }),
    ).toBe('This student is not an active member.');
  });

  it('deletes a club and leaves its activities on the calendar, unlinked', async () => {
    const w = await school();
    const activity = await w.ok(CREATE_EVENT, {
      input: {
        title: 'Weekly meeting',
        description: 'Openings',
        category: 'EXTRACURRICULAR',
        type: 'MEETING',
        startDate: '2025-05-12T00:00:00.000Z',
        endDate: '2025-05-12T00:00:00.000Z',
        isAllDay: true,
        school: w.schoolId,
        club: CHESS,
      },
    });
    expect(activity.clubId).toBe(CHESS);
    await w.ok(DELETE_CLUB, { id: CHESS });
    const events = await w.pulled('GetEventChanges');
    const kept = events.find((e) => e.id === activity.id);
    expect(kept._deleted).toBe(false);
    expect(s.client.server.app.records.get('events', activity.id)!.data.clubId).toBeNull();
    expect(codeOf(await w.gql(DELETE_CLUB, { id: CHESS }))).toBe('NOT_FOUND');
  });
});
