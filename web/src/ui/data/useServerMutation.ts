// The hooks a page sends its server calls with, each built on serverCall, so a refusal can't pass
// for success:
//   useServerMutation(document) → [send, {loading}], where send({variables}) resolves with the
//     answer's data or throws the refusal, for pages that report the outcome themselves;
//   useToastedMutation() → send(document, variables, successText), which shows the refusal (or
//     the success text) as a toast and resolves with the data, or null when it failed.
//   useServerAction(action, failText) → {run, saving, error}, the shape of a feature's api/ hooks:
//     a call (and the local copy it keeps) whose refusal becomes the error text.
import { useApolloClient, type ApolloClient, type OperationVariables } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useNotify } from '../kit/useNotify';
import { mutateOrThrow, sendMutation, type SendOptions, type ServerDocument } from './serverCall';
import { serverErrorText } from './serverErrorText';

type Data = Record<string, unknown>;

export function useServerMutation<T = Data, V extends OperationVariables = OperationVariables>(
  mutation: ServerDocument<T, V>,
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
        const data = await mutateOrThrow(client, mutation, call.variables ?? ({} as V), {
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
    async <T = Data, V extends OperationVariables = OperationVariables>(
      mutation: ServerDocument<T, V>,
      variables: V,
      successText?: string,
    ): Promise<T | null> => {
      const outcome = await sendMutation(client, mutation, variables);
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

export interface ServerAction<A extends unknown[], R> {
  /** Runs the call; its result, or null when the server refused or was not reached (see `error`). */
  run(...args: A): Promise<R | null>;
  saving: boolean;
  /** The server's refusal (or the lost connection) in words, until the next run. */
  error: string | null;
}

/**
 * The shape a feature's api hook hands its screen: `{run, saving, error}`. `action` makes the
 * server call through this module's path (mutateOrThrow/queryOrThrow, which throw a refusal) and
 * keeps this computer's copy; whatever it throws becomes `error`, with `failText` when the error
 * has no words of its own. `toast` also shows it as a toast, for screens that report that way.
 */
export function useServerAction<A extends unknown[], R>(
  action: (client: ApolloClient<unknown>, ...args: A) => Promise<R>,
  failText: string,
  { toast = false }: { toast?: boolean } = {},
): ServerAction<A, R> {
  const client = useApolloClient();
  const notify = useNotify();
  const [pending, setPending] = useState(0);
  const [error, setError] = useState<string | null>(null);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  // The latest action, so a screen may pass an inline function without a new `run` each render.
  const latest = useRef(action);
  latest.current = action;
  const run = useCallback(
    async (...args: A): Promise<R | null> => {
      setPending((n) => n + 1);
      setError(null);
      try {
        return await latest.current(client as ApolloClient<unknown>, ...args);
      } catch (err) {
        const text = serverErrorText(err, failText);
        if (toast) notify('error', text);
        if (mounted.current) setError(text);
        return null;
      } finally {
        if (mounted.current) setPending((n) => n - 1);
      }
    },
    [client, failText, toast, notify],
  );
  return { run, saving: pending > 0, error };
}
