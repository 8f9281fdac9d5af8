// The history of one record or of one student, read from the ledger, with a PDF copy.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { RECORD_HISTORY, STUDENT_LEDGER } from '../../sync/operations/ledgerDocuments';
import { KitButton, KitModal, useNotify } from '../kit';
import { useAppSelector } from '../store/hooks';
import { LedgerEntry } from './LedgerEntry';
import { saveLedgerPdf } from './ledgerPdf';
import { historyFileName } from '@tvh/common/ledger/ledgerTexts';
import {
  LEDGER_EVENT_MODEL,
  type LedgerEvent,
  type LedgerLink,
} from '@tvh/common/ledger/ledgerTypes';
import styles from './Ledger.module.css';

export type HistoryTarget =
  | { kind: 'record'; model: string; id: string; title?: string | null }
  | { kind: 'student'; student: string; term?: string | null; title?: string | null };

export const NOTHING_RECORDED =
  'Nothing recorded for this yet. The ledger starts from the day it was switched on, so older changes are not in it.';

function defaultTitle(target: HistoryTarget): string {
  return target.title || (target.kind === 'student' ? "Student's record history" : 'History');
}

/** Opens a linked record's history, unless the link points to another ledger entry. */
export function linkTarget(link: LedgerLink): HistoryTarget | null {
  if (link.model === LEDGER_EVENT_MODEL) return null;
  return { kind: 'record', model: link.model, id: link.id, title: link.label || null };
}

export function recordTarget(entry: LedgerEvent): HistoryTarget | null {
  if (!entry.record || entry.record.id === 'many') return null;
  const title = entry.recordLabel ? `History: ${entry.recordLabel}` : 'History';
  return { kind: 'record', model: entry.record.model, id: entry.record.id, title };
}

function HistoryList({
  target,
  onOpen,
}: {
  target: HistoryTarget;
  onOpen: (next: HistoryTarget) => void;
}) {
  const notify = useNotify();
  const schoolName = useAppSelector((s) => (s.school.school as { name?: string }).name ?? null);
  const [saving, setSaving] = useState(false);
  const isStudent = target.kind === 'student';
  const answer = useQuery<{
    recordHistory?: LedgerEvent[] | null;
    studentLedger?: LedgerEvent[] | null;
  }>(isStudent ? STUDENT_LEDGER : RECORD_HISTORY, {
    variables: isStudent
      ? { student: target.student, term: target.term ?? null }
      : { model: target.model, id: target.id },
    fetchPolicy: 'network-only',
  });
  const entries = (isStudent ? answer.data?.studentLedger : answer.data?.recordHistory) ?? [];
  const title = defaultTitle(target);

  const savePdf = async () => {
    setSaving(true);
    try {
      await saveLedgerPdf(entries, { title, schoolName }, historyFileName(title));
    } catch {
      notify('error', 'The PDF could not be made.');
    } finally {
      setSaving(false);
    }
  };

  if (answer.error) return <p className={styles.error}>{answer.error.message}</p>;
  if (answer.loading && !answer.data) return <p className={styles.status}>Loading…</p>;
  if (entries.length === 0) return <p className={styles.status}>{NOTHING_RECORDED}</p>;
  return (
    <>
      <div className={styles.dialogTools}>
        <KitButton kind="ghost" busy={saving} onClick={() => void savePdf()}>
          Save as PDF
        </KitButton>
      </div>
      <ol className={`${styles.list} ${styles.scroll}`}>
        {entries.map((entry) => (
          <LedgerEntry
            key={entry.id}
            entry={entry}
            onLink={(link) => {
              const next = linkTarget(link);
              if (next) onOpen(next);
            }}
          />
        ))}
      </ol>
    </>
  );
}

/**
 * A record's history follows its links in place; a student's history opens a linked record
 * over itself, and closing that returns to the student.
 */
export function LedgerHistoryDialog({
  target,
  onClose,
}: {
  target: HistoryTarget;
  onClose: () => void;
}) {
  const [base, setBase] = useState(target);
  const [inner, setInner] = useState<HistoryTarget | null>(null);
  const shown = inner ?? base;
  const open = (next: HistoryTarget) => (base.kind === 'student' ? setInner(next) : setBase(next));
  return (
    <KitModal title={defaultTitle(shown)} onClose={inner ? () => setInner(null) : onClose}>
      <HistoryList
        key={shown.kind === 'record' ? `${shown.model}:${shown.id}` : `s:${shown.student}`}
        target={shown}
        onOpen={open}
      />
    </KitModal>
  );
}
