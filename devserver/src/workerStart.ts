import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

export interface WorkerStart {
  script: string | URL;
  options: { eval?: boolean; execArgv?: string[] };
}

/**
 * How to start the worker whose entry is `name`.ts beside the module at `here` (its
 * import.meta.url): from the TypeScript sources under tsx or Vitest, or from the bundle's own
 * worker file, which devserver/bundle.mjs builds beside the server's.
 */
export function workerStart(here: string, name: string): WorkerStart {
  if (!here.endsWith('.ts')) return { script: new URL(`./${name}.mjs`, here), options: {} };
  // Sources: a worker runs plain Node, so tsx is registered in it first.
  const require = createRequire(here);
  const pkgPath = require.resolve('tsx/package.json');
  const pkg = JSON.parse(readFileSync(pkgPath, 'utf8')) as {
    exports: Record<string, { import: { default: string } }>;
  };
  const api = pathToFileURL(join(dirname(pkgPath), pkg.exports['./esm/api'].import.default));
  const entry = new URL(`./${name}.ts`, here);
  const script =
    `import(${JSON.stringify(api.href)})` +
    `.then((tsx) => tsx.register())` +
    `.then(() => import(${JSON.stringify(entry.href)}));`;
  // The bootstrap registers tsx itself; inheriting the parent's tsx flags would load it twice.
  return { script, options: { eval: true, execArgv: [] } };
}
