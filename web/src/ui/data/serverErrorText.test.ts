import { describe, expect, it } from 'vitest';
import { ApolloError } from '@apollo/client';
import { GraphQLError } from 'graphql';
import { graphQLErrorText, isNetworkUnreachable, serverErrorText } from './serverErrorText';

const unreachable = new ApolloError({ networkError: new TypeError('Failed to fetch') });
const httpRefusal = new ApolloError({
  networkError: Object.assign(new Error('Response not successful: Received status code 400'), {
    statusCode: 400,
    result: { errors: [{ message: 'Variable "$id" is missing.' }] },
  }),
});
const refused = new ApolloError({ graphQLErrors: [new GraphQLError('Type name already exists.')] });

describe('server error texts', () => {
  it.each([
    ['no answer at all', unreachable, true],
    ['a plain TypeError from fetch', new TypeError('Failed to fetch'), true],
    ['an HTTP status', httpRefusal, false],
    ['a GraphQL refusal', refused, false],
    ['nothing', null, false],
  ])('tells an unreachable server from a refusal: %s', (_name, err, expected) => {
    expect(isNetworkUnreachable(err)).toBe(expected);
  });

  it('reads the network answer first, then the GraphQL errors, then the message', () => {
    expect(graphQLErrorText(httpRefusal)).toBe('Variable "$id" is missing.');
    expect(graphQLErrorText(refused)).toBe('Type name already exists.');
    expect(graphQLErrorText(new Error('boom'))).toBe('boom');
    expect(graphQLErrorText({})).toBeNull();
  });

  it('names a lost connection on the online-only pages and falls back otherwise', () => {
    expect(serverErrorText(refused, 'x')).toBe('Type name already exists.');
    expect(serverErrorText(unreachable, 'x')).not.toBe('x');
    expect(serverErrorText(unreachable, 'x')).toMatch(/connection|reach/i);
    expect(serverErrorText(null, 'Fallback')).toBe('Fallback');
  });
});
