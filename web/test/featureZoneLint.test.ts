// The lint zones that keep features apart: a feature imports only itself and the layers below it,
// and only the shell (or a test rendering through it) composes features.
import { ESLint } from 'eslint';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const eslint = new ESLint({ cwd: repo });

async function zoneHits(filePath: string, from: string) {
  const code = `import * as other from '${from}';\nexport { other };\n`;
  const [result] = await eslint.lintText(code, { filePath: `${repo}/${filePath}` });
  return result.messages.filter((m) => m.ruleId === 'import/no-restricted-paths');
}

const FACILITIES_PAGE = 'web/src/features/facilities/pages/SomePage.tsx';

describe('feature zones', { timeout: 120_000 }, () => {
  it.each([
    ["another feature's module", FACILITIES_PAGE, '../../setup/routes'],
    [
      "another feature's component, by a deeper path",
      FACILITIES_PAGE,
      '../../setup/sessions/SessionsPage',
    ],
    [
      "a feature's routes from another feature's routes",
      'web/src/features/welfare/routes.ts',
      '../students/routes',
    ],
    [
      "another feature from a feature's test",
      'web/src/features/facilities/pages/SomePage.test.tsx',
      '../../setup/routes',
    ],
    ['a feature from a shared ui module', 'web/src/ui/kit/Thing.ts', '../../features/setup/routes'],
  ])('refuses %s', async (_name, file, from) => {
    const hits = await zoneHits(file, from);
    expect(hits).toHaveLength(1);
  });

  it.each([
    ["the feature's own module", FACILITIES_PAGE, '../routes'],
    ['a shared ui component', FACILITIES_PAGE, '../../../ui/components/SearchBar'],
    [
      "a feature's pages from the shell",
      'web/src/shell/pageRegistry.tsx',
      '../features/setup/routes',
    ],
    [
      "the shell's route table from a feature's test",
      'web/src/features/facilities/pages/SomePage.test.tsx',
      '../../../shell/routes/table',
    ],
  ])('allows %s', async (_name, file, from) => {
    expect(await zoneHits(file, from)).toEqual([]);
  });

  it("names the way out in a feature's refusal", async () => {
    const [hit] = await zoneHits(FACILITIES_PAGE, '../../setup/routes');
    expect(hit.message).toContain('move what both use to web/src/ui');
  });
});
