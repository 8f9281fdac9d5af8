import { objectOf, PERSON_NAME, staffMember, validJson } from './json';
import { openMaintenance } from './facilities';

function assignmentObject(alias: string): string {
  return `json_object('id', ${alias}.id, 'staffId', ${alias}.staff_id,
    'firstName', (SELECT st.first_name FROM staff st WHERE st.id = ${alias}.staff_id LIMIT 1),
    'lastName', (SELECT st.last_name FROM staff st WHERE st.id = ${alias}.staff_id LIMIT 1),
    'role', ${alias}.role)`;
}

const LOCATION = validJson('vm.location');

const transportation_with_details = `
SELECT t.id, t.school_id, t.name, t.registration_number, t.seating_capacity, t.route, t.status,
  t.last_inspection_date, t.odometer_reading, t.updated_at, t.is_dirty,
  (SELECT ${assignmentObject('va')} FROM vehicle_assignments va
    WHERE va.vehicle_id = t.id AND va.status = 'ACTIVE' AND va.role = 'DRIVER'
    ORDER BY va.start_date DESC LIMIT 1) AS active_driver,
  (SELECT json_group_array(${assignmentObject('va')}) FROM vehicle_assignments va
    WHERE va.vehicle_id = t.id AND va.status = 'ACTIVE') AS active_assignments,
  (SELECT json_object('latitude', json_extract(${LOCATION}, '$.latitude'),
      'longitude', json_extract(${LOCATION}, '$.longitude'),
      'description', json_extract(${LOCATION}, '$.description'),
      'event', vm.event, 'timestamp', vm.timestamp_val)
    FROM vehicle_movements vm WHERE vm.vehicle_id = t.id
    ORDER BY vm.timestamp_val DESC LIMIT 1) AS last_known_location,
  (SELECT json_object('id', ts.id, 'route', ts.route, 'startTime', ts.start_time,
      'driverId', ts.driver_id)
    FROM trip_sessions ts WHERE ts.vehicle_id = t.id AND ts.status = 'IN_PROGRESS'
    ORDER BY ts.start_time DESC LIMIT 1) AS current_trip,
  (SELECT COUNT(*) FROM trip_sessions ts
    WHERE ts.vehicle_id = t.id AND ts.status = 'COMPLETED') AS completed_trip_count,
  (SELECT COUNT(*) FROM trip_sessions ts
    WHERE ts.vehicle_id = t.id AND ts.status = 'IN_PROGRESS') AS active_trip_count,
  ${openMaintenance('t.id')} AS open_maintenance_count
FROM transportation t`;

const VEHICLE_BRIEF = ['id', 'name', 'registration_number'] as const;

// Distance is only known when both readings are; a lower end reading counts as no distance.
const trip_sessions_with_details = `
SELECT ts.id, ts.school_id, ts.vehicle_id, ts.driver_id, ts.route, ts.purpose, ts.start_time,
  ts.end_time, ts.start_odometer, ts.end_odometer, ts.fuel_used, ts.passenger_count, ts.status,
  ts.issues_reported, ts.notes, ts.updated_at, ts.is_dirty,
  ${objectOf('v', VEHICLE_BRIEF)} AS vehicle,
  ${staffMember('ts.driver_id')} AS driver,
  CASE WHEN ts.end_odometer IS NOT NULL AND ts.start_odometer IS NOT NULL
    THEN MAX(ts.end_odometer - ts.start_odometer, 0) END AS distance
FROM trip_sessions ts
LEFT JOIN transportation v ON v.id = ts.vehicle_id`;

const vehicle_assignments_with_details = `
SELECT va.id, va.school_id, va.vehicle_id, va.staff_id, va.role, va.start_date, va.end_date,
  va.status, va.notes, va.updated_at, va.is_dirty,
  ${objectOf('v', VEHICLE_BRIEF)} AS vehicle,
  ${staffMember('va.staff_id')} AS staff
FROM vehicle_assignments va
LEFT JOIN transportation v ON v.id = va.vehicle_id`;

const vehicle_movements_with_vehicle = `
SELECT vm.id, vm.school_id, vm.vehicle_id, vm.event, vm.timestamp_val, vm.driver_id, vm.source,
  vm.location, vm.updated_at, vm.is_dirty,
  ${objectOf('tr', ['id', 'registration_number', 'seating_capacity', 'route', 'status', 'driver_id'])} AS vehicle,
  ${objectOf('dt', PERSON_NAME)} AS driver
FROM vehicle_movements vm
LEFT JOIN transportation tr ON tr.id = vm.vehicle_id
LEFT JOIN teachers dt ON dt.id = COALESCE(vm.driver_id, tr.driver_id)`;

export const TRANSPORT_VIEWS = {
  transportation_with_details,
  trip_sessions_with_details,
  vehicle_assignments_with_details,
  vehicle_movements_with_vehicle,
};
