import { counted } from '@tvh/common/naming/counted';
import type { App } from '../../appTypes.js';
import { personName, refOf } from '../../ledger/ledger.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { coverRulesOf } from './coverRules.js';
import { dayKeyOf } from '../platform/serverClock.js';
import { approvedLessons } from '../staff/teacherWeek.js';

// Who is free to cover a lesson, and what covering it would cost them. A teacher is free when
// no approved lesson of theirs and no cover already given to them falls in that period, and
// they are not away that day. The school's cover rules mark options over a limit; they are
// still offered, the person planning decides.

export const LESSONS = 'period_attendance';
export const COVER_PLANS = 'cover_plans';
const AWAY = ['ABSENT', 'ON_LEAVE', 'EXCUSED'];
const DEFAULT_PERIODS = 8;

export interface CoverSlot {
  dayKey: string;
  weekday: string;
  period: number | null;
  subjectId: string | null;
  /** The teacher whose lesson it is: never offered to cover it. */
  absentTeacher: string | null;
}

export type CoverOption = {
  id: string;
  name: string;
  teachesSubject: boolean;
  lessonsToday: number;
  coversThisWeek: number;
  reasons: string[];
  overLimit: boolean;
  limitReasons: string[];
};

function liveTeachers(app: App, school: string): StoredRecord[] {
  return app.records
    .list('teachers', { school })
    .filter((t) => t.data.isActive !== false && String(t.data.status ?? 'APPROVED') === 'APPROVED');
}

/** Monday to Sunday around the day, as day keys. */
function weekOf(dayKey: string): { from: string; to: string } {
  const day = new Date(`${dayKey}T00:00:00.000Z`);
  const fromMonday = (day.getUTCDay() + 6) % 7;
  const monday = new Date(day.getTime() - fromMonday * 86_400_000);
  const sunday = new Date(monday.getTime() + 6 * 86_400_000);
  return { from: monday.toISOString().slice(0, 10), to: sunday.toISOString().slice(0, 10) };
}

/** One cover given out: by a lesson's record, or by an accepted plan. */
interface GivenCover {
  teacher: string;
  dayKey: string;
  period: number | null;
}

export function coversGiven(app: App, school: string): GivenCover[] {
  const out: GivenCover[] = [];
  for (const rec of app.records.list(LESSONS, { school })) {
    const cover = rec.data.cover as RecordData | null | undefined;
    // Covers an accepted plan gave out are counted from the plan itself.
    if (!cover || cover.plan) continue;
    const teacher = refOf(cover.teacherId);
    const dayKey = dayKeyOf(rec.data.date);
    if (teacher && dayKey) out.push({ teacher, dayKey, period: periodOf(rec.data.period) });
  }
  for (const plan of app.records.list(COVER_PLANS, { school })) {
    if (plan.data.status !== 'ACCEPTED') continue;
    for (const lesson of lessonsOfPlan(plan.data)) {
      const teacher = refOf(lesson.chosenId);
      if (lesson.status === 'COVERED' && teacher)
        out.push({ teacher, dayKey: String(plan.data.date), period: periodOf(lesson.period) });
    }
  }
  return out;
}

export function lessonsOfPlan(plan: RecordData): RecordData[] {
  return Array.isArray(plan.lessons) ? (plan.lessons as RecordData[]) : [];
}

export function periodOf(v: unknown): number | null {
  const n = v === null || v === undefined || v === '' ? NaN : Number(v);
  return Number.isFinite(n) ? n : null;
}

export function awayOn(app: App, school: string, dayKey: string): Set<string> {
  return new Set(
    app.records
      .list('staff_attendance', { school })
      .filter((r) => dayKeyOf(r.data.date) === dayKey && AWAY.includes(String(r.data.status)))
      .map((r) => refOf(r.data.staff) ?? '')
      .filter(Boolean),
  );
}

/** Every free teacher for the slot, those within the limits first, then by how busy they are. */
export function coverOptions(
  app: App,
  school: string,
  slot: CoverSlot,
  given = coversGiven(app, school),
): CoverOption[] {
  const rules = coverRulesOf(app, school);
  const lessons = approvedLessons(app, school);
  // The day's periods as the timetables show them; a school whose timetables are only partly
  // entered still has a full day.
  const periodsInDay = Math.max(
    new Set(lessons.filter((l) => l.day === slot.weekday).map((l) => l.period)).size,
    DEFAULT_PERIODS,
  );
  const away = awayOn(app, school, slot.dayKey);
  const week = weekOf(slot.dayKey);
  const options: (CoverOption & { load: number })[] = [];
  for (const teacher of liveTeachers(app, school)) {
    if (teacher.id === slot.absentTeacher || away.has(teacher.id)) continue;
    const today = lessons.filter((l) => l.teacher === teacher.id && l.day === slot.weekday);
    if (today.some((l) => l.period === slot.period)) continue;
    const mine = given.filter((g) => g.teacher === teacher.id);
    const coversToday = mine.filter((g) => g.dayKey === slot.dayKey);
    if (coversToday.some((g) => g.period === slot.period)) continue;
    const coversThisWeek = mine.filter((g) => g.dayKey >= week.from && g.dayKey <= week.to).length;
    const subjects = Array.isArray(teacher.data.subjects) ? teacher.data.subjects : [];
    const teachesSubject = !!slot.subjectId && subjects.some((s) => refOf(s) === slot.subjectId);
    const limitReasons: string[] = [];
    if (coversToday.length >= rules.maxCoversPerDay)
      limitReasons.push(
        `Already covers ${counted(coversToday.length, 'lesson', 'lessons')} today (limit ${rules.maxCoversPerDay})`,
      );
    if (coversThisWeek >= rules.maxCoversPerWeek)
      limitReasons.push(
        `Already covers ${counted(coversThisWeek, 'lesson', 'lessons')} this week (limit ${rules.maxCoversPerWeek})`,
      );
    const freeLeft = periodsInDay - today.length - coversToday.length - 1;
    if (freeLeft < rules.minFreePeriods)
      limitReasons.push(
        `Would keep fewer than ${counted(rules.minFreePeriods, 'free period', 'free periods')} today`,
      );
    if (!rules.allowOtherSubjects && !teachesSubject)
      limitReasons.push('Does not teach this subject');
    options.push({
      id: teacher.id,
      name: personName(teacher.data) || 'A teacher',
      teachesSubject,
      lessonsToday: today.length,
      coversThisWeek,
      reasons: [
        slot.period === null ? 'Free then' : `Free in period ${slot.period}`,
        `${counted(today.length, 'lesson', 'lessons')} today`,
        `${counted(coversThisWeek, 'cover', 'covers')} this week`,
      ],
      overLimit: limitReasons.length > 0,
      limitReasons,
      load: today.length + coversToday.length,
    });
  }
  return options
    .sort(
      (a, b) =>
        Number(a.overLimit) - Number(b.overLimit) ||
        Number(b.teachesSubject) - Number(a.teachesSubject) ||
        a.load - b.load ||
        a.coversThisWeek - b.coversThisWeek ||
        a.name.localeCompare(b.name),
    )
    .map(({ load: _load, ...option }) => option);
}
