// The staff self-sign-up form's rules and the input it sends.

export type StaffType = 'TEACHER' | 'NON_TEACHING_STAFF';

export interface StaffSignupForm {
  joinCode: string;
  title: string;
  firstName: string;
  lastName: string;
  email: string;
  password: string;
  role: string;
  roleCategory: string;
}

export function isCompleteSignup(form: StaffSignupForm, staffType: StaffType): boolean {
  const base =
    form.firstName.length >= 2 &&
    form.lastName.length >= 2 &&
    form.password.length >= 6 &&
    form.email.includes('@') &&
    form.joinCode.length >= 4;
  if (staffType === 'NON_TEACHING_STAFF') return base && !!form.role && !!form.roleCategory;
  return base;
}

export function staffSignupInput(form: StaffSignupForm, staffType: StaffType) {
  return {
    joinCode: form.joinCode.trim().toUpperCase(),
    staffType,
    ...(form.title ? { title: form.title } : {}),
    firstName: form.firstName,
    lastName: form.lastName,
    email: form.email,
    password: form.password,
    ...(staffType === 'NON_TEACHING_STAFF'
      ? { role: form.role, roleCategory: form.roleCategory }
      : {}),
  };
}
