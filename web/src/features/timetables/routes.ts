// The timetable pages, by the page keys of the route table.
import { ClassTimetableBuilder } from './builder/ClassTimetableBuilder';
import { FixedPeriodsPage } from './pages/FixedPeriodsPage';
import { AvailabilityConflictQueue } from './review/AvailabilityConflictQueue';
import { TimetableValidation } from './review/TimetableValidation';
import { SharedFacilities } from './pages/SharedFacilities';
import { TeacherAvailabilityPage } from './pages/TeacherAvailabilityPage';

export const TIMETABLE_PAGES = {
  timetables: FixedPeriodsPage,
  'teacher-availability': TeacherAvailabilityPage,
  'facility-availability': SharedFacilities,
  'class-timetable': ClassTimetableBuilder,
  'timetable-validation': TimetableValidation,
  'availability-conflicts': AvailabilityConflictQueue,
};
