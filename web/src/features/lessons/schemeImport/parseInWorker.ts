// The page's way to the parser: a worker of its own for each document, ended after its answer or
// at the time limit. Where there are no workers (tests in Node), the parser runs in place under
// the same limit.
import type { Timers } from '../../../sync/timers';
import {
  READ_TIME_LIMIT_MS,
  runWorkerOnce,
  withTimeLimit,
} from '../../../ui/workers/withTimeLimit';
import type { ParsedWeek } from './tableWeeks';

export const UNREADABLE_DOCUMENT = 'Could not read this document.';

export interface ParseRequest {
  bytes: Uint8Array;
  fileName: string;
  columns: string[];
}

export type SchemeParser = (request: ParseRequest) => Promise<ParsedWeek[][]>;

async function parseInPlace({ bytes, fileName, columns }: ParseRequest) {
  const { parseSchemeDocument } = await import('./parseSchemeDocument');
  return parseSchemeDocument(bytes, fileName, columns);
}

/** A parser held to a time limit; `read` is where the document is read when no worker is used. */
export function timedSchemeParser({
  limitMs = READ_TIME_LIMIT_MS,
  timers,
  read,
}: { limitMs?: number; timers?: Timers; read?: SchemeParser } = {}): SchemeParser {
  const limit = { limitMs, message: UNREADABLE_DOCUMENT, timers };
  return (request) => {
    if (read || typeof Worker === 'undefined')
      return withTimeLimit((read ?? parseInPlace)(request), limit);
    return runWorkerOnce<ParseRequest, ParsedWeek[][]>(
      () => new Worker(new URL('./schemeImport.worker.ts', import.meta.url), { type: 'module' }),
      request,
      limit,
    );
  };
}

export const parseInWorker: SchemeParser = timedSchemeParser();
