// The accountability ledger's pieces other pages show.
export { LedgerEntry, type LedgerEntryProps } from './LedgerEntry';
export { RecordHistoryButton, type RecordHistoryButtonProps } from './RecordHistoryButton';
export {
  LedgerHistoryDialog,
  NOTHING_RECORDED,
  linkTarget,
  recordTarget,
  type HistoryTarget,
} from './LedgerHistoryDialog';
export { useLedgerAccess } from './useLedgerAccess';
export { ledgerCsv, LEDGER_CSV_FILE } from './ledgerCsv';
export { ledgerPdf, saveLedgerPdf, ledgerPdfEntryLines } from './ledgerPdf';
