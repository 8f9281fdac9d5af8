// The teacher's own record as the settings page edits it: the forms of its sections, what each
// sends, and how a kept answer joins the record the application holds.

type Loose = Record<string, unknown>;

const text = (v: unknown) => (typeof v === 'string' ? v : '');

export interface ProfileForm {
  image: string;
  title: string;
  firstName: string;
  lastName: string;
  phone: string;
  sex: string;
  dob: string;
  department: string;
  specialization: string;
  qualification: string;
}

/** The date part of a stored date, as a date input holds it. */
const dayOf = (v: unknown) => {
  const m = /^(\d{4}-\d{2}-\d{2})/.exec(text(v));
  return m ? m[1] : '';
};

export function profileForm(teacher: Loose): ProfileForm {
  return {
    image: text(teacher.image),
    title: text(teacher.title),
    firstName: text(teacher.firstName),
    lastName: text(teacher.lastName),
    phone: text(teacher.phone),
    sex: text(teacher.sex),
    dob: dayOf(teacher.dob),
    department: text(teacher.department),
    specialization: text(teacher.specialization),
    qualification: text(teacher.qualification),
  };
}

const OPTIONAL_PROFILE_FIELDS = [
  'sex',
  'dob',
  'image',
  'specialization',
  'department',
  'qualification',
] as const;

/** The five fields always sent, and the others only when they hold something. */
export function profileInput(form: ProfileForm): Loose {
  const input: Loose = {
    title: form.title.trim(),
    firstName: form.firstName,
    lastName: form.lastName,
    phone: form.phone,
  };
  for (const key of OPTIONAL_PROFILE_FIELDS) if (form[key]) input[key] = form[key];
  return input;
}

export const ADDRESS_FIELDS = ['street', 'city', 'state'] as const;
export const EMERGENCY_FIELDS = ['name', 'phone', 'relationship', 'email', 'address'] as const;
export const BANK_FIELDS = ['accountName', 'accountNumber', 'bankName'] as const;

/** The named fields of one of the record's objects, each as text. */
export function objectForm<K extends string>(
  teacher: Loose,
  field: string,
  keys: readonly K[],
): Record<K, string> {
  const stored = (teacher[field] ?? {}) as Loose;
  return Object.fromEntries(keys.map((k) => [k, text(stored?.[k])])) as Record<K, string>;
}

/** An account number as it shows when not edited: only its last four characters. */
export function maskedAccount(accountNumber: string): string {
  const number = accountNumber.trim();
  return number ? `•••• •••• ${number.slice(-4)}` : '';
}

/**
 * The record the application keeps after a save: the kept record (the server's answer, or the
 * fields saved here) laid over the one it holds, so what the save did not carry (subjects, class,
 * permissions) stays. The time and change mark are left out: they belong to the stored row,
 * which the save has already stamped.
 */
export function mergedTeacher(held: Loose, kept: Loose): Loose {
  const merged: Loose = { ...held, ...kept };
  delete merged.updatedAt;
  delete merged.isDirty;
  delete merged.__typename;
  return merged;
}
