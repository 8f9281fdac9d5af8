import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { mutateOrThrow } from '../data/serverCall';
import { MARK_ASSESSMENT_FINDING_CHECKED } from '../../sync/operations/assessmentCheckDocuments';
import { KitBadge, KitButton, useNotify } from '../kit';
import { checkedLine, severityBadge, type Finding } from './findingTypes';
import styles from './assessmentChecks.module.css';

/** The findings of a check, each with its "checked" mark; a change calls `onChanged`. */
export function FindingsList({
  findings,
  onChanged,
  emptyText = 'Nothing to check.',
}: {
  findings: readonly Finding[];
  onChanged?: () => unknown;
  emptyText?: string;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [busy, setBusy] = useState<string | null>(null);

  if (!findings.length) return <p className={styles.note}>{emptyText}</p>;

  const toggle = async (finding: Finding) => {
    const checked = !finding.checked;
    setBusy(finding.key);
    try {
      await mutateOrThrow(client, MARK_ASSESSMENT_FINDING_CHECKED, { key: finding.key, checked });
      notify('success', checked ? 'Marked as checked' : 'Marked as not checked');
      await onChanged?.();
    } catch (err) {
      notify('error', err instanceof Error ? err.message : String(err));
    } finally {
      setBusy(null);
    }
  };

  return (
    <ul className={styles.findings}>
      {findings.map((f) => {
        const badge = severityBadge(f.severity);
        return (
          <li key={f.key} className={styles.finding}>
            <div className={styles.findingHead}>
              <span>{f.title}</span>
              <KitBadge tone={badge.tone}>{badge.label}</KitBadge>
            </div>
            {f.detail ? <p className={styles.detail}>{f.detail}</p> : null}
            {f.checked ? <p className={styles.checked}>{checkedLine(f)}</p> : null}
            <KitButton
              kind="ghost"
              className={styles.findingAction}
              busy={busy === f.key}
              onClick={() => void toggle(f)}
            >
              {f.checked ? 'Undo checked' : 'Mark as checked'}
            </KitButton>
          </li>
        );
      })}
    </ul>
  );
}
