// The class tab's actions on one period's reports, whatever their kind: generating (on the
// server, or as empty local drafts offline), and saving from the editor (on the server, or kept
// here dirty for the sync engine). A report kind says which documents it sends, how it keeps
// the server's answer, what its drafts hold and what it tells the user.
import { useApolloClient, type DocumentNode, type OperationVariables } from '@apollo/client';
import { DB } from '@/db';
import { useNotify, type NotifyKind } from '@/ui/kit';
import { confirmAction } from '@/ui/confirm/confirmAction';
import { sendMutation } from '@/ui/data/serverCall';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { isTypedDraft, replaceDraftQuestion } from './typedDraft';
import type { WeeklyReport } from '../weekly/weeklyReportRecord';

type Loose = Record<string, unknown>;
export type Toast = readonly [NotifyKind, string];

export const NOT_LOADED =
  "Class, term or school details aren't loaded yet. Wait for sync to finish and try again.";

export interface RosterStudent extends Record<string, unknown> {
  id: string;
  firstName?: unknown;
  lastName?: unknown;
}

/** The class section, term, school and class teacher every report is made under. */
export interface ClassTabOwner {
  classId: string;
  termId: string;
  schoolId: string;
  teacherId: string;
}

/** The ids a generator of one student's report takes. */
export const generatorIds = (at: ClassTabOwner, student: RosterStudent) => ({
  studentId: student.id,
  classSectionId: at.classId,
  teacherId: at.teacherId,
  termId: at.termId,
  schoolId: at.schoolId,
});

/** The references a hand-made report is created with. */
export const createdUnder = (at: ClassTabOwner, student: RosterStudent) => ({
  student: student.id,
  class: at.classId,
  teacher: at.teacherId,
  term: at.termId,
  school: at.schoolId,
});

/** An update's variables: the report's id and the content. */
export const updateOf = (id: string, sent: Loose) => ({ input: { id, ...sent } });

export interface ClassTabKind {
  store: string;
  noClassTeacher: string;
  generateOne: {
    document: DocumentNode;
    variables: (at: ClassTabOwner, student: RosterStudent) => OperationVariables;
    /** The report in the answer's data. */
    reportOf: (data: Loose) => Loose | null | undefined;
  };
  generateAll: {
    document: DocumentNode;
    variables: (at: ClassTabOwner) => OperationVariables;
    resultOf: (data: Loose) => Loose | null | undefined;
    /** Brings the class's new reports here once the server has made them. */
    fetchAfter: () => Promise<unknown>;
    errorTone: NotifyKind;
  };
  create: {
    document: DocumentNode;
    variables: (at: ClassTabOwner, student: RosterStudent, sent: Loose) => OperationVariables;
  };
  update: {
    document: DocumentNode;
    variables: (id: string, sent: Loose) => OperationVariables;
  };
  /** The saved report in a create's or update's answer. */
  savedOf: (answer: Loose | null | undefined) => Loose | null | undefined;
  /** Keeps a report the server made or saved. */
  keep: (report: Loose, now: string) => Promise<unknown>;
  isLocalId: (id: unknown) => boolean;
  draftOf: (at: ClassTabOwner, student: RosterStudent, now: string) => Loose;
  /** The record an offline save puts here. */
  keptHere: (
    at: ClassTabOwner,
    student: RosterStudent,
    report: WeeklyReport | null,
    content: Loose,
    now: string,
  ) => Loose;
  texts: {
    draftMade: (student: RosterStudent) => Toast[];
    draftsMade: (made: number, skipped: number) => Toast[];
    savedHere: Toast[];
  };
}

export interface ClassTabSetting {
  classId: string | null;
  termId: string | null;
  schoolId: string | null;
  teacherId: string | null;
  online: boolean;
  /** The period's report of the student, if there is one. */
  reportOf: (studentId: string) => WeeklyReport | undefined;
  /** Reads the period again from this computer. */
  reread: () => Promise<unknown>;
  now?: () => Date;
}

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

/** The student as the replace question names them: the first name, else the full name. */
const firstNameOf = (student: RosterStudent) =>
  typeof student.firstName === 'string' && student.firstName.trim()
    ? titleCase(student.firstName.trim())
    : displayName(student);

export function useClassTabActions(kind: ClassTabKind, setting: ClassTabSetting) {
  const { classId, termId, schoolId, teacherId, online, reportOf, reread } = setting;
  const now = setting.now ?? (() => new Date());
  const client = useApolloClient();
  const notify = useNotify();
  const say = (toasts: readonly Toast[]) => toasts.forEach(([tone, text]) => notify(tone, text));

  /** The class, term, school and class teacher, or null after saying which is missing. */
  const owner = (): ClassTabOwner | null => {
    if (!classId || !termId || !schoolId) {
      notify('error', NOT_LOADED);
      return null;
    }
    if (!teacherId) {
      notify('error', kind.noClassTeacher);
      return null;
    }
    return { classId, termId, schoolId, teacherId };
  };

  /** An offline draft for a student without a report; false when one is there already. */
  const makeDraft = async (at: ClassTabOwner, student: RosterStudent): Promise<boolean> => {
    if (reportOf(student.id)) return false;
    await DB.put(kind.store, kind.draftOf(at, student, now().toISOString()) as never, {
      queue: true,
    });
    return true;
  };

  const generate = async (student: RosterStudent): Promise<void> => {
    const at = owner();
    if (!at) return;
    // One student's generation is forced over what is there, so a teacher's typed draft is
    // replaced only once they say so.
    if (
      online &&
      isTypedDraft(reportOf(student.id)) &&
      !(await confirmAction(replaceDraftQuestion(firstNameOf(student)), {
        confirmLabel: 'Replace draft',
      }))
    )
      return;
    try {
      if (online) {
        const outcome = await sendMutation(
          client,
          kind.generateOne.document,
          kind.generateOne.variables(at, student),
        );
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const saved = kind.generateOne.reportOf(outcome.data);
          if (saved) await kind.keep(saved, now().toISOString());
          await reread();
          notify('success', `Report generated for ${displayName(student)}`);
          return;
        }
      }
      const made = await makeDraft(at, student);
      // Without a draft made, the student's report of the period is the one to edit.
      await reread();
      if (!made) notify('info', 'Generating needs a connection. Edit the existing report instead.');
      else say(kind.texts.draftMade(student));
    } catch (err) {
      notify('error', messageOf(err, 'Failed to generate report'));
    }
  };

  const generateAll = async (roll: RosterStudent[]): Promise<void> => {
    const at = owner();
    if (!at) return;
    try {
      if (online) {
        const outcome = await sendMutation(
          client,
          kind.generateAll.document,
          kind.generateAll.variables(at),
        );
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const result = kind.generateAll.resultOf(outcome.data) ?? {};
          await kind.generateAll.fetchAfter();
          const generated = Number(result.generated ?? 0);
          const skipped = Number(result.skipped ?? 0);
          const errors = Array.isArray(result.errors) ? result.errors.length : 0;
          if (errors)
            notify(
              kind.generateAll.errorTone,
              `Generated ${generated}, skipped ${skipped}, ${errors} error(s)`,
            );
          else notify('success', `Generated ${generated} report(s), skipped ${skipped}`);
          return;
        }
      }
      const missing = roll.filter((s) => !reportOf(s.id));
      if (!missing.length) {
        notify('info', 'All students already have a report');
        return;
      }
      // One after another: each draft is its own queued change.
      for (const student of missing) await makeDraft(at, student);
      await reread();
      say(kind.texts.draftsMade(missing.length, roll.length - missing.length));
    } catch (err) {
      notify('error', messageOf(err, 'Batch generation failed'));
    }
  };

  /**
   * Saves the editor's content (`sent` is the same as the server takes it); true when it was
   * kept, on the server or here.
   */
  const save = async (
    student: RosterStudent,
    report: WeeklyReport | null,
    content: Loose,
    sent: Loose,
  ): Promise<boolean> => {
    const at = owner();
    if (!at) return false;
    const stamp = now().toISOString();
    const isNew = !report || kind.isLocalId(report.id);
    try {
      if (online) {
        const outcome = isNew
          ? await sendMutation(
              client,
              kind.create.document,
              kind.create.variables(at, student, sent),
            )
          : await sendMutation(
              client,
              kind.update.document,
              kind.update.variables(report.id, sent),
            );
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const saved = kind.savedOf(Object.values(outcome.data)[0] as Loose | null | undefined);
          if (saved) await kind.keep(saved, stamp);
          await reread();
          notify('success', 'Report saved');
          return true;
        }
      }
      await DB.put(kind.store, kind.keptHere(at, student, report, content, stamp) as never, {
        queue: true,
      });
      await reread();
      say(kind.texts.savedHere);
      return true;
    } catch (err) {
      notify('error', messageOf(err, 'Failed to save report'));
      return false;
    }
  };

  return { owner, generate, generateAll, save };
}
