export { Upcoming } from './Upcoming';
export { useSchoolDayToday } from './useSchoolDayToday';
