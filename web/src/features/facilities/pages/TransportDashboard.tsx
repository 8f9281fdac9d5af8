// The fleet from this computer: figures (the server's while it can be reached), a search, the
// fleet map and a card per vehicle. Staff holding the transport permission get the online screen
// instead: a `role` never reaches the administrator's local lists.
import { useQuery } from '@apollo/client';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { GET_TRANSPORT_STATS } from '../api/transportDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { figureOnceRead, KitButton, KitField, KitInput, KitPage, useSchoolId } from '@/ui/kit';
import type { StaffRole } from '@/ui/permissions';
import listStyles from '../components/AssetList.module.css';
import hostelStyles from '../hostel/Hostel.module.css';
import { FleetLegend } from '../transport/FleetLegend';
import { FleetMap } from '../transport/FleetMap';
import { StatusChip } from '../transport/StatusChip';
import {
  fleetFigures,
  fleetMarkers,
  matchesSearch,
  positionOf,
  vehicleLabel,
  vehicleLine,
  type VehicleRow,
} from '../transport/transportRules';
import { TransportScreen } from './TransportScreen';

export function TransportPage({ role }: { role?: StaffRole }) {
  if (role) return <TransportScreen role={role} />;
  return <AdminTransportDashboard />;
}

/** Where a vehicle is, in a word or two, for its card. */
function whereText(v: VehicleRow): string | null {
  if (v.currentTrip) return 'Trip in progress';
  const last = v.lastKnownLocation;
  if (last?.description) return last.description;
  const at = positionOf(last);
  if (at) return `${at.latitude.toFixed(3)}, ${at.longitude.toFixed(3)}`;
  return last ? null : 'Idle';
}

export function AdminTransportDashboard() {
  const navigate = useNavigate();
  const online = useIsOnline();
  const school = useSchoolId('admin');
  const [search, setSearch] = useState('');
  const vehicles = useLoadFromDB<VehicleRow & Record<string, unknown>>({
    store: 'transportation_with_details',
    pageSize: 300,
  });
  const stats = useQuery(GET_TRANSPORT_STATS, {
    variables: { schoolId: school ?? '' },
    skip: !school || !online,
    fetchPolicy: 'network-only',
    errorPolicy: 'all',
  });
  const server = online ? stats.data?.transportStats : null;
  const local = fleetFigures(vehicles.items);
  const fleetRead = vehicles.firstReadDone || !!server;
  const figure = (key: keyof typeof local) =>
    figureOnceRead(fleetRead, server?.[key] ?? local[key]);
  const listed = useMemo(
    () => vehicles.items.filter((v) => matchesSearch(v, search)),
    [vehicles.items, search],
  );
  const open = (id: string) => navigate(`/admin/assets/transport/${id}`);
  const { markers, unplaced } = useMemo(
    () => fleetMarkers(listed, (id) => navigate(`/admin/assets/transport/${id}`)),
    [listed, navigate],
  );
  const distance = server?.totalDistanceInRange;

  return (
    <KitPage
      title="Transport"
      hint="Fleet, drivers, and live trips"
      actions={
        <>
          {!online ? <span className={listStyles.offline}>Offline</span> : null}
          <KitButton onClick={() => navigate('/admin/assets/transport/new')}>Add vehicle</KitButton>
        </>
      }
    >
      <dl className={hostelStyles.figures} aria-label="Fleet figures">
        {(
          [
            ['Total vehicles', figure('totalVehicles')],
            ['Available', figure('availableVehicles')],
            ['In service', figure('inServiceVehicles')],
            ['Maintenance', figure('underMaintenanceVehicles')],
            ['Active trips', figure('activeTrips')],
          ] as const
        ).map(([label, value]) => (
          <div key={label} className={hostelStyles.figure}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
        {typeof distance === 'number' ? (
          <div className={hostelStyles.figure}>
            <dt>Distance (30d)</dt>
            <dd>{`${Math.round(distance)} km`}</dd>
          </div>
        ) : null}
      </dl>
      <KitField label="Search vehicles">
        <KitInput
          type="search"
          placeholder="Search by name, plate, or route…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
      </KitField>
      {listed.length > 0 ? (
        <section aria-label="Fleet map">
          <h2>Fleet map</h2>
          {markers.length ? (
            <FleetMap markers={markers} />
          ) : (
            <p className={hostelStyles.empty}>
              No vehicle has reported a GPS position yet. Positions appear here once drivers&apos;
              apps start sending them during trips.
            </p>
          )}
          <FleetLegend unplaced={unplaced} online={online} />
        </section>
      ) : null}
      {vehicles.loading && !vehicles.firstReadDone ? (
        <p className={hostelStyles.empty} role="status">
          Loading vehicles…
        </p>
      ) : listed.length === 0 ? (
        <p className={hostelStyles.empty}>
          {search.trim() ? 'No vehicles match your search.' : 'No vehicles yet.'}
        </p>
      ) : (
        <ul className={listStyles.grid} aria-label="Vehicles">
          {listed.map((v) => {
            const where = whereText(v);
            return (
              <li key={v.id}>
                <button type="button" className={listStyles.card} onClick={() => open(v.id)}>
                  <span className={listStyles.head}>
                    <span className={listStyles.name}>{vehicleLabel(v)}</span>
                    <StatusChip status={v.status} />
                  </span>
                  <span className={hostelStyles.meta}>{vehicleLine(v)}</span>
                  <span className={listStyles.meta}>
                    {where ? <span>{where}</span> : null}
                    {Number(v.openMaintenanceCount) > 0 ? (
                      <span className={listStyles.offline}>Needs attention</span>
                    ) : null}
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </KitPage>
  );
}
