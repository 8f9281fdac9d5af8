// @vitest-environment page
// What a mutation's answer becomes on the one server call path: data, a refusal carrying the
// server's words (an answer with errors, or an HTTP error status), or a request that never
// reached the server. Driven through a real client over a link that answers as scripted.
import {
  ApolloClient,
  ApolloLink,
  ApolloProvider,
  InMemoryCache,
  Observable,
  gql,
} from '@apollo/client';
import type { FetchResult } from '@apollo/client';
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { NO_CONNECTION_TEXT } from '../../sync/serverUnreachable';
import { mutateOrThrow, sendMutation, ServerRefusal } from './serverCall';
import { useServerMutation, useToastedMutation } from './useServerMutation';

afterEach(cleanup);

const SAVE = gql`
  mutation SaveBook($title: String!) {
    saveBook(title: $title) {
      id
    }
  }
`;

type Script = () => FetchResult | Error;

function clientAnswering(script: Script) {
  const link = new ApolloLink(
    () =>
      new Observable<FetchResult>((observer) => {
        const answer = script();
        if (answer instanceof Error) observer.error(answer);
        else {
          observer.next(answer);
          observer.complete();
        }
      }),
  );
  return new ApolloClient({ link, cache: new InMemoryCache({ addTypename: false }) });
}

const refused = (message: string, code = 'BAD_USER_INPUT') => ({
  data: null,
  errors: [{ message, extensions: { code } }],
});
const httpError = Object.assign(new Error('Response not successful: Received status code 500'), {
  statusCode: 500,
});
const lost = new TypeError('Failed to fetch');

describe('sendMutation', () => {
  it.each<[string, Script, string, string | null]>([
    ['an accepted answer', () => ({ data: { saveBook: { id: 'b1' } } }), 'done', null],
    ['an answer with errors', () => refused('Title is required'), 'refused', 'Title is required'],
    ['an HTTP error status', () => httpError, 'refused', httpError.message],
    ['a lost connection', () => lost, 'unreached', null],
  ])('%s', async (_name, script, kind, message) => {
    const outcome = await sendMutation(clientAnswering(script), SAVE, { title: 'x' });
    expect(outcome.kind).toBe(kind);
    if (outcome.kind === 'refused') expect(outcome.message).toBe(message);
    if (outcome.kind === 'done') expect(outcome.data).toEqual({ saveBook: { id: 'b1' } });
  });

  it('tells a refusal that the record is gone by its code, not its words', async () => {
    const gone = await sendMutation(
      clientAnswering(() => refused('Book not found.', 'NOT_FOUND')),
      SAVE,
    );
    const forbidden = await sendMutation(
      clientAnswering(() => refused('Book not found in your classes.', 'FORBIDDEN')),
      SAVE,
    );
    expect([
      gone.kind === 'refused' && gone.notFound,
      forbidden.kind === 'refused' && forbidden.notFound,
    ]).toEqual([true, false]);
  });

  it('mutateOrThrow throws the refusal with the server words and code', async () => {
    const error = await mutateOrThrow(
      clientAnswering(() => refused('Title is required')),
      SAVE,
    ).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ServerRefusal);
    expect([(error as ServerRefusal).message, (error as ServerRefusal).code]).toEqual([
      'Title is required',
      'BAD_USER_INPUT',
    ]);
  });
});

describe('the page hooks', () => {
  function mounted<T>(script: Script, hook: () => T) {
    const h = storeHarness();
    const client = clientAnswering(script);
    const { result } = renderHook(hook, {
      wrapper: ({ children }) =>
        h.wrap(<ApolloProvider client={client}>{children}</ApolloProvider>),
    });
    return { h, result };
  }

  it.each<[string, Script, unknown, Array<[string, string]>]>([
    [
      'an accepted save shows its success text',
      () => ({ data: { saveBook: { id: 'b1' } } }),
      { saveBook: { id: 'b1' } },
      [['success', 'Book saved']],
    ],
    [
      'a refusal shows the server words and no success',
      () => refused('Title is required'),
      null,
      [['error', 'Title is required']],
    ],
    ['a lost connection says so', () => lost, null, [['error', NO_CONNECTION_TEXT]]],
  ])('useToastedMutation: %s', async (_name, script, data, toasts) => {
    const { h, result } = mounted(script, () => useToastedMutation());
    let answer: unknown;
    await act(async () => {
      answer = await result.current(SAVE, { title: 'x' }, 'Book saved');
    });
    expect(answer).toEqual(data);
    expect(h.toasts).toEqual(toasts);
  });

  it('useServerMutation rejects on a refusal and is loading only while the request runs', async () => {
    const { result } = mounted(
      () => refused('Title is required'),
      () => useServerMutation(SAVE),
    );
    expect(result.current[1].loading).toBe(false);
    let error: unknown;
    await act(async () => {
      error = await result.current[0]({ variables: { title: 'x' } }).catch((e: unknown) => e);
    });
    expect((error as Error).message).toBe('Title is required');
    expect(result.current[1].loading).toBe(false);
  });
});
