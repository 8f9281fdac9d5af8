import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Kind, type DocumentNode } from 'graphql';

const PAGE = new URL('../../../web/src/', import.meta.url);
const OPERATIONS_DIR = new URL('sync/operations/', PAGE);
const FEATURES_DIR = new URL('features/', PAGE);

const isDocument = (value: unknown): value is DocumentNode =>
  !!value && typeof value === 'object' && (value as DocumentNode).kind === Kind.DOCUMENT;

const modulesIn = (dir: URL, keep: (file: string) => boolean) =>
  readdirSync(fileURLToPath(dir))
    .filter((f) => f.endsWith('.ts') && !f.includes('.test.') && keep(f))
    .map((f) => new URL(f, dir));

/**
 * The modules that hold the page's documents: the sync engine's own and the shared ones in
 * sync/operations, and each feature's beside the hooks that send them (`api/*Documents.ts`).
 */
function documentModules(): URL[] {
  const features = readdirSync(fileURLToPath(FEATURES_DIR), { withFileTypes: true })
    .filter((e) => e.isDirectory())
    .flatMap((e) => {
      const api = new URL(`${e.name}/api/`, FEATURES_DIR);
      try {
        return modulesIn(api, (f) => f.endsWith('Documents.ts'));
      } catch {
        return [];
      }
    });
  return [...modulesIn(OPERATIONS_DIR, () => true), ...features];
}

/** Every GraphQL document the application sends, by a readable name. */
export async function applicationDocuments(): Promise<Map<string, DocumentNode>> {
  const found = new Map<string, DocumentNode>();
  for (const url of documentModules()) {
    const file = fileURLToPath(url).slice(fileURLToPath(PAGE).length);
    const exported = (await import(url.href)) as Record<string, unknown>;
    for (const [name, value] of Object.entries(exported)) {
      if (isDocument(value)) found.set(`${file}:${name}`, value);
      if (value instanceof Map)
        for (const [op, doc] of value) if (isDocument(doc)) found.set(`${file}:${name}:${op}`, doc);
    }
  }
  return found;
}
