// Teacher and facility availability: the editors, the period grid and the read-only views.
export { AvailabilitySummary } from './AvailabilitySummary';
export { FACILITY_WORDS, OFFLINE_ENDING, TEACHER_WORDS } from './availabilityWords';
export { dayShort, dayTitle } from './dayNames';
export { FacilityAvailabilityEditor } from './FacilityAvailabilityEditor';
export { LessonsOutsideList, lessonRowText, type LessonGroup } from './LessonsOutsideList';
export { TeacherAvailabilityPanel, TeacherAvailabilitySummary } from './OneTeacherAvailability';
export { PeriodGrid } from './PeriodGrid';
export { SetUpPeriodsNote } from './SetUpPeriodsNote';
export { everyPeriod, TeacherAvailabilityEditor } from './TeacherAvailabilityEditor';
export { useAvailabilityBasics, classSectionLabel } from './useAvailabilityBasics';
export type { TeacherToSave } from './saveAvailability';
