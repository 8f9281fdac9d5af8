// The lint zones that keep features apart: a feature imports only itself and the layers below it,
// and only the shell (or a test rendering through it) composes features. Nor may modules import
// each other round in a cycle.
import { ESLint } from 'eslint';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, it } from 'vitest';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const eslint = new ESLint({ cwd: repo });
// The zones are tried on files that exist only here; the cycle check reads each module it follows
// from disk, the linted one included, and has nothing to read for them.
const zoneLint = new ESLint({ cwd: repo, overrideConfig: { rules: { 'import/no-cycle': 'off' } } });

async function zoneHits(filePath: string, from: string) {
  const code = `import * as other from '${from}';\nexport { other };\n`;
  const [result] = await zoneLint.lintText(code, { filePath: `${repo}/${filePath}` });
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

// The school server runs without the page: it names the shared package, never reaches out of its
// own folder into another package.
const SERVER_MODULE = 'devserver/src/ops/reports/someReport.ts';

async function serverHits(from: string) {
  const code = `import * as other from '${from}';\nexport { other };\n`;
  const [result] = await zoneLint.lintText(code, { filePath: `${repo}/${SERVER_MODULE}` });
  return result.messages.map((m) => m.ruleId);
}

describe("the server's imports", { timeout: 120_000 }, () => {
  it.each([
    [
      'a page module',
      '../../../../web/src/sync/operations/library',
      ['import/no-relative-packages', 'import/no-restricted-paths'],
    ],
    [
      'the shared package by a climbing path',
      '../../../../common/src/reports/terminalReportSelection',
      ['import/no-relative-packages'],
    ],
  ])('refuses %s', async (_name, from, rules) => {
    expect((await serverHits(from)).sort()).toEqual(rules);
  });

  it.each([
    ['the shared package by its name', '@tvh/common/reports/terminalReportSelection'],
    ["one of the server's own modules", '../../graphql/project.js'],
  ])('allows %s', async (_name, from) => {
    expect(await serverHits(from)).toEqual([]);
  });

  it("names the way out in the server's refusal", async () => {
    const [result] = await zoneLint.lintText(
      `import * as other from '../../../../web/src/db';\nexport { other };\n`,
      { filePath: `${repo}/${SERVER_MODULE}` },
    );
    const zone = result.messages.find((m) => m.ruleId === 'import/no-restricted-paths');
    expect(zone?.message).toContain('move what the page shares to common/');
  });
});

// The fixture's cycles are there on purpose, so the project's lint leaves that folder out of the
// cycle check; here it is checked under the rule exactly as the project sets it for its sources.
const CYCLES = 'web/test/fixtures/importCycle';
let cycleLint: ESLint;

async function cycleHits(file: string, code = readFileSync(`${repo}/${CYCLES}/${file}`, 'utf8')) {
  const [result] = await cycleLint.lintText(code, { filePath: `${repo}/${CYCLES}/${file}` });
  return result.messages.filter((m) => m.ruleId === 'import/no-cycle');
}

describe('import cycles', { timeout: 120_000 }, () => {
  beforeAll(async () => {
    const sources = await eslint.calculateConfigForFile(`${repo}/web/src/db/writes.ts`);
    cycleLint = new ESLint({
      cwd: repo,
      overrideConfig: [
        { files: [`${CYCLES}/**`], rules: { 'import/no-cycle': sources.rules['import/no-cycle'] } },
      ],
    });
  });

  it.each([
    ['two modules importing each other', 'roster.ts'],
    ['the other end of the same cycle', 'register.ts'],
    ['a cycle three modules long', 'timetable.ts'],
  ])('refuses %s', async (_name, file) => {
    expect(await cycleHits(file)).toHaveLength(1);
  });

  it.each([
    ['a module on no cycle', 'attendance.ts', undefined],
    [
      'a back reference that imports only types',
      'register.ts',
      "import type { rosterSize } from './roster';\nexport type Size = typeof rosterSize;\n",
    ],
  ])('allows %s', async (_name, file, code) => {
    expect(await cycleHits(file, code)).toEqual([]);
  });

  it.each([
    'web/src/db/writes.ts',
    'devserver/src/seed.ts',
    'common/src/stores/storeOperations.ts',
  ])('checks %s for cycles', async (file) => {
    const config = await eslint.calculateConfigForFile(`${repo}/${file}`);
    expect(config.rules['import/no-cycle']?.[0]).toBe(2);
  });
});
