// One house's points this term: the form that gives or takes points, and what was given.
import { useState } from 'react';
import { AWARD_HOUSE_POINTS } from '@/sync/operations/studentPageDocuments';
import { GET_HOUSE_POINT_ENTRIES } from '../api/engagementDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { KitBadge, KitButton, KitField, KitInput, KitRow, KitTable } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { signedPoints } from './houseText';
import { useServerRead } from './useServerRead';
import styles from './engagement.module.css';

interface Entry {
  id: string;
  amount: number;
  reason: string | null;
  source: string | null;
  createdAt: string | null;
}

const START_POINTS = '10';

export function HousePointsPanel({
  house,
  onSaved,
  onClose,
}: {
  house: { id: string; name: string };
  onSaved: () => void;
  onClose: () => void;
}) {
  const send = useToastedMutation();
  const entries = useServerRead(
    GET_HOUSE_POINT_ENTRIES,
    (d) => (d.housePointEntries ?? []) as Entry[],
    { houseId: house.id },
  );
  const [points, setPoints] = useState(START_POINTS);
  const [reason, setReason] = useState('');
  const [saving, setSaving] = useState(false);

  const save = async () => {
    // The panel opens from a house the school's read listed.
    const { schoolId } = entries;
    if (!schoolId) return;
    setSaving(true);
    const done = await send(
      AWARD_HOUSE_POINTS,
      {
        schoolId,
        houseId: house.id,
        amount: Math.trunc(Number(points)),
        reason,
      },
      'House points saved.',
    );
    setSaving(false);
    if (!done) return;
    setPoints(START_POINTS);
    setReason('');
    entries.reload();
    onSaved();
  };

  return (
    <section className={styles.panel} aria-label={`House points for ${house.name}`}>
      <h2 className={styles.heading}>House points for {house.name}</h2>
      <KitRow>
        <KitField label="Points (−50 to 50)">
          <KitInput
            type="number"
            min={-50}
            max={50}
            step={1}
            value={points}
            onChange={(e) => setPoints(e.target.value)}
          />
        </KitField>
        <KitField label="Reason">
          <KitInput
            value={reason}
            maxLength={200}
            placeholder="Won the inter-house quiz"
            onChange={(e) => setReason(e.target.value)}
          />
        </KitField>
      </KitRow>
      <div className={styles.actions}>
        <KitButton
          busy={saving}
          disabled={!reason.trim()}
          onClick={() => void save()}
          busyLabel="Saving…"
        >
          Save house points
        </KitButton>
        <KitButton kind="ghost" onClick={onClose}>
          Close
        </KitButton>
      </div>
      {entries.error ? <p role="alert">{entries.error}</p> : null}
      <KitTable<Entry>
        rows={entries.data ?? []}
        state={{ loading: entries.loading }}
        empty="No house points given this term."
        columns={[
          { head: 'Date', cell: (e) => formatDate(e.createdAt) },
          {
            head: 'Reason',
            cell: (e) => (
              <span className={styles.name}>
                {e.reason ?? ''}
                {e.source === 'DISCIPLINARY' ? <KitBadge tone="warn">automatic</KitBadge> : null}
              </span>
            ),
          },
          {
            head: 'Points',
            cell: (e) => (
              <KitBadge tone={e.amount < 0 ? 'bad' : 'ok'}>{signedPoints(e.amount)}</KitBadge>
            ),
          },
        ]}
      />
    </section>
  );
}
