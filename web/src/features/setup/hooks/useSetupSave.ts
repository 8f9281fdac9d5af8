import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback, useState } from 'react';
import { withoutTypenames } from '../../../ui/data/withoutTypenames';
import { useNotify } from '../../../ui/kit';
import { useAppDispatch, useAppSelector } from '../../../ui/store/hooks';
import type { StoredRecord } from '../../../ui/store/records';
import { setSchool } from '../../../ui/store/schoolSlice';

export const CONNECTION_FAILED =
  'Could not connect to database. Check your internet connection and try again';

interface Answer {
  data?: Record<string, unknown> | null;
  errors?: ReadonlyArray<{ message?: string }> | null;
}

/** A GraphQL error's message, whether it came in the answer or was raised with it. */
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
      let answer: Answer;
      try {
        answer = (await client.mutate({ mutation, variables: { input } })) as Answer;
      } catch (err) {
        setRunning(false);
        notify('error', graphQLMessage(err) ?? CONNECTION_FAILED);
        return null;
      }
      setRunning(false);
      const first = answer.errors?.[0];
      if (first) {
        notify('error', first.message || CONNECTION_FAILED);
        return null;
      }
      const record = withoutTypenames((answer.data?.[field] ?? {}) as StoredRecord);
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
