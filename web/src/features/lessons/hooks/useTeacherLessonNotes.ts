// The teacher's lesson notes for one class section, subject and term: the list from the local
// store, offline-first saves and removals, flags, the scheme weeks the notes may fill, and the
// import of an uploaded file.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useState } from 'react';
import {
  CREATE_LESSON_NOTE,
  DELETE_LESSON_NOTE,
  FILL_SCHEME_WEEKS,
  IMPORT_LESSON_NOTES,
  RESOLVE_LESSON_NOTE_FLAG,
  SCHEME_WEEKS_TO_FILL,
  UPDATE_LESSON_NOTE,
} from '../api/lessonNoteDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { confirmDelete, useNotify } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import {
  localId,
  noteOf,
  noteRecordOf,
  type LessonNote,
  type NoteChoice,
} from '../notes/noteModel';
import {
  fillRowsToSend,
  filledToast,
  importToast,
  type FillRow,
  type ImportAnswer,
  type SchemeFillStatus,
} from '../notes/noteImport';
import { useChoiceList, useInitialSync } from './useChoiceList';
import { useTeacherTeachingOptions } from './useTeacherTeachingOptions';
import { keepServerCopies, keepServerCopy } from '@/ui/data/keepServerCopy';

export const NOTE_STORE = 'lesson_notes';
const LOG = '[useTeacherLessonNotes]';

type Row = Record<string, unknown>;

export const DELETE_QUESTION = "Delete this lesson note? This can't be undone.";

export function useTeacherLessonNotes(now: () => number = () => Date.now()) {
  const client = useApolloClient();
  const isOnline = useIsOnline();
  const notify = useNotify();
  const options = useTeacherTeachingOptions();
  const teacher = useAppSelector((state) => state.teacher.teacher as Row | null);
  const teacherId = typeof teacher?.id === 'string' ? teacher.id : '';
  const schoolId = options.schoolId ?? '';

  const [choice, setChoice] = useState<NoteChoice | null>(null);
  const [classGrade, setClassGrade] = useState<number | null>(null);
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [resolvingFlag, setResolving] = useState(false);
  const [schemeFill, setSchemeFill] = useState<SchemeFillStatus | null>(null);

  const list = useChoiceList(NOTE_STORE, choice);
  const reload = list.reload;
  const notes = useMemo<LessonNote[]>(() => list.items.map(noteOf), [list.items]);
  const offline = useOfflineSave({ store: NOTE_STORE, reload });
  useInitialSync(NOTE_STORE, 'useTeacherLessonNotes');

  const loadNotes = useCallback((next: NoteChoice & { classGrade?: number | null }) => {
    setChoice({ classSection: next.classSection, subject: next.subject, term: next.term });
    setClassGrade(next.classGrade ?? null);
  }, []);

  const subject = choice?.subject ?? '';
  const term = choice?.term ?? '';
  useEffect(() => {
    setSchemeFill(null);
    if (!isOnline || !subject || !term || classGrade === null) return;
    let live = true;
    queryOrThrow(client, SCHEME_WEEKS_TO_FILL, {
      subject,
      classGrade: Math.trunc(classGrade),
      term,
    })
      .then((data) => {
        if (live) setSchemeFill(data.schemeWeeksToFill ?? null);
      })
      .catch((err: unknown) => console.error(`${LOG} scheme weeks to fill failed:`, err));
    return () => {
      live = false;
    };
  }, [client, isOnline, subject, term, classGrade]);

  const owner = useMemo(() => ({ school: schoolId, teacher: teacherId }), [schoolId, teacherId]);

  /** Saves a note's content; true when it was saved (online or offline). */
  const saveNote = useCallback(
    async (note: LessonNote | null, form: { weekNumber: number | null; content: string }) => {
      if (!choice) return false;
      setSaving(true);
      try {
        const result = note
          ? await offline.save({
              mutate: () =>
                mutateOrThrow(client, UPDATE_LESSON_NOTE, {
                  input: { id: note.id, content: form.content },
                }).then((data) => ({ data })),
              pickRecord: (data) => noteRecordOf((data.updateLessonNote as Row) ?? {}, owner),
              localRecord: { id: note.id, content: form.content },
              successMessage: 'Note saved',
            })
          : await offline.save({
              mutate: () =>
                mutateOrThrow(client, CREATE_LESSON_NOTE, {
                  input: {
                    school: schoolId,
                    classSection: choice.classSection,
                    subject: choice.subject,
                    term: choice.term,
                    weekNumber: form.weekNumber,
                    content: form.content,
                  },
                }).then((data) => ({ data })),
              pickRecord: (data) => noteRecordOf((data.createLessonNote as Row) ?? {}, owner),
              localRecord: {
                id: localId(now()),
                school: schoolId,
                teacher: teacherId,
                classSection: choice.classSection,
                subject: choice.subject,
                term: choice.term,
                schemeOfWorkWeek: null,
                weekNumber: form.weekNumber,
                content: form.content,
              },
              successMessage: 'Note saved',
            });
        return result !== false;
      } finally {
        setSaving(false);
      }
    },
    [choice, offline, client, owner, schoolId, teacherId, now],
  );

  /** Asks first; true when the note was removed. */
  const deleteNote = useCallback(
    async (note: LessonNote) => {
      if (!(await confirmDelete(DELETE_QUESTION))) return false;
      setDeleting(true);
      try {
        return await offline.removeRecord({
          id: note.id,
          mutate: () =>
            mutateOrThrow(client, DELETE_LESSON_NOTE, { id: note.id }).then((data) => ({ data })),
          successMessage: 'Note deleted',
        });
      } finally {
        setDeleting(false);
      }
    },
    [offline, client],
  );

  const resolveFlag = useCallback(
    async (note: LessonNote, flagId: string) => {
      setResolving(true);
      try {
        const data = await mutateOrThrow(client, RESOLVE_LESSON_NOTE_FLAG, { id: note.id, flagId });
        if (data.resolveLessonNoteFlag)
          await keepServerCopy(NOTE_STORE, noteRecordOf(data.resolveLessonNoteFlag, owner));
        await reload();
        return true;
      } catch (err) {
        notify(
          'error',
          err instanceof Error && err.message ? err.message : 'Could not save changes.',
        );
        return false;
      } finally {
        setResolving(false);
      }
    },
    [client, owner, reload, notify],
  );

  const fillScheme = useCallback(
    async (grades: number[], rows: FillRow[]) => {
      const weeks = fillRowsToSend(rows);
      if (!choice || !weeks.length || !grades.length) return;
      const filled: number[] = [];
      const reasons: string[] = [];
      for (const grade of grades) {
        try {
          const answer = await mutateOrThrow(client, FILL_SCHEME_WEEKS, {
            input: { subject: choice.subject, classGrade: grade, term: choice.term, weeks },
          });
          const result = (answer.fillSchemeWeeks ?? {}) as {
            filled?: number[];
            skipped?: { reason?: string }[];
            status?: SchemeFillStatus | null;
          };
          filled.push(...(result.filled ?? []));
          for (const s of result.skipped ?? []) if (s.reason) reasons.push(s.reason);
          if (grade === classGrade && result.status) setSchemeFill(result.status);
        } catch (err) {
          reasons.push(
            err instanceof Error && err.message
              ? err.message
              : 'The scheme of work could not be updated.',
          );
        }
      }
      const done = filledToast(filled);
      if (done) notify('success', done);
      if (reasons.length) notify('warning', [...new Set(reasons)].join(' '));
    },
    [choice, client, classGrade, notify],
  );

  /** Saves an upload as notes; null on success, else the message to show. */
  const importNotes = useCallback(
    async (input: Row): Promise<string | null> => {
      try {
        const answer = await mutateOrThrow(client, IMPORT_LESSON_NOTES, { input });
        const result = (answer.importLessonNotes ?? {}) as ImportAnswer & { saved?: Row[] };
        const saved = (result.saved ?? []).map((n) => noteRecordOf(n as Row, owner));
        if (saved.length) await keepServerCopies(NOTE_STORE, saved);
        await reload();
        const [kind, text] = importToast(result);
        notify(kind, text);
        if (result.assignmentNote) notify('warning', result.assignmentNote);
        return null;
      } catch (err) {
        return err instanceof Error && err.message ? err.message : 'Could not save the notes.';
      }
    },
    [client, owner, reload, notify],
  );

  return {
    ...options,
    isOnline,
    choice,
    classGrade,
    loadNotes,
    notes,
    notesLoading: list.loading,
    saveNote,
    saving,
    deleteNote,
    deleting,
    resolveFlag,
    resolvingFlag,
    importNotes,
    schemeFill,
    fillScheme,
  };
}
