// Who has acknowledged an incident, read from the server each time: acknowledgements are the
// server's record of who saw what, never kept or made on this computer.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  ACKNOWLEDGE_INCIDENT,
  INCIDENT_ACKNOWLEDGMENTS,
} from '../../sync/operations/ledgerDocuments';
import { mutateOrThrow, queryOrThrow } from '../data/serverCall';
import { KitButton } from '../kit/KitButton';
import { useNotify } from '../kit/useNotify';
import { RecordHistoryButton } from '../ledger';
import styles from './IncidentAcknowledgements.module.css';
import type { IncidentAcknowledgmentsAnswer } from '@/sync/answers.generated';

export type AcknowledgingRole = 'ADMIN' | 'CLASS_TEACHER';

export type Acknowledgement = NonNullable<
  NonNullable<IncidentAcknowledgmentsAnswer['disciplinaryRecord']>['acknowledgments']
>[number];

const ROLE_LABELS: Record<string, string> = {
  ADMIN: 'Admin',
  CLASS_TEACHER: 'Class teacher',
  PARENT: 'Parent',
};

export const roleLabel = (role: string) => ROLE_LABELS[role] ?? role;

const WHEN = new Intl.DateTimeFormat('en-GB', { dateStyle: 'medium', timeStyle: 'short' });

/** "Class teacher (Mrs Bello) acknowledged on 3 Feb 2026, 10:15: Seen" without the bold. */
export function acknowledgementParts(a: Acknowledgement) {
  const label = roleLabel(a.role);
  const at = a.at ? new Date(a.at) : null;
  return {
    label,
    rest:
      (a.name && a.name !== label ? ` (${a.name})` : '') +
      ' acknowledged on ' +
      (at && !Number.isNaN(at.getTime()) ? WHEN.format(at) : '') +
      (a.note ? `: ${a.note}` : ''),
  };
}

export function IncidentAcknowledgements({
  recordId,
  role,
}: {
  recordId: string | null | undefined;
  role: AcknowledgingRole;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [list, setList] = useState<Acknowledgement[] | null>(null);
  const [saving, setSaving] = useState(false);

  // Only the latest read may set the list: one begun before an acknowledgement and answered
  // after the read that follows it would put the list from before it back.
  const latestRead = useRef(0);
  const read = useCallback(async () => {
    if (!recordId) return;
    const ticket = ++latestRead.current;
    try {
      const data = await queryOrThrow(client, INCIDENT_ACKNOWLEDGMENTS, { id: recordId });
      if (ticket !== latestRead.current) return;
      setList(data.disciplinaryRecord ? (data.disciplinaryRecord.acknowledgments ?? []) : null);
    } catch {
      if (ticket === latestRead.current) setList(null);
    }
  }, [client, recordId]);

  useEffect(() => {
    setList(null);
    void read();
  }, [read]);

  if (!recordId || list === null) return null;

  const acknowledge = async () => {
    setSaving(true);
    try {
      await mutateOrThrow(client, ACKNOWLEDGE_INCIDENT, { id: recordId });
      notify('success', 'Acknowledged');
      await read();
    } catch (err) {
      notify('error', err instanceof Error ? err.message : String(err));
    } finally {
      setSaving(false);
    }
  };
  // An administrator acknowledges once; a class teacher may do so again.
  const canAcknowledge = !(role === 'ADMIN' && list.some((a) => a.role === 'ADMIN'));

  return (
    <div className={styles.block}>
      {list.length === 0 ? (
        <p className={styles.none}>Nobody has acknowledged this incident yet.</p>
      ) : (
        <ul className={styles.list}>
          {list.map((a, i) => {
            const { label, rest } = acknowledgementParts(a);
            return (
              <li key={`${a.role}-${a.at ?? i}-${i}`}>
                <strong>{label}</strong>
                {rest}
              </li>
            );
          })}
        </ul>
      )}
      <div className={styles.actions}>
        {canAcknowledge ? (
          <KitButton
            kind="ghost"
            busy={saving}
            onClick={() => void acknowledge()}
            busyLabel="Saving…"
          >
            Acknowledge
          </KitButton>
        ) : null}
        <RecordHistoryButton
          model="DisciplinaryRecord"
          id={recordId}
          title="History of this incident"
        />
      </div>
    </div>
  );
}
