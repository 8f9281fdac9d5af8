// Whether a stored weekly or mid-term report holds a teacher's own work that generating the
// student's report again would replace. Generation always yields an "Auto-Generated" report, so a
// "Draft" is one a teacher saved; it counts as typed once any field the editor fills holds more
// than the empty draft's defaults (no attendance counted, satisfactory conduct, 100 points).
import { looseJson, textOf } from '../weekly/weeklyReportRecord';

type Loose = Record<string, unknown>;

const objectOf = (v: unknown): Loose => {
  const x = looseJson(v);
  return x && typeof x === 'object' && !Array.isArray(x) ? (x as Loose) : {};
};
const listOf = (v: unknown): unknown[] => {
  const x = looseJson(v);
  return Array.isArray(x) ? x : [];
};
const filled = (v: unknown) => textOf(v).trim() !== '';
const counted = (v: unknown) => typeof v === 'number' && Number.isFinite(v) && v > 0;

const DEFAULT_CONDUCT = 'SATISFACTORY';
const DEFAULT_POINTS = 100;
/** The frame of the figures, not one the teacher observed; the counts under it are. */
const SCHOOL_DAYS = 'totalSchoolDays';

function subjectTyped(raw: unknown): boolean {
  const e = objectOf(raw);
  const hw = objectOf(e.homework);
  return (
    filled(e.manualComment) ||
    filled(e.performance) ||
    typeof e.averageGrade === 'number' ||
    counted(hw.totalAssigned) ||
    counted(hw.totalSubmitted) ||
    filled(hw.quality)
  );
}

function behaviourTyped(raw: unknown): boolean {
  const notes = objectOf(raw);
  const attendance = objectOf(notes.attendance);
  const points = notes.behavioralPoints;
  return (
    filled(notes.notes) ||
    (filled(notes.conduct) && textOf(notes.conduct) !== DEFAULT_CONDUCT) ||
    (typeof points === 'number' && points !== DEFAULT_POINTS) ||
    Object.entries(attendance).some(([key, value]) => key !== SCHOOL_DAYS && counted(value))
  );
}

export function isTypedDraft(report: Loose | null | undefined): boolean {
  if (!report || textOf(report.status) !== 'DRAFT') return false;
  return (
    filled(report.teacherComments) ||
    filled(report.overallPerformance) ||
    ['strengths', 'areasForImprovement', 'recommendations'].some((k) =>
      listOf(report[k]).some(filled),
    ) ||
    behaviourTyped(report.behavioralNotes) ||
    listOf(report.academicProgress).some(subjectTyped)
  );
}

/** The question asked before a generation replaces the student's typed draft. */
export const replaceDraftQuestion = (name: string) =>
  `Replace ${name}'s draft with a generated report? What you typed will be lost.`;
