// One class's mid-term reports of one term: read from this computer, fetched from the server the
// first time this screen meets a class and term that hold none here (again only on "Refresh"),
// and the class tab's actions on them: generating (on the server, or as local drafts offline),
// saving from the editor, and deleting.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { DB } from '../../../db';
import {
  AUTO_GENERATE_CLASS_MID_TERM_REPORTS,
  AUTO_GENERATE_STUDENT_MID_TERM_REPORT,
  CREATE_MID_TERM_REPORT,
  DELETE_MID_TERM_REPORT,
  GET_MID_TERM_REPORTS,
  UPDATE_MID_TERM_REPORT,
} from '../../../sync/operations';
import { useNotify } from '../../../ui/kit';
import { displayName } from '../../../ui/naming/personName';
import {
  keepFetchedMidTermReports,
  keepMidTermReport,
  localMidTermId,
  midTermContentForServer,
  MID_TERM_STORE,
  offlineMidTermDraft,
  type MidTermContent,
} from '../midTermRecord';
import { readReport, textOf, type WeeklyReport } from '../weeklyReportRecord';
import { runMutation } from './reportMutation';
import type { RosterStudent } from './useClassReportActions';

type Loose = Record<string, unknown>;

const FETCH_LIMIT = 200;
const TERM_ROWS = 500;

export const NO_CLASS_TEACHER_TO_WRITE =
  'This class has no class teacher assigned. Assign one before writing reports.';
export const NOT_LOADED =
  "Class, term or school details aren't loaded yet. Wait for sync to finish and try again.";

export interface ClassMidTermSetting {
  classId: string | null;
  termId: string | null;
  schoolId: string | null;
  teacherId: string | null;
  online: boolean;
  /** False while the class and its term are still loading: no fetch goes out without them. */
  ready: boolean;
  now?: () => Date;
}

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

export const isLocalMidTermId = (id: unknown) => textOf(id).startsWith('local_');

export function useClassMidTermReports(setting: ClassMidTermSetting) {
  const { classId, termId, schoolId, teacherId, online, ready } = setting;
  const now = setting.now ?? (() => new Date());
  const client = useApolloClient();
  const notify = useNotify();
  const key = classId && termId ? `${classId}|${termId}` : '';
  const [read, setRead] = useState<{ key: string; reports: WeeklyReport[] }>({
    key: '',
    reports: [],
  });
  const [fetching, setFetching] = useState(false);
  const fetched = useRef(new Set<string>());
  const readCount = useRef(0);
  const latest = useRef({ classId, termId, key });
  latest.current = { classId, termId, key };

  const reread = useCallback(async () => {
    const { classId: cls, termId: term, key: k } = latest.current;
    if (!cls || !term) return;
    const mine = ++readCount.current;
    try {
      const page = await DB.getPage(
        MID_TERM_STORE,
        TERM_ROWS,
        0,
        {
          clause: 'class_id = ? AND term_id = ? AND (_deleted IS NULL OR _deleted = 0)',
          params: [cls, term],
        },
        'updated_at DESC',
      );
      // A read that set out for an earlier term never overwrites a later one.
      if (mine !== readCount.current) return;
      setRead({ key: k, reports: page.items.map((r) => readReport(r as Loose)) });
    } catch (err) {
      console.error('[class mid-term reports] local read failed:', err);
    }
  }, []);

  useEffect(() => {
    void reread();
  }, [reread, key]);

  const fetchTerm = useCallback(
    async (announce: boolean) => {
      const { classId: cls, termId: term } = latest.current;
      if (!cls || !term) return;
      if (announce) notify('info', 'Fetching reports…');
      setFetching(true);
      try {
        const answer = await client.query({
          query: GET_MID_TERM_REPORTS,
          variables: { input: { class: cls, term, limit: FETCH_LIMIT } },
          fetchPolicy: 'no-cache',
          errorPolicy: 'all',
        });
        const first = answer.errors?.[0];
        if (first) throw new Error(first.message);
        const items = ((answer.data as { midTermReports?: { items?: unknown[] } } | undefined)
          ?.midTermReports?.items ?? []) as Loose[];
        await keepFetchedMidTermReports(items, now().toISOString());
        await reread();
        if (announce) notify('success', `${items.length} report(s) loaded`);
      } catch (err) {
        if (announce) notify('error', messageOf(err, 'Fetch failed'));
        else console.error('[class mid-term reports] fetch failed:', err);
      } finally {
        setFetching(false);
      }
    },
    // `now` is a clock the caller may hand in; it is read when called.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [client, notify, reread],
  );

  const readDone = read.key === key && key !== '';
  const emptyHere = readDone && read.reports.length === 0;
  useEffect(() => {
    if (!online || !ready || !emptyHere || fetched.current.has(key)) return;
    fetched.current.add(key);
    void fetchTerm(false);
  }, [online, ready, emptyHere, key, fetchTerm]);

  const reports = readDone ? read.reports : [];
  const reportOf = (studentId: string) =>
    reports.find((r) => (textOf(r.studentId) || textOf(r.student.id)) === studentId);

  /** The class, term, school and class teacher, or null after saying which is missing. */
  const owner = () => {
    if (!classId || !termId || !schoolId) {
      notify('error', NOT_LOADED);
      return null;
    }
    if (!teacherId) {
      notify('error', NO_CLASS_TEACHER_TO_WRITE);
      return null;
    }
    return { classId, termId, schoolId, teacherId };
  };

  /** An offline draft for a student without a report; false when one is there already. */
  const makeDraft = async (at: NonNullable<ReturnType<typeof owner>>, student: RosterStudent) => {
    if (reportOf(student.id)) return false;
    const draft = offlineMidTermDraft({ studentId: student.id, ...at }, now().toISOString());
    await DB.put(MID_TERM_STORE, draft as never, true);
    return true;
  };

  const generate = async (student: RosterStudent): Promise<void> => {
    const at = owner();
    if (!at) return;
    try {
      if (online) {
        const outcome = await runMutation<{ autoGenerateStudentMidTermReport?: Loose }>(
          client,
          AUTO_GENERATE_STUDENT_MID_TERM_REPORT,
          {
            input: {
              studentId: student.id,
              classSectionId: at.classId,
              teacherId: at.teacherId,
              termId: at.termId,
              schoolId: at.schoolId,
              force: true,
            },
          },
        );
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const saved = outcome.data.autoGenerateStudentMidTermReport?.report as Loose | undefined;
          if (saved) await keepMidTermReport(saved, now().toISOString());
          await reread();
          notify('success', `Report generated for ${displayName(student)}`);
          return;
        }
      }
      if (!(await makeDraft(at, student))) {
        notify('info', 'Generating needs a connection. Edit the existing report instead.');
        return;
      }
      await reread();
      notify('info', 'Draft created on this computer. Generate it again once online.');
    } catch (err) {
      notify('error', messageOf(err, 'Failed to generate report'));
    }
  };

  const generateAll = async (roll: RosterStudent[]): Promise<void> => {
    const at = owner();
    if (!at) return;
    try {
      if (online) {
        const outcome = await runMutation<{ autoGenerateClassMidTermReports?: Loose }>(
          client,
          AUTO_GENERATE_CLASS_MID_TERM_REPORTS,
          {
            input: {
              classSectionId: at.classId,
              termId: at.termId,
              teacherId: at.teacherId,
              overwrite: false,
            },
          },
        );
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const result = outcome.data.autoGenerateClassMidTermReports ?? {};
          await fetchTerm(false);
          const generated = Number(result.generated ?? 0);
          const skipped = Number(result.skipped ?? 0);
          const errors = Array.isArray(result.errors) ? result.errors.length : 0;
          if (errors)
            notify('error', `Generated ${generated}, skipped ${skipped}, ${errors} error(s)`);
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
      notify('info', 'Draft created on this computer. Generate it again once online.');
    } catch (err) {
      notify('error', messageOf(err, 'Batch generation failed'));
    }
  };

  /** Saves the editor's content; true when it was kept (on the server or here). */
  const save = async (
    student: RosterStudent,
    report: WeeklyReport | null,
    content: MidTermContent,
  ): Promise<boolean> => {
    const at = owner();
    if (!at) return false;
    const stamp = now().toISOString();
    const isNew = !report || isLocalMidTermId(report.id);
    try {
      if (online) {
        const sent = midTermContentForServer(content);
        const outcome = isNew
          ? await runMutation<{ createMidTermReport?: Loose }>(client, CREATE_MID_TERM_REPORT, {
              input: {
                ...sent,
                student: student.id,
                class: at.classId,
                teacher: at.teacherId,
                term: at.termId,
                school: at.schoolId,
              },
            })
          : await runMutation<{ updateMidTermReport?: Loose }>(client, UPDATE_MID_TERM_REPORT, {
              input: { id: report.id, ...sent },
            });
        if (outcome.kind === 'refused') throw new Error(outcome.message ?? '');
        if (outcome.kind === 'done') {
          const answer = Object.values(outcome.data)[0] as Loose | undefined;
          const saved = answer?.report as Loose | undefined;
          if (saved) await keepMidTermReport(saved, stamp);
          await reread();
          notify('success', 'Report saved');
          return true;
        }
      }
      await DB.put(
        MID_TERM_STORE,
        {
          id: report?.id || localMidTermId(student.id, at.termId),
          studentId: student.id,
          student: student.id,
          classId: at.classId,
          teacherId: at.teacherId,
          termId: at.termId,
          schoolId: at.schoolId,
          ...(report ? {} : { isAutoGenerated: false, createdAt: stamp }),
          ...content,
          updatedAt: stamp,
        } as never,
        true,
      );
      await reread();
      notify('success', 'Saved on this computer — will sync when online');
      return true;
    } catch (err) {
      notify('error', messageOf(err, 'Failed to save report'));
      return false;
    }
  };

  const remove = async (report: WeeklyReport): Promise<boolean> => {
    try {
      if (online && !isLocalMidTermId(report.id)) {
        const outcome = await runMutation(client, DELETE_MID_TERM_REPORT, { id: report.id });
        if (outcome.kind === 'refused' && !outcome.notFound) throw new Error(outcome.message ?? '');
      }
      await DB.remove(MID_TERM_STORE, report.id);
      await reread();
      notify('success', 'Report deleted');
      return true;
    } catch (err) {
      notify('error', messageOf(err, 'Failed to delete report'));
      return false;
    }
  };

  return {
    reports,
    loading: !readDone,
    fetching,
    refresh: () => fetchTerm(true),
    reportOf,
    generate,
    generateAll,
    save,
    remove,
  };
}
