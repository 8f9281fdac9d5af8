// The transport staff screen: the school's vehicles and who works on each, read from and
// changed on the server only. Staff never see the administrator's local copies.
import { useQuery, type DocumentNode } from '@apollo/client';
import { Pencil, Plus, Trash2, UserPlus } from 'lucide-react';
import { useState } from 'react';
import {
  CREATE_TRANSPORTATION,
  CREATE_VEHICLE_ASSIGNMENT,
  DELETE_TRANSPORTATION,
  END_VEHICLE_ASSIGNMENT,
  SCHOOL_VEHICLES,
  UPDATE_TRANSPORTATION,
  VEHICLE_ASSIGNMENTS,
} from '../api/transportDocuments';
import {
  confirmAction,
  confirmDelete,
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitPage,
  KitSelect,
  KitTable,
  KitTabs,
  PersonPicker,
  useSchoolId,
  type KitColumn,
  type PickedPerson,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import type { StaffRole } from '@/ui/permissions';
import type { VehicleAssignmentsAnswer } from '@/sync/answers.generated';
import styles from '../components/AssetForm.module.css';
import { FRESH_READ } from '../components/freshRead';
import { useDialogSave } from '../components/useDialogSave';
import {
  ASSIGNMENT_ROLES,
  fullName,
  sentence,
  VEHICLE_STATUSES,
  vehicleTone,
} from '../transport/transportRules';

const HINT = "The school's vehicles and who works on each. Needs an internet connection.";

interface StaffVehicle {
  id: string;
  name?: string | null;
  description?: string | null;
  registrationNumber?: string | null;
  seatingCapacity?: number | null;
  route?: string | null;
  status?: string | null;
}
type StaffAssignment = VehicleAssignmentsAnswer['vehicleAssignments']['items'][number];

export interface StaffVehicleDraft {
  name: string;
  registrationNumber: string;
  seatingCapacity: string;
  status: string;
  route: string;
}

/** The dialog's fields as sent: seats a whole number, 1 when not a number. */
export function staffVehicleFields(d: StaffVehicleDraft) {
  const seats = Math.floor(Number(d.seatingCapacity));
  return {
    name: d.name.trim(),
    registrationNumber: d.registrationNumber.trim(),
    seatingCapacity: Number.isFinite(seats) && seats >= 1 ? seats : 1,
    status: d.status,
    route: d.route.trim(),
  };
}

type Editing =
  | { kind: 'vehicle'; vehicle: StaffVehicle | null }
  | { kind: 'assign'; vehicle: StaffVehicle }
  | null;

function useTransportChange() {
  const send = useToastedMutation();
  return async (mutation: DocumentNode, variables: Record<string, unknown>, done: string) =>
    (await send(mutation, variables, done)) !== null;
}

export function TransportScreen({ role }: { role: StaffRole }) {
  const school = useSchoolId(role === 'teacher' ? 'teacher' : 'non-teaching-staff');
  const change = useTransportChange();
  const [tab, setTab] = useState<'vehicles' | 'staff'>('vehicles');
  const [editing, setEditing] = useState<Editing>(null);
  const vehicles = useQuery(SCHOOL_VEHICLES, {
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });
  const assignments = useQuery(VEHICLE_ASSIGNMENTS, {
    variables: { input: { school, status: 'ACTIVE', limit: 300 } },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });
  const after = (sent: boolean) => {
    if (sent) {
      void vehicles.refetch();
      void assignments.refetch();
    }
    return sent;
  };

  const saveVehicle = async (draft: StaffVehicleDraft, vehicle: StaffVehicle | null) => {
    const fields = staffVehicleFields(draft);
    return after(
      vehicle
        ? await change(
            UPDATE_TRANSPORTATION,
            { input: { id: vehicle.id, ...fields } },
            'Vehicle updated',
          )
        : await change(CREATE_TRANSPORTATION, { input: { school, ...fields } }, 'Vehicle added'),
    );
  };

  const assign = async (
    vehicle: StaffVehicle,
    draft: { staff: PickedPerson | null; role: string },
  ) =>
    after(
      await change(
        CREATE_VEHICLE_ASSIGNMENT,
        { input: { school, vehicle: vehicle.id, staff: draft.staff?.id ?? '', role: draft.role } },
        'Staff assigned',
      ),
    );

  const remove = async (v: StaffVehicle) => {
    if (!(await confirmDelete(`Delete ${v.name || v.registrationNumber || 'this vehicle'}?`)))
      return;
    after(await change(DELETE_TRANSPORTATION, { id: v.id }, 'Vehicle deleted'));
  };

  const end = async (a: StaffAssignment) => {
    const sure = await confirmAction('Take this staff member off the vehicle?', {
      confirmLabel: 'Remove',
    });
    if (sure) after(await change(END_VEHICLE_ASSIGNMENT, { id: a.id }, 'Assignment ended'));
  };

  const vehicleColumns: KitColumn<StaffVehicle>[] = [
    {
      head: 'Vehicle',
      cell: (v) => (
        <div className={styles.stack}>
          <strong>{v.name}</strong>
          <span className={styles.sub}>{v.registrationNumber}</span>
        </div>
      ),
    },
    { head: 'Seats', cell: (v) => v.seatingCapacity ?? '—' },
    { head: 'Route', cell: (v) => v.route || '—' },
    {
      head: 'Status',
      cell: (v) => <KitBadge tone={vehicleTone(v.status)}>{sentence(v.status)}</KitBadge>,
    },
    {
      head: '',
      cell: (v) => (
        <div className={styles.chips} role="group" aria-label={`Actions for ${v.name ?? ''}`}>
          <KitButton kind="ghost" onClick={() => setEditing({ kind: 'assign', vehicle: v })}>
            <UserPlus size={14} aria-hidden /> Assign staff
          </KitButton>
          <KitButton kind="ghost" onClick={() => setEditing({ kind: 'vehicle', vehicle: v })}>
            <Pencil size={14} aria-hidden /> Edit
          </KitButton>
          <KitButton kind="ghost" onClick={() => void remove(v)}>
            <Trash2 size={14} aria-hidden /> Delete
          </KitButton>
        </div>
      ),
    },
  ];

  const staffColumns: KitColumn<StaffAssignment>[] = [
    { head: 'Vehicle', cell: (a) => a.vehicle?.name ?? '—' },
    { head: 'Staff', cell: (a) => fullName(a.staff) || '—' },
    { head: 'As', cell: (a) => sentence(a.role) },
    { head: 'Since', cell: (a) => formatDate(a.startDate) || '—' },
    {
      head: '',
      cell: (a) => (
        <KitButton kind="ghost" onClick={() => void end(a)}>
          Remove
        </KitButton>
      ),
    },
  ];

  return (
    <KitPage
      title="Transport"
      hint={HINT}
      actions={
        <KitButton onClick={() => setEditing({ kind: 'vehicle', vehicle: null })}>
          <Plus size={16} aria-hidden /> Add a vehicle
        </KitButton>
      }
    >
      <KitTabs
        tabs={[
          ['vehicles', 'Vehicles'],
          ['staff', 'Assigned staff'],
        ]}
        value={tab}
        onChange={setTab}
      />
      {tab === 'vehicles' ? (
        <KitTable
          columns={vehicleColumns}
          rows={vehicles.data?.schoolVehicles ?? []}
          state={{ loading: vehicles.loading, error: vehicles.error }}
          empty="No vehicles yet."
        />
      ) : (
        <KitTable
          columns={staffColumns}
          rows={assignments.data?.vehicleAssignments.items ?? []}
          state={{ loading: assignments.loading, error: assignments.error }}
          empty="Nobody is assigned to a vehicle."
        />
      )}
      {editing?.kind === 'vehicle' ? (
        <VehicleDialog
          vehicle={editing.vehicle}
          onSave={(d) => saveVehicle(d, editing.vehicle)}
          onClose={() => setEditing(null)}
        />
      ) : null}
      {editing?.kind === 'assign' ? (
        <AssignDialog
          vehicle={editing.vehicle}
          onSave={(d) => assign(editing.vehicle, d)}
          onClose={() => setEditing(null)}
        />
      ) : null}
    </KitPage>
  );
}

function VehicleDialog({
  vehicle,
  onSave,
  onClose,
}: {
  vehicle: StaffVehicle | null;
  onSave: (d: StaffVehicleDraft) => Promise<boolean>;
  onClose: () => void;
}) {
  const { draft, set, saving, save } = useDialogSave<StaffVehicleDraft>(
    {
      name: vehicle?.name ?? '',
      registrationNumber: vehicle?.registrationNumber ?? '',
      seatingCapacity: String(vehicle?.seatingCapacity ?? 14),
      status: vehicle?.status ?? 'AVAILABLE',
      route: vehicle?.route ?? '',
    },
    onSave,
    onClose,
  );
  return (
    <KitModal
      title={vehicle ? 'Edit vehicle' : 'Add a vehicle'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={draft.name.trim() !== '' && draft.registrationNumber.trim() !== ''}
    >
      <div className={styles.grid}>
        <KitField label="Name">
          <KitInput value={draft.name} onChange={(e) => set({ name: e.target.value })} />
        </KitField>
        <KitField label="Plate number">
          <KitInput
            value={draft.registrationNumber}
            onChange={(e) => set({ registrationNumber: e.target.value })}
          />
        </KitField>
        <KitField label="Seats">
          <KitInput
            type="number"
            min={1}
            value={draft.seatingCapacity}
            onChange={(e) => set({ seatingCapacity: e.target.value })}
          />
        </KitField>
        <KitField label="Status">
          <KitSelect
            value={draft.status}
            options={VEHICLE_STATUSES}
            onChange={(e) => set({ status: e.target.value })}
          />
        </KitField>
        <KitField label="Route">
          <KitInput value={draft.route} onChange={(e) => set({ route: e.target.value })} />
        </KitField>
      </div>
    </KitModal>
  );
}

function AssignDialog({
  vehicle,
  onSave,
  onClose,
}: {
  vehicle: StaffVehicle;
  onSave: (d: { staff: PickedPerson | null; role: string }) => Promise<boolean>;
  onClose: () => void;
}) {
  const { draft, set, saving, save } = useDialogSave<{ staff: PickedPerson | null; role: string }>(
    { staff: null, role: 'DRIVER' },
    onSave,
    onClose,
  );
  return (
    <KitModal
      title={`Assign staff to ${vehicle.name || vehicle.registrationNumber || ''}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Assign"
      canSave={!!draft.staff}
    >
      <div className={styles.stack}>
        <PersonPicker
          label="Staff member"
          kind="STAFF"
          placeholder="Type a staff member's name"
          value={draft.staff}
          onChange={(staff) => set({ staff })}
        />
        <KitField label="As">
          <KitSelect
            value={draft.role}
            options={ASSIGNMENT_ROLES}
            onChange={(e) => set({ role: e.target.value })}
          />
        </KitField>
      </div>
    </KitModal>
  );
}
