// The scheme of work import: the scheme opened on the server, the national template tried first,
// a document picked and read on this computer, its weeks corrected, and the import sent.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import {
  APPLY_NATIONAL_CURRICULUM_TEMPLATE,
  APPLY_SCHEME_OF_WORK_IMPORT,
  GET_OR_CREATE_SCHEME_OF_WORK,
} from '../api/schemeOfWorkDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { fileNameOf, pickFilePath, readPickedFile } from '@/ui/files/pickFile';
import { useNotify } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import {
  parseInWorker,
  UNREADABLE_DOCUMENT,
  type SchemeParser,
} from '../schemeImport/parseInWorker';
import { importWeeksOf, reviewWeeksOf, type ReviewWeek } from '../schemeImport/reviewWeeks';
import type { ParsedWeek } from '../schemeImport/tableWeeks';

export const SCHEME_DOCUMENT_FILTERS = [
  { name: 'Scheme of Work Document', extensions: ['pdf', 'docx', 'xlsx', 'xls', 'csv'] },
];
/** An earlier import kept its draft under this key; every ending of an import clears it. */
export const IMPORT_DRAFT_KEY = 'schemeOfWorkImportDraft';
export const FIRST_COLUMN_WEEK =
  'The first column must be "Week" (e.g. "Week,Topic,Content"), or leave the box empty.';
export const NOTHING_APPLIED =
  'Nothing was applied — the scheme may already have content, or every row was excluded as non-teaching.';

export type ImportPhase = 'idle' | 'parsing' | 'review' | 'error';

export interface OpenedScheme {
  id: string;
  title: string;
}

export interface SchemeChoice {
  subject: string;
  classGrade: number;
  term: string;
  title: string;
}

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

/** The typed header, comma-separated; null when its first column is not the week. */
export function typedColumns(text: string): string[] | null {
  const columns = text
    .split(',')
    .map((c) => c.trim())
    .filter(Boolean);
  return columns.length && columns[0].toLowerCase() !== 'week' ? null : columns;
}

export function useSchemeImport({
  parse = parseInWorker,
  storage = globalThis.localStorage,
}: { parse?: SchemeParser; storage?: Pick<Storage, 'removeItem'> } = {}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [scheme, setScheme] = useState<OpenedScheme | null>(null);
  const [schemeError, setSchemeError] = useState<string | null>(null);
  const [opening, setOpening] = useState(false);
  const [checkingTemplate, setCheckingTemplate] = useState(false);
  const [phase, setPhase] = useState<ImportPhase>('idle');
  const [fileName, setFileName] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [tables, setTables] = useState<ParsedWeek[][]>([]);
  const [tableIndex, setTableIndex] = useState(0);
  const [weeks, setWeeks] = useState<ReviewWeek[]>([]);
  const [importing, setImporting] = useState(false);

  const openScheme = useCallback(
    async (choice: SchemeChoice) => {
      setOpening(true);
      setSchemeError(null);
      try {
        const data = await mutateOrThrow(client, GET_OR_CREATE_SCHEME_OF_WORK, {
          input: { subject: choice.subject, classGrade: choice.classGrade, term: choice.term },
        });
        setScheme({ id: data.getOrCreateSchemeOfWork.id, title: choice.title });
      } catch (err) {
        setScheme(null);
        setSchemeError(messageOf(err, 'Could not open this scheme of work.'));
      } finally {
        setOpening(false);
      }
    },
    [client],
  );

  const closeScheme = useCallback(() => {
    setScheme(null);
    setSchemeError(null);
  }, []);

  const tryTemplate = useCallback(async () => {
    if (!scheme) return;
    setCheckingTemplate(true);
    try {
      const data = await mutateOrThrow(client, APPLY_NATIONAL_CURRICULUM_TEMPLATE, {
        schemeOfWorkId: scheme.id,
      });
      const n = data.applyNationalCurriculumTemplate?.length ?? 0;
      if (n > 0)
        notify(
          'success',
          `Filled ${counted(n, 'week')} from the national curriculum — no upload needed.`,
        );
      else
        notify(
          'info',
          'No matching national curriculum found for this subject/class/term — upload a document instead.',
        );
    } catch (err) {
      notify('error', messageOf(err, 'Something went wrong.'));
    } finally {
      setCheckingTemplate(false);
    }
  }, [client, notify, scheme]);

  const reset = useCallback(() => {
    setPhase('idle');
    setFileName('');
    setError(null);
    setTables([]);
    setTableIndex(0);
    setWeeks([]);
    storage.removeItem(IMPORT_DRAFT_KEY);
  }, [storage]);

  /** False when the typed columns are refused (nothing is opened then). */
  const chooseDocument = useCallback(
    async (columnText: string): Promise<boolean> => {
      const columns = typedColumns(columnText);
      if (!columns) return false;
      const path = await pickFilePath(SCHEME_DOCUMENT_FILTERS).catch((err: unknown) => {
        notify('error', messageOf(err, 'Something went wrong.'));
        return null;
      });
      if (!path) return true;
      const name = fileNameOf(path);
      setFileName(name);
      setError(null);
      setPhase('parsing');
      try {
        const bytes = await readPickedFile(path);
        const found = await parse({ bytes, fileName: name, columns });
        setTables(found);
        setTableIndex(0);
        setWeeks(reviewWeeksOf(found[0]));
        setPhase('review');
      } catch (err) {
        console.error('[SchemeOfWorkImportPanel] parse failed:', err);
        setError(messageOf(err, UNREADABLE_DOCUMENT));
        setPhase('error');
      }
      return true;
    },
    [notify, parse],
  );

  const chooseTable = useCallback(
    (index: number) => {
      setTableIndex(index);
      setWeeks(reviewWeeksOf(tables[index] ?? []));
    },
    [tables],
  );

  const editTopic = useCallback(
    (week: number, topic: number, change: { title?: string; objective?: string }) =>
      setWeeks((list) =>
        list.map((w, i) =>
          i !== week
            ? w
            : { ...w, topics: w.topics.map((t, j) => (j === topic ? { ...t, ...change } : t)) },
        ),
      ),
    [],
  );

  const removeTopic = useCallback(
    (week: number, topic: number) =>
      setWeeks((list) =>
        list.map((w, i) =>
          i !== week ? w : { ...w, topics: w.topics.filter((_, j) => j !== topic) },
        ),
      ),
    [],
  );

  const sendImport = useCallback(async () => {
    if (!scheme) return;
    setImporting(true);
    try {
      const data = await mutateOrThrow(client, APPLY_SCHEME_OF_WORK_IMPORT, {
        input: { schemeOfWorkId: scheme.id, weeks: importWeeksOf(weeks) },
      });
      const n = data.applySchemeOfWorkImport?.length ?? 0;
      if (n > 0) notify('success', `Imported ${counted(n, 'week')}.`);
      else notify('info', NOTHING_APPLIED);
      reset();
    } catch (err) {
      notify('error', messageOf(err, 'Something went wrong.'));
    } finally {
      setImporting(false);
    }
  }, [client, notify, reset, scheme, weeks]);

  return {
    scheme,
    schemeError,
    opening,
    openScheme,
    closeScheme,
    checkingTemplate,
    tryTemplate,
    phase,
    fileName,
    error,
    tables,
    tableIndex,
    weeks,
    importing,
    chooseDocument,
    chooseTable,
    editTopic,
    removeTopic,
    cancel: reset,
    sendImport,
  };
}

export type SchemeImport = ReturnType<typeof useSchemeImport>;
