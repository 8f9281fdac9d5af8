// The page's way to the parser: a worker of its own for each document, ended after its answer or
// at the time limit. Where there are no workers (tests in Node), the parser runs in place under
// the same limit.
import { READ_TIME_LIMIT_MS, runWorkerOnce, withTimeLimit } from '../../../ui/workers/withTimeLimit';
import type { ParsedWeek } from './tableWeeks';

export const UNREADABLE_DOCUMENT = 'Could not read this document.';

export interface ParseRequest {
  bytes: Uint8Array;
  fileName: string;
  columns: string[];
}

export type SchemeParser = (request: ParseRequest) => Promise<ParsedWeek[][]>;

export const parseInWorker: SchemeParser = async (request) => {
  const limit = { limitMs: READ_TIME_LIMIT_MS, message: UNREADABLE_DOCUMENT };
  if (typeof Worker === 'undefined') {
    const { parseSchemeDocument } = await import('./parseSchemeDocument');
    return withTimeLimit(
      parseSchemeDocument(request.bytes, request.fileName, request.columns),
      limit,
    );
  }
  return runWorkerOnce<ParseRequest, ParsedWeek[][]>(
    () => new Worker(new URL('./schemeImport.worker.ts', import.meta.url), { type: 'module' }),
    request,
    limit,
  );
};
