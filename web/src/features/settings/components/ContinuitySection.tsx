// The settings page's continuity card: the school's own steps added to the built-in checklist of
// each kind of incident. Online only; incidents already started keep the list they began with.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import {
  CONTINUITY_KINDS,
  CONTINUITY_KIND_LABELS,
  CONTINUITY_PHASES,
  CONTINUITY_PHASE_LABELS,
  type ContinuityKind,
  type ContinuityPhase,
} from '@tvh/common/config/continuity';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import {
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitSelect,
  KitTable,
  confirmDelete,
  useNotify,
} from '@/ui/kit';
import {
  CONTINUITY_CHECKLIST_ITEMS,
  DELETE_CONTINUITY_CHECKLIST_ITEM,
  SAVE_CONTINUITY_CHECKLIST_ITEM,
} from '../api/continuityDocuments';
import {
  ITEM_MAX_LENGTH,
  builtInLine,
  editItem,
  itemToSend,
  newItem,
  type ChecklistItem,
  type ItemForm,
} from '../continuityItemsForm';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import { FormActions } from './FormGrid';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import styles from './PolicyPanels.module.css';

const HINT =
  "Each kind of incident starts with TVH's checklist. Add your school's own steps here, such as who to ring or where the generator key is kept. Incidents already started are not changed.";

const KIND_OPTIONS = CONTINUITY_KINDS.map((k) => [k, CONTINUITY_KIND_LABELS[k]] as const);
const PHASE_OPTIONS = CONTINUITY_PHASES.map((p) => [p, CONTINUITY_PHASE_LABELS[p]] as const);

function ItemDialog({
  start,
  onClose,
  onSaved,
}: {
  start: ItemForm;
  onClose: () => void;
  onSaved: () => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [form, setForm] = useState(start);
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<ItemForm>) => setForm((f) => ({ ...f, ...patch }));

  const save = async () => {
    setSaving(true);
    try {
      await mutateOrThrow(client, SAVE_CONTINUITY_CHECKLIST_ITEM, { input: itemToSend(form) });
      notify('success', 'Saved');
      onSaved();
    } catch (err) {
      notify('error', failureText(err, 'Could not save the item.'));
      setSaving(false);
    }
  };

  return (
    <KitModal
      title={start.id ? 'Change item' : 'Add an item'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={form.label.trim() !== ''}
    >
      <KitField label="Kind of incident">
        <KitSelect
          options={KIND_OPTIONS}
          value={form.kind}
          onChange={(e) => set({ kind: e.target.value as ContinuityKind })}
        />
      </KitField>
      <KitField label="When">
        <KitSelect
          options={PHASE_OPTIONS}
          value={form.phase}
          onChange={(e) => set({ phase: e.target.value as ContinuityPhase })}
        />
      </KitField>
      <KitField label="Item">
        <KitInput
          value={form.label}
          maxLength={ITEM_MAX_LENGTH}
          onChange={(e) => set({ label: e.target.value })}
        />
      </KitField>
      <KitField label="Order" hint="Lower numbers come first.">
        <KitInput
          inputMode="numeric"
          value={form.order}
          onChange={(e) => set({ order: e.target.value })}
        />
      </KitField>
    </KitModal>
  );
}

function ChecklistPanel() {
  const client = useApolloClient();
  const notify = useNotify();
  const load = useCallback(async () => {
    const data = await queryOrThrow(client, CONTINUITY_CHECKLIST_ITEMS);
    return data.continuityChecklistItems;
  }, [client]);
  const { state, reload } = useServerPanel(load);
  const [kind, setKind] = useState<ContinuityKind>('INTERNET');
  const [editing, setEditing] = useState<ItemForm | null>(null);

  if (state.status === 'loading') return <Note>Loading…</Note>;
  if (state.status === 'failed') return <Note>{state.message}</Note>;
  const items = state.data;
  const ofKind = items.filter((i) => i.kind === kind).sort((a, b) => a.order - b.order);

  const remove = async (item: ChecklistItem) => {
    const sure = await confirmDelete(
      `Remove "${item.label}"? Incidents already started keep it.`,
      'Remove',
    );
    if (!sure) return;
    try {
      await mutateOrThrow(client, DELETE_CONTINUITY_CHECKLIST_ITEM, { id: item.id });
      notify('success', 'Removed');
      await reload();
    } catch (err) {
      notify('error', failureText(err, 'Could not remove the item.'));
    }
  };

  return (
    <div className={styles.stack}>
      <KitField label="Kind of incident">
        <KitSelect
          options={KIND_OPTIONS}
          value={kind}
          onChange={(e) => setKind(e.target.value as ContinuityKind)}
        />
      </KitField>
      <Note>{builtInLine(kind)}</Note>
      <KitTable<ChecklistItem>
        rows={ofKind}
        empty="No items of your own for this kind yet."
        columns={[
          { head: 'Item', cell: (i) => i.label },
          { head: 'When', width: '12rem', cell: (i) => CONTINUITY_PHASE_LABELS[i.phase] },
          {
            head: '',
            width: '11rem',
            cell: (i) => (
              <FormActions>
                <KitButton
                  kind="ghost"
                  aria-label={`Edit ${i.label}`}
                  onClick={() => setEditing(editItem(i))}
                >
                  Edit
                </KitButton>
                <KitButton
                  kind="ghost"
                  aria-label={`Remove ${i.label}`}
                  onClick={() => void remove(i)}
                >
                  Remove
                </KitButton>
              </FormActions>
            ),
          },
        ]}
      />
      <FormActions>
        <KitButton onClick={() => setEditing(newItem(kind, items))}>Add an item</KitButton>
      </FormActions>
      {editing ? (
        <ItemDialog
          start={editing}
          onClose={() => setEditing(null)}
          onSaved={() => {
            setEditing(null);
            void reload();
          }}
        />
      ) : null}
    </div>
  );
}

export function ContinuitySection() {
  const online = useIsOnline();
  return (
    <SettingsCard section="continuity" title="Continuity" hint={HINT}>
      {online ? (
        <ChecklistPanel />
      ) : (
        <Note>Connect to the internet to change the continuity checklists.</Note>
      )}
    </SettingsCard>
  );
}
