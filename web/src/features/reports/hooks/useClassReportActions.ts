// The class tab's actions on a week's reports: generating (on the server, or as local drafts
// offline), saving from the class editor, and deleting.
import { useApolloClient } from '@apollo/client';
import { DB } from '../../../db';
import {
  AUTO_GENERATE_CLASS_WEEKLY_REPORTS,
  AUTO_GENERATE_STUDENT_WEEKLY_REPORT,
  CREATE_WEEKLY_REPORT,
  UPDATE_WEEKLY_REPORT,
} from '../../../sync/operations';
import { useNotify } from '../../../ui/kit';
import { displayName } from '../../../ui/naming/personName';
import { offlineDraftOf } from '../classDraft';
import { classContentOf, type ClassReportForm } from '../classReportForm';
import { isLocalDraftId, localDraftId, type ClassWeek } from '../classWeek';
import { keepSavedReport } from '../serverReports';
import type { WeeklyReport } from '../weeklyReportRecord';
import { runMutation } from './reportMutation';
import { useReportMoves } from './useReportMoves';

type Loose = Record<string, unknown>;

const STORE = 'weekly_reports';

export const NO_CLASS_TEACHER =
  'This class has no class teacher assigned. Assign one before generating reports.';
export const NOT_LOADED =
  "Class, term or school details aren't loaded yet. Wait for sync to finish and try again.";

export interface ClassReportSetting {
  classId: string | null;
  termId: string | null;
  schoolId: string | null;
  teacherId: string | null;
  week: ClassWeek;
  online: boolean;
  /** The week's report of the student, if there is one. */
  reportOf: (studentId: string) => WeeklyReport | undefined;
  /** Reads the week again from this computer. */
  reread: () => Promise<unknown>;
  /** Fetches the week from the server. */
  fetchWeek: () => Promise<unknown>;
  now?: () => Date;
}

interface Ready {
  classId: string;
  termId: string;
  schoolId: string;
  teacherId: string;
}

export interface RosterStudent extends Record<string, unknown> {
  id: string;
  firstName?: unknown;
  lastName?: unknown;
}

/** The student's name as the cards show it, whatever case it was typed in. */
const fullName = (s: RosterStudent) => displayName(s);

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

export function useClassReportActions(setting: ClassReportSetting) {
  const { classId, termId, schoolId, teacherId, week, online, reportOf, reread, fetchWeek } =
    setting;
  const now = setting.now ?? (() => new Date());
  const client = useApolloClient();
  const notify = useNotify();
  const moves = useReportMoves({ online, schoolId, reload: reread, now });

  /** The class, term, school and class teacher, or null after saying which is missing. */
  const ready = (): Ready | null => {
    if (!classId || !termId || !schoolId) {
      notify('error', NOT_LOADED);
      return null;
    }
    if (!teacherId) {
      notify('error', NO_CLASS_TEACHER);
      return null;
    }
    return { classId, termId, schoolId, teacherId };
  };

  /** An offline draft for a student without a report; false when one is there already. */
  const makeDraft = async (at: Ready, student: RosterStudent): Promise<boolean> => {
    if (reportOf(student.id)) return false;
    const draft = offlineDraftOf({ studentId: student.id, ...at }, week, now().toISOString());
    await DB.put(STORE, draft as never, true);
    return true;
  };

  const generate = async (student: RosterStudent): Promise<void> => {
    const at = ready();
    if (!at) return;
    try {
      if (online) {
        const outcome = await runMutation<{ autoGenerateStudentWeeklyReport?: Loose }>(
          client,
          AUTO_GENERATE_STUDENT_WEEKLY_REPORT,
          {
            input: {
              studentId: student.id,
              classSectionId: at.classId,
              teacherId: at.teacherId,
              termId: at.termId,
              schoolId: at.schoolId,
              referenceDate: week.key,
              force: true,
            },
          },
        );
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const saved = outcome.data.autoGenerateStudentWeeklyReport;
          if (saved) await keepSavedReport(saved, now().toISOString());
          await reread();
          notify('success', `Report generated for ${fullName(student)}`);
          return;
        }
      }
      if (!(await makeDraft(at, student))) {
        // Nothing was made: the student's report of this week is the one to edit.
        await reread();
        notify('info', 'Generating needs a connection. Edit the existing report instead.');
        return;
      }
      notify('info', 'Draft created locally — will auto-generate when online');
      await reread();
      notify('success', `Report generated for ${fullName(student)}`);
    } catch (err) {
      notify('error', messageOf(err, 'Failed to generate report'));
    }
  };

  const generateAll = async (roll: RosterStudent[]): Promise<void> => {
    const at = ready();
    if (!at) return;
    try {
      if (online) {
        const outcome = await runMutation<{ autoGenerateClassWeeklyReports?: Loose }>(
          client,
          AUTO_GENERATE_CLASS_WEEKLY_REPORTS,
          {
            input: {
              classSectionId: at.classId,
              termId: at.termId,
              schoolId: at.schoolId,
              referenceDate: week.key,
              force: false,
            },
          },
        );
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const result = outcome.data.autoGenerateClassWeeklyReports ?? {};
          await fetchWeek();
          const generated = Number(result.generated ?? 0);
          const skipped = Number(result.skipped ?? 0);
          const errors = Array.isArray(result.errors) ? result.errors.length : 0;
          if (errors)
            notify('warning', `Generated ${generated}, skipped ${skipped}, ${errors} error(s)`);
          else notify('success', `Generated ${generated} report(s), skipped ${skipped}`);
          return;
        }
      }
      const missing = roll.filter((s) => !reportOf(s.id));
      if (!missing.length) {
        notify('info', 'All students already have a report');
        return;
      }
      await Promise.all(missing.map((s) => makeDraft(at, s)));
      notify('info', 'Draft created locally — will auto-generate when online');
      await reread();
      notify(
        'success',
        `Generated ${missing.length} report(s), skipped ${roll.length - missing.length}`,
      );
    } catch (err) {
      notify('error', messageOf(err, 'Batch generation failed'));
    }
  };

  /** Saves the editor's form; true when it was kept (on the server or here). */
  const save = async (
    student: RosterStudent,
    report: WeeklyReport | null,
    form: ClassReportForm,
  ): Promise<boolean> => {
    const at = ready();
    if (!at) return false;
    const stamp = now().toISOString();
    const content = classContentOf(report, form);
    const sent = classContentOf(report, form, (_entry, s) => s.subjectId || null);
    const isNew = !report || isLocalDraftId(report.id);
    try {
      if (online) {
        const outcome = isNew
          ? await runMutation<{ createWeeklyReport?: Loose }>(client, CREATE_WEEKLY_REPORT, {
              input: {
                student: student.id,
                class: at.classId,
                teacher: at.teacherId,
                term: at.termId,
                school: at.schoolId,
                weekStart: week.key,
                weekEnd: week.fridayKey,
                ...sent,
              },
            })
          : await runMutation<{ updateWeeklyReport?: Loose }>(client, UPDATE_WEEKLY_REPORT, {
              input: { id: report.id, ...sent },
            });
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const saved = Object.values(outcome.data)[0] as Loose | null | undefined;
          if (saved) await keepSavedReport(saved, stamp);
          await reread();
          notify('success', 'Report saved');
          return true;
        }
      }
      const id = report?.id || localDraftId(student.id, week);
      const fresh = !report;
      await DB.put(
        STORE,
        {
          id,
          ...(fresh
            ? {
                studentId: student.id,
                student: student.id,
                classId: at.classId,
                teacherId: at.teacherId,
                termId: at.termId,
                schoolId: at.schoolId,
                weekStart: week.key,
                weekEnd: week.fridayKey,
                isAutoGenerated: false,
                createdAt: stamp,
              }
            : {}),
          ...content,
          updatedAt: stamp,
        } as never,
        true,
      );
      notify('info', 'Saved locally — will sync when online');
      await reread();
      notify('success', 'Report saved');
      return true;
    } catch (err) {
      notify('error', messageOf(err, 'Failed to save report'));
      return false;
    }
  };

  const remove = async (report: WeeklyReport): Promise<boolean> => {
    if (!ready()) return false;
    return moves.remove(report);
  };

  return { generate, generateAll, save, remove };
}
