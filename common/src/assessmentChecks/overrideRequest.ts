// The server refuses a change over blocking findings with an error that says so; the user may
// then go ahead by giving a reason. Mutations reach the page in two shapes (a thrown client
// error, or an answer carrying its errors), so both are searched.

export const OVERRIDE_REASON = 'ASSESSMENT_CHECKS';
export const OVERRIDE_REASON_MIN = 5;
export const OVERRIDE_REASON_MAX = 1000;

export interface OverrideRequest {
  message: string;
  findings: string[];
}

interface ErrorLike {
  message?: unknown;
  extensions?: { reason?: unknown; findings?: unknown } | null;
}

function listsOf(failure: unknown): ErrorLike[] {
  if (!failure || typeof failure !== 'object') return [];
  const f = failure as { errors?: unknown; graphQLErrors?: unknown; error?: unknown };
  const own = [f.errors, f.graphQLErrors].flatMap((l) => (Array.isArray(l) ? l : []));
  return f.error ? [...own, ...listsOf(f.error)] : own;
}

export function overrideRequestOf(failure: unknown): OverrideRequest | null {
  const found = listsOf(failure).find((e) => e?.extensions?.reason === OVERRIDE_REASON);
  if (!found) return null;
  const findings = Array.isArray(found.extensions?.findings) ? found.extensions.findings : [];
  return {
    message: typeof found.message === 'string' ? found.message : '',
    findings: findings.map((f) => String(f)),
  };
}

/** The reason as it is sent, or null while it is too short to be one. */
export function usableReason(typed: string): string | null {
  const reason = typed.trim();
  return reason.length >= OVERRIDE_REASON_MIN && reason.length <= OVERRIDE_REASON_MAX
    ? reason
    : null;
}
