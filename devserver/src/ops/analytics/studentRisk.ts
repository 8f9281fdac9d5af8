import type { App } from '../../appTypes.js';
import type { StoredRecord } from '../../records.js';
import { termsInOrder } from '../finance/billing.js';
import { idOf } from '../platform/schoolRecords.js';
import { currentTermId } from '../students/studentPage.js';

// A student's early-warning risk, worked out exactly as every computer's local risk view works it
// out (the same weights, records, windows and bands), so the server's health report and the
// analytics screen read the same school alike: attendance missed in the current term, the fall of
// the average mark since the previous term, incidents of the last 90 days and, where the school
// weighs it, days since the student last used the student app.

export type RiskBand = 'HIGH' | 'MEDIUM' | 'LOW';

const DAY_MS = 86_400_000;
const INCIDENT_WINDOW_DAYS = 90;
const POINTS_PER_INCIDENT = 5;
const ENGAGEMENT_FULL_DAYS = 14;

const round2 = (n: number) => Math.round(n * 100) / 100;
const num = (v: unknown, d: number) => (typeof v === 'number' && Number.isFinite(v) ? v : d);
const live = (r: StoredRecord) => !r.deleted;

/** The school's weights as its risk view reads them; the standard ones before any is saved. */
function weightsOf(app: App, school: string) {
  const w = app.records.list('risk_weights', { school })[0]?.data ?? {};
  return {
    attendance: num(w.attendanceWeight, 40),
    grade: num(w.gradeWeight, 40),
    disciplinary: num(w.disciplinaryWeight, 20),
    engagement: num(w.engagementWeight, 0),
  };
}

/** Marks that count toward a term's results: entrance examinations never do. */
function internalMarks(app: App, school: string): StoredRecord[] {
  const categoryOf = (mark: StoredRecord) => {
    const question = idOf(mark.data.question);
    const exam = idOf(question ? app.records.get('questions', question)?.data.exam : null);
    return String(exam ? (app.records.get('exams', exam)?.data.examCategory ?? '') : '');
  };
  return app.records
    .list('grade_records', { school })
    .filter((g) => live(g) && (categoryOf(g) || 'INTERNAL').toUpperCase() !== 'ENTRANCE');
}

function averageOf(marks: StoredRecord[], student: string, term: string | null): number | null {
  if (!term) return null;
  const values = marks
    .filter((g) => idOf(g.data.student) === student && idOf(g.data.term) === term)
    .map((g) => g.data.percentage)
    .filter((p): p is number => typeof p === 'number' && Number.isFinite(p));
  return values.length ? values.reduce((a, b) => a + b, 0) / values.length : null;
}

/** The band of a total, as the local view bands it. */
export function riskBand(total: number): RiskBand {
  return total >= 60 ? 'HIGH' : total >= 30 ? 'MEDIUM' : 'LOW';
}

/** Each student's band, as of `now`. */
export function studentRiskBands(
  app: App,
  school: string,
  students: readonly StoredRecord[],
  now: Date,
): Map<string, RiskBand> {
  const w = weightsOf(app, school);
  const term = currentTermId(app, school);
  const order = termsInOrder(app, school);
  const previous = term && order.indexOf(term) > 0 ? order[order.indexOf(term) - 1] : null;
  const marks = internalMarks(app, school);
  const attendance = app.records
    .list('attendance', { school })
    .filter((a) => live(a) && !!term && idOf(a.data.term) === term);
  // Days are compared as calendar days (UTC), as the view compares them with date('now').
  const today = Date.parse(now.toISOString().slice(0, 10));
  const since = today - INCIDENT_WINDOW_DAYS * DAY_MS;
  const incidents = app.records
    .list('disciplinary_records', { school })
    .filter((d) => live(d) && Date.parse(String(d.data.date ?? '').slice(0, 10)) >= since);
  const engagement = new Map(
    app.records.list('student_engagement', { school }).map((e) => [e.id, e.data]),
  );

  const bands = new Map<string, RiskBand>();
  for (const student of students) {
    const marked = attendance.filter((a) => idOf(a.data.student) === student.id);
    let present = 0;
    let late = 0;
    let absent = 0;
    for (const a of marked) {
      const status = a.data.status;
      if (status === 'LATE' || (status === 'PRESENT' && a.data.late === true)) late += 1;
      else if (status === 'PRESENT') present += 1;
      else if (status === 'ABSENT') absent += 1;
    }
    const counted = present + late + absent;
    const attendanceRisk = counted === 0 ? 0 : w.attendance * (1 - (present + late) / counted);

    const current = averageOf(marks, student.id, term);
    const before = averageOf(marks, student.id, previous);
    const change = current === null || before === null ? null : current - before;
    const gradeRisk = change !== null && change < 0 ? w.grade * Math.min(1, -change / 100) : 0;

    const count = incidents.filter((d) => idOf(d.data.student) === student.id).length;
    const disciplinaryRisk = Math.min(w.disciplinary, POINTS_PER_INCIDENT * count);

    const active = engagement.get(student.id);
    const lastDay = Date.parse(String(active?.lastActiveDay ?? '').slice(0, 10));
    const engagementRisk =
      w.engagement === 0 || !active
        ? 0
        : !Number.isFinite(lastDay)
          ? w.engagement
          : w.engagement *
            Math.min(1, Math.max(0, (today - lastDay) / DAY_MS) / ENGAGEMENT_FULL_DAYS);

    // Each part is rounded to two decimals before the sum, as the view rounds them.
    const total = [attendanceRisk, gradeRisk, disciplinaryRisk, engagementRisk]
      .map(round2)
      .reduce((a, b) => a + b, 0);
    bands.set(student.id, riskBand(round2(total)));
  }
  return bands;
}
