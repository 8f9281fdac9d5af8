import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import {
  NOTES,
  noteView,
  noteWeekOf,
  requireSection,
  teacherEditFields,
  tellNotes,
} from './lessonNoteRecords.js';
import { assignmentWindow } from '@tvh/common/lessons/assignmentDates';
import { serverNow } from '../platform/serverClock.js';
import { idOf, type Input, liveRecord } from '../platform/schoolRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { enforce, writeAttempt } from '../../rules/writeRule.js';
import { commitCreate, commitUpdate, WriteCall } from '../../rules/storeWrite.js';
import { lessonNoteStoreWrite, lessonNoteWriteRule } from './lessonNotes.js';

// Saving an uploaded lesson-note file as notes: one per class section and week (or one for the
// whole term), each keeping the file, and each week's questions as that week's assignment.

const MARKS_PER_QUESTION = 5;

function questionsOf(raw: unknown): RecordData[] {
  const list = Array.isArray(raw) ? raw : [];
  return list
    .map(objectInput)
    .filter((q) => trimmedText(q.question))
    .map((q) => {
      const options = (Array.isArray(q.options) ? q.options : []).map((o) =>
        typeof o === 'string' ? o : trimmedText(objectInput(o).option),
      );
      const mcq = trimmedText(q.questionType).toUpperCase() === 'MCQ' && options.length > 1;
      return {
        id: newId(),
        question: trimmedText(q.question),
        questionType: mcq ? 'MCQ' : 'SHORT_ANSWER',
        difficulty: 'MEDIUM',
        points: MARKS_PER_QUESTION,
        answer: '',
        explanation: '',
        options: mcq ? options.map((option) => ({ option, image: null })) : [],
        image: null,
        video: null,
        section: null,
        topic: null,
      };
    });
}

interface Target {
  claims: TokenClaims;
  subject: string;
  term: StoredRecord;
  attachment: RecordData | null;
  overwrite: boolean;
}

const placeKey = (section: unknown, week: unknown) => `${idOf(section) ?? ''}\u0000${week ?? ''}`;

/**
 * What the import finds already kept, read once for all its rows: the teacher's notes of the
 * subject and term by section and week, and the sections and weeks that have an assignment made
 * from a file. The import keeps both in step with what it writes.
 */
class HeldWork {
  readonly notes = new Map<string, StoredRecord>();
  readonly assignments = new Set<string>();

  constructor(app: App, t: Target) {
    const school = t.claims.school;
    const mine = { key: 'teacher', values: [t.claims.sub] };
    for (const r of app.records.list(NOTES, { school, matching: mine })) {
      if (idOf(r.data.subject) !== t.subject || idOf(r.data.term) !== t.term.id) continue;
      if (idOf(r.data.teacher) !== t.claims.sub) continue;
      const key = placeKey(r.data.classSection, r.data.weekNumber);
      if (!this.notes.has(key)) this.notes.set(key, r);
    }
    const ofSubject = { key: 'subject', values: [t.subject] };
    for (const a of app.records.list('assignments', { school, matching: ofSubject }))
      if (a.data.fromLessonNote === true && idOf(a.data.term) === t.term.id)
        this.assignments.add(placeKey(a.data.class, Number(a.data.weekNumber)));
  }
}

/** Refuses the note as creating it by hand would (its length, the teacher's class, the week). */
function checkNote(app: App, t: Target, section: string, week: number | null, content: string) {
  const fields = { classSection: section, weekNumber: week, content };
  enforce(lessonNoteWriteRule, writeAttempt(app, t.claims, NOTES, 'create', null, fields));
}

function saveNote(
  app: App,
  t: Target,
  held: HeldWork,
  section: string,
  week: number | null,
  content: string,
) {
  const key = placeKey(section, week);
  const before = held.notes.get(key) ?? null;
  if (before && !t.overwrite) return null;
  const fields = { content, attachment: t.attachment, ...teacherEditFields(app) };
  const call = new WriteCall(app, t.claims, NOTES);
  const saved = before
    ? commitUpdate(call, lessonNoteStoreWrite, before, fields)
    : createNote(call, t, section, week, fields);
  held.notes.set(key, saved);
  return saved;
}

function createNote(
  call: WriteCall,
  t: Target,
  section: string,
  week: number | null,
  fields: RecordData,
) {
  return commitCreate(call, lessonNoteStoreWrite, {
    teacher: t.claims.sub,
    classSection: section,
    subject: t.subject,
    term: t.term.id,
    schemeOfWorkWeek: null,
    weekNumber: week,
    flags: [],
    hasOpenFlag: false,
    ...fields,
  });
}

function makeAssignment(
  app: App,
  t: Target,
  section: string,
  week: number,
  title: string,
  questions: RecordData[],
  window: { opensAt: Date; dueAt: Date },
) {
  app.writer.create('assignments', t.claims.school, {
    title: title || `Week ${week} assignment`,
    description: `Questions from the week ${week} lesson note.`,
    assignmentType: 'HOMEWORK',
    status: 'PUBLISHED',
    opensAt: window.opensAt.toISOString(),
    dueDate: window.dueAt.toISOString(),
    weekNumber: week,
    allowLateSubmissions: false,
    allowResponses: true,
    totalPoints: MARKS_PER_QUESTION * questions.length,
    isGraded: false,
    isOverdue: false,
    class: section,
    subject: t.subject,
    term: t.term.id,
    teacher: t.claims.sub,
    questions,
    instructions: [],
    resources: [],
    gradeEntries: [],
    submissions: [],
    submissionCount: 0,
    gradedCount: 0,
    averageScore: null,
    submissionRate: 0,
    fromLessonNote: true,
  });
}

function importLessonNotes(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const app = ctx.app;
  const input = objectInput(args.input);
  const sections = [
    ...new Set((Array.isArray(input.classSections) ? input.classSections : []).map(trimmedText)),
  ].filter(Boolean);
  if (!sections.length) throw badInput('Choose at least one class.');
  for (const s of sections) requireSection(app, claims, s);
  const attachmentIn = objectInput(input.attachment);
  const t: Target = {
    claims,
    subject: liveRecord(ctx, claims, 'subjects', trimmedText(input.subject), 'Subject').id,
    term: liveRecord(ctx, claims, 'terms', trimmedText(input.term), 'Term'),
    attachment: trimmedText(attachmentIn.url)
      ? {
          url: trimmedText(attachmentIn.url),
          fileName: trimmedText(attachmentIn.fileName) || null,
          kind: trimmedText(attachmentIn.kind) || null,
        }
      : null,
    overwrite: input.overwrite === true,
  };
  const weeks = Array.isArray(input.weeks) ? input.weeks.map(objectInput) : null;
  // Every week is read before anything is written, so a bad week saves nothing.
  const rows = (weeks ?? []).map((w) => ({
    weekNumber: noteWeekOf(w.weekNumber) ?? 0,
    content: typeof w.content === 'string' ? w.content : '',
    assignment: w.assignment ? objectInput(w.assignment) : null,
  }));
  if (weeks && rows.some((r) => r.weekNumber === 0)) throw badInput('Every week needs its number.');
  const termContent = trimmedText(input.termContent) ? String(input.termContent) : '';
  for (const section of sections) {
    if (!weeks) checkNote(app, t, section, null, termContent);
    for (const row of rows) checkNote(app, t, section, row.weekNumber, row.content);
  }
  const held = new HeldWork(app, t);
  const saved: StoredRecord[] = [];
  let skipped = 0;
  let assignmentsCreated = 0;
  let assignmentsSkipped = 0;
  const ended: number[] = [];
  let undated = false;
  const now = serverNow(app).getTime();
  for (const section of sections) {
    if (!weeks) {
      const note = saveNote(app, t, held, section, null, termContent);
      if (note) saved.push(note);
      else skipped++;
      continue;
    }
    for (const row of rows) {
      const note = saveNote(app, t, held, section, row.weekNumber, row.content);
      if (note) saved.push(note);
      else skipped++;
      const questions = questionsOf(row.assignment?.questions);
      if (!questions.length) continue;
      const window = assignmentWindow(t.term.data.start, t.term.data.end, row.weekNumber);
      if (!trimmedText(t.term.data.start) || !trimmedText(t.term.data.end)) undated = true;
      else if (!window || window.dueAt.getTime() <= now) ended.push(row.weekNumber);
      else if (held.assignments.has(placeKey(section, row.weekNumber))) assignmentsSkipped++;
      else {
        held.assignments.add(placeKey(section, row.weekNumber));
        makeAssignment(
          app,
          t,
          section,
          row.weekNumber,
          trimmedText(row.assignment?.title),
          questions,
          window,
        );
        assignmentsCreated++;
      }
    }
  }
  const endedWeeks = [...new Set(ended)].sort((a, b) => a - b);
  const assignmentNote = undated
    ? `${trimmedText(t.term.data.name) || 'This term'} has no start and end dates yet, so no assignments were made.`
    : endedWeeks.length
      ? `No assignment was made for ${endedWeeks.length === 1 ? 'week' : 'weeks'} ${endedWeeks.join(', ')}: ended or after the term.`
      : null;
  tellNotes(app, claims.school);
  if (assignmentsCreated) app.writer.notify(claims.school, ['assignments']);
  return {
    skipped,
    assignmentsCreated,
    assignmentsSkipped,
    assignmentNote,
    saved: saved.map(noteView),
  };
}

export const lessonNoteImportFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {},
  mutation: {
    importLessonNotes: { type: 'ImportLessonNotesResult', resolve: importLessonNotes },
  },
};
