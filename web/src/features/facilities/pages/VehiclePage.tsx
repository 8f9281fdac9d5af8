// One vehicle from this computer: where it last reported and the trail behind it, its details,
// staff, trips and movements. Removing it needs the server; a vehicle made offline keeps its
// page when the sync engine gives it the server's id.
import { useApolloClient } from '@apollo/client';
import { Fragment, useState } from 'react';
import { Link, useNavigate, useParams } from 'react-router-dom';
import { DB } from '@/db';
import { DELETE_TRANSPORTATION } from '../api/transportDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, KitPage, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import formStyles from '../components/AssetForm.module.css';
import styles from '../hostel/Hostel.module.css';
import { FleetMap } from '../transport/FleetMap';
import { StatusChip } from '../transport/StatusChip';
import {
  fullName,
  kmText,
  locationTrail,
  positionOf,
  vehicleLabel,
  vehicleLine,
  words,
  type Movement,
  type Person,
  type VehicleRow,
} from '../transport/transportRules';

interface TripRow {
  id: string;
  purpose?: string | null;
  route?: string | null;
  startTime?: string | null;
  endTime?: string | null;
  driver?: Person | null;
  distance?: number | null;
  passengerCount?: number | null;
  issuesReported?: string | null;
  status?: string | null;
}

const MOVEMENTS_SHOWN = 15;

export function VehiclePage() {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  useFollowReplacedId('transportation', id, (realId) =>
    navigate(`/admin/assets/transport/${realId}`, { replace: true }),
  );
  const vehicles = useLoadFromDB<VehicleRow & Record<string, unknown>>({
    store: 'transportation_with_details',
    filters: { id },
    pageSize: 1,
  });
  const movements = useLoadFromDB<Movement & Record<string, unknown>>({
    store: 'vehicle_movements',
    filters: { vehicleId: id },
    orderBy: 'timestamp_val DESC',
    pageSize: 200,
  });
  const trips = useLoadFromDB<TripRow & Record<string, unknown>>({
    store: 'trip_sessions_with_details',
    filters: { vehicleId: id },
    orderBy: 'start_time DESC',
    pageSize: 20,
  });
  const vehicle = vehicles.items[0];

  if (!vehicle) {
    return (
      <KitPage title="Transport">
        {vehicles.firstReadDone ? (
          <>
            <p className={styles.empty}>This vehicle could not be found on this device.</p>
            <Link to="/admin/assets/transport" className={styles.back}>
              Back to transport
            </Link>
          </>
        ) : (
          <p className={styles.empty} role="status">
            Loading vehicle…
          </p>
        )}
      </KitPage>
    );
  }

  return (
    <KitPage
      title={
        <>
          {vehicleLabel(vehicle)} <StatusChip status={vehicle.status} />
        </>
      }
      hint={vehicleLine(vehicle)}
      actions={<VehicleActions vehicle={vehicle} />}
    >
      <LocationSection vehicle={vehicle} movements={movements.items} />
      <section className={formStyles.section} aria-label="Details">
        <h2 className={formStyles.sectionTitle}>Details</h2>
        <dl className={formStyles.facts}>
          {(
            [
              ['Registration', vehicle.registrationNumber],
              ['Seats', vehicle.seatingCapacity],
              ['Route', vehicle.route],
              [
                'Odometer',
                typeof vehicle.odometerReading === 'number'
                  ? kmText(vehicle.odometerReading)
                  : null,
              ],
              ['Last inspection', formatDate(vehicle.lastInspectionDate) || null],
              ['Completed trips', vehicle.completedTripCount],
              ['Open maintenance issues', vehicle.openMaintenanceCount],
            ] as const
          ).map(([label, value]) => (
            <Fragment key={label}>
              <dt>{label}</dt>
              <dd>{value === null || value === undefined || value === '' ? '—' : value}</dd>
            </Fragment>
          ))}
        </dl>
      </section>
      <section className={formStyles.section} aria-label="Assigned staff">
        <h2 className={formStyles.sectionTitle}>Assigned staff</h2>
        {vehicle.activeAssignments?.length ? (
          <ul className={styles.occupants}>
            {vehicle.activeAssignments.map((a) => (
              <li key={a.id ?? fullName(a)} className={styles.occupant}>
                <span>{fullName(a)}</span>
                <span className={styles.meta}>{words(a.role)}</span>
              </li>
            ))}
          </ul>
        ) : (
          <p className={styles.empty}>Nobody is assigned to this vehicle.</p>
        )}
      </section>
      <section className={formStyles.section} aria-label="Recent trips">
        <h2 className={formStyles.sectionTitle}>Recent trips</h2>
        {trips.items.length ? (
          <ul className={styles.occupants}>
            {trips.items.map((t) => (
              <li key={t.id} className={styles.occupant}>
                <span className={formStyles.stack}>
                  <strong>{t.purpose || t.route || 'Trip'}</strong>
                  <span className={styles.meta}>{tripLine(t)}</span>
                  {t.issuesReported ? <span>{`Issue: ${t.issuesReported}`}</span> : null}
                </span>
                <StatusChip status={t.status} trip />
              </li>
            ))}
          </ul>
        ) : (
          <p className={styles.empty}>No trips recorded yet.</p>
        )}
      </section>
      <section className={formStyles.section} aria-label="Movement log">
        <h2 className={formStyles.sectionTitle}>Movement log</h2>
        {movements.items.length ? (
          <ul className={styles.occupants}>
            {movements.items.slice(0, MOVEMENTS_SHOWN).map((m) => {
              const at = positionOf(m.location);
              return (
                <li key={m.id} className={styles.occupant}>
                  <span>
                    {m.event ? words(m.event) : 'Update'}
                    {at?.description ? ` · ${at.description}` : ''}
                  </span>
                  <span className={styles.meta}>{formatDate(m.timestampVal, true)}</span>
                </li>
              );
            })}
          </ul>
        ) : (
          <p className={styles.empty}>No movements recorded yet.</p>
        )}
      </section>
    </KitPage>
  );
}

function tripLine(t: TripRow): string {
  const parts = [formatDate(t.startTime, true)];
  if (t.endTime) parts.push(` – ${formatDate(t.endTime, true)}`);
  const driver = fullName(t.driver);
  if (driver) parts.push(` · ${driver}`);
  if (typeof t.distance === 'number') parts.push(` · ${Math.round(t.distance)} km`);
  if (typeof t.passengerCount === 'number') parts.push(` · ${t.passengerCount} passengers`);
  return parts.join('');
}

function LocationSection({ vehicle, movements }: { vehicle: VehicleRow; movements: Movement[] }) {
  const online = useIsOnline();
  const { latest, trail } = locationTrail(movements, vehicle.currentTrip?.startTime);
  return (
    <section className={formStyles.section} aria-label="Location">
      <h2 className={formStyles.sectionTitle}>Location</h2>
      {latest ? (
        <>
          <p>
            {vehicle.currentTrip ? 'On a trip. ' : ''}
            {`Last reported ${formatDate(latest.timestampVal, true)}`}
            {latest.position.description ? ` at ${latest.position.description}` : ''}.
            {!online ? " You're offline, so the map background may not load." : ''}
          </p>
          <FleetMap
            markers={[
              {
                id: vehicle.id,
                label: vehicleLabel(vehicle),
                sublabel: latest.event ?? '',
                position: latest.position,
                moving: !!vehicle.currentTrip,
                timestamp: latest.timestampVal ?? null,
              },
            ]}
            trail={trail}
          />
        </>
      ) : (
        <p className={styles.empty}>
          This vehicle hasn&apos;t reported a GPS position yet. Its position appears here once the
          driver&apos;s app starts sending it during a trip.
        </p>
      )}
    </section>
  );
}

function VehicleActions({ vehicle }: { vehicle: VehicleRow }) {
  const navigate = useNavigate();
  const online = useIsOnline();
  const client = useApolloClient();
  const notify = useNotify();
  const [asking, setAsking] = useState(false);
  const [deleting, setDeleting] = useState(false);

  const remove = async () => {
    setDeleting(true);
    let failure: string | null = null;
    try {
      const data = await mutateOrThrow(client, DELETE_TRANSPORTATION, { id: vehicle.id });
      const result = data.deleteTransportation;
      if (!result?.success) failure = result?.message || 'Could not delete the vehicle.';
    } catch (err) {
      failure = (err instanceof Error && err.message) || 'Could not delete the vehicle.';
    }
    if (failure) {
      setDeleting(false);
      notify('error', failure);
      return;
    }
    // The server has it gone: nothing is left to send.
    await DB.removeMany('transportation', [vehicle.id]);
    notify('success', 'Vehicle removed');
    navigate('/admin/assets/transport');
  };

  if (asking) {
    return (
      <>
        <KitButton
          kind="danger"
          onClick={() => void remove()}
          busy={deleting}
          busyLabel="Deleting…"
        >
          Yes, delete
        </KitButton>
        <KitButton kind="ghost" onClick={() => setAsking(false)} disabled={deleting}>
          Cancel
        </KitButton>
      </>
    );
  }
  return (
    <>
      <KitButton
        kind="ghost"
        onClick={() => navigate(`/admin/assets/transport/edit/${vehicle.id}`)}
      >
        Edit
      </KitButton>
      <KitButton
        kind="ghost"
        disabled={!online}
        title={online ? undefined : 'Connect to the internet to delete'}
        onClick={() => setAsking(true)}
      >
        Delete
      </KitButton>
    </>
  );
}
