// The school's active session as the setup wizard shows it: the record's own `session` when it
// carries the details (the session step's answer), else the stored session it names.
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import type { StoredRecord } from '../../ui/store/records';

export interface SessionSummary {
  year: number | null;
  currentTerm: number | null;
  term: { name: string; start: string; end: string } | null;
}

type Plain = Record<string, unknown>;

const text = (v: unknown) => (typeof v === 'string' ? v : '');
const integer = (v: unknown) => (typeof v === 'number' && Number.isInteger(v) ? v : null);

export function schoolSession(
  school: StoredRecord,
  sessions: readonly StoredRecord[],
): SessionSummary | null {
  const own =
    school.session && typeof school.session === 'object' ? (school.session as Plain) : null;
  const id = sessionIdOf(school);
  const found = own && own.year !== undefined ? own : sessions.find((s) => s.id === id);
  if (!found) return null;
  const currentTerm = integer(found.currentTerm);
  const terms = Array.isArray(found.terms) ? found.terms : [];
  const current = currentTerm === null ? null : terms[currentTerm];
  const term =
    current && typeof current === 'object'
      ? {
          name: text((current as Plain).name),
          start: text((current as Plain).start),
          end: text((current as Plain).end),
        }
      : null;
  return { year: integer(Number(found.year)), currentTerm, term };
}
