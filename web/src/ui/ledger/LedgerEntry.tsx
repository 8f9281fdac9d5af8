// One ledger entry: its number, what happened to which record, who did it and when, the values
// before and after, and links to related records.
import { KitBadge } from '../kit';
import {
  AFTER_PUBLISHED_TEXT,
  describeLedgerActor,
  describeLedgerValue,
  isFlagged,
  ledgerDateTime,
  onlyNewValues,
  recordLine,
  REPORT_TIMINGS,
} from '@tvh/common/ledger/ledgerTexts';
import type { LedgerEvent, LedgerLink } from '@tvh/common/ledger/ledgerTypes';
import styles from './Ledger.module.css';

export interface LedgerEntryProps {
  entry: LedgerEvent;
  onRecordHistory?: (entry: LedgerEvent) => void;
  onLink?: (link: LedgerLink) => void;
}

export function LedgerEntry({ entry, onRecordHistory, onLink }: LedgerEntryProps) {
  const newOnly = onlyNewValues(entry);
  const timing = entry.reportTiming ? REPORT_TIMINGS[entry.reportTiming] : undefined;
  const links = entry.links ?? [];
  const historyButton = onRecordHistory && entry.record && entry.record.id !== 'many';
  const hasSnapshot = entry.snapshot !== null && entry.snapshot !== undefined;
  return (
    <li className={styles.entry}>
      <span className={styles.seq} title="This entry's number in the ledger">
        #{entry.seq}
      </span>
      <div className={styles.body}>
        <div className={styles.head}>
          <span className={styles.action}>{entry.actionLabel ?? entry.action}</span>
          <span className={styles.record}>{recordLine(entry, ' · ')}</span>
          {isFlagged(entry) ? <KitBadge tone="bad">{AFTER_PUBLISHED_TEXT}</KitBadge> : null}
        </div>
        <p className={styles.meta}>
          {ledgerDateTime(entry.at)} · {describeLedgerActor(entry)}
        </p>
        {entry.changes?.length ? (
          <ul className={styles.changes}>
            {entry.changes.map((c, i) => (
              <li key={`${c.field ?? ''}-${i}`}>
                <span className={styles.changeLabel}>{c.label ?? c.field}:</span>
                {newOnly ? (
                  describeLedgerValue(c.to)
                ) : (
                  <>
                    <span className={styles.old}>{describeLedgerValue(c.from)}</span>
                    {' → '}
                    {describeLedgerValue(c.to)}
                  </>
                )}
              </li>
            ))}
          </ul>
        ) : null}
        {hasSnapshot ? (
          <p className={styles.detail}>
            <span className={styles.changeLabel}>What it held:</span>
            {describeLedgerValue(entry.snapshot)}
          </p>
        ) : null}
        {entry.reason ? <p className={styles.reason}>Reason given: {entry.reason}</p> : null}
        {timing || links.length || historyButton ? (
          <div className={styles.foot}>
            {timing ? <KitBadge tone={timing.tone}>{timing.text}</KitBadge> : null}
            {links.map((link) => (
              <button
                key={`${link.model}-${link.id}`}
                type="button"
                className={styles.link}
                disabled={!onLink}
                onClick={() => onLink?.(link)}
              >
                {link.label || link.model}
              </button>
            ))}
            {historyButton ? (
              <button type="button" className={styles.link} onClick={() => onRecordHistory(entry)}>
                This record&apos;s history
              </button>
            ) : null}
          </div>
        ) : null}
      </div>
    </li>
  );
}
