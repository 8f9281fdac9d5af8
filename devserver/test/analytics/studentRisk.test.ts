/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The health report bands each student as every computer's local risk view does: attendance
// missed in the current term, a fall of the average since the previous term, incidents of the
// last 90 days; a low mark that has not fallen is no risk of its own.
import { describe, expect, it } from 'vitest';
import { BULK_MARK_ATTENDANCE } from '../../../web/src/sync/operations/attendanceDocuments.js';
import { GET_SCHOOL_HEALTH_REPORT } from '../../../web/src/sync/operations/healthReportDocuments.js';
import { answerOf, callerOf } from '../support/documentCallers.js';
import { useServer } from '../support/harness.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const ADA = id('7a', 1);
const CLASS = id('c1', 1);
const SEC = id('a1', 1);
const SESSION = id('d5', 1);
const TERM = id('d7', 1);
const [AMAKA, BAYO, DEJI] = [1, 2, 3].map((n) => id('5d', n));

describe("the health report's risk bands", { timeout: 60_000 }, () => {
  const s = useServer();

  it('bands each student with the weights, windows and bands of the local risk view', async () => {
    await s.client.control('POST', '/clock', {
      dateSkewMs: new Date(2026, 1, 27, 10).getTime() - Date.now(),
    });
    const seeded = await s.client.seed({
      school: { email: 'admin@school.test', password: 'adminpass', sessionId: SESSION },
      teachers: [
        { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC },
      ],
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
        terms: [
          {
            id: TERM,
            name: 'Second Term',
            session: SESSION,
            start: '2026-01-05',
            end: '2026-04-03',
          },
        ],
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
        class_sections: [{ id: SEC, class: CLASS, section: 'A', classTeacher: ADA }],
        students: [AMAKA, BAYO, DEJI].map((sid, i) => ({
          id: sid,
          firstName: ['Amaka', 'Bayo', 'Deji'][i],
          lastName: 'Okon',
          studentId: `JS1-00${i + 1}`,
          class: SEC,
          status: 'ACTIVE',
        })),
        // Four incidents of Amaka's this month; Deji's marks are low, and were as low before.
        disciplinary_records: [1, 2, 3, 4].map((n) => ({
          student: AMAKA,
          title: 'Late to class',
          date: `2026-02-1${n}`,
          category: 'LATENESS',
        })),
        grade_records: [{ student: DEJI, term: TERM, percentage: 30 }],
      },
    });
    const as = callerOf(s.client);
    const ada = as(seeded.teachers[0].token);
    const admin = as(seeded.school.token);
    // Amaka misses both days; Bayo and Deji miss one of the two.
    for (const [date, marks] of [
      ['2026-02-03', ['ABSENT', 'PRESENT', 'ABSENT']],
      ['2026-02-04', ['ABSENT', 'ABSENT', 'PRESENT']],
    ] as const)
      answerOf(
        await ada(BULK_MARK_ATTENDANCE, {
          input: {
            entries: [AMAKA, BAYO, DEJI].map((student, i) => ({
              student,
              class: SEC,
              term: TERM,
              school: seeded.school.id,
              date,
              status: marks[i],
            })),
          },
        }),
      );

    const report = answerOf(await admin(GET_SCHOOL_HEALTH_REPORT, { year: 2026, month: 2 })) as any;
    // Amaka: 40 for attendance + 20 for conduct = 60, high. Bayo and Deji: 20 each, low; Deji's
    // low marks have not fallen since a previous term, so they add nothing.
    expect(report.riskDistribution).toEqual({ high: 1, medium: 0, low: 2, total: 3 });
  });
});
