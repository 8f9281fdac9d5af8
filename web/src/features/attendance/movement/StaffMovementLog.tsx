// "Movement Log": a staff member's own entries and exits, their reasons and their requests.
import { useApolloClient, useQuery } from '@apollo/client';
import { useState } from 'react';
import {
  CANCEL_MOVEMENT_REQUEST,
  GET_MY_MOVEMENT_LOGS,
  MY_MOVEMENT_REQUESTS,
} from '../api/oversightDocuments';
import { useAppSelector } from '@/ui/store/hooks';
import { KitButton, KitPage, KitTabs, useNotify } from '@/ui/kit';
import { movementTime } from '../oversight/formats';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import styles from '../oversight/Oversight.module.css';
import { AskToLeaveForm } from './AskToLeaveForm';
import { distanceText, requestSummary, staffEventLabel } from './movementText';
import type { MovementEntry, MovementRequest } from './movementTypes';
import { ReasonForm } from './ReasonForm';
import { RequestPill } from './StatusPill';

type Tab = 'movements' | 'requests';

// Both person slices start as an empty record, so the signed-in one is the one with an id.
const idOf = (own: unknown): string | null => {
  const id = (own as { id?: unknown } | null | undefined)?.id;
  return typeof id === 'string' && id ? id : null;
};

function useSignedInStaffId(): string | null {
  return useAppSelector(
    (state) => idOf(state.teacher.teacher) ?? idOf(state.nonTeachingStaff.nonTeachingStaff),
  );
}

function Reviewer({
  name,
  at,
  note,
}: {
  name: string | null;
  at?: string | null;
  note: string | null;
}) {
  return (
    <span className={styles.meta}>
      {`${name || 'Admin'}${at ? `, ${movementTime(at)}` : ''}${note ? `: "${note}"` : ''}`}
    </span>
  );
}

function MovementItem({ entry, onSaved }: { entry: MovementEntry; onSaved: () => void }) {
  const [editing, setEditing] = useState(false);
  const request = entry.approvalRequest;
  return (
    <li className={styles.card}>
      <span className={styles.cardHead}>
        {staffEventLabel(entry.eventType)}
        {request ? <RequestPill status={request.status} own /> : null}
      </span>
      <span className={styles.meta}>{movementTime(entry.timestamp) + distanceText(entry)}</span>
      {entry.excuseReason ? <span>{`Reason: ${entry.excuseReason}`}</span> : null}
      {request && request.status !== 'PENDING' ? (
        <span className={styles.meta}>
          {request.kind === 'PLANNED' ? 'Asked beforehand. ' : ''}
          {`${request.reviewedByName || 'Admin'}${request.reviewNote ? `: "${request.reviewNote}"` : ''}`}
        </span>
      ) : null}
      {editing ? (
        <ReasonForm
          entry={entry}
          onCancel={() => setEditing(false)}
          onSaved={() => {
            setEditing(false);
            onSaved();
          }}
        />
      ) : (
        <button type="button" className={styles.link} onClick={() => setEditing(true)}>
          {entry.excuseReason ? 'Change reason' : 'Add a reason'}
        </button>
      )}
    </li>
  );
}

function RequestItem({ request, onChanged }: { request: MovementRequest; onChanged: () => void }) {
  const client = useApolloClient();
  const notify = useNotify();
  const withdraw = async () => {
    try {
      await mutateOrThrow(client, CANCEL_MOVEMENT_REQUEST, { id: request.id });
      onChanged();
    } catch (err) {
      notify('error', serverErrorText(err, "Couldn't withdraw the request."));
    }
  };
  const answered_ = request.status === 'APPROVED' || request.status === 'DECLINED';
  return (
    <li className={styles.card}>
      <span className={styles.cardHead}>
        {requestSummary(request, 'staff')}
        <RequestPill status={request.status} own />
      </span>
      {request.reason ? <span>{request.reason}</span> : null}
      {answered_ ? (
        <Reviewer name={request.reviewedByName} at={request.reviewedAt} note={request.reviewNote} />
      ) : null}
      {request.status === 'PENDING' ? (
        <button type="button" className={styles.link} onClick={() => void withdraw()}>
          Withdraw request
        </button>
      ) : null}
    </li>
  );
}

export function StaffMovementLog() {
  const staffId = useSignedInStaffId();
  const [tab, setTab] = useState<Tab>('movements');
  const [asking, setAsking] = useState(false);
  const logs = useQuery(GET_MY_MOVEMENT_LOGS, {
    variables: { input: { limit: 100, page: 1, sortOrder: 'DESC' } },
    fetchPolicy: 'cache-and-network',
    skip: !staffId,
  });
  const requests = useQuery(MY_MOVEMENT_REQUESTS, {
    variables: { limit: 100 },
    fetchPolicy: 'cache-and-network',
    skip: !staffId,
  });
  const rereadBoth = () => {
    void logs.refetch().catch(() => undefined);
    void requests.refetch().catch(() => undefined);
  };
  const mine = requests.data?.myMovementRequests ?? [];
  const waiting = mine.filter((r) => r.status === 'PENDING').length;
  const tabs = [
    ['movements', 'Movements'],
    ['requests', waiting ? `My requests (${waiting})` : 'My requests'],
  ] as const;

  const open = tab === 'movements' ? logs : requests;
  const items =
    tab === 'movements'
      ? (logs.data?.getStaffMovementLogs?.items ?? null)
      : (requests.data?.myMovementRequests ?? null);
  let body;
  if (open.error && !items)
    body = (
      <p className={styles.error} role="alert">
        {serverErrorText(open.error, "Couldn't load.")}
      </p>
    );
  else if (!items) body = open.loading ? <p className={styles.note}>Loading…</p> : null;
  else if (tab === 'movements')
    body = items.length ? (
      <ul className={styles.cards}>
        {(items as MovementEntry[]).map((m) => (
          <MovementItem key={m.id} entry={m} onSaved={rereadBoth} />
        ))}
      </ul>
    ) : (
      <p className={styles.note}>No movement log entries yet</p>
    );
  else
    body = items.length ? (
      <ul className={styles.cards}>
        {(items as MovementRequest[]).map((r) => (
          <RequestItem key={r.id} request={r} onChanged={rereadBoth} />
        ))}
      </ul>
    ) : (
      <p className={styles.note}>
        No requests yet. Use Ask to leave, or add a reason to a movement and ask for approval.
      </p>
    );

  return (
    <KitPage
      title="Movement Log"
      hint="Entries and exits recorded by the phone app. Give a reason, or ask the admin before you leave."
      actions={<KitButton onClick={() => setAsking(true)}>Ask to leave</KitButton>}
    >
      {asking ? (
        <AskToLeaveForm
          onCancel={() => setAsking(false)}
          onSent={() => {
            setAsking(false);
            setTab('requests');
            rereadBoth();
          }}
        />
      ) : null}
      <KitTabs<Tab> tabs={tabs} value={tab} onChange={setTab} />
      {body}
    </KitPage>
  );
}
