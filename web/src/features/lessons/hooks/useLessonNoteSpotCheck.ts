// The administrator's spot check: the filtered notes read from the server, and approving,
// sending back, flagging and clearing flags, each updating the list in place.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useState } from 'react';
import {
  APPROVE_LESSON_NOTES,
  FLAG_LESSON_NOTE,
  GET_LESSON_NOTES,
  RESOLVE_LESSON_NOTE_FLAG,
  RETURN_LESSON_NOTE,
} from '../api/lessonNoteDocuments';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { useNotify, useSchoolId } from '@/ui/kit';
import {
  afterFlagCleared,
  afterReview,
  approvedToast,
  sentFilter,
  TO_APPROVE,
  type NoteFilter,
} from '../notes/spotCheck';

type Row = Record<string, unknown>;

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

export function useLessonNoteSpotCheck() {
  const client = useApolloClient();
  const notify = useNotify();
  const adminId = useSchoolId('admin');
  const [filter, setFilter] = useState<NoteFilter>(TO_APPROVE);
  const [notes, setNotes] = useState<Row[]>([]);
  const [loading, setLoading] = useState(false);
  const [busy, setBusy] = useState<'approve' | 'return' | 'flag' | 'clear' | null>(null);
  const key = useMemo(() => JSON.stringify(sentFilter(filter)), [filter]);

  useEffect(() => {
    let live = true;
    setLoading(true);
    queryOrThrow(client, GET_LESSON_NOTES, {
      input: { ...JSON.parse(key), limit: 100, sortBy: 'updatedAt', sortOrder: 'DESC' },
    })
      .then((data) => live && setNotes(data.lessonNotes?.items ?? []))
      .catch((err: unknown) => {
        if (!live) return;
        setNotes([]);
        notify('error', messageOf(err, 'Could not load the lesson notes.'));
      })
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [client, key, notify]);

  const approve = useCallback(
    async (ids: string[]) => {
      setBusy('approve');
      try {
        const data = await mutateOrThrow(client, APPROVE_LESSON_NOTES, { ids });
        const answers = data.approveLessonNotes ?? [];
        setNotes((list) => afterReview(list, answers, filter));
        notify('success', approvedToast(answers.length));
        return answers.map((a) => String(a.id));
      } catch (err) {
        notify('error', messageOf(err, "Couldn't approve. Try again."));
        return [];
      } finally {
        setBusy(null);
      }
    },
    [client, filter, notify],
  );

  const sendBack = useCallback(
    async (id: string, reason: string) => {
      setBusy('return');
      try {
        const data = await mutateOrThrow(client, RETURN_LESSON_NOTE, {
          id,
          note: reason.trim(),
        });
        if (data.returnLessonNote)
          setNotes((list) => afterReview(list, [data.returnLessonNote!], filter));
        notify('success', 'Sent back to the teacher.');
        return true;
      } catch (err) {
        notify('error', messageOf(err, "Couldn't send it back. Try again."));
        return false;
      } finally {
        setBusy(null);
      }
    },
    [client, filter, notify],
  );

  const flag = useCallback(
    async (id: string, comment: string) => {
      if (!adminId) return false;
      setBusy('flag');
      try {
        const data = await mutateOrThrow(client, FLAG_LESSON_NOTE, {
          input: { id, comment: comment.trim(), flaggedById: adminId, flaggedByModel: 'School' },
        });
        const answer = data.flagLessonNote;
        if (answer) setNotes((list) => list.map((n) => (n.id === answer.id ? answer : n)));
        return true;
      } catch (err) {
        notify('error', messageOf(err, 'Could not save changes.'));
        return false;
      } finally {
        setBusy(null);
      }
    },
    [client, adminId, notify],
  );

  const clearFlag = useCallback(
    async (id: string, flagId: string) => {
      setBusy('clear');
      try {
        const data = await mutateOrThrow(client, RESOLVE_LESSON_NOTE_FLAG, { id, flagId });
        const answer = data.resolveLessonNoteFlag;
        if (answer) setNotes((list) => afterFlagCleared(list, answer, filter));
      } catch (err) {
        notify('error', messageOf(err, 'Could not save changes.'));
      } finally {
        setBusy(null);
      }
    },
    [client, filter, notify],
  );

  return { filter, setFilter, notes, loading, busy, approve, sendBack, flag, clearFlag, adminId };
}
