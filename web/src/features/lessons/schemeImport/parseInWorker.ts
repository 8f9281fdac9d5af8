// The page's way to the parser: a worker of its own for each document, ended after its answer or
// at the time limit. Where there are no workers (tests in Node), the parser runs in place under
// the same limit. A PDF's text is read first by the PDF reader, which parses the file in its own
// worker (it cannot start that worker from inside another one); the table is rebuilt in ours.
import type { Timers } from '@/sync/timers';
import { READ_TIME_LIMIT_MS, runWorkerOnce, withTimeLimit } from '@/ui/workers/withTimeLimit';
import { extensionOf } from './fileTypes';
import type { PdfItem } from './pdfTable';
import type { ParsedWeek } from './tableWeeks';

export const UNREADABLE_DOCUMENT = 'Could not read this document.';

export interface ParseRequest {
  bytes: Uint8Array;
  fileName: string;
  columns: string[];
}

interface WorkerRequest extends ParseRequest {
  pdfItems?: PdfItem[][];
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
  return async (request) => {
    if (read || typeof Worker === 'undefined')
      return withTimeLimit((read ?? parseInPlace)(request), limit);
    let sent: WorkerRequest = request;
    if (extensionOf(request.fileName) === 'pdf') {
      const { pdfPages } = await import('./pdfPages');
      const pdfItems = await withTimeLimit(pdfPages(request.bytes), limit);
      sent = { ...request, bytes: new Uint8Array(), pdfItems };
    }
    return runWorkerOnce<WorkerRequest, ParsedWeek[][]>(
      () => new Worker(new URL('./schemeImport.worker.ts', import.meta.url), { type: 'module' }),
      sent,
      limit,
    );
  };
}

export const parseInWorker: SchemeParser = timedSchemeParser();
