// The timetable pages, by the page keys of the route table.
import { ClassTimetableBuilder } from './builder/ClassTimetableBuilder';
import { FixedPeriodsPage } from './pages/FixedPeriodsPage';
import { AvailabilityConflictQueue } from './review/AvailabilityConflictQueue';
import { TimetableValidation } from './review/TimetableValidation';
import { SharedFacilities } from './pages/SharedFacilities';
import { TeacherAvailabilityPage } from './pages/TeacherAvailabilityPage';
import { TeacherSchedule } from './pages/TeacherSchedule';

export const TIMETABLE_PAGES = {
  timetables: FixedPeriodsPage,
  'teacher-availability': TeacherAvailabilityPage,
  'facility-availability': SharedFacilities,
  'teacher-schedule': TeacherSchedule,
  'class-timetable': ClassTimetableBuilder,
  'timetable-validation': TimetableValidation,
  'availability-conflicts': AvailabilityConflictQueue,
};
