import { addTypenameToDocument } from '@apollo/client/utilities';
import { fileURLToPath } from 'node:url';
import { parse, print } from 'graphql';
import type { Plugin } from 'vite';
import { describe, expect, it } from 'vitest';
import { parseWhenUsed } from './parseWhenUsed';

const TEXT = `
  query GetClass($id: ID!) {
    class(id: $id) { id name teacher { id firstName } }
  }
`;

describe('a document read when first used', () => {
  it('reads its text only when something looks inside it', () => {
    const broken = parseWhenUsed('query Broken {');
    expect(broken.kind).toBe('Document');
    expect(() => broken.definitions).toThrow(/Syntax Error/);
  });

  it('is the same document its text parses to', () => {
    const document = parseWhenUsed(TEXT);
    expect(print(document)).toBe(print(parse(TEXT)));
    expect(JSON.parse(JSON.stringify(document))).toEqual(JSON.parse(JSON.stringify(parse(TEXT))));
  });

  it('can be copied and edited as the client does when it adds type names', () => {
    const document = parseWhenUsed(TEXT);
    expect(print(addTypenameToDocument(document))).toBe(print(addTypenameToDocument(parse(TEXT))));
    // The document itself stays as written.
    expect(print(document)).not.toContain('__typename');
  });
});

describe('a module of documents in the build', () => {
  it('keeps only the documents something uses', async () => {
    const { build } = await import('vite');
    const modules: Record<string, string> = {
      'entry.ts': "import { USED } from './documents.ts';\nconsole.log(USED.kind);\n",
      'documents.ts': [
        `import { parseWhenUsed } from ${JSON.stringify(fileURLToPath(new URL('./parseWhenUsed.ts', import.meta.url)))};`,
        "export const USED = parseWhenUsed('query KeptByTheBuild { a }');",
        "export const UNUSED = parseWhenUsed('query DroppedByTheBuild { b }');",
      ].join('\n'),
    };
    const fixture: Plugin = {
      name: 'documents-fixture',
      resolveId: (id) => (id.replace('./', '') in modules ? `\0${id.replace('./', '')}` : null),
      load: (id) => (id.startsWith('\0') ? modules[id.slice(1)] : null),
    };
    const output = await build({
      configFile: false,
      logLevel: 'silent',
      plugins: [fixture],
      build: {
        write: false,
        minify: false,
        rollupOptions: { input: './entry.ts', external: ['graphql'] },
      },
    });
    const chunks = (Array.isArray(output) ? output : [output]).flatMap((o) =>
      'output' in o ? o.output : [],
    );
    const code = chunks.map((chunk) => (chunk.type === 'chunk' ? chunk.code : '')).join('\n');
    expect(code).toContain('KeptByTheBuild');
    expect(code).not.toContain('DroppedByTheBuild');
  });
});
