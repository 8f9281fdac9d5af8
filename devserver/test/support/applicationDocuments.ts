import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Kind, type DocumentNode } from 'graphql';

const OPERATIONS_DIR = new URL('../../../web/src/sync/operations/', import.meta.url);

const isDocument = (value: unknown): value is DocumentNode =>
  !!value && typeof value === 'object' && (value as DocumentNode).kind === Kind.DOCUMENT;

/** Every GraphQL document the application's operation library exports, by a readable name. */
export async function applicationDocuments(): Promise<Map<string, DocumentNode>> {
  const found = new Map<string, DocumentNode>();
  const modules = readdirSync(fileURLToPath(OPERATIONS_DIR)).filter(
    (f) => f.endsWith('.ts') && !f.includes('.test.'),
  );
  for (const file of modules) {
    const exported = (await import(new URL(file, OPERATIONS_DIR).href)) as Record<string, unknown>;
    for (const [name, value] of Object.entries(exported)) {
      if (isDocument(value)) found.set(`${file}:${name}`, value);
      if (value instanceof Map)
        for (const [op, doc] of value) if (isDocument(doc)) found.set(`${file}:${name}:${op}`, doc);
    }
  }
  return found;
}
