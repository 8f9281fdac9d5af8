// Feedback and support requests: sent to the server only; the answer's list is kept in the
// school record, in the store and on this computer.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { DELETE_FEEDBACK, SUBMIT_FEEDBACK } from '../api/settingsDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow, ServerRefusal } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit/useNotify';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import { keepSchool } from '@/ui/store/keepSchool';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { useSavingLine } from './useSavingLine';

type Loose = Record<string, unknown>;

export interface FeedbackEntry {
  id: string;
  category: string;
  subject: string;
  message: string;
  status: string;
  createdAt?: string;
}

/** The school's record as the server answers it, or null when it names none. */
const sent = <T extends { id?: string | null } | null | undefined>(answer: T) =>
  answer?.id ? answer : null;

export function useFeedback() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const saving = useSavingLine();
  const online = useIsOnline();
  const schoolId = useAppSelector((s) => s.school.school.id) as string | undefined;
  const [sending, setSending] = useState(false);

  const keep = useCallback(
    async (answer: Loose) => {
      const record = withoutTypenames(answer);
      await dispatch(keepSchool(record, 'feedback'));
    },
    [dispatch],
  );

  /** Resolves true when sent, so the form can be cleared. */
  const submit = useCallback(
    async (category: string | null, subject: string, message: string): Promise<boolean> => {
      if (!subject.trim() || !message.trim()) {
        notify('error', 'Enter a subject and message');
        return false;
      }
      if (!online) {
        notify('error', 'You are offline');
        return false;
      }
      if (!schoolId) return false;
      setSending(true);
      try {
        return await saving(async () => {
          let answer: Loose | null;
          try {
            const data = await mutateOrThrow(
              client,
              SUBMIT_FEEDBACK,
              {
                input: {
                  id: schoolId,
                  category: category ?? 'SUPPORT',
                  subject: subject.trim(),
                  message: message.trim(),
                },
              },
              { fetchPolicy: 'no-cache' },
            );
            answer = sent(data.submitFeedback);
          } catch (err) {
            notify('error', (err instanceof Error && err.message) || 'Could not submit');
            return false;
          }
          if (!answer) {
            notify('error', 'Could not submit');
            return false;
          }
          await keep(answer);
          notify('success', 'Submitted — thank you');
          return true;
        });
      } finally {
        setSending(false);
      }
    },
    [client, keep, notify, online, saving, schoolId],
  );

  const remove = useCallback(
    async (feedbackId: string) => {
      if (!schoolId) return;
      await saving(async () => {
        try {
          const data = await mutateOrThrow(
            client,
            DELETE_FEEDBACK,
            { id: schoolId, feedbackId },
            { fetchPolicy: 'no-cache' },
          );
          const answer = sent(data.deleteFeedback);
          if (!answer) throw new Error('');
          await keep(answer);
        } catch (err) {
          notify('error', err instanceof ServerRefusal ? err.message : 'Could not remove entry');
        }
      });
    },
    [client, keep, notify, saving, schoolId],
  );

  return { submit, remove, sending, online };
}

export function feedbackEntries(school: Loose): FeedbackEntry[] {
  return Array.isArray(school.feedback) ? (school.feedback as FeedbackEntry[]) : [];
}
