// The mid-term editor's form: what the class teacher types, read from a stored report and turned
// back into the report's content. Subjects keep every figure the form does not show.
import type { MidTermContent } from './midTermRecord';
import { looseJson, textOf, type WeeklyReport } from '../weekly/weeklyReportRecord';

type Loose = Record<string, unknown>;

export interface MidTermSubjectForm {
  name: string;
  line: string;
  performance: string;
  hwAssigned: string;
  hwSubmitted: string;
  hwQuality: string;
  comment: string;
}

export const MID_TERM_ATTENDANCE = [
  ['totalDaysPresent', 'Days Present'],
  ['totalDaysAbsent', 'Days Absent'],
  ['totalDaysExcused', 'Days Excused'],
  ['totalTardiness', 'Late'],
  ['totalSchoolDays', 'Total School Days'],
] as const;

type AttendanceKey = (typeof MID_TERM_ATTENDANCE)[number][0];

export interface MidTermForm {
  subjects: MidTermSubjectForm[];
  attendance: Record<AttendanceKey, string>;
  conduct: string;
  points: string;
  notes: string;
  strengths: string[];
  areas: string[];
  recommendations: string[];
  teacherComments: string;
  status: 'DRAFT' | 'SUBMITTED';
}

const objectOf = (v: unknown): Loose => {
  const x = looseJson(v);
  return x && typeof x === 'object' && !Array.isArray(x) ? (x as Loose) : {};
};
const listOf = (v: unknown): unknown[] => {
  const x = looseJson(v);
  return Array.isArray(x) ? x : [];
};
const numText = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? String(v) : '');

/** "<name> · <average>% · <rank> of <size>", the parts that are known. */
function subjectLine(e: Loose): string {
  const cmp = objectOf(e.classComparison);
  const avg = typeof e.cumulativeAverage === 'number' ? `${Math.round(e.cumulativeAverage)}%` : '';
  const rank =
    typeof cmp.rank === 'number' && typeof cmp.classSize === 'number'
      ? `${cmp.rank} of ${cmp.classSize}`
      : '';
  return [textOf(e.subjectName) || 'Subject', avg, rank].filter(Boolean).join(' · ');
}

export function midTermFormOf(report: WeeklyReport | null): MidTermForm {
  const notes = objectOf(report?.behavioralNotes);
  const a = objectOf(notes.attendance);
  return {
    subjects: listOf(report?.academicProgress).map((raw) => {
      const e = objectOf(raw);
      const hw = objectOf(e.homework);
      return {
        name: textOf(e.subjectName) || 'Subject',
        line: subjectLine(e),
        performance: textOf(e.performance),
        hwAssigned: numText(hw.totalAssigned),
        hwSubmitted: numText(hw.totalSubmitted),
        hwQuality: textOf(hw.quality),
        comment: textOf(e.manualComment),
      };
    }),
    attendance: Object.fromEntries(
      MID_TERM_ATTENDANCE.map(([k]) => [k, numText(a[k]) || '0']),
    ) as MidTermForm['attendance'],
    conduct: textOf(notes.conduct) || 'SATISFACTORY',
    points: numText(notes.behavioralPoints) || '100',
    notes: textOf(notes.notes),
    strengths: listOf(report?.strengths).map(textOf).filter(Boolean),
    areas: listOf(report?.areasForImprovement).map(textOf).filter(Boolean),
    recommendations: listOf(report?.recommendations).map(textOf).filter(Boolean),
    teacherComments: textOf(report?.teacherComments),
    status: report?.status === 'SUBMITTED' ? 'SUBMITTED' : 'DRAFT',
  };
}

const wholeOrNull = (text: string) => {
  const t = text.trim();
  if (!t) return null;
  const n = Number(t);
  return Number.isInteger(n) && n >= 0 ? n : NaN;
};

/** What keeps the form from being saved, in words, or null. */
export function midTermFormProblem(form: MidTermForm): string | null {
  for (const [k, label] of MID_TERM_ATTENDANCE) {
    const n = wholeOrNull(form.attendance[k]);
    if (Number.isNaN(n)) return `${label} must be a whole number of 0 or more.`;
  }
  const points = wholeOrNull(form.points);
  if (Number.isNaN(points) || (points !== null && points > 100))
    return 'Behavioral Points must be a whole number from 0 to 100.';
  for (const s of form.subjects) {
    if (Number.isNaN(wholeOrNull(s.hwAssigned)) || Number.isNaN(wholeOrNull(s.hwSubmitted)))
      return `${s.name}: homework figures must be whole numbers of 0 or more.`;
  }
  return null;
}

export function midTermContentOf(report: WeeklyReport | null, form: MidTermForm): MidTermContent {
  const notes = objectOf(report?.behavioralNotes);
  const stored = listOf(report?.academicProgress).map(objectOf);
  const days = Object.fromEntries(
    MID_TERM_ATTENDANCE.map(([k]) => [k, wholeOrNull(form.attendance[k]) ?? 0]),
  ) as Record<AttendanceKey, number>;
  // The rate follows the days typed here, never the generated figure they replace.
  const attendanceRate =
    days.totalSchoolDays > 0
      ? Math.round((days.totalDaysPresent / days.totalSchoolDays) * 100)
      : null;
  return {
    status: form.status,
    academicProgress: stored.map((e, i) => {
      const f = form.subjects[i];
      if (!f) return e;
      return {
        ...e,
        performance: f.performance || null,
        manualComment: f.comment.trim() || null,
        homework: {
          ...objectOf(e.homework),
          totalAssigned: wholeOrNull(f.hwAssigned),
          totalSubmitted: wholeOrNull(f.hwSubmitted),
          quality: f.hwQuality || null,
        },
      };
    }),
    behavioralNotes: {
      ...notes,
      attendance: { ...objectOf(notes.attendance), ...days, attendanceRate },
      conduct: form.conduct,
      behavioralPoints: wholeOrNull(form.points) ?? 100,
      notes: form.notes,
    },
    strengths: form.strengths,
    areasForImprovement: form.areas,
    recommendations: form.recommendations,
    teacherComments: form.teacherComments,
  };
}
