/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it, vi } from 'vitest';
import {
  CONCLUDE_VOTE_SESSION,
  CREATE_AWARD,
  CREATE_AWARD_ASSIGNMENT,
  CREATE_VOTE_SESSION,
  DELETE_AWARD,
  DELETE_AWARD_ASSIGNMENT,
  DELETE_VOTE_SESSION,
  DISQUALIFY_NOMINEE,
  UPDATE_AWARD,
  UPDATE_VOTE_SESSION,
  VOTE_SESSION_TALLY_UPDATED,
} from '../../../web/src/features/community/api/awardDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { listen } from '../support/liveSubscription.js';
import { pullAll } from '../support/syncHelpers.js';

const SESSION = '5e0000000000000000000001';
const TERM = '7e0000000000000000000001';
const ADA = 'b00000000000000000000001';
const BOLA = 'b00000000000000000000002';
const CHIDI = 'b00000000000000000000003';
const MATHS = '5b0000000000000000000001';

const student = (id: string) => ({ id, model: 'Student' });

describe('awards and vote sessions', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      school: { email: 'admin@school.test', password: 'adminpass', name: 'Hill Top School' },
      teachers: [{ email: 'ada@school.test', firstName: 'Ada' }],
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        subjects: [{ id: MATHS, name: 'Mathematics' }],
        students: [
          { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S1' },
          { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'S2' },
          { id: CHIDI, firstName: 'Chidi', lastName: 'Eze', studentId: 'S3' },
        ],
      },
    })) as any;
    const admin = seeded.school.token as string;
    const teacher = seeded.teachers[0].token as string;
    const gql = (doc: DocumentNode, variables: Record<string, unknown>, as = admin) =>
      s.client.gql(print(doc), variables, as);
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>) => {
      const answer = await gql(doc, variables);
      expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
      return answer.data as any;
    };
    const schoolId = seeded.school.id as string;
    const pulled = async (operation: string) =>
      (await pullAll(s.client, operation, admin, { id: schoolId, type: 'admin' })).items;
    return { gql, ok, admin, teacher, schoolId, pulled };
  }

  const awardInput = (over: Record<string, unknown> = {}) => ({
    title: 'Best in Maths',
    description: 'Top of the class',
    category: 'Academic',
    applicableTo: ['STUDENT'],
    criteria: { basedOn: 'Subject Average', subject: MATHS },
    isActive: true,
    isCustom: true,
    ...over,
  });

  const sessionInput = (over: Record<string, unknown> = {}) => ({
    title: 'Head Girl',
    description: 'Who leads',
    applicableTo: ['STUDENT'],
    decidedBy: 'VOTES',
    initiatedBy: 'ADMIN',
    status: 'PENDING',
    session: SESSION,
    term: TERM,
    voteSessionModel: null,
    duration: { start: '2025-01-01T08:00:00.000Z', end: null },
    nominees: [ADA, BOLA, CHIDI].map((id) => ({
      nominee: student(id),
      isSelected: false,
      isDisqualified: false,
      voteCount: 0,
    })),
    ...over,
  });

  it('creates, edits and deletes awards with their assignments, fed to the pulls', async () => {
    const { ok, gql, teacher, pulled } = await school();
    const award = (await ok(CREATE_AWARD, { input: awardInput() })).createAward;
    expect(award).toMatchObject({
      title: 'Best in Maths',
      applicableTo: ['STUDENT'],
      isActive: true,
      criteria: { basedOn: 'Subject Average', subject: { id: MATHS, name: 'Mathematics' } },
    });
    const edited = (await ok(UPDATE_AWARD, { input: { id: award.id, isActive: false } }))
      .updateAward;
    expect(edited).toMatchObject({ title: 'Best in Maths', isActive: false });
    const held = (
      await ok(CREATE_AWARD_ASSIGNMENT, {
        input: { award: award.id, awardee: student(ADA), session: SESSION, term: TERM },
      })
    ).createAwardAssignment;
    expect(held).toMatchObject({
      award: { id: award.id },
      awardee: student(ADA),
      term: { id: TERM },
    });
    expect((await pulled('GetAwardAssignmentChanges')).map((a) => a.id)).toEqual([held.id]);

    // Held to the administrator, and to the school's own people and sessions.
    expect(codeOf(await gql(CREATE_AWARD, { input: awardInput({ title: 'X' }) }, teacher))).toBe(
      'FORBIDDEN',
    );
    const refused: [Record<string, unknown>, string][] = [
      [awardInput({ title: '  ' }), 'BAD_USER_INPUT'],
      [awardInput(), 'BAD_USER_INPUT'], // the same title again
      [awardInput({ title: 'Y', applicableTo: ['JANITOR'] }), 'BAD_USER_INPUT'],
      [awardInput({ title: 'Z', criteria: { subject: 'b00000000000000000000009' } }), 'NOT_FOUND'],
    ];
    for (const [input, code] of refused)
      expect(codeOf(await gql(CREATE_AWARD, { input })), JSON.stringify(input)).toBe(code);
    expect(
      codeOf(
        await gql(CREATE_AWARD_ASSIGNMENT, {
          input: { award: award.id, awardee: { id: ADA, model: 'Teacher' }, session: SESSION },
        }),
      ),
    ).toBe('NOT_FOUND');

    const second = (
      await ok(CREATE_AWARD_ASSIGNMENT, {
        input: { award: award.id, awardee: student(BOLA), session: SESSION, term: TERM },
      })
    ).createAwardAssignment;
    expect((await ok(DELETE_AWARD_ASSIGNMENT, { id: second.id })).deleteAwardAssignment).toEqual({
      success: true,
      message: 'Assignment deleted.',
      id: second.id,
    });
    await ok(DELETE_AWARD, { id: award.id });
    const stored = async (store: string) =>
      ((await s.client.control('GET', `/records?store=${store}`)) as any).records as any[];
    expect((await stored('award_assignments')).map((a) => a._deleted)).toEqual([true, true]);
    expect((await stored('awards')).map((a) => a._deleted)).toEqual([true]);
    expect(codeOf(await gql(DELETE_AWARD, { id: award.id }))).toBe('NOT_FOUND');
  });

  it('tallies votes cast by the voters to the open subscription and concludes by the rule', async () => {
    const { ok, gql, admin, pulled } = await school();
    const award = (await ok(CREATE_AWARD, { input: awardInput() })).createAward;
    const vote = (
      await ok(CREATE_VOTE_SESSION, {
        input: sessionInput({ voteSessionModel: { id: award.id, model: 'Award' } }),
      })
    ).createVoteSession;
    expect(vote).toMatchObject({ status: 'PENDING', initiatedBy: 'ADMIN', result: [] });
    const listeners = async () =>
      ((await s.client.control('GET', `/vote-listeners?voteSessionId=${vote.id}`)) as any)
        .listeners;
    expect(await listeners()).toBe(0);
    const live = await listen(s.client, admin, print(VOTE_SESSION_TALLY_UPDATED), {
      voteSessionId: vote.id,
    });
    await vi.waitFor(async () => expect(await listeners()).toBe(1));
    for (const id of [ADA, ADA, BOLA, BOLA])
      await s.client.control('POST', '/vote', { voteSessionId: vote.id, nominee: student(id) });
    await vi.waitFor(() => expect(live.messages.filter((m) => m.type === 'next')).toHaveLength(4));
    const last = live.messages.filter((m) => m.type === 'next').at(-1);
    const counts = last.payload.data.voteSessionTallyUpdated.nominees.map((n: any) => n.voteCount);
    expect(counts).toEqual([2, 2, 0]);
    live.close();
    await vi.waitFor(async () => expect(await listeners()).toBe(0));

    const concluded = {
      id: vote.id,
      winner: null,
      createAwardAssignment: true,
      session: SESSION,
      term: TERM,
    };
    const tied = await gql(CONCLUDE_VOTE_SESSION, { input: concluded });
    expect(tied.errors?.[0].message).toBe('The vote is tied — pick an explicit winner.');
    await ok(DISQUALIFY_NOMINEE, {
      input: { voteSessionId: vote.id, nominee: student(BOLA), reason: 'Broke the rules' },
    });
    const done = (await ok(CONCLUDE_VOTE_SESSION, { input: concluded })).concludeVoteSession;
    expect(done.status).toBe('CONCLUDED');
    expect(done.result.map((r: any) => r.result)).toEqual([student(ADA)]);
    expect(
      done.nominees.map((n: any) => [n.isSelected, n.isDisqualified, n.disqualifiedBy]),
    ).toEqual([
      [true, false, null],
      [false, true, 'ADMIN'],
      [false, false, null],
    ]);
    const held = await pulled('GetAwardAssignmentChanges');
    expect(held.map((a) => [a.award.id, a.awardee])).toEqual([[award.id, student(ADA)]]);
    // A closed session takes no more changes.
    expect(
      codeOf(await gql(UPDATE_VOTE_SESSION, { input: { id: vote.id, status: 'CANCELLED' } })),
    ).toBe('BAD_USER_INPUT');
    await expect(
      s.client.control('POST', '/vote', { voteSessionId: vote.id, nominee: student(ADA) }),
    ).rejects.toThrow('closed');
  });

  it('refuses a thin or foreign ballot, cancels and deletes sessions', async () => {
    const { ok, gql, teacher } = await school();
    const cases: [Record<string, unknown>, string][] = [
      [
        sessionInput({ nominees: sessionInput().nominees.slice(0, 1) }),
        'A ballot needs at least 2 nominees.',
      ],
      [sessionInput({ title: ' ' }), 'Enter a title.'],
      [
        sessionInput({ applicableTo: ['PARENT'] }),
        'applicableTo must hold only STUDENT, TEACHER, NON_TEACHING_STAFF, ALL_STAFF.',
      ],
      [sessionInput({ duration: { start: 'soon' } }), 'The opening time is not a time.'],
      [
        sessionInput({ duration: { start: '2025-01-02T00:00:00Z', end: '2025-01-01T00:00:00Z' } }),
        'Voting must close after it opens.',
      ],
    ];
    for (const [input, message] of cases)
      expect((await gql(CREATE_VOTE_SESSION, { input })).errors?.[0].message).toBe(message);
    expect(codeOf(await gql(CREATE_VOTE_SESSION, { input: sessionInput() }, teacher))).toBe(
      'FORBIDDEN',
    );
    const vote = (await ok(CREATE_VOTE_SESSION, { input: sessionInput() })).createVoteSession;
    const cancelled = (
      await ok(UPDATE_VOTE_SESSION, { input: { id: vote.id, status: 'CANCELLED' } })
    ).updateVoteSession;
    expect(cancelled.status).toBe('CANCELLED');
    expect((await ok(DELETE_VOTE_SESSION, { id: vote.id })).deleteVoteSession.success).toBe(true);
    expect(codeOf(await gql(DELETE_VOTE_SESSION, { id: vote.id }))).toBe('NOT_FOUND');
  });
});
