// The lint rule that keeps every mutation on the path that reports refusals: a page may not call
// the client's `mutate` or Apollo's `useMutation` itself.
import { ESLint } from 'eslint';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const eslint = new ESLint({ cwd: repo });

async function ruleIdsFor(filePath: string, code: string) {
  const [result] = await eslint.lintText(code, { filePath: `${repo}/${filePath}` });
  return result.messages.map((m) => m.ruleId);
}

const PAGE = 'web/src/features/lessons/pages/SomePage.tsx';
const BARE_MUTATE = `declare const client: { mutate(o: object): Promise<unknown> };
export async function save() { await client.mutate({ mutation: null }); }
`;
const HOOK = `import { useMutation } from '@apollo/client';
export const useSave = () => useMutation(null as never);
`;
const THROUGH_THE_PATH = `import { useQuery } from '@apollo/client';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useServerMutation } from '@/ui/data/useServerMutation';
export { useQuery, mutateOrThrow, useServerMutation };
`;

describe('mutations go through the server call path', () => {
  it.each([
    ['a bare client.mutate on a page', PAGE, BARE_MUTATE, 'no-restricted-syntax'],
    ["Apollo's useMutation on a page", PAGE, HOOK, 'no-restricted-imports'],
    [
      'a bare client.mutate in a shared ui module',
      'web/src/ui/kit/Thing.ts',
      BARE_MUTATE,
      'no-restricted-syntax',
    ],
  ])('refuses %s', async (_name, file, code, rule) => {
    expect(await ruleIdsFor(file, code)).toContain(rule);
  });

  it.each([
    ['the server call helpers and queries', PAGE, THROUGH_THE_PATH],
    ['the server call module itself', 'web/src/ui/data/serverCall.ts', BARE_MUTATE],
    [
      'a test seeding the server',
      'web/src/features/lessons/pages/SomePage.test.tsx',
      BARE_MUTATE + HOOK,
    ],
  ])('allows %s', async (_name, file, code) => {
    const ids = await ruleIdsFor(file, code);
    expect(ids).not.toContain('no-restricted-syntax');
    expect(ids).not.toContain('no-restricted-imports');
  });
});

describe("a page's modules are named from its root past two folders up", () => {
  const CLIMBING = `import { DB } from '../../../db';\nexport { DB };\n`;
  const NAMED = `import { DB } from '@/db';\nimport { x } from '../../ui/kit';\nexport { DB, x };\n`;
  it.each([
    ['a page climbing three folders', PAGE, CLIMBING, true],
    [
      'a page test climbing three folders',
      'web/src/features/lessons/pages/Some.test.tsx',
      CLIMBING,
      true,
    ],
    ['a page naming the root or climbing two', PAGE, NAMED, false],
  ])('%s', async (_name, file, code, refused) => {
    expect((await ruleIdsFor(file, code)).includes('no-restricted-imports')).toBe(refused);
  });
});
