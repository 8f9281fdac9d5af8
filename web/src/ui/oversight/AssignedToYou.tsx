// "Assigned to you": the Control Room's items given to the signed-in member of staff, on their
// home page. Online only; hidden when there is nothing.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { MY_OPS_ITEMS } from '../../sync/operations/controlRoomDocuments';
import { browserTimers, type Timers } from '../../sync/timers';
import { useIsOnline } from '../data/onlineFlag';
import { queryOrThrow } from '../data/serverCall';
import { KitBadge, KitButton } from '../kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { OpsItemDialog } from './OpsItemDialog';
import {
  relativeTime,
  staffItemRoute,
  statusBadge,
  type OpsItem,
  type StaffRoot,
} from './opsItemTypes';
import { usePolledRead } from './usePolledRead';
import styles from './Oversight.module.css';

export const ASSIGNED_POLL_MS = 120_000;

export function AssignedToYou({
  root,
  timers = browserTimers,
  now = Date.now,
}: {
  root: StaffRoot;
  timers?: Timers;
  now?: () => number;
}) {
  const client = useApolloClient();
  const online = useIsOnline();
  const navigate = useNavigate();
  const read = useCallback(
    () => queryOrThrow(client, MY_OPS_ITEMS).then((r) => r.myOpsItems ?? []),
    [client],
  );
  const { data: items, reload } = usePolledRead(read, {
    online,
    timers,
    intervalMs: ASSIGNED_POLL_MS,
  });
  const [open, setOpen] = useState<OpsItem | null>(null);
  const [changed, setChanged] = useState(false);

  if (!online || !items?.length) return null;
  return (
    <section className={styles.assigned} aria-label="Assigned to you">
      <h2 className={styles.assignedTitle}>Assigned to you ({items.length})</h2>
      <ul className={styles.assignedList}>
        {items.map((item) => {
          const badge = statusBadge(item);
          const route = staffItemRoute(item, root);
          const when = relativeTime(item.dueAt, now());
          return (
            <li key={item.id} className={styles.assignedRow}>
              <div className={styles.assignedMain}>
                <strong>{item.title}</strong>
                {item.dueAt ? (
                  <span
                    className={item.overdue ? styles.late : styles.muted}
                    title={formatDate(item.dueAt, true)}
                  >
                    {item.overdue ? `Was due ${when}` : `Due ${when}`}
                  </span>
                ) : null}
              </div>
              <div className={styles.actions}>
                <KitBadge tone={badge.tone}>{badge.label}</KitBadge>
                {route ? (
                  <KitButton kind="ghost" onClick={() => navigate(route)}>
                    Open
                  </KitButton>
                ) : null}
                <KitButton kind="ghost" onClick={() => setOpen(item)}>
                  Details
                </KitButton>
              </div>
            </li>
          );
        })}
      </ul>
      {open ? (
        <OpsItemDialog
          item={open}
          mode="owner"
          now={now}
          onChanged={() => setChanged(true)}
          onClose={() => {
            setOpen(null);
            if (changed) void reload();
            setChanged(false);
          }}
        />
      ) : null}
    </section>
  );
}
