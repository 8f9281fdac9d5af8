import { listOf, objectOf, staffMember } from './json';
import { openMaintenance } from './facilities';

// Wardens, duty staff and activity leads may be teachers or non-teaching staff: they are looked
// up in the `staff` view, which unites both.
const wards_with_details = `
SELECT w.id, w.school_id, w.name, w.sex, w.warden_id, w.assistant_warden_ids, w.description,
  w.status, w.updated_at, w.is_dirty,
  ${staffMember('w.warden_id')} AS warden,
  (SELECT COUNT(*) FROM rooms r WHERE r.ward_id = w.id) AS total_rooms,
  (SELECT COALESCE(SUM(r.capacity), 0) FROM rooms r WHERE r.ward_id = w.id) AS total_capacity,
  (SELECT COUNT(*) FROM room_allocations ra
    WHERE ra.ward_id = w.id AND ra.status = 'ACTIVE') AS current_occupancy
FROM wards w`;

const rooms_with_details = `
SELECT r.id, r.school_id, r.ward_id, r.room_number, r.floor, r.capacity, r.sex, r.status, r.notes,
  r.images, r.updated_at, r.is_dirty,
  ${objectOf('w', ['id', 'name'])} AS ward,
  (SELECT COUNT(*) FROM room_allocations ra
    WHERE ra.room_id = r.id AND ra.status = 'ACTIVE') AS current_occupancy,
  ${listOf(
    'ra',
    [
      'id',
      ['studentId', 'ra.student_id'],
      ['firstName', 's.first_name'],
      ['lastName', 's.last_name'],
      'date_allocated',
    ],
    `FROM room_allocations ra LEFT JOIN students s ON s.id = ra.student_id
      WHERE ra.room_id = r.id AND ra.status = 'ACTIVE'`,
  )} AS occupants,
  ${openMaintenance('r.id')} AS open_maintenance_count
FROM rooms r
LEFT JOIN wards w ON w.id = r.ward_id`;

const room_allocations_with_details = `
SELECT ra.id, ra.school_id, ra.room_id, ra.ward_id, ra.student_id, ra.session_id,
  ra.date_allocated, ra.date_vacated, ra.status, ra.notes, ra.updated_at, ra.is_dirty,
  ${objectOf('r', ['id', 'room_number'])} AS room,
  ${objectOf('w', ['id', 'name'])} AS ward,
  ${objectOf('s', ['id', 'first_name', 'last_name', 'student_id'])} AS student
FROM room_allocations ra
LEFT JOIN rooms r ON r.id = ra.room_id
LEFT JOIN wards w ON w.id = ra.ward_id
LEFT JOIN students s ON s.id = ra.student_id`;

const duty_rosters_with_details = `
SELECT d.id, d.school_id, d.ward_id, d.staff_id, d.duty_type, d.date, d.start_time, d.end_time,
  d.status, d.report, d.submitted_at, d.updated_at, d.is_dirty,
  ${objectOf('w', ['id', 'name'])} AS ward,
  ${staffMember('d.staff_id')} AS staff
FROM duty_rosters d
LEFT JOIN wards w ON w.id = d.ward_id`;

const activity_schedules_with_details = `
SELECT a.id, a.school_id, a.ward_id, a.title, a.type, a.description, a.date, a.start_time,
  a.end_time, a.conducted_by_id, a.status, a.report, a.submitted_at, a.updated_at, a.is_dirty,
  ${objectOf('w', ['id', 'name'])} AS ward,
  ${staffMember('a.conducted_by_id')} AS conducted_by
FROM activity_schedules a
LEFT JOIN wards w ON w.id = a.ward_id`;

export const HOSTEL_VIEWS = {
  wards_with_details,
  rooms_with_details,
  room_allocations_with_details,
  duty_rosters_with_details,
  activity_schedules_with_details,
};
