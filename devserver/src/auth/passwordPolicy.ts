import type { RecordData } from '../records.js';

// The school's rules for a new password, as its security settings set them.

const SPECIAL = /[^A-Za-z0-9]/;

/** Why the school would refuse the password, or null when it takes it. */
export function passwordPolicyProblem(school: RecordData | undefined, next: string): string | null {
  const settings = school?.securitySettings;
  const policy =
    settings && typeof settings === 'object' && !Array.isArray(settings)
      ? (settings as RecordData)
      : {};
  const min = Number.isInteger(policy.passwordMinLength) ? Number(policy.passwordMinLength) : 8;
  if (next.length < min) return `New password must be at least ${min} characters`;
  if (policy.requireSpecialChar === true && !SPECIAL.test(next))
    return 'New password must include a special character';
  return null;
}
