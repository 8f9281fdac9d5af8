import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { Kind, parse, print, type DocumentNode } from 'graphql';
import ts from 'typescript';

// Every request document the page can send, found by what the files say rather than where they
// lie: a module whose text holds a GraphQL operation is imported and its exported documents read
// (behind maps, lists and objects too, as the sync library keeps them), and an operation written
// out whole inside a module that keeps it to itself is read from the text. An operation written
// with parts filled in at run time that no export reaches is reported, so none goes unchecked.

const SRC = resolve(dirname(fileURLToPath(import.meta.url)), '../../src');

const OPERATION_START = /^\s*(query|mutation|subscription)\s+([A-Za-z_]\w*)?/;
const HOLDS_OPERATION = /\b(query|mutation|subscription)\s+[A-Za-z_$]/;

export interface PageDocument {
  /** File under web/src and how the document was reached. */
  readonly source: string;
  readonly document: DocumentNode;
}

export interface PageDocuments {
  readonly documents: PageDocument[];
  /** Operations written in a module that neither an export nor the plain text gives. */
  readonly unreached: string[];
}

const isDocument = (value: unknown): value is DocumentNode =>
  !!value && typeof value === 'object' && (value as DocumentNode).kind === Kind.DOCUMENT;

function sourceFiles(): string[] {
  return (
    (readdirSync(SRC, { recursive: true }) as string[])
      .filter((f) => /\.tsx?$/.test(f) && !/\.test\.tsx?$|\.d\.ts$/.test(f))
      .map((f) => join(SRC, f))
      // A folder's index re-exports what its modules hold: each document is named where it lies.
      .sort(
        (a, b) =>
          Number(a.endsWith('/index.ts')) - Number(b.endsWith('/index.ts')) || (a < b ? -1 : 1),
      )
  );
}

/** Documents inside a value a module exports, however deep it keeps them. */
function documentsIn(
  value: unknown,
  path: string,
  seen: Set<unknown>,
  out: [string, DocumentNode][],
) {
  if (!value || typeof value !== 'object' || seen.has(value)) return;
  seen.add(value);
  if (isDocument(value)) {
    out.push([path, value]);
    return;
  }
  if (value instanceof Map) {
    for (const [key, item] of value) documentsIn(item, `${path}:${String(key)}`, seen, out);
    return;
  }
  if (Array.isArray(value)) {
    value.forEach((item, i) => documentsIn(item, `${path}[${i}]`, seen, out));
    return;
  }
  if (Object.getPrototypeOf(value) !== Object.prototype) return;
  for (const [key, item] of Object.entries(value)) documentsIn(item, `${path}.${key}`, seen, out);
}

interface WrittenOperation {
  /** The operation's name, or null where the name itself is filled in at run time. */
  readonly name: string | null;
  /** The whole text, where nothing in it is filled in at run time. */
  readonly text: string | null;
  readonly line: number;
}

function writtenOperations(file: string, text: string): WrittenOperation[] {
  const found: WrittenOperation[] = [];
  const sf = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true);
  const visit = (node: ts.Node) => {
    const line = () => sf.getLineAndCharacterOfPosition(node.getStart()).line + 1;
    if (ts.isNoSubstitutionTemplateLiteral(node) || ts.isStringLiteral(node)) {
      const start = OPERATION_START.exec(node.text);
      if (start) found.push({ name: start[2] ?? null, text: node.text, line: line() });
    } else if (ts.isTemplateExpression(node)) {
      const start = OPERATION_START.exec(node.head.text);
      if (start) found.push({ name: start[2] ?? null, text: null, line: line() });
    }
    ts.forEachChild(node, visit);
  };
  visit(sf);
  return found;
}

/** The source files a module imports, by their paths. */
function importsOf(file: string, text: string): string[] {
  return [...text.matchAll(/from '([^']+)'/g)].flatMap(([, specifier]) => {
    const base = specifier.startsWith('@/')
      ? join(SRC, specifier.slice(2))
      : specifier.startsWith('.')
        ? resolve(dirname(file), specifier)
        : null;
    return base ? [`${base}.ts`, `${base}.tsx`, join(base, 'index.ts')] : [];
  });
}

const operationNames = (document: DocumentNode) =>
  document.definitions.flatMap((d) =>
    d.kind === Kind.OPERATION_DEFINITION && d.name ? [d.name.value] : [],
  );

export async function pageDocuments(): Promise<PageDocuments> {
  const documents: PageDocument[] = [];
  const reached = new Set<string>();
  const texts = new Set<string>();
  const add = (source: string, document: DocumentNode) => {
    const text = print(document);
    if (texts.has(text)) return;
    texts.add(text);
    documents.push({ source, document });
    for (const name of operationNames(document)) reached.add(name);
  };
  const written: [string, WrittenOperation][] = [];
  const sources = new Map(sourceFiles().map((file) => [file, readFileSync(file, 'utf8')]));
  const holding = new Set<string>();
  for (const [file, text] of sources) {
    if (!HOLDS_OPERATION.test(text)) continue;
    const operations = writtenOperations(file, text);
    if (!operations.length) continue;
    holding.add(file);
    for (const operation of operations) written.push([relative(SRC, file), operation]);
  }
  // A module that makes its documents from a builder of another (the sync library from the
  // store pulls' builder) holds them too, though no operation is written in it.
  const builtFrom = (file: string, text: string) =>
    importsOf(file, text).some((imported) => holding.has(imported));
  // A document a module exports by its own name is named there, before any map or list of
  // another module (the sync library's) that holds it too: that is where its types are declared.
  const nested: [string, DocumentNode][] = [];
  for (const [file, text] of sources) {
    if (!holding.has(file) && !builtFrom(file, text)) continue;
    const exported = (await import(pathToFileURL(file).href)) as Record<string, unknown>;
    const found: [string, DocumentNode][] = [];
    const seen = new Set<unknown>();
    for (const [key, value] of Object.entries(exported)) documentsIn(value, key, seen, found);
    for (const [path, document] of found) {
      const source = `${relative(SRC, file)}:${path}`;
      if (/^\w+$/.test(path)) add(source, document);
      else nested.push([source, document]);
    }
  }
  for (const [source, document] of nested) add(source, document);
  const unreached: string[] = [];
  for (const [file, operation] of written) {
    if (operation.name && reached.has(operation.name)) continue;
    if (operation.text) add(`${file}:${operation.line}`, parse(operation.text));
    else if (operation.name) unreached.push(`${file}:${operation.line} ${operation.name}`);
  }
  // An operation whose very name is filled in is reached only through the documents made from
  // it, which the exports above already hold.
  return { documents, unreached };
}
