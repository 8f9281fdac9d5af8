// Everything a layout of the report card prints, worked out once from the report, the school
// shown, its CASS score rules and grade scale, and the terms of the report's session.
import type { CassScoreRules } from '../../grades/cassScoreRules';
import type { GradeScale } from '../../grades/gradeScale';
import { ageInYears } from '../../naming/ageInYears';
import { displayName, staffDisplayName } from '../../naming/personName';
import { titleCase } from '../../naming/textCase';
import { normaliseReportPreferences } from '../../school/reportPreferences';
import {
  attendanceBasis,
  attendanceText,
  cardTotalsOf,
  cassNotesOf,
  nextTermStartOf,
  schoolDaysOf,
  subjectRowsOf,
  type CardTotals,
  type CassNote,
  type SubjectRow,
} from '../terminalCardModel';

type Loose = Record<string, unknown>;

export type CardLayout = 'CLASSIC' | 'MODERN' | 'COMPACT';

const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});
const list = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

// Parts of the card a school turns on itself; everything else shows until switched off.
const OFF_UNLESS_SET = new Set([
  'showWatermark',
  'showReportCardDate',
  'showReportCardTitle',
  'showPicture',
  'showTeacherSignature',
  'showStamp',
  'showParentFeedback',
]);

export interface CardView {
  layout: CardLayout;
  /** Whether a switch of a section of the report preferences is on. */
  shows(section: string, key: string): boolean;
  prefs: Loose;
  school: Loose;
  report: Loose;
  student: Loose;
  studentName: string;
  studentId: string;
  className: string;
  termName: string;
  sessionLabel: string;
  classTeacher: string;
  age: number | null;
  noOfStudents: unknown;
  position: number | null;
  columns: string[];
  rows: SubjectRow[];
  totals: CardTotals;
  notes: CassNote[];
  schoolDays: number | null;
  nextTermBegins: string | null;
  scale: GradeScale;
  remarks: Loose;
}

export interface CardInputs {
  report: Loose;
  /** The school shown: the one given, else the signed-in one. */
  school: Loose;
  rules: CassScoreRules;
  scale: GradeScale;
  /** The terms of the report's session, in order. */
  sessionTerms: readonly { id: string; start?: string | null }[];
}

export function layoutOf(prefs: Loose): CardLayout {
  const style = text(obj(prefs.reportCardSettings).style).toUpperCase();
  return style === 'MODERN' || style === 'COMPACT' ? style : 'CLASSIC';
}

export function cardViewOf({ report, school, rules, scale, sessionTerms }: CardInputs): CardView {
  const reportSchool = obj(report.school);
  const shownSchool = { ...school, ...stripEmpty(reportSchool) };
  const prefs = normaliseReportPreferences(
    school.reportPreferences ?? reportSchool.reportPreferences,
  );
  const percentages = list(obj(reportSchool.educationSystem).cassPercentages).length
    ? list(obj(reportSchool.educationSystem).cassPercentages)
    : list(obj(school.educationSystem).cassPercentages);
  const term = obj(report.term);
  const components = list(term.cass).map(obj);
  const rows = subjectRowsOf(report, percentages, rules, scale);
  const section = obj(report.class);
  const student = obj(report.student);
  const year = Number(obj(report.session).year ?? obj(term.session).year);
  const cellCount = percentages.length || components.length;
  return {
    layout: layoutOf(prefs),
    shows: (sectionKey, key) => {
      const value = obj(prefs[sectionKey])[key];
      return typeof value === 'boolean' ? value : !OFF_UNLESS_SET.has(key);
    },
    prefs,
    school: shownSchool,
    report,
    student,
    studentName: displayName({ ...student, __typename: 'Student' }),
    studentId: text(student.studentId),
    className: `${titleCase(obj(section.class).name ?? null)} ${text(section.section)}`.trim(),
    termName: text(term.name),
    sessionLabel: Number.isInteger(year) ? `${year}/${year + 1}` : '',
    classTeacher: staffDisplayName(report.classTeacher ? obj(report.classTeacher) : null),
    age: ageInYears(student.dob),
    noOfStudents: rankedClassSize(report) ?? section.noOfStudents ?? null,
    position: typeof report.position === 'number' ? report.position : null,
    columns: Array.from(
      { length: cellCount },
      (_, i) => text(components[i]?.name) || `CASS ${i + 1}`,
    ),
    rows,
    totals: cardTotalsOf(rows),
    notes: cassNotesOf(rows, rules),
    schoolDays: schoolDaysOf(term),
    nextTermBegins: nextTermStartOf(text(term.id), sessionTerms),
    scale,
    remarks: obj(report.remarks),
  };
}

/**
 * The number of students the stored position was ranked among, kept with the report when it was
 * made: the class as it is now may have gained or lost a student since, and "Position 3" beside
 * another class's size would say two things. Null for a report that carries no ranking.
 */
function rankedClassSize(report: Loose): number | null {
  const progress = Array.isArray(report.academicProgress) ? report.academicProgress : [];
  for (const entry of progress) {
    const size = obj(obj(entry).classComparison).classSize;
    if (typeof size === 'number' && Number.isInteger(size) && size > 0) return size;
  }
  return null;
}

/** The report's school fields that carry a value, so a blank one keeps the shown school's. */
function stripEmpty(record: Loose): Loose {
  return Object.fromEntries(
    Object.entries(record).filter(([, v]) => v !== null && v !== undefined && v !== ''),
  );
}

/** The attendance line of a layout; the classic card falls back to the term's school days. */
export function cardAttendance(view: CardView, withSchoolDays: boolean): string {
  return attendanceText(view.report.attendance, withSchoolDays ? view.schoolDays : null);
}

/** What that line is out of ("" when it has no total). */
export function cardAttendanceBasis(view: CardView, withSchoolDays: boolean): string {
  return attendanceBasis(view.report.attendance, withSchoolDays ? view.schoolDays : null);
}
