import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { REVIEW_STAFF_DUTY } from '../api/staffDutyDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { KitButton, KitField, KitInput, useNotify } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { dutyDayText, localTime } from './dutyFormat';
import type { StaffDuty } from './dutyTypes';
import styles from './Duties.module.css';

function SignOffRow({ duty, onReviewed }: { duty: StaffDuty; onReviewed: () => void }) {
  const client = useApolloClient();
  const notify = useNotify();
  const [note, setNote] = useState('');
  const [sending, setSending] = useState(false);
  const review = async (verdict: 'VERIFIED' | 'DISPUTED') => {
    setSending(true);
    try {
      await mutateOrThrow(client, REVIEW_STAFF_DUTY, {
        id: duty.id,
        verdict,
        ...(note.trim() ? { note: note.trim() } : {}),
      });
      notify('success', verdict === 'VERIFIED' ? 'Duty confirmed.' : 'Duty disputed.');
      onReviewed();
    } catch (err) {
      notify('error', failureText(err, "Couldn't save."));
    } finally {
      setSending(false);
    }
  };
  const photos = (duty.evidencePhotos ?? []).filter((p) => p.url);
  return (
    <li className={styles.signOff}>
      <span className={styles.strong}>
        {duty.title} · {duty.staff ? staffDisplayName(duty.staff) : '—'}
      </span>
      <span className={styles.sub}>
        {dutyDayText(duty.date)} · started {localTime(duty.startEvidence?.at)}
        {duty.late ? ' (late)' : ''} · finished {localTime(duty.endEvidence?.at)}
      </span>
      {duty.report ? <p className={styles.report}>{duty.report}</p> : null}
      {photos.length ? (
        <span className={styles.photos}>
          {photos.map((p, i) => (
            <a key={p.url ?? i} href={p.url ?? undefined} target="_blank" rel="noreferrer">
              Photo {i + 1}
            </a>
          ))}
        </span>
      ) : null}
      <div className={styles.reviewBar}>
        <KitField label="Note (needed to dispute)">
          <KitInput value={note} onChange={(e) => setNote(e.target.value)} />
        </KitField>
        <KitButton busy={sending} onClick={() => void review('VERIFIED')}>
          It was done
        </KitButton>
        <KitButton
          kind="danger"
          busy={sending}
          disabled={!note.trim()}
          onClick={() => void review('DISPUTED')}
        >
          Dispute
        </KitButton>
      </div>
    </li>
  );
}

export function SignOffList({
  duties,
  onReviewed,
}: {
  duties: readonly StaffDuty[];
  onReviewed: () => void;
}) {
  if (duties.length === 0) return <p className={styles.notice}>Nothing waiting for sign-off</p>;
  return (
    <ul className={styles.signOffs}>
      {duties.map((d) => (
        <SignOffRow key={d.id} duty={d} onReviewed={onReviewed} />
      ))}
    </ul>
  );
}
