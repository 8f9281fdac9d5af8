// Staff requests to leave, or to have a recorded movement approved, with their answers.
import { useApolloClient, useQuery } from '@apollo/client';
import { useState } from 'react';
import { REVIEW_MOVEMENT_REQUEST, SCHOOL_MOVEMENT_REQUESTS } from '../api/oversightDocuments';
import { KitButton, KitField, KitTabs, KitTextArea, useNotify } from '@/ui/kit';
import { movementTime } from '../oversight/formats';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import styles from '../oversight/Oversight.module.css';
import { isTeacherType, requestSummary } from './movementText';
import type { MovementRequest } from './movementTypes';
import { RequestPill } from './StatusPill';

type Status = 'PENDING' | 'APPROVED' | 'DECLINED' | 'ALL';

const TABS: ReadonlyArray<readonly [Status, string]> = [
  ['PENDING', 'Waiting'],
  ['APPROVED', 'Approved'],
  ['DECLINED', 'Declined'],
  ['ALL', 'All'],
];

function Answer({ request, onDone }: { request: MovementRequest; onDone: () => void }) {
  const client = useApolloClient();
  const notify = useNotify();
  const [declining, setDeclining] = useState(false);
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const answer = async (approve: boolean) => {
    setBusy(true);
    try {
      await mutateOrThrow(client, REVIEW_MOVEMENT_REQUEST, {
        id: request.id,
        approve,
        note: approve ? null : note.trim(),
      });
      const name = request.staffName ?? '';
      notify('success', `${approve ? 'Approved' : 'Declined'}. ${name} has been told.`);
      setDeclining(false);
      onDone();
    } catch (err) {
      notify('error', serverErrorText(err, "Couldn't save your answer."));
    } finally {
      setBusy(false);
    }
  };
  if (declining)
    return (
      <div className={styles.form}>
        <KitField label="Why it's declined">
          <KitTextArea
            rows={2}
            maxLength={1000}
            value={note}
            onChange={(e) => setNote(e.target.value)}
          />
        </KitField>
        <div className={styles.actions}>
          <KitButton kind="ghost" onClick={() => setDeclining(false)}>
            Back
          </KitButton>
          <KitButton
            kind="danger"
            busy={busy}
            disabled={!note.trim()}
            onClick={() => void answer(false)}
          >
            Decline
          </KitButton>
        </div>
      </div>
    );
  return (
    <div className={styles.actions}>
      <KitButton busy={busy} onClick={() => void answer(true)}>
        Approve
      </KitButton>
      <KitButton kind="ghost" disabled={busy} onClick={() => setDeclining(true)}>
        Decline
      </KitButton>
    </div>
  );
}

function RequestCard({ request, onDone }: { request: MovementRequest; onDone: () => void }) {
  const planned = request.kind === 'PLANNED';
  const answeredByReviewer = request.status === 'APPROVED' || request.status === 'DECLINED';
  return (
    <li className={styles.card}>
      <span className={styles.cardHead}>
        {request.staffName}
        <RequestPill status={request.status} />
      </span>
      <span className={styles.meta}>
        {`${isTeacherType(request.staffType) ? 'Teacher' : 'Non-teaching staff'} · ${
          planned ? 'Asked beforehand' : 'Asked after the movement'
        } · sent ${movementTime(request.createdAt)}`}
      </span>
      <span>{requestSummary(request, 'admin')}</span>
      {request.reason ? <span>{request.reason}</span> : null}
      {planned && request.movementAt ? (
        <span className={styles.meta}>{`Exit recorded ${movementTime(request.movementAt)}`}</span>
      ) : null}
      {answeredByReviewer ? (
        <span className={styles.meta}>
          {`${request.reviewedByName || 'Admin'}${request.reviewedAt ? `, ${movementTime(request.reviewedAt)}` : ''}${
            request.reviewNote ? `: "${request.reviewNote}"` : ''
          }`}
        </span>
      ) : null}
      {request.canReview && request.status === 'PENDING' ? (
        <Answer request={request} onDone={onDone} />
      ) : null}
    </li>
  );
}

export function ApprovalsList() {
  const [status, setStatus] = useState<Status>('PENDING');
  const read = useQuery(SCHOOL_MOVEMENT_REQUESTS, {
    variables: { status: status === 'ALL' ? null : status, limit: 200 },
    fetchPolicy: 'cache-and-network',
    notifyOnNetworkStatusChange: true,
  });
  const items = read.data?.schoolMovementRequests?.items;
  let body;
  if (read.error && !items)
    body = (
      <p className={styles.error} role="alert">
        {serverErrorText(read.error, "Couldn't load the requests.")}
      </p>
    );
  else if (!items) body = <p className={styles.note}>Loading…</p>;
  else if (!items.length)
    body = (
      <p className={styles.note}>
        {status === 'PENDING' ? 'Nothing waiting for approval' : 'No requests'}
      </p>
    );
  else
    body = (
      <ul className={styles.cards}>
        {items.map((r) => (
          <RequestCard
            key={r.id}
            request={r}
            onDone={() => void read.refetch().catch(() => undefined)}
          />
        ))}
      </ul>
    );
  return (
    <div className={styles.stack}>
      <KitTabs<Status> tabs={TABS} value={status} onChange={setStatus} />
      {body}
    </div>
  );
}
