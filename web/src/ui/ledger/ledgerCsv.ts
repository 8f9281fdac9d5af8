// The CSV copy of the ledger entries on screen.
import { toCsv } from '../csv/toCsv';
import {
  AFTER_PUBLISHED_TEXT,
  describeLedgerActor,
  describeLedgerValue,
  isFlagged,
  ledgerDateTime,
} from '@tvh/common/ledger/ledgerTexts';
import type { LedgerChange, LedgerEvent } from '@tvh/common/ledger/ledgerTypes';

export const LEDGER_CSV_FILE = 'accountability-ledger.csv';

const COLUMNS = [
  { key: 'seq', label: 'Entry' },
  { key: 'when', label: 'When' },
  { key: 'what', label: 'What happened' },
  { key: 'record', label: 'Record' },
  { key: 'student', label: 'Student' },
  { key: 'who', label: 'Who' },
  { key: 'changes', label: 'Changes' },
  { key: 'reason', label: 'Reason' },
  { key: 'notes', label: 'Notes' },
];

/** Change by change, an old value of null is left out rather than written as "nothing". */
function changeText(c: LedgerChange): string {
  const from = c.from === null || c.from === undefined ? '' : `${describeLedgerValue(c.from)} to `;
  return `${c.label ?? c.field ?? ''}: ${from}${describeLedgerValue(c.to)}`;
}

export function ledgerCsv(entries: readonly LedgerEvent[]): string {
  return toCsv(
    COLUMNS,
    entries.map((e) => ({
      seq: e.seq,
      when: ledgerDateTime(e.at),
      what: e.actionLabel ?? e.action,
      record: e.recordLabel ?? '',
      student: e.studentName ?? '',
      who: describeLedgerActor(e),
      changes: (e.changes ?? []).map(changeText).join('; '),
      reason: e.reason ?? '',
      notes: [
        isFlagged(e) ? AFTER_PUBLISHED_TEXT : '',
        e.reportTiming === 'REPORT_NOT_REGENERATED' ? 'Report not generated again since' : '',
      ]
        .filter(Boolean)
        .join('; '),
    })),
  );
}
