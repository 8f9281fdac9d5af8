import type { App } from '../../appTypes.js';
import type { StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { currentTermId } from '../students/studentPage.js';
import { invoiceTotal, isTermBill, paidByInvoice, termsInOrder } from '../finance/billing.js';
import { sectionLabel } from '../staff/teacherWeek.js';
import { personName } from '../../ledger/ledger.js';
import { trimmedText } from '../platform/input.js';

// What the daily early-warning check looks for: one function per rule, each reading the
// school's records as they are now and answering what it finds. Every finding has a key (the
// rule and what it is about) so the next check knows it again, keeps it, or sees it gone.
// Thresholds are plain and fixed; devserver/README.md lists them.

export interface AlertFinding {
  key: string;
  severity: 'HIGH' | 'MEDIUM' | 'LOW';
  title: string;
  summary: string;
  subject: { kind: string; id: string | null; label: string };
  evidence: { label: string; value: string }[];
  series?: { title: string; labels: string[]; data: number[]; unit: string } | null;
  table?: { columns: string[]; rows: string[][] } | null;
  explanations?: { text: string; basis: string }[];
  dataNotes: string[];
  actions: { text: string; target: { kind: string; id: string | null } | null }[];
}

type Rule = (app: App, school: string, now: Date) => AlertFinding[];

const DAY_MS = 86_400_000;
const ATTENDED = ['PRESENT', 'LATE'];

/** Attendance: the last two weeks against the four before, in classes with enough marks. */
export const ATTENDANCE_RECENT_DAYS = 14;
export const ATTENDANCE_EARLIER_DAYS = 28;
export const ATTENDANCE_MIN_MARKS = 20;
export const ATTENDANCE_DROP_POINTS = 10;
export const ATTENDANCE_SERIOUS_DROP_POINTS = 20;
/** Scores: a subject average this many points under last term's counts as a drop. */
export const SUBJECT_DROP_POINTS = 10;
/** Missing results: this share of a class without any result in a subject others have. */
export const MISSING_RESULTS_SHARE = 0.3;
export const MISSING_RESULTS_SERIOUS_SHARE = 0.5;
export const MISSING_RESULTS_MIN_STUDENTS = 3;
/** Scores not entered: a component without a due date falls due once this much of the term is gone. */
export const SCORES_DUE_TERM_SHARE = 2 / 3;
/** Scores not entered: more than this many days past the component's due date is serious. */
export const SCORES_LATE_SERIOUS_DAYS = 14;
/** Fees: the share collected this many points behind the share of the term gone. */
export const FEES_BEHIND_POINTS = 25;
export const FEES_MIN_TERM_DAYS = 21;

const pct = (n: number) => `${Math.round(n)}%`;
const round1 = (n: number) => Math.round(n * 10) / 10;
const rateOf = (marks: StoredRecord[]) =>
  marks.length
    ? (marks.filter((m) => ATTENDED.includes(String(m.data.status))).length / marks.length) * 100
    : null;
const mean = (list: number[]) => list.reduce((a, b) => a + b, 0) / list.length;
const dateText = (ms: number) =>
  new Date(ms).toLocaleDateString('en-GB', {
    day: 'numeric',
    month: 'short',
    year: 'numeric',
    timeZone: 'UTC',
  });

function live(app: App, store: string, school: string) {
  return app.records.list(store, { school }).filter((r) => !r.deleted);
}

function activeStudents(app: App, school: string) {
  return live(app, 'students', school).filter(
    (s) => s.data.status === undefined || s.data.status === null || s.data.status === 'ACTIVE',
  );
}

function studentName(s: StoredRecord) {
  return personName(s.data) || 'A student';
}

function nameOf(app: App, store: string, id: string | null): string {
  const rec = id ? app.records.get(store, id) : null;
  return trimmedText(rec?.data.name) || '';
}

/** The class level (classNum) of a student's section, through the section's class. */
function levelOfSection(app: App, sectionId: string | null): number | null {
  const section = sectionId ? app.records.get('class_sections', sectionId) : null;
  const classId = idOf(section?.data.class);
  const cls = classId ? app.records.get('classes', classId) : null;
  const level = Number(cls?.data.classNum ?? cls?.data.class);
  return Number.isFinite(level) ? level : null;
}

const classAttendanceDecline: Rule = (app, school, now) => {
  const students = new Map(activeStudents(app, school).map((s) => [s.id, s]));
  const end = now.getTime();
  const recentFrom = end - ATTENDANCE_RECENT_DAYS * DAY_MS;
  const earlierFrom = recentFrom - ATTENDANCE_EARLIER_DAYS * DAY_MS;
  const bySection = new Map<string, StoredRecord[]>();
  for (const mark of live(app, 'attendance', school)) {
    const at = Date.parse(trimmedText(mark.data.date));
    if (!Number.isFinite(at) || at < earlierFrom || at > end) continue;
    const student = students.get(idOf(mark.data.student) ?? '');
    const section = idOf(mark.data.class) ?? idOf(student?.data.class);
    if (!student || !section) continue;
    bySection.set(section, [...(bySection.get(section) ?? []), mark]);
  }
  const findings: AlertFinding[] = [];
  for (const [section, marks] of bySection) {
    const at = (m: StoredRecord) => Date.parse(trimmedText(m.data.date));
    const recent = marks.filter((m) => at(m) >= recentFrom);
    const earlier = marks.filter((m) => at(m) < recentFrom);
    if (recent.length < ATTENDANCE_MIN_MARKS || earlier.length < ATTENDANCE_MIN_MARKS) continue;
    const now2 = rateOf(recent) ?? 0;
    const before = rateOf(earlier) ?? 0;
    const drop = before - now2;
    if (drop < ATTENDANCE_DROP_POINTS) continue;
    const label = sectionLabel(app, section) ?? 'A class';
    const weeks = (ATTENDANCE_RECENT_DAYS + ATTENDANCE_EARLIER_DAYS) / 7;
    const weekly = Array.from({ length: weeks }, (_, i) => {
      const from = earlierFrom + i * 7 * DAY_MS;
      const inWeek = marks.filter((m) => at(m) >= from && at(m) < from + 7 * DAY_MS);
      return round1(rateOf(inWeek) ?? 0);
    });
    findings.push({
      key: `CLASS_ATTENDANCE_DECLINE:${section}`,
      severity: drop >= ATTENDANCE_SERIOUS_DROP_POINTS ? 'HIGH' : 'MEDIUM',
      title: `${label} attendance falling`,
      summary: `${pct(now2)} in the last two weeks, down from ${pct(before)} in the four weeks before.`,
      subject: { kind: 'CLASS_SECTION', id: section, label },
      evidence: [
        { label: 'Last two weeks', value: pct(now2) },
        { label: 'Four weeks before', value: pct(before) },
        { label: 'Marks counted', value: String(marks.length) },
      ],
      series: {
        title: 'Attendance by week, oldest first',
        labels: weekly.map((_, i) => `Week ${i + 1}`),
        data: weekly,
        unit: '%',
      },
      dataNotes: ['Days without a register are left out, not counted as absences.'],
      actions: [
        {
          text: `Ask the class teacher of ${label} what has changed`,
          target: { kind: 'CLASS_SECTION', id: section },
        },
      ],
    });
  }
  return findings;
};

/** Subject → the student's average percentage in a term. */
function subjectAverages(grades: StoredRecord[], student: string, term: string) {
  const bySubject = new Map<string, number[]>();
  for (const g of grades) {
    const value = g.data.percentage;
    if (idOf(g.data.student) !== student || idOf(g.data.term) !== term) continue;
    if (typeof value !== 'number' || !Number.isFinite(value)) continue;
    const subject = idOf(g.data.subject);
    if (subject) bySubject.set(subject, [...(bySubject.get(subject) ?? []), value]);
  }
  return new Map([...bySubject].map(([s, list]) => [s, mean(list)]));
}

const studentSubjectDrop: Rule = (app, school) => {
  const current = currentTermId(app, school);
  const terms = termsInOrder(app, school);
  const previous = current ? terms[terms.indexOf(current) - 1] : undefined;
  if (!current || !previous) return [];
  const grades = live(app, 'grade_records', school);
  const findings: AlertFinding[] = [];
  for (const student of activeStudents(app, school)) {
    const now = subjectAverages(grades, student.id, current);
    const before = subjectAverages(grades, student.id, previous);
    const drops = [...now]
      .filter(([subject, avg]) => {
        const was = before.get(subject);
        return was !== undefined && was - avg >= SUBJECT_DROP_POINTS;
      })
      .map(([subject, avg]) => ({
        subject: nameOf(app, 'subjects', subject) || 'A subject',
        was: before.get(subject) as number,
        avg,
      }));
    if (drops.length < 2) continue;
    const name = studentName(student);
    findings.push({
      key: `STUDENT_SUBJECT_DROP:${student.id}`,
      severity: drops.length >= 3 ? 'HIGH' : 'MEDIUM',
      title: `${name} down in ${drops.length} subjects`,
      summary: `Averages at least ${SUBJECT_DROP_POINTS} points under last term in ${drops.map((d) => d.subject).join(', ')}.`,
      subject: { kind: 'STUDENT', id: student.id, label: name },
      evidence: [
        { label: 'Subjects down', value: String(drops.length) },
        {
          label: 'Subjects compared',
          value: String([...now.keys()].filter((s) => before.has(s)).length),
        },
      ],
      table: {
        columns: ['Subject', 'Last term', 'This term'],
        rows: drops.map((d) => [d.subject, pct(d.was), pct(d.avg)]),
      },
      dataNotes: ['Only scores entered so far this term are counted.'],
      actions: [
        {
          text: `Talk to ${name} and the class teacher`,
          target: { kind: 'STUDENT', id: student.id },
        },
      ],
    });
  }
  return findings;
};

const scoresNotEntered: Rule = (app, school, now) => {
  const term = currentTermId(app, school);
  if (!term) return [];
  const dueOf = scoresDueBy(app, term);
  const components = live(app, 'cass', school).filter((c) => {
    const due = dueOf(c);
    return idOf(c.data.term) === term && due !== null && due < now.getTime();
  });
  if (!components.length) return [];
  const students = activeStudents(app, school);
  const levelOf = new Map(students.map((s) => [s.id, levelOfSection(app, idOf(s.data.class))]));
  const scored = new Set(
    live(app, 'grade_records', school)
      .filter((g) => idOf(g.data.term) === term)
      .map((g) => [idOf(g.data.student), idOf(g.data.subject), idOf(g.data.cass)].join('|')),
  );
  const findings: AlertFinding[] = [];
  for (const assignment of live(app, 'subject_assignments', school)) {
    const subject = idOf(assignment.data.subject);
    const teacher = idOf(assignment.data.teacher);
    const levels = Array.isArray(assignment.data.classes)
      ? assignment.data.classes.map(Number)
      : [];
    if (!subject) continue;
    for (const level of levels) {
      const taught = students.filter((s) => levelOf.get(s.id) === level);
      if (!taught.length) continue;
      for (const cass of components) {
        const missing = taught.filter((s) => !scored.has([s.id, subject, cass.id].join('|')));
        if (!missing.length) continue;
        const due = dueOf(cass) as number;
        const late = (now.getTime() - due) / DAY_MS;
        const share = missing.length / taught.length;
        const severity = share < 0.25 ? 'LOW' : late > SCORES_LATE_SERIOUS_DAYS ? 'HIGH' : 'MEDIUM';
        const subjectName = nameOf(app, 'subjects', subject) || 'A subject';
        const component = trimmedText(cass.data.name) || 'A score component';
        const teacherName = personName(
          teacher ? app.records.get('teachers', teacher)?.data : undefined,
        );
        const className = classLevelName(app, school, level);
        findings.push({
          key: `SCORES_NOT_ENTERED:${cass.id}:${subject}:${level}`,
          severity,
          title: `${subjectName} ${component} scores not entered for ${className}`,
          summary: `${missing.length} of ${taught.length} students have no score, due ${dateText(due)}.`,
          subject: { kind: 'TEACHER', id: teacher, label: teacherName || subjectName },
          evidence: [
            { label: 'Score component', value: component },
            { label: 'Due', value: dateText(due) },
            { label: 'Students without a score', value: `${missing.length} of ${taught.length}` },
            ...(teacherName ? [{ label: 'Teacher', value: teacherName }] : []),
          ],
          table: {
            columns: ['Student without a score'],
            rows: missing.slice(0, 20).map((s) => [studentName(s)]),
          },
          dataNotes: ['A student marked absent or excused for the component counts as entered.'],
          actions: [
            {
              text: teacherName
                ? `Ask ${teacherName} to enter the ${component} scores`
                : `Ask the ${subjectName} teacher to enter the ${component} scores`,
              target: null,
            },
          ],
        });
      }
    }
  }
  return findings;
};

/**
 * When a component's scores are expected: its "scores due by" date, else once two thirds of
 * the term have passed; null when neither is known.
 */
function scoresDueBy(app: App, term: string) {
  const termData = app.records.get('terms', term)?.data;
  const start = Date.parse(trimmedText(termData?.start));
  const end = Date.parse(trimmedText(termData?.end));
  const mostOfTerm =
    Number.isFinite(start) && Number.isFinite(end) && end > start
      ? start + (end - start) * SCORES_DUE_TERM_SHARE
      : null;
  return (cass: StoredRecord): number | null => {
    const own = Date.parse(trimmedText(cass.data.dueDate));
    return Number.isFinite(own) ? own : mostOfTerm;
  };
}

/** The name of the school's class at a level ("JSS 1"), else "class <level>". */
function classLevelName(app: App, school: string, level: number): string {
  const cls = live(app, 'classes', school).find(
    (c) => Number(c.data.classNum ?? c.data.class) === level,
  );
  return trimmedText(cls?.data.name) || `class ${level}`;
}

const classMissingResults: Rule = (app, school) => {
  const term = currentTermId(app, school);
  if (!term) return [];
  const students = activeStudents(app, school);
  const grades = live(app, 'grade_records', school).filter((g) => idOf(g.data.term) === term);
  const withResult = new Set(grades.map((g) => `${idOf(g.data.student)}|${idOf(g.data.subject)}`));
  const subjects = [
    ...new Set(grades.map((g) => idOf(g.data.subject)).filter(Boolean)),
  ] as string[];
  const bySection = new Map<string, StoredRecord[]>();
  for (const s of students) {
    const section = idOf(s.data.class);
    if (section) bySection.set(section, [...(bySection.get(section) ?? []), s]);
  }
  const findings: AlertFinding[] = [];
  for (const [section, members] of bySection) {
    for (const subject of subjects) {
      const some = members.some((s) => withResult.has(`${s.id}|${subject}`));
      if (!some) continue;
      const missing = members.filter((s) => !withResult.has(`${s.id}|${subject}`));
      const share = missing.length / members.length;
      if (missing.length < MISSING_RESULTS_MIN_STUDENTS || share < MISSING_RESULTS_SHARE) continue;
      const label = sectionLabel(app, section) ?? 'A class';
      const subjectName = nameOf(app, 'subjects', subject) || 'a subject';
      findings.push({
        key: `CLASS_MISSING_RESULTS:${section}:${subject}`,
        severity: share >= MISSING_RESULTS_SERIOUS_SHARE ? 'HIGH' : 'MEDIUM',
        title: `${label}: ${missing.length} students without a result in ${subjectName}`,
        summary: `${pct(share * 100)} of the class have no ${subjectName} result this term while others do.`,
        subject: { kind: 'CLASS_SECTION', id: section, label },
        evidence: [
          { label: 'Students without a result', value: `${missing.length} of ${members.length}` },
          { label: 'Subject', value: subjectName },
        ],
        table: {
          columns: ['Student without a result'],
          rows: missing.slice(0, 20).map((s) => [studentName(s)]),
        },
        dataNotes: ['Results still being entered look the same as results never given.'],
        actions: [
          {
            text: `Check the ${subjectName} score sheet of ${label}`,
            target: { kind: 'CLASS_SECTION', id: section },
          },
        ],
      });
    }
  }
  return findings;
};

const feeCollectionBehind: Rule = (app, school, now) => {
  const termId = currentTermId(app, school);
  const term = termId ? app.records.get('terms', termId) : null;
  const start = Date.parse(trimmedText(term?.data.start));
  const end = Date.parse(trimmedText(term?.data.end));
  if (!term || !Number.isFinite(start) || !Number.isFinite(end) || end <= start) return [];
  const gone = Math.min(1, (now.getTime() - start) / (end - start));
  if (now.getTime() - start < FEES_MIN_TERM_DAYS * DAY_MS) return [];
  const bills = live(app, 'invoices', school).filter(
    (inv) => idOf(inv.data.term) === term.id && isTermBill(inv.data),
  );
  const billed = bills.reduce((sum, inv) => sum + invoiceTotal(inv.data), 0);
  if (billed <= 0) return [];
  const paid = paidByInvoice(app, school);
  const collected = bills.reduce(
    (sum, inv) => sum + Math.min(paid.get(inv.id) ?? 0, invoiceTotal(inv.data)),
    0,
  );
  const share = (collected / billed) * 100;
  const behind = gone * 100 - share;
  if (behind < FEES_BEHIND_POINTS) return [];
  const termName = trimmedText(term.data.name) || 'This term';
  const unpaid = bills.filter((inv) => (paid.get(inv.id) ?? 0) <= 0).length;
  return [
    {
      key: `FEE_COLLECTION_BEHIND:${term.id}`,
      severity: gone >= 0.75 ? 'HIGH' : 'MEDIUM',
      title: `Fee collection behind for ${termName}`,
      summary: `${pct(share)} of the term's fees collected with ${pct(gone * 100)} of the term gone.`,
      subject: { kind: 'TERM', id: term.id, label: termName },
      evidence: [
        { label: 'Collected so far', value: pct(share) },
        { label: 'Term gone', value: pct(gone * 100) },
        { label: 'Bills with nothing paid', value: `${unpaid} of ${bills.length}` },
      ],
      dataNotes: ['Payments not yet recorded at the school are not counted.'],
      actions: [{ text: 'Look at the unpaid bills', target: { kind: 'FINANCE', id: null } }],
    },
  ];
};

/** The rules in the order the pages list them. */
export const ALERT_RULE_CHECKS: Readonly<Record<string, Rule>> = {
  CLASS_ATTENDANCE_DECLINE: classAttendanceDecline,
  STUDENT_SUBJECT_DROP: studentSubjectDrop,
  SCORES_NOT_ENTERED: scoresNotEntered,
  CLASS_MISSING_RESULTS: classMissingResults,
  FEE_COLLECTION_BEHIND: feeCollectionBehind,
};
