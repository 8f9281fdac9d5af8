// The hooks a page sends its mutations with, both built on `sendMutation`, so a refusal can't
// pass for success:
//   useServerMutation(document) → [send, {loading}], where send({variables}) resolves with the
//     answer's data or throws the refusal, for pages that report the outcome themselves;
//   useToastedMutation() → send(document, variables, successText), which shows the refusal (or
//     the success text) as a toast and resolves with the data, or null when it failed.
import { useApolloClient, type DocumentNode, type OperationVariables } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useNotify } from '../kit/useNotify';
import { mutateOrThrow, sendMutation, type SendOptions } from './serverCall';
import { serverErrorText } from './serverErrorText';

type Data = Record<string, unknown>;

export function useServerMutation<T = Data, V extends OperationVariables = OperationVariables>(
  mutation: DocumentNode,
  options: SendOptions = {},
) {
  const client = useApolloClient();
  const [pending, setPending] = useState(0);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const { fetchPolicy, context } = options;
  const send = useCallback(
    async (call: { variables?: V } = {}): Promise<{ data: T }> => {
      setPending((n) => n + 1);
      try {
        const data = await mutateOrThrow<T>(client, mutation, call.variables ?? {}, {
          fetchPolicy,
          context,
        });
        return { data };
      } finally {
        if (mounted.current) setPending((n) => n - 1);
      }
    },
    [client, mutation, fetchPolicy, context],
  );
  return [send, { loading: pending > 0 }] as const;
}

export function useToastedMutation() {
  const client = useApolloClient();
  const notify = useNotify();
  return useCallback(
    async <T extends Data = Data>(
      mutation: DocumentNode,
      variables: OperationVariables,
      successText?: string,
    ): Promise<T | null> => {
      const outcome = await sendMutation<T>(client, mutation, variables);
      if (outcome.kind !== 'done') {
        notify('error', serverErrorText(outcome.error, 'Something went wrong'));
        return null;
      }
      if (successText) notify('success', successText);
      return outcome.data;
    },
    [client, notify],
  );
}
