// The laboratory staff screen: the school's equipment and its units, read from and written to
// the server only. Staff never see the administrator's local copies; the administrator's
// copies follow with the next sync.
import { useQuery, type DocumentNode } from '@apollo/client';
import { ArrowLeft, Boxes, Pencil, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import {
  CREATE_EQUIPMENT_ITEM,
  CREATE_EQUIPMENT_UNIT_ITEM,
  DELETE_EQUIPMENT_ITEM,
  EQUIPMENT_UNITS_OF,
  SCHOOL_EQUIPMENT,
  UPDATE_EQUIPMENT_ITEM,
  UPDATE_EQUIPMENT_UNIT_ITEM,
} from '../api/assetDocuments';
import {
  confirmDelete,
  KitBadge,
  KitButton,
  KitPage,
  KitTable,
  useSchoolId,
  type KitColumn,
} from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import type { StaffRole } from '@/ui/permissions';
import { FRESH_READ } from '../components/freshRead';
import styles from '../components/AssetForm.module.css';
import { LabItemDialog, LabUnitDialog } from '../laboratory/LaboratoryDialogs';
import {
  labItemFields,
  labStatusTone,
  labUnitFields,
  UNITS_READ,
  type LabItem,
  type LabItemDraft,
  type LabUnit,
  type LabUnitDraft,
} from '../laboratory/laboratoryRules';

const HINT =
  'What the school owns, where each unit is and its condition. Needs an internet connection.';

type Editing<T> = { record: T | null } | null;

/** Sends one change and tells whether the server took it. */
function useLabChange() {
  const send = useToastedMutation();
  return async (mutation: DocumentNode, variables: Record<string, unknown>, done: string) =>
    (await send(mutation, variables, done)) !== null;
}

export function LaboratoryScreen({ role }: { role: StaffRole }) {
  const school = useSchoolId(role === 'teacher' ? 'teacher' : 'non-teaching-staff');
  const [item, setItem] = useState<LabItem | null>(null);
  if (item) return <ItemUnits item={item} school={school} onBack={() => setItem(null)} />;
  return <ItemList school={school} onUnits={setItem} />;
}

function ItemList({
  school,
  onUnits,
}: {
  school: string | null;
  onUnits: (item: LabItem) => void;
}) {
  const change = useLabChange();
  const [editing, setEditing] = useState<Editing<LabItem>>(null);
  const list = useQuery(SCHOOL_EQUIPMENT, {
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });

  const after = (sent: boolean) => {
    if (sent) void list.refetch();
    return sent;
  };

  const save = async (draft: LabItemDraft) => {
    const id = editing?.record?.id;
    const fields = labItemFields(draft);
    return after(
      id
        ? await change(UPDATE_EQUIPMENT_ITEM, { input: { id, ...fields } }, 'Equipment updated')
        : await change(CREATE_EQUIPMENT_ITEM, { input: { school, ...fields } }, 'Equipment added'),
    );
  };

  const remove = async (r: LabItem) => {
    if (!(await confirmDelete(`Delete ${r.name} and its units?`))) return;
    after(await change(DELETE_EQUIPMENT_ITEM, { id: r.id }, 'Equipment deleted'));
  };

  const columns: KitColumn<LabItem>[] = [
    {
      head: 'Equipment',
      cell: (r) => (
        <div className={styles.stack}>
          <strong>{r.name}</strong>
          {r.description ? <span className={styles.sub}>{r.description}</span> : null}
        </div>
      ),
    },
    { head: 'How many', cell: (r) => r.quantity ?? '—' },
    {
      head: '',
      cell: (r) => (
        <div className={styles.chips} role="group" aria-label={`Actions for ${r.name}`}>
          <KitButton kind="ghost" onClick={() => onUnits(r)}>
            <Boxes size={14} aria-hidden /> Units
          </KitButton>
          <KitButton kind="ghost" onClick={() => setEditing({ record: r })}>
            <Pencil size={14} aria-hidden /> Edit
          </KitButton>
          <KitButton kind="ghost" onClick={() => void remove(r)}>
            <Trash2 size={14} aria-hidden /> Delete
          </KitButton>
        </div>
      ),
    },
  ];

  return (
    <KitPage
      title="Laboratory & Equipment"
      hint={HINT}
      actions={
        <KitButton onClick={() => setEditing({ record: null })}>
          <Plus size={16} aria-hidden /> Add equipment
        </KitButton>
      }
    >
      <KitTable
        columns={columns}
        rows={list.data?.schoolEquipment ?? []}
        state={{ loading: list.loading, error: list.error }}
        empty="No equipment recorded."
      />
      {editing ? (
        <LabItemDialog item={editing.record} onSave={save} onClose={() => setEditing(null)} />
      ) : null}
    </KitPage>
  );
}

function ItemUnits({
  item,
  school,
  onBack,
}: {
  item: LabItem;
  school: string | null;
  onBack: () => void;
}) {
  const change = useLabChange();
  const [editing, setEditing] = useState<Editing<LabUnit>>(null);
  const list = useQuery(EQUIPMENT_UNITS_OF, {
    variables: { input: { school, parent: item.id, limit: UNITS_READ } },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });

  const save = async (draft: LabUnitDraft) => {
    const id = editing?.record?.id;
    const fields = labUnitFields(draft);
    const sent = id
      ? await change(UPDATE_EQUIPMENT_UNIT_ITEM, { input: { id, ...fields } }, 'Unit updated')
      : await change(
          CREATE_EQUIPMENT_UNIT_ITEM,
          { input: { school, parent: item.id, ...fields } },
          'Unit added',
        );
    if (sent) void list.refetch();
    return sent;
  };

  const columns: KitColumn<LabUnit>[] = [
    {
      head: 'Unit',
      cell: (u) => (
        <div className={styles.stack}>
          <strong>{u.label}</strong>
          {u.serialNumber ? <span className={styles.sub}>{`S/N ${u.serialNumber}`}</span> : null}
        </div>
      ),
    },
    { head: 'Kept in', cell: (u) => u.location || '—' },
    {
      head: 'Status',
      cell: (u) => <KitBadge tone={labStatusTone(u.status)}>{enumLabel(u.status)}</KitBadge>,
    },
    { head: 'Condition', cell: (u) => enumLabel(u.condition) },
    {
      head: '',
      cell: (u) => (
        <KitButton kind="ghost" onClick={() => setEditing({ record: u })}>
          <Pencil size={14} aria-hidden /> Edit
        </KitButton>
      ),
    },
  ];

  return (
    <KitPage
      title={`Equipment: ${item.name}`}
      hint={HINT}
      actions={
        <>
          <KitButton kind="ghost" onClick={onBack}>
            <ArrowLeft size={16} aria-hidden /> All equipment
          </KitButton>
          <KitButton onClick={() => setEditing({ record: null })}>
            <Plus size={16} aria-hidden /> Add a unit
          </KitButton>
        </>
      }
    >
      <KitTable
        columns={columns}
        rows={list.data?.equipmentUnits?.items ?? []}
        state={{ loading: list.loading, error: list.error }}
        empty="No units recorded for this item."
      />
      {editing ? (
        <LabUnitDialog
          itemName={item.name}
          unit={editing.record}
          onSave={save}
          onClose={() => setEditing(null)}
        />
      ) : null}
    </KitPage>
  );
}
