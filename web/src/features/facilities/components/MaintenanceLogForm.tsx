// The form that logs a maintenance issue or edits one.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { CREATE_MAINTENANCE_LOG, UPDATE_MAINTENANCE_LOG } from '../api/assetDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { localId } from '../facilityRules';
import {
  LOG_STATUSES,
  LOG_TYPES,
  dayOfStored,
  localDay,
  logInput,
  logRef,
  type ItemOption,
  type LogDraft,
} from '../maintenanceRules';
import styles from './AssetList.module.css';

type Row = Record<string, unknown>;

/** The form's type for a stored model: a whole equipment item is offered as one of its units. */
const modelOfType = (model: string) => (model === 'Equipment' ? 'EquipmentUnit' : model);

function draftOf(log: Row | null, now: Date): LogDraft {
  const ref = log ? logRef(log) : null;
  return {
    model: ref ? modelOfType(ref.model) : 'Facility',
    itemId: ref?.id ?? '',
    issue: typeof log?.issue === 'string' ? log.issue : '',
    status: typeof log?.status === 'string' ? log.status : 'PENDING',
    day: log ? dayOfStored(log.dateReported) : localDay(now),
    resolutionNote: typeof log?.resolutionNote === 'string' ? log.resolutionNote : '',
  };
}

export function MaintenanceLogForm({
  log,
  options,
  school,
  reload,
  onClose,
  now = () => new Date(),
}: {
  log: Row | null;
  options: ItemOption[];
  school: string | null;
  reload: () => unknown;
  onClose: () => void;
  now?: () => Date;
}) {
  const client = useApolloClient();
  const { save } = useOfflineSave({ store: 'maintenance_logs', reload });
  const [draft, setDraft] = useState(() => draftOf(log, now()));
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<LogDraft>) => setDraft((d) => ({ ...d, ...patch }));
  const choices = options.filter((o) => o.model === draft.model);
  const keptGone = draft.itemId && !choices.some((o) => o.id === draft.itemId);

  const submit = async () => {
    const at = now();
    const checked = logInput(draft, log?.dateReported, at);
    if ('error' in checked) {
      setError(checked.error);
      return;
    }
    setError(null);
    const input = checked.input;
    const id = log ? String(log.id) : localId('local');
    const record: Row = log
      ? { id, ...input }
      : {
          id,
          ...input,
          dateReported: input.dateReported ?? at.toISOString(),
          school,
          reportedBy: { id: school, model: 'School' },
        };
    setSaving(true);
    const saved = await save({
      mutate: () =>
        log
          ? mutateOrThrow(client, UPDATE_MAINTENANCE_LOG, { input: { id, ...input } }).then(
              (data) => ({ data }),
            )
          : mutateOrThrow(client, CREATE_MAINTENANCE_LOG, { input }).then((data) => ({ data })),
      pickRecord: (data) => {
        const answer = (data.createMaintenanceLog ?? data.updateMaintenanceLog) as Row | null;
        if (!answer) return null;
        return {
          ...record,
          id: answer.id,
          ...(answer.dateReported ? { dateReported: answer.dateReported } : {}),
        };
      },
      localRecord: record,
      successMessage: log ? 'Maintenance log updated' : 'Issue logged',
    });
    setSaving(false);
    if (saved) onClose();
  };

  return (
    <KitModal
      title={log ? 'Edit maintenance log' : 'Log a maintenance issue'}
      onClose={onClose}
      onSave={submit}
      saving={saving}
      saveLabel={log ? 'Save changes' : 'Log issue'}
    >
      <div className={styles.form}>
        <KitField label="Type *">
          <KitSelect
            value={draft.model}
            options={LOG_TYPES.map((t) => [t.model, t.label] as const)}
            onChange={(e) => set({ model: e.target.value, itemId: '' })}
          />
        </KitField>
        <KitField label="Item *">
          <KitSelect
            value={draft.itemId}
            options={[
              ['', choices.length ? 'Choose…' : 'None added yet'] as const,
              ...(keptGone ? [[draft.itemId, 'Removed item'] as const] : []),
              ...choices.map((o) => [o.id, o.name] as const),
            ]}
            onChange={(e) => set({ itemId: e.target.value })}
          />
        </KitField>
        <KitField label="Issue *">
          <KitInput
            placeholder="What is wrong?"
            value={draft.issue}
            onChange={(e) => set({ issue: e.target.value })}
          />
        </KitField>
        <KitField label="Status">
          <KitSelect
            value={draft.status}
            options={LOG_STATUSES.map((s) => [s.value, s.label] as const)}
            onChange={(e) => set({ status: e.target.value })}
          />
        </KitField>
        <KitField label="Date reported">
          <KitInput type="date" value={draft.day} onChange={(e) => set({ day: e.target.value })} />
        </KitField>
        <KitField label="Resolution note">
          <KitTextArea
            rows={2}
            placeholder="What was done to fix it"
            value={draft.resolutionNote}
            onChange={(e) => set({ resolutionNote: e.target.value })}
          />
        </KitField>
        {!log && draft.status !== 'RESOLVED' ? (
          <p className={styles.meta}>
            An open issue on a facility or equipment unit marks it as under maintenance. Set it back
            to available on its own page once it is fixed.
          </p>
        ) : null}
        {error ? (
          <p role="alert" className={styles.alert}>
            {error}
          </p>
        ) : null}
      </div>
    </KitModal>
  );
}
