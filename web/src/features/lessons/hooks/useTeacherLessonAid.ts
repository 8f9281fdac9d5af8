// A week's revision aid of one kind (flashcards or a summary) for a class section, subject and
// term: the list, offline-first saves that keep the week's one record, removal, and a draft from
// the writing assistant.
import { useApolloClient, type ApolloClient, type DocumentNode } from '@apollo/client';
import { useCallback, useMemo, useState } from 'react';
import {
  DELETE_LESSON_KEY_POINTS,
  DELETE_LESSON_SUMMARY,
  GENERATE_LESSON_KEY_POINTS,
  GENERATE_LESSON_SUMMARY,
  SAVE_LESSON_KEY_POINTS,
  SAVE_LESSON_SUMMARY,
} from '../api/lessonNoteDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { confirmDelete } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import type { GenerateLessonSummaryInput } from '@/sync/answers.generated';
import { localId, noteOf, type NoteChoice } from '../notes/noteModel';
import { useChoiceList, useInitialSync } from './useChoiceList';
import { NOTE_STORE } from './useTeacherLessonNotes';
import { useTeacherTeachingOptions } from './useTeacherTeachingOptions';

type Row = Record<string, unknown>;

interface AidKind {
  store: string;
  owner: string;
  field: 'keyPoints' | 'content';
  save: DocumentNode;
  saveName: string;
  remove: DocumentNode;
  /** The writing assistant's draft of this kind, as its own mutation answers it. */
  generate: (
    client: ApolloClient<unknown>,
    input: GenerateLessonSummaryInput,
  ) => Promise<Row | null>;
  saved: string;
  deleted: string;
  deleteQuestion: string;
}

export const KEY_POINTS_AID: AidKind = {
  store: 'lesson_key_points',
  owner: 'useTeacherLessonKeyPoints',
  field: 'keyPoints',
  save: SAVE_LESSON_KEY_POINTS,
  saveName: 'saveLessonKeyPoints',
  remove: DELETE_LESSON_KEY_POINTS,
  generate: async (client, input) =>
    (await mutateOrThrow(client, GENERATE_LESSON_KEY_POINTS, { input })).generateLessonKeyPoints,
  saved: 'Key points saved',
  deleted: 'Key points deleted',
  deleteQuestion: "Delete these key points? This can't be undone.",
};

export const SUMMARY_AID: AidKind = {
  store: 'lesson_summaries',
  owner: 'useTeacherLessonSummary',
  field: 'content',
  save: SAVE_LESSON_SUMMARY,
  saveName: 'saveLessonSummary',
  remove: DELETE_LESSON_SUMMARY,
  generate: async (client, input) =>
    (await mutateOrThrow(client, GENERATE_LESSON_SUMMARY, { input })).generateLessonSummary,
  saved: 'Summary saved',
  deleted: 'Summary deleted',
  deleteQuestion: "Delete this summary? This can't be undone.",
};

const idOf = (v: unknown) =>
  typeof v === 'string' ? v : v && typeof v === 'object' ? String((v as Row).id ?? '') : '';

export function useTeacherLessonAid(kind: AidKind, now: () => number = () => Date.now()) {
  const client = useApolloClient();
  const options = useTeacherTeachingOptions();
  const teacher = useAppSelector((state) => state.teacher.teacher as Row | null);
  const teacherId = typeof teacher?.id === 'string' ? teacher.id : '';
  const schoolId = options.schoolId ?? '';
  const [choice, setChoice] = useState<(NoteChoice & { classGrade: number }) | null>(null);
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [generating, setGenerating] = useState(false);

  const list = useChoiceList(kind.store, choice);
  const noteList = useChoiceList(NOTE_STORE, choice);
  const notes = useMemo(() => noteList.items.map(noteOf), [noteList.items]);
  const offline = useOfflineSave({ store: kind.store, reload: list.reload });
  useInitialSync(kind.store, kind.owner);

  const load = useCallback((next: NoteChoice & { classGrade: number }) => setChoice(next), []);

  const recordOf = useCallback(
    (answer: Row, key: NoteChoice, weekNumber: number): Row => ({
      id: answer.id,
      school: schoolId,
      teacher: teacherId,
      classSection: idOf(answer.classSection) || key.classSection,
      // The save's subject and term: the answer's are not asked for.
      subject: key.subject,
      term: key.term,
      weekNumber,
      [kind.field]: answer[kind.field],
      source: answer.source ?? 'MANUAL',
      updatedAt: answer.updatedAt ?? null,
      createdAt: answer.createdAt ?? null,
    }),
    [schoolId, teacherId, kind.field],
  );

  /** Saves the week's aid; true when it was saved (online or offline). */
  const save = useCallback(
    async (weekNumber: number, value: unknown, source: string) => {
      if (!choice) return false;
      setSaving(true);
      try {
        const stored = list.items.find((r) => Number(r.weekNumber) === weekNumber);
        const key = {
          classSection: choice.classSection,
          subject: choice.subject,
          term: choice.term,
        };
        const result = await offline.save({
          mutate: () =>
            mutateOrThrow(client, kind.save, {
              input: { ...key, weekNumber, schemeOfWorkWeek: null, [kind.field]: value, source },
            }).then((data) => ({ data })),
          pickRecord: (data) => recordOf((data[kind.saveName] as Row) ?? {}, key, weekNumber),
          localRecord: {
            id: stored?.id ?? localId(now()),
            school: schoolId,
            teacher: teacherId,
            ...key,
            weekNumber,
            [kind.field]: value,
            source,
          },
          successMessage: kind.saved,
        });
        return result !== false;
      } finally {
        setSaving(false);
      }
    },
    [choice, list.items, offline, client, kind, recordOf, schoolId, teacherId, now],
  );

  const remove = useCallback(
    async (id: string) => {
      if (!(await confirmDelete(kind.deleteQuestion))) return false;
      setDeleting(true);
      try {
        return await offline.removeRecord({
          id,
          mutate: () => mutateOrThrow(client, kind.remove, { id }).then((data) => ({ data })),
          successMessage: kind.deleted,
        });
      } finally {
        setDeleting(false);
      }
    },
    [offline, client, kind],
  );

  /** The writing assistant's draft from a note's content; throws its failure. */
  const generate = useCallback(
    async (content: string) => {
      if (!choice) return null;
      setGenerating(true);
      try {
        return await kind.generate(client, {
          content,
          subject: choice.subject,
          classLevel: choice.classGrade,
        });
      } finally {
        setGenerating(false);
      }
    },
    [choice, client, kind],
  );

  return {
    ...options,
    choice,
    load,
    items: list.items,
    itemsLoading: list.loading,
    notes,
    save,
    saving,
    remove,
    deleting,
    generate,
    generating,
  };
}

export const useTeacherLessonKeyPoints = () => useTeacherLessonAid(KEY_POINTS_AID);
export const useTeacherLessonSummary = () => useTeacherLessonAid(SUMMARY_AID);
