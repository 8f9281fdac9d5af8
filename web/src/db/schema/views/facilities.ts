import { listOf, objectOf, refId, refModel } from './json';

/** Maintenance logs of an item that are not resolved yet. */
export function openMaintenance(itemId: string): string {
  return `(SELECT COUNT(*) FROM maintenance_logs ml
    WHERE ml.item_id = ${itemId} AND COALESCE(ml.status, '') <> 'RESOLVED')`;
}

const facilities_with_details = `
SELECT f.id, f.school_id, f.name, f.description, f.type, f.category, f.capacity, f.location,
  f.is_available, f.status, f.shared, f.group_name, f.updated_at, f.is_dirty, f._deleted,
  f.deleted_at, f.facility_availability, f.images, f.features, f.fixed_bookings,
  ${objectOf('sc', ['id', 'name'])} AS school,
  (SELECT COUNT(*) FROM events ev WHERE ev.facility_id = f.id) AS booking_count,
  ${listOf(
    'ev',
    ['id', 'title', 'start_date', 'end_date', 'start_time', 'end_time', 'type'],
    `FROM (SELECT * FROM events WHERE facility_id = f.id AND substr(start_date, 1, 10) >= date('now')
      ORDER BY start_date LIMIT 10) ev`,
  )} AS upcoming_bookings,
  ${listOf(
    'ml',
    ['id', 'issue', 'status', 'date_reported', 'resolution_note'],
    `FROM (SELECT * FROM maintenance_logs WHERE item_id = f.id
      ORDER BY date_reported DESC, updated_at DESC) ml`,
  )} AS maintenance_logs,
  ${openMaintenance('f.id')} AS open_maintenance_count
FROM facilities f
LEFT JOIN schools sc ON sc.id = f.school_id`;

const UNIT_ASSIGNMENTS = `FROM equipment_assignments ea WHERE ${refId('ea.assigned_to')} = u.id`;

const equipment_with_units = `
SELECT eq.id, eq.school_id, eq.name, eq.description, eq.is_grouped, eq.quantity, eq.type,
  eq.images, eq.updated_at, eq.is_dirty,
  ${listOf(
    'u',
    [
      'id',
      'label',
      'condition',
      'status',
      'is_available',
      'location',
      'assigned_to',
      'serial_number',
      'last_used',
      'image',
      ['assignmentCount', `(SELECT COUNT(*) ${UNIT_ASSIGNMENTS})`],
      ['lastAssignedAt', `(SELECT MAX(ea.date_assigned) ${UNIT_ASSIGNMENTS})`],
      ['openMaintenanceCount', openMaintenance('u.id')],
    ],
    'FROM equipment_units u WHERE u.parent_id = eq.id',
  )} AS units,
  (SELECT COUNT(*) FROM equipment_units u WHERE u.parent_id = eq.id) AS total_units,
  (SELECT SUM(u.is_available = 1) FROM equipment_units u WHERE u.parent_id = eq.id) AS available_units,
  (SELECT SUM(u.status = 'IN_USE') FROM equipment_units u WHERE u.parent_id = eq.id) AS in_use_units,
  (SELECT SUM(u.status = 'UNDER_MAINTENANCE') FROM equipment_units u
    WHERE u.parent_id = eq.id) AS under_maintenance_units
FROM equipment eq`;

const ASSIGNED_ID = refId('ea.assigned_to');

const equipment_assignments_with_details = `
SELECT ea.id, ea.school_id, ea.equipment_id, ea.assigned_to, ea.assigned_to_model, ea.quantity,
  ea.date_assigned, ea.notes, ea.updated_at, ea.is_dirty,
  ${objectOf('eq', ['id', 'name', 'type', 'quantity'])} AS equipment,
  CASE ea.assigned_to_model
    WHEN 'Teacher' THEN (SELECT json_object('id', x.id, 'firstName', x.first_name,
      'lastName', x.last_name, 'model', 'Teacher') FROM teachers x WHERE x.id = ${ASSIGNED_ID})
    WHEN 'Student' THEN (SELECT json_object('id', x.id, 'firstName', x.first_name,
      'lastName', x.last_name, 'model', 'Student') FROM students x WHERE x.id = ${ASSIGNED_ID})
    WHEN 'NonTeachingStaff' THEN (SELECT json_object('id', x.id, 'firstName', x.first_name,
      'lastName', x.last_name, 'model', 'NonTeachingStaff')
      FROM non_teaching_staff x WHERE x.id = ${ASSIGNED_ID})
    WHEN 'ClassSection' THEN (SELECT json_object('id', x.id, 'section', x.section,
      'model', 'ClassSection') FROM class_sections x WHERE x.id = ${ASSIGNED_ID})
    ELSE ea.assigned_to
  END AS assigned_to_resolved
FROM equipment_assignments ea
LEFT JOIN equipment eq ON eq.id = ea.equipment_id`;

// A loan is overdue when still out and its due day is before today; the stored status stays
// BORROWED.
const OVERDUE = `bl.status = 'BORROWED' AND date(bl.due_date) < date('now')`;

const library_books_with_details = `
SELECT b.id, b.school_id, b.title, b.author, b.isbn, b.category, b.publisher,
  b.publication_year, b.total_copies, b.image, b.status, b.updated_at, b.is_dirty,
  b.currently_on_loan,
  (SELECT COUNT(*) FROM book_loans bl WHERE bl.book_id = b.id) AS borrow_count,
  MAX(COALESCE(b.total_copies, 0) - b.currently_on_loan, 0) AS available_copies,
  (SELECT COUNT(*) FROM book_loans bl WHERE bl.book_id = b.id AND ${OVERDUE}) AS overdue_count
FROM (SELECT lb.*, (SELECT COUNT(*) FROM book_loans bl
    WHERE bl.book_id = lb.id AND bl.status = 'BORROWED') AS currently_on_loan
  FROM library_books lb) b`;

const book_loans_with_details = `
SELECT bl.id, bl.school_id, bl.book_id, bl.date_borrowed, bl.due_date, bl.date_returned,
  bl.condition_on_return, bl.notes, bl.updated_at, bl.is_dirty,
  CASE WHEN ${OVERDUE} THEN 'OVERDUE' ELSE bl.status END AS status,
  ${objectOf('b', ['id', 'title', 'author', 'isbn'])} AS book,
  CASE ${refModel('bl.borrower')}
    WHEN 'STUDENT' THEN (SELECT json_object('id', s.id, 'model', 'STUDENT',
        'firstName', s.first_name, 'lastName', s.last_name, 'studentId', s.student_id)
      FROM students s WHERE s.id = ${refId('bl.borrower')})
    WHEN 'STAFF' THEN (SELECT json_object('id', st.id, 'model', 'STAFF',
        'firstName', st.first_name, 'lastName', st.last_name)
      FROM staff st WHERE st.id = ${refId('bl.borrower')} LIMIT 1)
  END AS borrower,
  CASE ${refModel('bl.issued_by')}
    WHEN 'STAFF' THEN (SELECT json_object('id', st.id, 'model', 'STAFF',
        'firstName', st.first_name, 'lastName', st.last_name)
      FROM staff st WHERE st.id = ${refId('bl.issued_by')} LIMIT 1)
    WHEN 'SCHOOL' THEN json_object('id', ${refId('bl.issued_by')}, 'model', 'SCHOOL')
  END AS issued_by
FROM book_loans bl
LEFT JOIN library_books b ON b.id = bl.book_id`;

export const FACILITY_VIEWS = {
  facilities_with_details,
  equipment_with_units,
  equipment_assignments_with_details,
  library_books_with_details,
  book_loans_with_details,
};
