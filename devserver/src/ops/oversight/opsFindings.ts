import type { App } from '../../appTypes.js';
import type { RecordData } from '../../records.js';
import { personName } from '../../ledger/ledger.js';

// What every rule of the Control Room's check answers, and the owners it gives.

export type Owner = RecordData & { id: string; name: string; isAdmin: boolean };

export interface OpsFinding {
  key: string;
  kind: string;
  title: string;
  detail: string;
  count: number | null;
  subjectLabel: string | null;
  /** The day a thing of one day belongs to; once that day is over, the item ran out of time. */
  day: string | null;
  target: { kind: string; id: string | null };
  owner: Owner;
  /** The moment the kind's deadline is counted from. */
  dueFrom: Date;
}

export type OpsRule = (app: App, school: string, now: Date) => OpsFinding[];

export const adminOwner = (school: string): Owner => ({ id: school, name: 'Admin', isAdmin: true });

export function live(app: App, store: string, school: string) {
  return app.records.list(store, { school }).filter((r) => !r.deleted);
}

/** A staff member of the school as an owner; the administrator when there is none. */
export function staffOwner(app: App, school: string, id: string | null): Owner {
  const rec = id ? app.records.findById(id) : null;
  if (!rec || rec.deleted || rec.school !== school) return adminOwner(school);
  if (!['teachers', 'non_teaching_staff'].includes(rec.store)) return adminOwner(school);
  return { id: rec.id, name: personName(rec.data) || 'A staff member', isAdmin: false };
}
