// What a non-teaching staff member picks at sign-up. Any role may go with any category. The
// local server checks sign-ups against the same lists.

export const ROLE_CATEGORIES = ['ADMINISTRATIVE', 'SUPPORT', 'SPECIALIZED'] as const;

export const NON_TEACHING_ROLES = [
  'SECRETARY',
  'RECEPTIONIST',
  'SCHOOL_ADMINISTRATOR',
  'REGISTRAR',
  'BURSAR',
  'CLERK',
  'IT_MANAGER',
  'LIBRARIAN',
  'LAB_TECHNICIAN',
  'COUNSELOR',
  'NURSE',
  'HOSTEL_WARDEN',
  'DRIVER',
  'SECURITY_GUARD',
  'CLEANER',
  'GARDENER',
  'COOK',
  'MAINTENANCE_STAFF',
  'EXAM_OFFICER',
  'RECORDS_OFFICER',
  'PUBLIC_RELATIONS_OFFICER',
  'SPORTS_COACH',
  'BOARDING_TUTOR',
] as const;

// Abbreviations kept in capitals when a role is read as words.
const ROLE_ABBREVIATIONS = new Set(['IT']);

/** A role as people read it: LAB_TECHNICIAN → "Lab technician", IT_MANAGER → "IT manager". */
export function roleLabel(role: string): string {
  return role
    .split('_')
    .filter(Boolean)
    .map((word, i) => {
      if (ROLE_ABBREVIATIONS.has(word.toUpperCase())) return word.toUpperCase();
      const lower = word.toLowerCase();
      return i === 0 ? lower.charAt(0).toUpperCase() + lower.slice(1) : lower;
    })
    .join(' ');
}
