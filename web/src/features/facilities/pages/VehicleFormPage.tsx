// A vehicle added or edited: saved through the server when online, kept on this computer and
// queued when not. Plates are kept trimmed and in capitals, however they were typed.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { CREATE_TRANSPORTATION, UPDATE_TRANSPORTATION } from '../api/transportDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import {
  KitButton,
  KitField,
  KitInput,
  KitPage,
  KitSelect,
  KitTextArea,
  useSchoolId,
} from '@/ui/kit';
import styles from '../components/AssetForm.module.css';
import { localId } from '../facilityRules';
import {
  VEHICLE_STATUSES,
  vehicleInput,
  words,
  type VehicleDraft,
} from '../transport/transportRules';

const EMPTY: VehicleDraft = {
  name: '',
  registrationNumber: '',
  seatingCapacity: '',
  status: 'AVAILABLE',
  route: '',
  odometerReading: '',
  lastInspectionDate: '',
  description: '',
};

type Loose = Record<string, unknown>;

function draftOf(v: Loose): VehicleDraft {
  const text = (x: unknown) => (x === null || x === undefined ? '' : String(x));
  const day = typeof v.lastInspectionDate === 'string' ? v.lastInspectionDate.slice(0, 10) : '';
  return {
    name: text(v.name),
    registrationNumber: text(v.registrationNumber),
    seatingCapacity: text(v.seatingCapacity),
    status: text(v.status) || 'AVAILABLE',
    route: text(v.route),
    odometerReading: text(v.odometerReading),
    lastInspectionDate: day,
    description: text(v.description),
  };
}

const VEHICLE_FIELDS = [
  'id',
  'name',
  'description',
  'registrationNumber',
  'seatingCapacity',
  'route',
  'status',
  'lastInspectionDate',
  'odometerReading',
] as const;

export function VehicleFormPage() {
  const { id } = useParams();
  const found = useLoadFromDB<Loose>({
    store: 'transportation',
    filters: { id: id ?? '' },
    pageSize: 1,
    enabled: !!id,
  });
  if (!id) return <VehicleForm vehicle={null} />;
  const vehicle = found.items[0];
  if (!vehicle) {
    return (
      <KitPage title="Edit vehicle" hint="Buses and other vehicles the school runs.">
        <p className={styles.note} role="status">
          {found.firstReadDone
            ? 'This vehicle could not be found on this device.'
            : 'Loading vehicle…'}
        </p>
      </KitPage>
    );
  }
  return <VehicleForm vehicle={vehicle} />;
}

function VehicleForm({ vehicle }: { vehicle: Loose | null }) {
  const navigate = useNavigate();
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const { save } = useOfflineSave({ store: 'transportation' });
  const [draft, setDraft] = useState<VehicleDraft>(() => (vehicle ? draftOf(vehicle) : EMPTY));
  const [problem, setProblem] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const editing = vehicle !== null;
  const set = (patch: Partial<VehicleDraft>) => setDraft((d) => ({ ...d, ...patch }));
  useEffect(() => setProblem(null), [draft]);

  const submit = async () => {
    const checked = vehicleInput(draft);
    if (!checked.ok) {
      setProblem(checked.error);
      return;
    }
    const input = checked.input;
    setSaving(true);
    const id = editing ? String(vehicle.id) : localId('vehicle');
    const saved = await save({
      mutate: () =>
        editing
          ? mutateOrThrow(client, UPDATE_TRANSPORTATION, { input: { id, ...input } }).then(
              (data) => ({ data }),
            )
          : mutateOrThrow(client, CREATE_TRANSPORTATION, { input: { ...input, school } }).then(
              (data) => ({ data }),
            ),
      pickRecord: (data) => {
        const answer = (data.updateTransportation ?? data.createTransportation) as Loose | null;
        if (!answer) return null;
        const record: Loose = { school };
        for (const field of VEHICLE_FIELDS) record[field] = answer[field] ?? null;
        return record as Loose & { id: string };
      },
      localRecord: { ...(vehicle ?? {}), ...input, id, school },
      successMessage: editing ? 'Vehicle updated' : `${String(input.name)} added`,
    });
    setSaving(false);
    if (saved && typeof saved === 'object' && typeof saved.id === 'string')
      navigate(`/admin/assets/transport/${saved.id}`);
    else if (saved === true) navigate(`/admin/assets/transport/${id}`);
  };

  return (
    <KitPage
      title={editing ? 'Edit vehicle' : 'Add a vehicle'}
      hint="Buses and other vehicles the school runs."
    >
      <div className={styles.stack}>
        <div className={styles.grid}>
          <KitField label="Name *">
            <KitInput
              placeholder="e.g. School Bus 1"
              value={draft.name}
              onChange={(e) => set({ name: e.target.value })}
            />
          </KitField>
          <KitField label="Registration number *">
            <KitInput
              placeholder="e.g. LAG-234-KJA"
              value={draft.registrationNumber}
              onChange={(e) => set({ registrationNumber: e.target.value })}
            />
          </KitField>
          <KitField label="Seats *">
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
              options={VEHICLE_STATUSES.map((s) => [s, words(s)] as const)}
              onChange={(e) => set({ status: e.target.value })}
            />
          </KitField>
          <KitField label="Route">
            <KitInput
              placeholder="e.g. Lekki - School Campus"
              value={draft.route}
              onChange={(e) => set({ route: e.target.value })}
            />
          </KitField>
          <KitField label="Odometer (km)">
            <KitInput
              type="number"
              min={0}
              value={draft.odometerReading}
              onChange={(e) => set({ odometerReading: e.target.value })}
            />
          </KitField>
          <KitField label="Last inspection">
            <KitInput
              type="date"
              value={draft.lastInspectionDate}
              onChange={(e) => set({ lastInspectionDate: e.target.value })}
            />
          </KitField>
        </div>
        <KitField label="Description">
          <KitTextArea
            value={draft.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        {problem ? (
          <p className={styles.alert} role="alert">
            {problem}
          </p>
        ) : null}
        <div className={styles.actions}>
          <KitButton kind="ghost" onClick={() => navigate(-1)}>
            Cancel
          </KitButton>
          <KitButton onClick={() => void submit()} busy={saving} busyLabel="Saving…">
            {editing ? 'Save changes' : 'Add vehicle'}
          </KitButton>
        </div>
      </div>
    </KitPage>
  );
}
