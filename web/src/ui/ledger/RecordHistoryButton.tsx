// A link-style button that opens the ledger history of a record or of a student, shown only to
// people the server lets read the ledger.
import { useState, type ReactNode } from 'react';
import { LedgerHistoryDialog, type HistoryTarget } from './LedgerHistoryDialog';
import { useLedgerAccess } from './useLedgerAccess';
import styles from './Ledger.module.css';

export type RecordHistoryButtonProps = (
  | { model: string; id: string | null | undefined; student?: never; term?: never }
  | { student: string | null | undefined; term?: string | null; model?: never; id?: never }
) & { title?: string | null; children?: ReactNode };

export function RecordHistoryButton(props: RecordHistoryButtonProps) {
  const { access } = useLedgerAccess();
  const [open, setOpen] = useState(false);
  const isStudent = props.student !== undefined;
  const id = isStudent ? props.student : props.id;
  if (!access?.canView || !id) return null;
  const target: HistoryTarget = isStudent
    ? { kind: 'student', student: id, term: props.term ?? null, title: props.title }
    : { kind: 'record', model: props.model as string, id, title: props.title };
  return (
    <>
      <button type="button" className={styles.link} onClick={() => setOpen(true)}>
        {props.children ?? (isStudent ? 'Record history' : 'History')}
      </button>
      {open ? <LedgerHistoryDialog target={target} onClose={() => setOpen(false)} /> : null}
    </>
  );
}
