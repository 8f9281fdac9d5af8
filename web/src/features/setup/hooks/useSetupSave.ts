import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback, useState } from 'react';
import { sendMutation } from '@/ui/data/serverCall';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { useNotify } from '@/ui/kit';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import type { StoredRecord } from '@/ui/store/records';
import { setSchool } from '@/ui/store/schoolSlice';

export const CONNECTION_FAILED =
  'Could not connect to database. Check your internet connection and try again';

/** The server's own message of a refusal; none for a request that never reached it. */
function graphQLMessage(err: unknown): string | null {
  const errors = (err as { graphQLErrors?: ReadonlyArray<{ message?: string }> } | null)
    ?.graphQLErrors;
  return errors && errors.length > 0 ? errors[0].message || null : null;
}

/**
 * save(document, field, input) sends one setup step and merges the school record it answers
 * into the school on hand; resolves the answer, or null after toasting why it failed.
 */
export function useSetupSave() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const schoolId = useAppSelector((s) => s.school.school.id);
  const [running, setRunning] = useState(false);

  const save = useCallback(
    async (mutation: DocumentNode, field: string, input: Record<string, unknown>) => {
      setRunning(true);
      const outcome = await sendMutation(client, mutation, { input });
      setRunning(false);
      if (outcome.kind !== 'done') {
        notify('error', graphQLMessage(outcome.error) ?? CONNECTION_FAILED);
        return null;
      }
      const record = withoutTypenames((outcome.data[field] ?? {}) as StoredRecord);
      // The answer is one section of the record: it carries the record's id so it is merged,
      // and a password never reaches the store.
      // Classes and subjects belong to their own lists, which the session step fills.
      const { password: _password, classes: _classes, subjects: _subjects, ...fields } = record;
      dispatch(setSchool({ ...fields, id: schoolId ?? fields.id }));
      notify('success', 'Saved');
      return record;
    },
    [client, dispatch, notify, schoolId],
  );

  return { save, running };
}
