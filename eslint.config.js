// Lint for every TypeScript workspace. The import rules enforce the one-way dependency
// direction of the web application:
//   shell → features/* and auth → ui → sync → db → platform; every layer may read config
import tseslint from 'typescript-eslint';
import importPlugin from 'eslint-plugin-import';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';

const W = './web/src';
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
];

// A refused mutation answers {data, errors} rather than failing, so a page that only awaits the
// client would show a refusal as success: every mutation goes through web/src/ui/data/serverCall.ts
// (or its hooks), which turn the errors into the page's failure path.
const SERVER_CALL_MESSAGE =
  'Send mutations with sendMutation/mutateOrThrow (ui/data/serverCall) or useServerMutation/useToastedMutation (ui/data/useServerMutation), so a refusal reaches the user.';
export const serverCallRules = {
  'no-restricted-imports': [
    'error',
    {
      paths: [
        { name: '@apollo/client', importNames: ['useMutation'], message: SERVER_CALL_MESSAGE },
      ],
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

export default tseslint.config(
  { ignores: ['**/node_modules/**', '**/dist/**', 'build/**', 'native/**'] },
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx,js,mjs}'],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { import: importPlugin, 'react-hooks': reactHooks },
    rules: {
      'import/no-restricted-paths': ['error', { zones: direction }],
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
  // The one module that sends mutations, and the sync engine, whose push reads each answer's
  // errors and per-change results itself.
  {
    files: ['web/src/ui/data/serverCall.ts', 'web/src/sync/engine/syncEngine.ts'],
    rules: { 'no-restricted-syntax': 'off' },
  },
);
