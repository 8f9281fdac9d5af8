// The requests students made with their coins, by status: hand the prize over and mark it
// collected, or cancel and give the coins back.
import { Check, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import {
  CANCEL_PRIZE_REQUEST,
  FULFIL_PRIZE_REQUEST,
  GET_PRIZE_REQUESTS,
} from '../api/engagementDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { confirmAction, KitButton, KitTable } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { nameText } from '@tvh/common/naming/personName';
import { useServerRead } from './useServerRead';
import styles from './engagement.module.css';

interface PrizeRequest {
  id: string;
  title: string;
  cost: number;
  status: string;
  note?: string | null;
  createdAt?: string | null;
  studentName?: string | null;
}

const STATUSES = [
  ['PENDING', 'Waiting'],
  ['FULFILLED', 'Collected'],
  ['CANCELLED', 'Cancelled'],
] as const;

export function PrizeRequests({ round, onChanged }: { round: number; onChanged: () => void }) {
  const send = useToastedMutation();
  const [status, setStatus] = useState<string>('PENDING');
  const requests = useServerRead(
    GET_PRIZE_REQUESTS,
    (d) => (d.prizeRequests ?? []) as PrizeRequest[],
    { status },
  );
  const { reload } = requests;
  // The shop above changed (a prize saved or removed): the requests may name it.
  useEffect(() => {
    if (round > 0) reload();
  }, [round, reload]);

  const handle = async (r: PrizeRequest, fulfil: boolean) => {
    const student = nameText(r.studentName);
    if (
      !fulfil &&
      !(await confirmAction(`Cancel request? ${student} gets their ${r.cost} coins back.`, {
        confirmLabel: 'Cancel request',
        cancelLabel: 'Keep',
      }))
    )
      return;
    // A request is listed only once the school's read has answered.
    const { schoolId } = requests;
    if (!schoolId) return;
    const done = await send(
      fulfil ? FULFIL_PRIZE_REQUEST : CANCEL_PRIZE_REQUEST,
      { schoolId, id: r.id },
      fulfil
        ? `Marked collected by ${student}.`
        : `Cancelled — ${r.cost} coins returned to ${student}.`,
    );
    if (!done) return;
    reload();
    onChanged();
  };

  return (
    <section aria-label="Requests">
      <h2 className={styles.heading}>Requests</h2>
      <div className={styles.actions} role="group" aria-label="Status">
        {STATUSES.map(([key, label]) => (
          <KitButton
            key={key}
            kind={status === key ? 'primary' : 'ghost'}
            aria-pressed={status === key}
            onClick={() => setStatus(key)}
          >
            {label}
          </KitButton>
        ))}
      </div>
      {requests.error ? <p role="alert">{requests.error}</p> : null}
      <KitTable<PrizeRequest>
        rows={requests.data ?? []}
        state={{ loading: requests.loading }}
        empty="Nothing here."
        columns={[
          { head: 'Student', cell: (r) => nameText(r.studentName) },
          {
            head: 'Prize',
            cell: (r) => (
              <div>
                {r.title}
                {r.note ? <div className={styles.muted}>{r.note}</div> : null}
              </div>
            ),
          },
          { head: 'Coins', cell: (r) => r.cost },
          { head: 'Requested', cell: (r) => (r.createdAt ? formatDate(r.createdAt) : '—') },
          {
            head: '',
            cell: (r) =>
              r.status === 'PENDING' ? (
                <span className={styles.actions}>
                  <KitButton kind="ghost" onClick={() => void handle(r, true)}>
                    <Check size={14} aria-hidden /> Mark collected
                  </KitButton>
                  <KitButton kind="danger" onClick={() => void handle(r, false)}>
                    <X size={14} aria-hidden /> Cancel
                  </KitButton>
                </span>
              ) : null,
          },
        ]}
      />
    </section>
  );
}
