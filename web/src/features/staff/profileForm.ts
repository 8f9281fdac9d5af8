import { dateInputValue } from './staffFormat';

// The profile section of a staff edit page: the record's values as form text, and back.

export const PROFILE_KEYS = [
  'title',
  'firstName',
  'lastName',
  'email',
  'phone',
  'dob',
  'sex',
  'department',
  'specialization',
  'employmentType',
  'employmentDate',
  'qualification',
  'salary',
  'experienceYears',
] as const;

export type ProfileKey = (typeof PROFILE_KEYS)[number];
export type ProfileForm = Record<ProfileKey, string>;

const DATES = new Set<ProfileKey>(['dob', 'employmentDate']);
const NUMBERS = new Set<ProfileKey>(['salary', 'experienceYears']);

export function profileFormOf(record: Record<string, unknown> | null): ProfileForm {
  const out = {} as ProfileForm;
  for (const key of PROFILE_KEYS) {
    const v = record?.[key];
    out[key] = DATES.has(key) ? dateInputValue(v) : v === null || v === undefined ? '' : String(v);
  }
  return out;
}

/** The fields a profile save sends: empty optional ones left out, numbers as numbers. */
export function profileFields(
  form: ProfileForm,
  keys: readonly ProfileKey[],
): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const key of keys) {
    const v = form[key].trim();
    if (key === 'firstName' || key === 'lastName' || key === 'email') out[key] = v;
    else if (!v) continue;
    else if (NUMBERS.has(key)) out[key] = Number(v);
    else out[key] = v;
  }
  return out;
}
