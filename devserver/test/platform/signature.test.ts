/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';

const MINE = `query MySignature { mySignature }`;
const SET = `mutation SetMySignature($url: String) { setMySignature(url: $url) }`;

describe('MySignature / SetMySignature', () => {
  const s = useServer();

  it("keeps each signed-in person's own link, and null removes it", async () => {
    const seeded = await s.client.seed({
      teachers: [{ email: 'ada@school.test', password: 'secret1', lastName: 'Obi' }],
      staff: [{ email: 'bola@school.test', password: 'secret2', lastName: 'Ade' }],
    });
    const staff = seeded.staff[0].token;
    const teacher = seeded.teachers[0].token;
    expect((await s.client.gql(MINE, {}, staff)).data).toEqual({ mySignature: '' });

    const link = `${s.client.url}/files/abc/signature.svg`;
    const set = await s.client.gql(SET, { url: link }, staff);
    expect(set.errors).toBeUndefined();
    expect((await s.client.gql(MINE, {}, staff)).data).toEqual({ mySignature: link });
    // Another person's signature is their own.
    expect((await s.client.gql(MINE, {}, teacher)).data).toEqual({ mySignature: '' });
    expect((await s.client.gql(MINE, {}, seeded.school.token)).data).toEqual({ mySignature: '' });

    await s.client.gql(SET, { url: null }, staff);
    expect((await s.client.gql(MINE, {}, staff)).data).toEqual({ mySignature: '' });
  });

  it('refuses a caller without a session and a url that is not a text', async () => {
    const { school } = await s.client.seed();
    expect(codeOf(await s.client.gql(MINE, {}))).toBe('UNAUTHENTICATED');
    const bad = await s.client.gql(`mutation { setMySignature(url: 42) }`, {}, school.token);
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
    expect((await s.client.gql(MINE, {}, school.token)).data as any).toEqual({ mySignature: '' });
  });
});
