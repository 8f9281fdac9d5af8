// The registration and edit forms' values, checks and the record they send.
import { titleCase } from '@tvh/common/naming/textCase';

export interface GuardianValues {
  name: string;
  email: string;
  phone: string;
  address: string;
  relationship: string;
}

export interface StudentFormValues {
  firstName: string;
  lastName: string;
  studentId: string;
  email: string;
  phone: string;
  image: string;
  sex: string;
  dob: string;
  nationality: string;
  soo: string;
  religion: string;
  preferredLanguage: string;
  department: string;
  house: string;
  club: string;
  hobbies: string;
  transportationSystem: boolean;
  street: string;
  city: string;
  state: string;
  classId: string;
  sectionId: string;
  subjects: string[];
  guardians: GuardianValues[];
  bloodType: string;
  genotype: string;
  allergies: string;
  medicalConditions: string;
  emergencyContact: string;
  isExternalCandidate: boolean;
  externalExamType: string;
}

export const EMPTY_STUDENT: StudentFormValues = {
  firstName: '',
  lastName: '',
  studentId: '',
  email: '',
  phone: '',
  image: '',
  sex: '',
  dob: '',
  nationality: '',
  soo: '',
  religion: '',
  preferredLanguage: '',
  department: '',
  house: '',
  club: '',
  hobbies: '',
  transportationSystem: false,
  street: '',
  city: '',
  state: '',
  classId: '',
  sectionId: '',
  subjects: [],
  guardians: [],
  bloodType: '',
  genotype: '',
  allergies: '',
  medicalConditions: '',
  emergencyContact: '',
  isExternalCandidate: false,
  externalExamType: '',
};

export const BLOOD_TYPES = ['A+', 'A-', 'B+', 'B-', 'AB+', 'AB-', 'O+', 'O-'] as const;
export const GENOTYPES = ['AA', 'AS', 'SS', 'AC', 'SC', 'CC'] as const;

const len = (v: string) => v.trim().length;

export const MIN_SUBJECTS = 6;
export const TOO_FEW_SUBJECTS = `Choose at least ${MIN_SUBJECTS} subjects`;
export const NO_GUARDIAN = 'Add at least one guardian';

/** The first group that fails, in the order the forms check them; null when all pass. */
export function firstFailingGroup(values: StudentFormValues): string | null {
  const enrolled = !values.isExternalCandidate;
  const basic =
    [
      values.firstName,
      values.lastName,
      values.nationality,
      values.soo,
      values.religion,
      values.preferredLanguage,
      values.hobbies,
    ].every((v) => len(v) >= 3) &&
    !!values.dob &&
    !!values.sex &&
    !!values.image;
  if (!basic) return 'Complete basic info';
  const academic =
    len(values.studentId) >= 4 &&
    (!enrolled || (values.subjects.length >= MIN_SUBJECTS && !!values.sectionId));
  if (!academic) return 'Complete academic info';
  if (!enrolled) return null;
  if (len(values.street) < 5 || len(values.city) < 3 || len(values.state) < 3)
    return 'Complete contact info';
  if (
    !values.bloodType ||
    !values.genotype ||
    len(values.allergies) <= 3 ||
    len(values.medicalConditions) <= 3 ||
    len(values.emergencyContact) < 10
  )
    return 'Complete health info';
  if (values.guardians.length < 1) return NO_GUARDIAN;
  return null;
}

/** A comma-separated text as its trimmed, non-empty parts. */
export function splitList(text: string): string[] {
  return text
    .split(',')
    .map((part) => part.trim())
    .filter(Boolean);
}

const lower = (v: string) => v.trim().toLowerCase();

export type StudentRecord = Record<string, unknown>;

/** The record the forms send (and keep offline). */
export function buildStudentRecord(
  values: StudentFormValues,
  schoolId: string | null,
): StudentRecord {
  const enrolled = !values.isExternalCandidate;
  const record: StudentRecord = {
    department: lower(values.department),
    dob: values.dob,
    email: lower(values.email),
    extracurriculars: values.club ? [values.club] : [],
    firstName: lower(values.firstName),
    hobbies: splitList(values.hobbies),
    house: values.house,
    image: values.image,
    isExternalCandidate: values.isExternalCandidate,
    externalExamType: values.isExternalCandidate ? values.externalExamType || null : null,
    lastName: lower(values.lastName),
    nationality: lower(values.nationality),
    phone: values.phone,
    preferredLanguage: values.preferredLanguage,
    religion: lower(values.religion),
    school: schoolId,
    sex: values.sex,
    soo: lower(values.soo),
    // The school's own id, kept as typed: its letter case is part of it.
    studentId: values.studentId.trim(),
    transportationSystem: values.transportationSystem,
  };
  if (enrolled) {
    record.address = {
      street: lower(values.street),
      city: lower(values.city),
      state: lower(values.state),
    };
    record.class = values.sectionId;
    record.guardians = values.guardians;
    record.healthInfo = {
      allergies: splitList(values.allergies),
      bloodType: values.bloodType,
      genotype: values.genotype,
      medicalConditions: splitList(values.medicalConditions),
      emergencyContact: values.emergencyContact.trim(),
    };
    record.subjects = values.subjects;
  }
  return record;
}

const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string')
    return (v as { id: string }).id;
  return null;
};

const KEPT = [
  'address',
  'department',
  'dob',
  'email',
  'extracurriculars',
  'firstName',
  'guardians',
  'healthInfo',
  'hobbies',
  'house',
  'image',
  'isActive',
  'isExternalCandidate',
  'lastName',
  'nationality',
  'phone',
  'preferredLanguage',
  'religion',
  'sex',
  'soo',
  'status',
  'studentId',
  'transportationSystem',
];

/** The server's answer reduced to what the local store keeps. */
export function pickStudentRecord(answer: StudentRecord | null | undefined): StudentRecord | null {
  if (!answer || typeof answer.id !== 'string') return null;
  const out: StudentRecord = { id: answer.id };
  for (const key of KEPT) if (answer[key] !== undefined) out[key] = answer[key];
  // Every school figure counts a student by its school: a copy kept without one is on no roll.
  const school = idOf(answer.school);
  if (school) out.school = school;
  out.class = idOf(answer.class);
  out.externalExamType = idOf(answer.externalExamType);
  out.subjects = (Array.isArray(answer.subjects) ? answer.subjects : [])
    .map(idOf)
    .filter((s): s is string => !!s);
  return out;
}

/** A new record id for a student registered offline. */
export function newLocalStudentId(
  source: { randomUUID?: () => string } | undefined = globalThis.crypto,
  now: () => number = Date.now,
  random: () => number = Math.random,
): string {
  if (source?.randomUUID) return source.randomUUID();
  let tail = '';
  while (tail.length < 6) tail += Math.floor(random() * 36).toString(36);
  return `stu_${now()}_${tail}`;
}

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));
const joined = (v: unknown) => (Array.isArray(v) ? v.map(text).join(', ') : text(v));

/** A stored student as form values (the class found from the section). */
export function valuesFromRecord(
  record: StudentRecord,
  classOfSection: (sectionId: string) => string | null,
  houseName: (house: string) => string = (h) => h,
): StudentFormValues {
  const address = (record.address ?? {}) as Record<string, unknown>;
  const health = (record.healthInfo ?? {}) as Record<string, unknown>;
  const sectionId = idOf(record.class) ?? idOf(record.classId) ?? '';
  const clubs = Array.isArray(record.extracurriculars) ? record.extracurriculars : [];
  const subjects = Array.isArray(record.subjects)
    ? record.subjects
    : Array.isArray(record.subjectIds)
      ? record.subjectIds
      : [];
  return {
    ...EMPTY_STUDENT,
    // Names read as every other screen shows them; saving stores them in lower case again.
    firstName: titleCase(text(record.firstName)),
    lastName: titleCase(text(record.lastName)),
    studentId: text(record.studentId),
    email: text(record.email),
    phone: text(record.phone),
    image: text(record.image),
    sex: text(record.sex),
    dob: text(record.dob).slice(0, 10),
    nationality: text(record.nationality),
    soo: text(record.soo),
    religion: text(record.religion),
    preferredLanguage: text(record.preferredLanguage),
    department: text(record.department),
    house: houseName(text(record.house)),
    club: idOf(clubs[0]) ?? '',
    hobbies: joined(record.hobbies),
    transportationSystem: record.transportationSystem === true || record.transportationSystem === 1,
    street: text(address.street),
    city: text(address.city),
    state: text(address.state),
    classId: sectionId ? (classOfSection(sectionId) ?? '') : '',
    sectionId,
    subjects: subjects.map(idOf).filter((s): s is string => !!s),
    guardians: (Array.isArray(record.guardians) ? record.guardians : []).map((g) => {
      const r = (g ?? {}) as Record<string, unknown>;
      return {
        name: text(r.name),
        email: text(r.email),
        phone: text(r.phone),
        address: text(r.address),
        relationship: text(r.relationship),
      };
    }),
    bloodType: text(health.bloodType),
    genotype: text(health.genotype),
    allergies: joined(health.allergies),
    medicalConditions: joined(health.medicalConditions),
    emergencyContact: text(health.emergencyContact),
    isExternalCandidate: record.isExternalCandidate === true || record.isExternalCandidate === 1,
    externalExamType: idOf(record.externalExamType) ?? text(record.externalExamTypeId),
  };
}
