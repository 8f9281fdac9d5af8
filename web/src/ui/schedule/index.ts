export { Upcoming } from './Upcoming';
export { useSchoolDayToday } from './useSchoolDayToday';
export { schoolDayText, type SchoolDayState } from './schoolDayState';
