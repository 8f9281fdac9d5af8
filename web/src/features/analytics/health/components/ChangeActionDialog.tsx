// Changes what an action asks, who does it and by when. The due date is sent only when it was
// changed, so changing the owner alone never moves the deadline. An action may stay without an
// owner: only what is to be done and by when are needed.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { HEALTH_REPORT_PEOPLE, SAVE_HEALTH_REPORT_ACTION } from '../../api/healthReportDocuments';
import { toDateOnly, toNoonUtc } from '@tvh/common/dates/utcDays';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import type { HealthReportAction } from '../healthReportTypes';
import styles from '../HealthReport.module.css';

const MAX_TITLE = 200;

export function ChangeActionDialog({
  action,
  onClose,
  onSaved,
}: {
  action: HealthReportAction;
  onClose: () => void;
  onSaved: () => void;
}) {
  const send = useToastedMutation();
  const people = useQuery(HEALTH_REPORT_PEOPLE, { fetchPolicy: 'cache-and-network' });
  const firstDay = toDateOnly(action.dueAt);
  const [title, setTitle] = useState(action.title ?? '');
  const [ownerId, setOwnerId] = useState(action.ownerId ?? '');
  const [day, setDay] = useState(firstDay);
  const [saving, setSaving] = useState(false);
  const dueAt = toNoonUtc(day);
  const canSave = title.trim() !== '' && dueAt !== null;

  const list = people.data?.healthReportPeople ?? [];
  // The present owner stays choosable while the list loads, or after they have left.
  const options: [string, string][] = list.map((p) => [p.id ?? '', p.name ?? '']);
  if (action.ownerId && !list.some((p) => p.id === action.ownerId))
    options.unshift([action.ownerId, action.ownerName ?? 'The present owner']);

  const save = async () => {
    setSaving(true);
    const input: Record<string, unknown> = {
      id: action.id,
      title: title.trim(),
      ownerId: ownerId || null,
    };
    if (day !== firstDay) input.dueAt = dueAt;
    const answer = await send(SAVE_HEALTH_REPORT_ACTION, { input }, 'Action updated');
    setSaving(false);
    if (answer) onSaved();
  };

  return (
    <KitModal
      title="Change this action"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={canSave}
    >
      <div className={styles.stack}>
        {action.detail ? <p className={styles.muted}>About: {action.detail}</p> : null}
        <KitField label="What is to be done">
          <KitInput
            value={title}
            maxLength={MAX_TITLE}
            onChange={(e) => setTitle(e.target.value)}
          />
        </KitField>
        <KitField label="Who will do it">
          <KitSelect
            value={ownerId}
            options={options}
            placeholder={people.loading && !list.length ? 'Loading…' : 'Choose a person'}
            onChange={(e) => setOwnerId(e.target.value)}
          />
        </KitField>
        <KitField label="Due">
          <KitInput type="date" value={day} onChange={(e) => setDay(e.target.value)} />
        </KitField>
      </div>
    </KitModal>
  );
}
