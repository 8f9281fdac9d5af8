// The class pages' shared state: which section, and everything loaded for it.
export { ClassContext, useClassContext, type ClassContextValue } from './ClassContext';
export {
  useTeacherClass,
  type ClassStudent,
  type ClassTerm,
  type TeacherClass,
  type TeacherClassOptions,
  ownSectionId,
} from './useTeacherClass';
export { birthdayGroups, type BirthdayEntry, type BirthdayGroups } from './birthdays';
