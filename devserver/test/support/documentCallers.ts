/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { expect } from 'vitest';
import type { Client } from './harness.js';

/** A second school, for checks that one school's records stay out of another's reach. */
export const VALE_SCHOOL = {
  email: 'office@vale.test',
  password: 'adminpass',
  name: 'Vale School',
};

/** Sends the application's own documents as the signed-in person of the token. */
export const callerOf =
  (client: Client) =>
  (token: string) =>
  async (doc: DocumentNode, variables: Record<string, unknown> = {}) =>
    client.gql(print(doc), variables, token);

/** The one root field's answer of a request that must have succeeded. */
export function answerOf(out: { data: Record<string, unknown> | null; errors?: unknown[] }): any {
  expect(out.errors).toBeUndefined();
  return Object.values(out.data ?? {})[0];
}
