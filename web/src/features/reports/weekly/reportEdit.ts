// The administrator's editor's form: from a report, checked, and turned into the update sent
// to the server and the copy kept here.
import { CONDUCT_LEVELS } from '@tvh/common/config/weeklyReportStatus';
import { titleCase } from '@tvh/common/naming/textCase';
import { textOf, type WeeklyReport } from './weeklyReportRecord';

export interface SubjectForm {
  subjectId: string;
  subjectName: string;
  grade: string;
  performance: string;
  comment: string;
}

export interface ReportForm {
  subjects: SubjectForm[];
  strengths: string;
  areas: string;
  teacherComments: string;
  conduct: string;
  points: string;
  notes: string;
}

const idOf = (v: unknown): string =>
  v && typeof v === 'object' ? textOf((v as { id?: unknown }).id) : textOf(v);

const shown = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? String(v) : '');

export function formOf(report: WeeklyReport): ReportForm {
  const notes = report.behavioralNotes;
  return {
    subjects: report.academicProgress.map((e) => ({
      subjectId: idOf(e.subject) || idOf(e.id),
      subjectName: textOf(e.subjectName) || textOf((e.subject as { name?: unknown } | null)?.name),
      grade: shown(e.averageGrade),
      performance: textOf(e.performance),
      comment: textOf(e.manualComment),
    })),
    strengths: report.strengths.join('\n'),
    areas: report.areasForImprovement.join('\n'),
    teacherComments: textOf(report.teacherComments),
    // A conduct outside the choices (an older spelling) starts at the default the select shows.
    conduct: (CONDUCT_LEVELS as readonly string[]).includes(textOf(notes.conduct))
      ? textOf(notes.conduct)
      : 'SATISFACTORY',
    points: shown(notes.behavioralPoints),
    notes: textOf(notes.notes),
  };
}

const lines = (text: string) =>
  text
    .split('\n')
    .map((l) => l.trim())
    .filter(Boolean);

/** The first problem of the form, in the order the editor checks, or null. */
export function formProblem(form: ReportForm): string | null {
  for (const s of form.subjects) {
    if (s.grade.trim() === '') continue;
    const grade = Number(s.grade);
    if (!Number.isFinite(grade) || grade < 0 || grade > 100)
      return `${s.subjectName ? titleCase(s.subjectName, true) : 'A subject'}: the grade must be from 0 to 100.`;
  }
  if (form.points.trim() !== '' && !Number.isFinite(Number(form.points)))
    return 'Behaviour points must be a number.';
  return null;
}

/** The update input and the local copy of the edited report. */
export function editOf(report: WeeklyReport, form: ReportForm, now: string) {
  const behavioralNotes = {
    conduct: form.conduct,
    behavioralPoints: form.points.trim() === '' ? null : Number(form.points),
    notes: form.notes.trim() || null,
  };
  const academicProgress = form.subjects.map((s) => ({
    subject: s.subjectId || null,
    subjectName: s.subjectName,
    averageGrade: s.grade.trim() === '' ? null : Number(s.grade),
    performance: s.performance || null,
    manualComment: s.comment.trim() || null,
  }));
  const changes = {
    strengths: lines(form.strengths),
    areasForImprovement: lines(form.areas),
    teacherComments: form.teacherComments,
  };
  const input = { id: report.id, ...changes, behavioralNotes, academicProgress };
  const local = {
    id: report.id,
    ...changes,
    // The attendance figures and each subject's other fields stay as they were.
    behavioralNotes: { ...report.behavioralNotes, ...behavioralNotes },
    academicProgress: report.academicProgress.map((entry, i) => ({
      ...entry,
      ...academicProgress[i],
      subject: entry.subject ?? academicProgress[i]?.subject,
    })),
    updatedAt: now,
  };
  return { input, local };
}
