// Staff whose check-in came from a phone other than their registered one.
import { useApolloClient, useQuery, type DocumentNode } from '@apollo/client';
import { useState } from 'react';
import {
  APPROVE_STAFF_DEVICE_CHANGE,
  RESET_STAFF_DEVICE,
  STAFF_DEVICE_REQUESTS,
} from '../api/oversightDocuments';
import { KitButton, useNotify } from '@/ui/kit';
import { localDate, localDateTime } from '../oversight/formats';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import styles from '../oversight/Oversight.module.css';
import { personName } from './lessonText';

export function PhonesTab() {
  const client = useApolloClient();
  const notify = useNotify();
  const [busy, setBusy] = useState(false);
  const read = useQuery(STAFF_DEVICE_REQUESTS, {
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
  });
  const act = async (mutation: DocumentNode, staff: string, done: string) => {
    setBusy(true);
    try {
      await mutateOrThrow(client, mutation, { staff });
      notify('success', done);
      void read.refetch().catch(() => undefined);
    } catch (err) {
      notify('error', serverErrorText(err, "Couldn't save."));
    } finally {
      setBusy(false);
    }
  };
  const list = read.data?.staffDeviceRequests;
  let body;
  if (read.error && !list)
    body = (
      <p className={styles.error} role="alert">
        {read.error.message}
      </p>
    );
  else if (!list) body = <p className={styles.note}>Loading…</p>;
  else if (!list.length) body = <p className={styles.note}>No new phones waiting.</p>;
  else
    body = (
      <ul className={styles.cards}>
        {list.map((r) => (
          <li key={r.staff.id ?? r.pendingAt} className={styles.card}>
            <span className={styles.cardHead}>{personName(r.staff)}</span>
            <span className={styles.meta}>
              {`Tried a new phone ${localDateTime(r.pendingAt)}` +
                (r.registeredAt ? ` · current phone since ${localDate(r.registeredAt)}` : '')}
            </span>
            <div className={styles.actions}>
              <KitButton
                busy={busy}
                onClick={() =>
                  void act(APPROVE_STAFF_DEVICE_CHANGE, r.staff.id ?? '', 'New phone approved.')
                }
              >
                Approve new phone
              </KitButton>
              <KitButton
                kind="ghost"
                busy={busy}
                onClick={() =>
                  void act(
                    RESET_STAFF_DEVICE,
                    r.staff.id ?? '',
                    'Phone cleared; their next check-in registers one.',
                  )
                }
              >
                Clear phone
              </KitButton>
            </div>
          </li>
        ))}
      </ul>
    );
  return (
    <div className={styles.stack}>
      <p className={styles.note}>
        Each staff member checks in from one registered phone, so nobody can check in for a
        colleague. When someone tries from another phone, it&apos;s refused and listed here. Approve
        it only if you know it&apos;s their new phone.
      </p>
      {body}
    </div>
  );
}
