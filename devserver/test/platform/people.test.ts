/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';

const PEOPLE = `query SchoolPeople($search: String!, $kind: String) {
  schoolPeople(search: $search, kind: $kind) { id kind name detail }
}`;

describe('SchoolPeople', () => {
  const s = useServer();

  // Staff as plain records: no sign-in accounts (and no password hashing) are needed here.
  async function seeded() {
    return s.client.seed({
      records: {
        teachers: [{ email: 'ada@school.test', firstName: 'ADA', lastName: 'obi' }],
        non_teaching_staff: [
          {
            email: 'adamu@school.test',
            firstName: 'Adamu',
            lastName: 'Bello',
            role: 'BURSAR',
            roleCategory: 'ADMINISTRATIVE',
          },
        ],
        students: [
          { firstName: 'adaeze', lastName: 'Okafor', studentId: 'STU-0042' },
          { firstName: 'Tunde', lastName: 'Bakare', studentId: 'STU-0007' },
        ],
      },
    });
  }

  it('finds staff and students by name, each with its kind and detail', async () => {
    const { school } = await seeded();
    const answer = await s.client.gql(PEOPLE, { search: 'ada' }, school.token);
    expect(answer.errors).toBeUndefined();
    const people = (answer.data as any).schoolPeople;
    expect(people.map((p: any) => [p.kind, p.name, p.detail])).toEqual([
      ['STAFF', 'Ada Obi', 'Teacher'],
      ['STUDENT', 'Adaeze Okafor', 'STU-0042'],
      ['STAFF', 'Adamu Bello', 'Bursar'],
    ]);
    for (const p of people) expect(p.id).toMatch(/^[0-9a-f]{24}$/);
  });

  it('narrows by kind and matches a student id', async () => {
    const { school } = await seeded();
    const staff = await s.client.gql(PEOPLE, { search: 'ada', kind: 'STAFF' }, school.token);
    expect((staff.data as any).schoolPeople.map((p: any) => p.name)).toEqual([
      'Ada Obi',
      'Adamu Bello',
    ]);
    const byId = await s.client.gql(PEOPLE, { search: 'stu-0007', kind: 'STUDENT' }, school.token);
    expect((byId.data as any).schoolPeople).toEqual([
      { id: expect.any(String), kind: 'STUDENT', name: 'Tunde Bakare', detail: 'STU-0007' },
    ]);
  });

  it('answers nothing for one character, refuses an unknown kind and an unsigned caller', async () => {
    const { school } = await seeded();
    const short = await s.client.gql(PEOPLE, { search: 'a' }, school.token);
    expect((short.data as any).schoolPeople).toEqual([]);
    const bad = await s.client.gql(PEOPLE, { search: 'ada', kind: 'PARENT' }, school.token);
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
    const anonymous = await s.client.gql(PEOPLE, { search: 'ada' });
    expect(codeOf(anonymous)).toBe('UNAUTHENTICATED');
  });

  it("never shows another school's people", async () => {
    const { school } = await seeded();
    const other = await s.client.seed({
      school: { email: 'other@school.test', password: 'otherpass', name: 'Other School' },
      records: { students: [{ firstName: 'Ada', lastName: 'Elsewhere', studentId: 'X-1' }] },
    });
    const mine = await s.client.gql(PEOPLE, { search: 'elsewhere' }, school.token);
    expect((mine.data as any).schoolPeople).toEqual([]);
    const theirs = await s.client.gql(PEOPLE, { search: 'elsewhere' }, other.school.token);
    expect((theirs.data as any).schoolPeople).toHaveLength(1);
  });
});
