// Hostel wards and vehicles as they stand now, and the trips started in the chosen period.
import {
  best,
  chart,
  dateFilter,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  MISSING,
  notDeleted,
  percentOf,
  rankedBy,
  selectOne,
  selectRows,
  sentenceLabel,
  tallyBy,
  tile,
  toNumber,
  type AnalyticsContext,
  type AnalyticsSection,
} from '../engine';

interface WardRow {
  id: string;
  name: unknown;
  rooms: unknown;
  beds: unknown;
  occupied: unknown;
}

interface VehicleRow {
  id: string;
  name: unknown;
  seats: unknown;
  status: unknown;
}

interface TripTotals {
  trips: unknown;
  completed: unknown;
  passengers: unknown;
  fuel: unknown;
  distance: unknown;
  issues: unknown;
}

interface VehicleTrips {
  id: string;
  name: unknown;
  trips: unknown;
  passengers: unknown;
}

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const text = (v: unknown) => (present(v) ? String(v) : MISSING);
const wardRoute = (id: string) => `/admin/assets/hostel/${id}`;
const vehicleRoute = (id: string) => `/admin/assets/transport/${id}`;
const VEHICLE_NAME = `COALESCE(NULLIF(TRIM(v.name), ''), v.registration_number)`;

export async function loadBoarding(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const started = dateFilter(context, 'tr.start_time');
  const trips = `FROM trip_sessions tr WHERE tr.school_id = ? AND ${notDeleted('tr')}${started.sql}`;
  const tripParams = [school, ...started.params];

  const [wards, vehicles, totals, byVehicle] = await Promise.all([
    selectRows<WardRow>(
      context,
      `SELECT w.id AS id, w.name AS name,
         (SELECT COUNT(*) FROM rooms r WHERE r.ward_id = w.id AND ${notDeleted('r')}) AS rooms,
         (SELECT COALESCE(SUM(r.capacity), 0) FROM rooms r
           WHERE r.ward_id = w.id AND ${notDeleted('r')}) AS beds,
         (SELECT COUNT(*) FROM room_allocations ra WHERE ra.ward_id = w.id AND ${notDeleted('ra')}
           AND UPPER(COALESCE(ra.status, '')) = 'ACTIVE') AS occupied
       FROM wards w WHERE w.school_id = ? AND ${notDeleted('w')}
       ORDER BY w.name, w.id`,
      [school],
    ),
    selectRows<VehicleRow>(
      context,
      `SELECT v.id AS id, ${VEHICLE_NAME} AS name, v.seating_capacity AS seats, v.status AS status
       FROM transportation v WHERE v.school_id = ? AND ${notDeleted('v')}
       ORDER BY name, v.id`,
      [school],
    ),
    // A reading that went backwards (a reset or a typing slip) adds no distance.
    selectOne<TripTotals>(
      context,
      `SELECT COUNT(*) AS trips,
         SUM(CASE WHEN UPPER(COALESCE(tr.status, '')) = 'COMPLETED' THEN 1 ELSE 0 END) AS completed,
         SUM(tr.passenger_count) AS passengers, SUM(tr.fuel_used) AS fuel,
         SUM(CASE WHEN tr.end_odometer > tr.start_odometer
           THEN tr.end_odometer - tr.start_odometer ELSE 0 END) AS distance,
         SUM(CASE WHEN COALESCE(TRIM(tr.issues_reported), '') <> '' THEN 1 ELSE 0 END) AS issues
       ${trips}`,
      tripParams,
    ),
    selectRows<VehicleTrips>(
      context,
      `SELECT v.id AS id, ${VEHICLE_NAME} AS name, COUNT(*) AS trips,
         COALESCE(SUM(tr.passenger_count), 0) AS passengers
       FROM trip_sessions tr JOIN transportation v ON v.id = tr.vehicle_id AND ${notDeleted('v')}
       WHERE tr.school_id = ? AND ${notDeleted('tr')}${started.sql}
       GROUP BY v.id ORDER BY trips DESC, name`,
      tripParams,
    ),
  ]);

  const withFill = wards.map((w) => ({ ...w, fill: percentOf(w.occupied, w.beds) }));
  const fullest = rankedBy(
    withFill.filter((w): w is WardRow & { fill: number } => w.fill !== null),
    (w) => w.fill,
  );
  const rooms = wards.reduce((n, w) => n + toNumber(w.rooms), 0);
  const beds = wards.reduce((n, w) => n + toNumber(w.beds), 0);
  const boarders = wards.reduce((n, w) => n + toNumber(w.occupied), 0);
  const seats = vehicles.reduce((n, v) => n + toNumber(v.seats), 0);
  const byStatus = tallyBy(vehicles, (v) => sentenceLabel(v.status));
  const issues = toNumber(totals.issues);

  return finalizeSection({
    key: 'boarding',
    title: 'Hostel and transport',
    route: '/admin/assets/hostel',
    routeLabel: 'Open hostel',
    tiles: [
      tile('Wards', formatCount(wards.length), { detail: 'wards' }),
      tile('Rooms', formatCount(rooms)),
      tile('Beds', formatCount(beds)),
      tile('Boarders', formatCount(boarders), {
        ...(beds > 0 && { hint: `${formatPercent(percentOf(boarders, beds))} full` }),
      }),
      tile('Free beds', formatCount(Math.max(0, beds - boarders))),
      tile('Vehicles', formatCount(vehicles.length), {
        hint: `${formatCount(seats)} seats`,
        to: '/admin/assets/transport',
      }),
      tile('Trips', formatCount(totals.trips), {
        hint: `${formatCount(totals.completed)} completed`,
        detail: 'vehicles',
      }),
      tile('Passengers carried', formatCount(totals.passengers)),
      tile('Distance covered', `${formatCount(totals.distance)} km`),
      tile('Fuel used', `${formatCount(totals.fuel)} L`),
      tile('Trips with issues', formatCount(issues), { ...(issues > 0 && { tone: 'amber' }) }),
    ],
    bests: [
      fullest.length > 0 &&
        best('Fullest ward', text(fullest[0].name), `${formatPercent(fullest[0].fill)} full`, {
          neutral: true,
          to: wardRoute(fullest[0].id),
        }),
      byVehicle.length > 0 &&
        best(
          'Busiest vehicle',
          text(byVehicle[0].name),
          `${formatCount(byVehicle[0].trips)} trips`,
          {
            to: vehicleRoute(byVehicle[0].id),
          },
        ),
    ],
    charts: [
      {
        type: 'bar',
        title: 'Beds and boarders by ward',
        labels: wards.map((w) => text(w.name)),
        series: [
          { label: 'Beds', data: wards.map((w) => toNumber(w.beds)) },
          { label: 'Boarders', data: wards.map((w) => toNumber(w.occupied)) },
        ],
      },
      chart('doughnut', 'Vehicles by status', byStatus),
      chart(
        'bar',
        'Trips by vehicle',
        byVehicle.map((v) => ({ label: text(v.name), count: v.trips })),
        'Trips',
      ),
    ],
    details: {
      wards: detailTable(
        'Wards',
        [
          { key: 'ward', label: 'Ward' },
          { key: 'rooms', label: 'Rooms', align: 'right' },
          { key: 'beds', label: 'Beds', align: 'right' },
          { key: 'boarders', label: 'Boarders', align: 'right' },
          { key: 'full', label: 'Full', align: 'right' },
        ],
        withFill.map((w) => ({
          ward: text(w.name),
          rooms: formatCount(w.rooms),
          beds: formatCount(w.beds),
          boarders: formatCount(w.occupied),
          full: formatPercent(w.fill),
          to: wardRoute(w.id),
        })),
      ),
      vehicles: detailTable(
        'Trips by vehicle',
        [
          { key: 'vehicle', label: 'Vehicle' },
          { key: 'trips', label: 'Trips', align: 'right' },
          { key: 'passengers', label: 'Passengers', align: 'right' },
        ],
        byVehicle.map((v) => ({
          vehicle: text(v.name),
          trips: formatCount(v.trips),
          passengers: formatCount(v.passengers),
          to: vehicleRoute(v.id),
        })),
      ),
    },
  });
}
