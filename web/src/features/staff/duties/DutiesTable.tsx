import { useApolloClient } from '@apollo/client';
import { CANCEL_STAFF_DUTY } from '../api/staffDutyDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { KitButton, KitTable, useNotify, type KitColumn } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { dutyDayText, dutyStatusLabel, isOpenDuty } from './dutyFormat';
import { DutyProofCell } from './DutyProofCell';
import type { StaffDuty } from './dutyTypes';
import { PostCodeButton } from './PostCodeButton';
import styles from './Duties.module.css';

export function DutiesTable({
  duties,
  loading,
  error,
  onChanged,
}: {
  duties: readonly StaffDuty[];
  loading: boolean;
  error?: unknown;
  onChanged: () => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const cancel = async (duty: StaffDuty) => {
    try {
      await mutateOrThrow(client, CANCEL_STAFF_DUTY, { id: duty.id });
      onChanged();
    } catch (err) {
      notify('error', failureText(err, "Couldn't cancel."));
    }
  };
  const columns: KitColumn<StaffDuty>[] = [
    { head: 'Staff', width: '16%', cell: (d) => (d.staff ? staffDisplayName(d.staff) : '—') },
    {
      head: 'Duty',
      cell: (d) => (
        <div className={styles.stack}>
          <span className={styles.strong}>{d.title}</span>
          {d.location ? <span className={styles.sub}>{d.location}</span> : null}
        </div>
      ),
    },
    {
      head: 'Date',
      width: '9.5rem',
      cell: (d) => `${dutyDayText(d.date)}${d.startTime ? ` · ${d.startTime}` : ''}`,
    },
    {
      head: 'Status',
      width: '8.5rem',
      cell: (d) => (
        <div className={styles.stack}>
          <span>
            {dutyStatusLabel(d.status)}
            {d.late ? ' · late' : ''}
          </span>
          {d.review?.verdict === 'VERIFIED' ? <span className={styles.ok}>Confirmed</span> : null}
          {d.review?.verdict === 'DISPUTED' ? (
            <span className={styles.bad}>Disputed: {d.review.note}</span>
          ) : null}
        </div>
      ),
    },
    { head: 'Proof', cell: (d) => <DutyProofCell duty={d} /> },
    {
      head: 'Actions',
      width: '8.5rem',
      cell: (d) => (
        <div className={styles.rowActions}>
          {d.proof?.postCode && !d.assignment?.id ? <PostCodeButton owner={d.id} /> : null}
          {isOpenDuty(d.status) ? (
            <KitButton kind="ghost" title="Cancel duty" onClick={() => void cancel(d)}>
              Cancel
            </KitButton>
          ) : null}
        </div>
      ),
    },
  ];
  return (
    <KitTable
      columns={columns}
      rows={duties}
      state={{ loading, error }}
      empty="No duties assigned yet"
    />
  );
}
