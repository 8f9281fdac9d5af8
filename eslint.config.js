// Lint for every TypeScript workspace. The import rules enforce the one-way dependency
// direction of the web application:
//   shell → features/* and auth → ui → sync → db → platform; every layer may read config
import tseslint from 'typescript-eslint';
import importPlugin from 'eslint-plugin-import';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const W = './web/src';
// The zones' paths are read against this folder, not the directory eslint was started in (the
// rule's default), so linting from web/ or from a test runner fences the same files.
const restrictedPaths = (zones) => [
  'error',
  { basePath: fileURLToPath(new URL('.', import.meta.url)), zones },
];
// Each zone: files in `target` may not import from `from`.
const direction = [
  // Configuration is data that every layer reads; it reads nothing of the application.
  {
    target: `${W}/config`,
    from: [
      `${W}/platform`,
      `${W}/db`,
      `${W}/sync`,
      `${W}/ui`,
      `${W}/auth`,
      `${W}/features`,
      `${W}/shell`,
    ],
  },
  {
    target: `${W}/platform`,
    from: [`${W}/db`, `${W}/sync`, `${W}/ui`, `${W}/auth`, `${W}/features`, `${W}/shell`],
  },
  { target: `${W}/db`, from: [`${W}/sync`, `${W}/ui`, `${W}/auth`, `${W}/features`, `${W}/shell`] },
  { target: `${W}/sync`, from: [`${W}/ui`, `${W}/auth`, `${W}/features`, `${W}/shell`] },
  { target: `${W}/ui`, from: [`${W}/auth`, `${W}/features`, `${W}/shell`] },
  { target: `${W}/auth`, from: [`${W}/features`, `${W}/shell`] },
  { target: `${W}/features`, from: [`${W}/shell`] },
  // The shared package runs in the page and the school server alike: it reads neither.
  {
    target: './common',
    from: ['./web', './devserver'],
    message: 'The shared package imports nothing of the page or the server.',
  },
  // The school server runs on its own: it reads the shared package and itself, never the page.
  {
    target: './devserver/src',
    from: ['./web', './e2e', './bench'],
    message:
      'The server imports only itself and @tvh/common: move what the page shares to common/.',
  },
];

// A feature never imports another feature: what two of them share lives in ui/ (or db/, sync/),
// and only the shell's route table composes them. One zone per feature folder, read from disk so a
// new feature is fenced in the day it appears.
const FEATURES = new URL('./web/src/features/', import.meta.url);
export const featureZones = readdirSync(FEATURES, { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map(({ name }) => ({
    target: `${W}/features/${name}`,
    from: `${W}/features`,
    except: [`./${name}`],
    message: 'A feature may not import another feature: move what both use to web/src/ui.',
  }));

// A refused mutation answers {data, errors} rather than failing, so a page that only awaits the
// client would show a refusal as success: every mutation goes through web/src/ui/data/serverCall.ts
// (or its hooks), which turn the errors into the page's failure path.
const SERVER_CALL_MESSAGE =
  'Send mutations with sendMutation/mutateOrThrow (ui/data/serverCall) or useServerMutation/useToastedMutation (ui/data/useServerMutation), so a refusal reaches the user.';
// A module of the page reached by climbing three folders or more is named from the page's root.
const CLIMBING = {
  group: ['../../../**'],
  message: "Import it as '@/…' (web/src) or '@test/…' (web/test).",
};
export const serverCallRules = {
  'no-restricted-imports': [
    'error',
    {
      paths: [
        { name: '@apollo/client', importNames: ['useMutation'], message: SERVER_CALL_MESSAGE },
      ],
      patterns: [CLIMBING],
    },
  ],
  'no-restricted-syntax': [
    'error',
    {
      selector: "CallExpression[callee.type='MemberExpression'][callee.property.name='mutate']",
      message: SERVER_CALL_MESSAGE,
    },
  ],
};

// Two modules that import each other load in an order that depends on who is imported first, and
// one of them sees the other half-made. The check follows each module's imports two steps deep,
// so a cycle of two or three modules is refused. It does not precompute the whole graph's cycles
// first: that graph is computed again for every module not reached from one linted before, which
// made the lint five times slower. Packages from node_modules are not followed: they cannot
// import the project back.
export const noCycle = ['error', { maxDepth: 2, disableScc: true, ignoreExternal: true }];

export default tseslint.config(
  { ignores: ['**/node_modules/**', '**/dist/**', 'build/**', 'native/**'] },
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx,js,mjs}'],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { import: importPlugin, 'react-hooks': reactHooks },
    // The import rules check only paths they can resolve: the TypeScript resolver reads each
    // workspace's tsconfig, so .ts/.tsx modules, `.js` names of TypeScript files and the page's
    // `@/` alias are all followed. Resolutions are kept for the whole run: the cycle check asks
    // for the same modules from every file.
    settings: {
      'import/resolver': {
        typescript: {
          project: ['web/tsconfig.json', 'devserver/tsconfig.json', 'common/tsconfig.json'],
          noWarnOnMultipleProjects: true,
        },
        node: { extensions: ['.ts', '.tsx', '.js', '.mjs', '.json'] },
      },
      'import/cache': { lifetime: Infinity },
      // Modules the cycle check opens and parses to follow their imports (by default only .js).
      'import/extensions': ['.ts', '.tsx', '.js', '.mjs'],
      'import/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
    },
    rules: {
      'import/no-restricted-paths': restrictedPaths([...direction, ...featureZones]),
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'warn',
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_' },
      ],
    },
  },
  {
    files: ['web/src/**/*.{ts,tsx}'],
    ignores: ['web/src/**/*.test.{ts,tsx}'],
    rules: serverCallRules,
  },
  // The server reaches another package by its name (`@tvh/common/…`), never by climbing out of
  // its own folder to it.
  {
    files: ['devserver/src/**/*.{ts,js,mjs}'],
    rules: { 'import/no-relative-packages': 'error' },
  },
  // A test may render a page through the shell's route table (or a ui piece on the page that holds
  // it), so the upward direction does not bind it; it still stays inside its own feature.
  {
    files: ['web/src/**/*.test.{ts,tsx}'],
    rules: {
      'import/no-restricted-paths': restrictedPaths(featureZones),
      'no-restricted-imports': ['error', { patterns: [CLIMBING] }],
    },
  },
  // A test module is imported by nothing, so it is on no cycle: checking from each one would only
  // walk the whole graph again. (The lint's own test lints the fixture's cycles on purpose.)
  {
    files: ['{web,devserver,common}/src/**/*.{ts,tsx}'],
    ignores: ['**/*.test.{ts,tsx}'],
    rules: { 'import/no-cycle': noCycle },
  },
  // The one module that sends mutations, and the sync engine, whose push reads each answer's
  // errors and per-change results itself.
  {
    files: ['web/src/ui/data/serverCall.ts', 'web/src/sync/engine/pushPhase.ts'],
    rules: { 'no-restricted-syntax': 'off' },
  },
);
