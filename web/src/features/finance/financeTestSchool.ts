// A school with one term, two classes and three students on the devserver, for the finance
// screens' tests; the administrator's computer may hold its copies of them too.
import { print, type DocumentNode } from 'graphql';
import { DB } from '../../db';
import type { Devserver } from '@test/support/devserverProcess';

export const testId = (prefix: string, n: number) =>
  `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
export const SESSION = testId('5e', 1);
export const TERM = testId('7e', 1);
/** A term before `TERM`, in the same session, for bills still owed from earlier. */
export const EARLIER_TERM = testId('7e', 2);
export const JSS1 = testId('c1', 1);
export const JSS2 = testId('c1', 2);
const SEC1 = testId('5c', 1);
const SEC2 = testId('5c', 2);
export const STUDENTS = [
  ['Ada', 'Obi', SEC1],
  ['Bola', 'Ade', SEC1],
  ['Chidi', 'Eze', SEC2],
].map(([firstName, lastName, section], i) => ({
  id: testId('b0', i + 1),
  firstName,
  lastName,
  studentId: `S${i + 1}`,
  class: section,
}));

export const DEFAULT_FEE_TYPES = [
  { name: 'Uniform', isVisible: true, order: 2 },
  { name: 'Tuition', isVisible: true, order: 1 },
  { name: 'Hidden', isVisible: false, order: 0 },
];

export async function seedFinanceSchool(
  server: Devserver,
  {
    feeTypes = DEFAULT_FEE_TYPES,
    teachers = [],
    localCopies = true,
    earlierTerm = false,
  }: {
    feeTypes?: { name: string; isVisible: boolean; order: number }[];
    teachers?: Record<string, unknown>[];
    /** The administrator's computer holds the school, its classes and students. */
    localCopies?: boolean;
    /** The session opened with `EARLIER_TERM`; `TERM` is its current one. */
    earlierTerm?: boolean;
  } = {},
) {
  const seed = await server.seed({
    school: { email: 'bursar@school.test', password: 'secret1', sessionId: SESSION, feeTypes },
    teachers,
    records: {
      sessions: [
        earlierTerm
          ? { id: SESSION, year: 2025, terms: [EARLIER_TERM, TERM], currentTerm: 1 }
          : { id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 },
      ],
      terms: [
        ...(earlierTerm ? [{ id: EARLIER_TERM, name: 'Opening Term', session: SESSION }] : []),
        { id: TERM, name: 'First Term', session: SESSION },
      ],
      classes: [
        { id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC1] },
        { id: JSS2, name: 'JSS 2', classNum: 1, sections: [SEC2] },
      ],
      class_sections: [
        { id: SEC1, class: JSS1, section: 'A' },
        { id: SEC2, class: JSS2, section: 'A' },
      ],
      students: STUDENTS,
    },
  });
  if (!localCopies) return seed;
  const schoolId = seed.school.id;
  await DB.put(
    'schools',
    { id: schoolId, name: 'Hill Top', email: 'bursar@school.test', feeTypes } as never,
    { queue: false },
  );
  for (const c of [
    { id: JSS1, name: 'JSS 1', classNum: 0 },
    { id: JSS2, name: 'JSS 2', classNum: 1 },
  ])
    await DB.put('classes', { ...c, schoolId } as never, { queue: false });
  for (const s of STUDENTS)
    await DB.put('students', { ...s, schoolId, class: undefined } as never, { queue: false });
  return seed;
}

/** Sends a document straight to the server as the holder of this token. */
export const gqlAs =
  (server: Devserver, token: string) => async (doc: DocumentNode, variables: object) => {
    const res = await fetch(`${server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
      body: JSON.stringify({ query: print(doc), variables }),
    });
    return (await res.json()) as {
      data: Record<string, { id: string } | null>;
      errors?: unknown[];
    };
  };
