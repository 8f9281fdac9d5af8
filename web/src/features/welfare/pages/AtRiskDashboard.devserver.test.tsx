// @vitest-environment page
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { DB } from '@/db';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { freshPageDb } from '@test/support/hookHarness';
import { daysAgo, dayStamp, insertRows, type Row } from '@test/schoolRows';
import { Route, Routes, useParams } from 'react-router-dom';
import { AtRiskDashboard } from './AtRiskDashboard';

function ProfileStandIn() {
  return <p>profile of {useParams().id}</p>;
}

const ADA = 'b0000000000000000000000a';
const BOLA = 'b0000000000000000000000b';
const CHIDI = 'b0000000000000000000000c';
const LONG = { timeout: 20_000 };

const ctx = settingsServer({
  records: {
    students: [
      { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'JS-1' },
      { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'JS-2' },
      { id: CHIDI, firstName: 'Chidi', lastName: 'Eze', studentId: 'JS-3' },
    ],
  },
});

beforeEach(async () => {
  await freshPageDb();
});

async function serverWeights(engagementWeight: number) {
  await ctx.server.control('POST', '/seed', {
    schoolId: ctx.seeded.school.id,
    records: {
      risk_weights: [
        { attendanceWeight: 30, gradeWeight: 30, disciplinaryWeight: 20, engagementWeight },
      ],
    },
  });
}

const lastActive = (studentId: string, day: string | null) =>
  ctx.server.control('POST', '/engagement/member', { studentId, lastActiveDay: day });

/** This computer's copy of the school: two terms, the second current, and the students' records. */
async function localSchool() {
  const db = DB._getDb()!;
  const school = ctx.seeded.school.id;
  await insertRows(db, 'schools', [{ id: school, email: 'admin@school.test', session_id: 'se' }]);
  await insertRows(db, 'sessions', [
    { id: 'se', school_id: school, year: 2026, current_term: 1, term_ids: '["t1","t2"]' },
  ]);
  await insertRows(db, 'terms', [
    { id: 't1', session_id: 'se', name: 'First Term', start: '2026-01-10' },
    { id: 't2', session_id: 'se', name: 'Second Term', start: '2026-05-01' },
  ]);
  await insertRows(db, 'subjects', [
    { id: 'maths', name: 'Maths' },
    { id: 'chem', name: 'Chemistry' },
  ]);
  await insertRows(db, 'classes', [{ id: 'c', name: 'JSS 2' }]);
  await insertRows(db, 'class_sections', [{ id: 'cs', class_id: 'c', section: 'A' }]);
  const students: [string, string, string, string][] = [
    [ADA, 'Ada', 'Obi', 'JS-1'],
    [BOLA, 'Bola', 'Ade', 'JS-2'],
    [CHIDI, 'Chidi', 'Eze', 'JS-3'],
  ];
  await insertRows(
    db,
    'students',
    students.map(([id, first, last, external]) => ({
      id,
      school_id: school,
      class_id: 'cs',
      student_id: external,
      first_name: first,
      last_name: last,
    })),
  );
  const marks = (student: string, statuses: string[]): Row[] =>
    statuses.map((status, i) => ({
      id: `${student}-a${i}`,
      student_id: student,
      school_id: school,
      term_id: 't2',
      date: dayStamp(daysAgo(i + 1)),
      status,
      late: status === 'LATE' ? 1 : 0,
    }));
  await insertRows(db, 'attendance', [
    // Ada: never there. Bola: 80 % with 2 absences and 1 late. Chidi: every day.
    ...marks(ADA, ['ABSENT', 'ABSENT']),
    ...marks(BOLA, [...Array(7).fill('PRESENT'), 'ABSENT', 'ABSENT', 'LATE']),
    ...marks(CHIDI, ['PRESENT', 'PRESENT']),
  ]);
  await insertRows(db, 'grade_records', [
    // Bola's term average falls from 76 to 46.
    { id: 'g1', student_id: BOLA, term_id: 't1', subject_id: 'maths', percentage: 82 },
    { id: 'g2', student_id: BOLA, term_id: 't2', subject_id: 'maths', percentage: 50 },
    { id: 'g3', student_id: BOLA, term_id: 't2', subject_id: 'chem', percentage: 42 },
    { id: 'g4', student_id: BOLA, term_id: 't1', subject_id: 'chem', percentage: 70 },
  ]);
  const incident = (student: string, ago: number, i: number, extra: Row = {}): Row => ({
    id: `${student}-d${i}`,
    school_id: school,
    student_id: student,
    title: `Incident ${i}`,
    type: 'CONDUCT',
    category: 'CONDUCT',
    severity: 'MINOR',
    date: dayStamp(daysAgo(ago)),
    ...extra,
  });
  await insertRows(db, 'disciplinary_records', [
    ...[1, 2, 3, 4, 5, 6, 7].map((ago, i) => incident(ADA, ago, i)),
    incident(BOLA, 40, 0),
    incident(BOLA, 3, 1, { category: 'ACADEMIC_INTEGRITY', action_taken: 'Detention' }),
    incident(CHIDI, 10, 0),
    incident(CHIDI, 95, 1),
  ]);
}

function open() {
  const world = settingsWorld({
    handle: ctx.client(),
    school: { id: ctx.seeded.school.id, name: 'Hill Top School', session: 'se' },
    stores: [],
  });
  world.show(
    <Routes>
      <Route path="/" element={<AtRiskDashboard />} />
      <Route path="/admin/students/:id" element={<ProfileStandIn />} />
    </Routes>,
  );
  return world;
}

const row = (name: string) => screen.getByText(name).closest('[role="button"]') as HTMLElement;
const item = (name: string) => row(name).closest('li') as HTMLElement;

describe('at-risk students', { timeout: 60_000 }, () => {
  it('lists the medium and high bands, highest first, scored under the school weights', async () => {
    await serverWeights(20);
    await lastActive(BOLA, daysAgo(9));
    await lastActive(CHIDI, daysAgo(6));
    await localSchool();
    open();
    // Ada: attendance 30 + discipline 20 (seven incidents, capped) + never used the app 20.
    await screen.findByText('70/100', {}, LONG);
    // Bola: 6 (80 %) + 9 (30 points down) + 10 (two incidents) + 12.86 (nine days).
    await screen.findByText('37.86/100', {}, LONG);
    expect(screen.getByText('2 flagged')).toBeTruthy();
    const names = screen.getAllByRole('button', { expanded: false }).map((b) => b.textContent);
    expect(names[0]).toContain('Ada Obi');
    expect(names[1]).toContain('Bola Ade');
    expect(within(item('Ada Obi')).getByText('High risk')).toBeTruthy();
    expect(within(item('Bola Ade')).getByText('Medium risk')).toBeTruthy();
    // Chidi scores 5 + 8.57 (one recent incident, the 95-day-old one not counted; six days).
    expect(screen.queryByText('Chidi Eze')).toBeNull();
    expect(item('Bola Ade').textContent).toContain('JS-2 · JSS 2');
    await waitFor(
      () => expect(screen.getByText('Has never used the student app')).toBeTruthy(),
      LONG,
    );
    expect(screen.getByText("Hasn't used the student app in 9 days")).toBeTruthy();
    const kept = (await DB.getAll('student_engagement')) as Record<string, unknown>[];
    expect(kept.map((r) => r.id).sort()).toEqual([ADA, BOLA, CHIDI]);
    expect(await DB.getPendingChanges('student_engagement')).toEqual([]);
  });

  it('explains a score: where to focus and each component, several students open at once', async () => {
    await serverWeights(20);
    await lastActive(BOLA, daysAgo(9));
    await localSchool();
    open();
    await screen.findByText('37.86/100', {}, LONG);
    fireEvent.keyDown(row('Bola Ade'), { key: 'Enter' });
    await screen.findByText('Where to focus', {}, LONG);
    const bola = item('Bola Ade');
    for (const line of [
      "Attendance is 80% this term (2 absences, 1 late). Follow up with the student and parents on why they're missing school.",
      'Falling grades in Maths (-32 pts), Chemistry (-28 pts). Check in with those subject teachers.',
      'Below 50% in Chemistry (42%). Consider extra lessons or revision support.',
      '2 disciplinary incidents in the last 90 days (most recent: academic integrity). A counselling or pastoral check-in may help.',
      "Hasn't used the student app in 9 days — encourage them to keep up with revision.",
    ])
      expect(within(bola).getByText(line)).toBeTruthy();
    expect(within(bola).getByText('6 / 30 pts')).toBeTruthy();
    const attendance = within(bola).getByRole('meter', { name: 'Attendance' });
    expect(attendance.getAttribute('aria-valuenow')).toBe('20');
    expect(attendance.firstElementChild?.getAttribute('data-tone')).toBe('low');
    expect(
      within(bola).getByText('Average 46% this term, down 30 pts from last term.'),
    ).toBeTruthy();
    expect(within(bola).getByText('Last used the student app 9 days ago.')).toBeTruthy();

    fireEvent.keyDown(row('Ada Obi'), { key: ' ' });
    const ada = item('Ada Obi');
    await within(ada).findByText('+2 more', {}, LONG);
    expect(within(ada).getAllByText(/Incident \d · minor/)).toHaveLength(5);
    expect(within(ada).getByText('No grades recorded this term yet.')).toBeTruthy();
    expect(within(ada).getByText('Has never used the student app.')).toBeTruthy();
    expect(within(bola).getByText('Where to focus')).toBeTruthy();

    fireEvent.click(row('Bola Ade'));
    expect(within(item('Bola Ade')).queryByText('Where to focus')).toBeNull();
    fireEvent.click(within(ada).getByRole('button', { name: 'Open student profile' }));
    await screen.findByText(`profile of ${ADA}`);
  });

  it('asks no app activity when the school does not weigh it', async () => {
    await serverWeights(0);
    await localSchool();
    open();
    await screen.findByText('Ada Obi', {}, LONG);
    // The page has its weights once the list shows 50 for Ada without the app component.
    await screen.findByText('50/100', {}, LONG);
    expect(await ctx.server.requests('GetStudentLastActive')).toEqual([]);
  });

  it('logs a failed local copy of the app activity and still lists', async () => {
    await serverWeights(20);
    await localSchool();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const spy = vi.spyOn(DB, 'bulkPutAtomic').mockRejectedValue(new Error('disk full'));
    try {
      open();
      await waitFor(
        () =>
          expect(warn).toHaveBeenCalledWith(
            '[useStudentEngagementCache] local cache write failed:',
            'disk full',
          ),
        LONG,
      );
      await screen.findByText('50/100', {}, LONG);
    } finally {
      spy.mockRestore();
      warn.mockRestore();
    }
  });
});
