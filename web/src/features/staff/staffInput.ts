// The new-staff forms' values and the inputs built from them.

export interface PersonForm {
  title: string;
  firstName: string;
  lastName: string;
  email: string;
  phone: string;
  dob: string;
  sex: string;
  department: string;
  specialization: string;
  employmentType: string;
  employmentDate: string;
  qualification: string;
  experienceYears: string;
  salary: string;
  street: string;
  city: string;
  state: string;
  country: string;
  contactName: string;
  contactRelationship: string;
  contactPhone: string;
  contactEmail: string;
}

export const EMPTY_PERSON: PersonForm = {
  title: '',
  firstName: '',
  lastName: '',
  email: '',
  phone: '',
  dob: '',
  sex: '',
  department: '',
  specialization: '',
  employmentType: 'FULL_TIME',
  employmentDate: '',
  qualification: '',
  experienceYears: '',
  salary: '',
  street: '',
  city: '',
  state: '',
  country: '',
  contactName: '',
  contactRelationship: '',
  contactPhone: '',
  contactEmail: '',
};

export interface SubjectRow {
  rowId: string;
  subject: string;
  classes: number[];
}

type Input = Record<string, unknown>;

const filled = (v: string) => v.trim() !== '';

function group(pairs: [string, string][]): Input | undefined {
  const kept = pairs.filter(([, v]) => filled(v));
  return kept.length ? Object.fromEntries(kept.map(([k, v]) => [k, v.trim()])) : undefined;
}

const isoDay = (day: string) => new Date(`${day}T00:00:00.000Z`).toISOString();

/**
 * The person part of a create input: names trimmed, e-mail trimmed and lower-cased, empty
 * fields left out, numbers as numbers; `isoDates` sends the dates as ISO timestamps.
 */
export function personInput(form: PersonForm, opts: { isoDates?: boolean } = {}): Input {
  const input: Input = {
    firstName: form.firstName.trim(),
    lastName: form.lastName.trim(),
    email: form.email.trim().toLowerCase(),
  };
  if (filled(form.title)) input.title = form.title.trim();
  for (const key of [
    'phone',
    'sex',
    'department',
    'specialization',
    'employmentType',
    'qualification',
  ] as const)
    if (filled(form[key])) input[key] = form[key].trim();
  for (const key of ['dob', 'employmentDate'] as const)
    if (filled(form[key])) input[key] = opts.isoDates ? isoDay(form[key]) : form[key];
  if (filled(form.salary)) input.salary = Number(form.salary);
  if (filled(form.experienceYears)) input.experienceYears = Number(form.experienceYears);
  const address = group([
    ['street', form.street],
    ['city', form.city],
    ['state', form.state],
    ['country', form.country],
  ]);
  if (address) input.address = address;
  const contact = group([
    ['name', form.contactName],
    ['relationship', form.contactRelationship],
    ['phone', form.contactPhone],
    ['email', form.contactEmail],
  ]);
  if (contact) input.emergencyContact = contact;
  return input;
}

export const OFFLINE_SUBJECTS_TEXT =
  "You're offline — initial subject assignments need a connection. Clear the subject rows to create the teacher offline, or add assignments from their profile once you're back online.";

/** The first failing check of the new-person form, in order, or null. */
export function personCheck(form: PersonForm): string | null {
  if (!filled(form.firstName) || !filled(form.lastName)) return 'First and last name are required.';
  if (!filled(form.email)) return 'Email is required.';
  return null;
}

/** The checks of a new teacher, then the subject rows that remain to be sent. */
export function newTeacherCheck(
  form: PersonForm,
  rows: SubjectRow[],
  online: boolean,
): { error: string } | { subjects: { id: string; classes: number[] }[] } {
  const person = personCheck(form);
  if (person) return { error: person };
  const chosen = rows.filter((r) => r.subject);
  if (new Set(chosen.map((r) => r.subject)).size !== chosen.length)
    return {
      error:
        'The same subject is assigned more than once — combine the class lists into a single row instead.',
    };
  if (!online && chosen.length) return { error: OFFLINE_SUBJECTS_TEXT };
  return { subjects: chosen.map((r) => ({ id: r.subject, classes: r.classes })) };
}

/** A new local id where no server id exists yet: a UUID, or a timestamped random one. */
export function localId(prefix: string, now: () => number = Date.now): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  if (uuid) return uuid;
  return `${prefix}_${now()}_${Math.random().toString(36).slice(2, 8).padEnd(6, '0')}`;
}
