import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';

const ASSIST = `mutation Assist($input: AiWritingAssistInput!) {
  aiWritingAssist(input: $input) { result }
}`;

describe('writing assistant', () => {
  const s = useServer();

  it('answers the instruction and the text, for a signed-in caller only', async () => {
    const { school } = await s.client.seed();
    const input = { instruction: 'Rewrite this text in a formal tone.', text: 'hi there\nbye' };
    const res = await s.client.gql(ASSIST, { input }, school.token);
    expect(res.errors).toBeUndefined();
    expect(res.data).toEqual({
      aiWritingAssist: { result: 'Rewrite this text in a formal tone.\n\nhi there\nbye' },
    });
    expect(codeOf(await s.client.gql(ASSIST, { input }))).toBe('UNAUTHENTICATED');
  });

  it.each([[{ instruction: '  ', text: 'x' }], [{ instruction: 'Summarise', text: ' \n' }], [{}]])(
    'refuses a blank instruction or text: %j',
    async (input) => {
      const { school } = await s.client.seed();
      expect(codeOf(await s.client.gql(ASSIST, { input }, school.token))).toBe('BAD_USER_INPUT');
    },
  );

  it('takes an injected fault like any operation', async () => {
    const { school } = await s.client.seed();
    await s.client.control('POST', '/fail', {
      operation: 'Assist',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The assistant is busy.',
    });
    const res = await s.client.gql(
      ASSIST,
      { input: { instruction: 'a', text: 'b' } },
      school.token,
    );
    expect(res.errors?.[0].message).toBe('The assistant is busy.');
  });
});
