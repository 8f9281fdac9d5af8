// The score sheet's three ways out: PDF and spreadsheet through the downloads tray, and the
// printer. They export the saved grid, so a sheet never shows marks the server does not hold.
import { useRef, useState } from 'react';
import type { CassScoreRules } from '@tvh/common/grades/cassScoreRules';
import {
  cassSheetBaseName,
  cassScoreSheetPdf,
  downloadCassSheetCsv,
  printCassSheet,
  type CassSheetInfo,
} from '@/ui/gradingDocuments';
import { enqueueDownload } from '@/ui/downloads';
import { failureText } from '@/ui/failureText';
import { KitButton, useNotify } from '@/ui/kit';
import type { CassComponent, GridRow } from '../cassGrid';
import { sheetOfGrid } from '../sheetOfGrid';
import styles from './SheetExports.module.css';

export function SheetExports({
  disabled,
  rows,
  components,
  rules,
  awaiting,
  info,
}: {
  disabled: boolean;
  rows: readonly GridRow[];
  components: readonly CassComponent[];
  rules: CassScoreRules;
  /** What the sheet's totals still wait for, as the buttons' hint: they stay off until then. */
  awaiting?: string;
  info: CassSheetInfo;
}) {
  const notify = useNotify();
  const [busy, setBusy] = useState(false);
  const running = useRef(false);

  const run = async (work: () => Promise<unknown>, fallback: string) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await work();
    } catch (err) {
      notify('error', failureText(err, fallback));
    } finally {
      running.current = false;
      setBusy(false);
    }
  };
  const sheet = () => sheetOfGrid(info, rows, components, rules);
  const off = disabled || busy || !!awaiting;
  const title = !disabled && awaiting ? awaiting : undefined;

  return (
    <div className={styles.exports} role="group" aria-label="Export scores">
      <KitButton
        kind="ghost"
        disabled={off}
        title={title}
        onClick={() =>
          void run(async () => {
            const blob = await cassScoreSheetPdf(sheet(), new Date());
            enqueueDownload({ kind: 'blob', blob, fileName: `${cassSheetBaseName(info)}.pdf` });
          }, 'Failed to generate PDF')
        }
      >
        PDF
      </KitButton>
      <KitButton
        kind="ghost"
        disabled={off}
        title={title}
        onClick={() =>
          void run(async () => downloadCassSheetCsv(sheet()), 'Could not make the spreadsheet.')
        }
      >
        Spreadsheet
      </KitButton>
      <KitButton
        kind="ghost"
        disabled={off}
        title={title}
        onClick={() => void run(() => printCassSheet(sheet()), 'Could not print these scores.')}
      >
        Print
      </KitButton>
    </div>
  );
}
