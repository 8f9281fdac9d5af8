import { createViewIfMissing } from './viewStatements';
import type { ViewName } from './views';

// Block 5 of the schema script: the read views that keep their first definition once created.
// The others are replaced at every open by the upgrade blocks, next to the columns they read;
// student_payments and clubs_with_patron are dropped by block 4 on every open and so come back
// here with their current text.
const CREATED_WHEN_MISSING: readonly ViewName[] = [
  'teachers_with_availability',
  'subjects_with_assignments',
  'subjects_with_teachers',
  'subject_assignments_with_details',
  'sessions_with_terms',
  'terms_with_cass',
  'timetables_with_details',
  'timetable_constraints_with_details',
  'class_attendance_summary',
  'staff_attendance_with_details',
  'teaching_aids_with_details',
  'exams_with_types',
  'student_exam_sessions_with_details',
  'weekly_reports_with_details',
  'student_payments',
  'invoices_with_details',
  'expenses_with_details',
  'scholarships_with_details',
  'award_assignments_with_details',
  'clubs_with_patron',
  'vote_sessions_with_details',
  'disciplinary_records_with_student',
  'disciplinary_records_with_details',
  'facilities_with_details',
  'equipment_assignments_with_details',
  'library_books_with_details',
  'wards_with_details',
  'room_allocations_with_details',
  'duty_rosters_with_details',
  'activity_schedules_with_details',
  'transportation_with_details',
  'trip_sessions_with_details',
  'vehicle_assignments_with_details',
  'vehicle_movements_with_vehicle',
];

export const CREATE_VIEWS = CREATED_WHEN_MISSING.map(createViewIfMissing).join('');
