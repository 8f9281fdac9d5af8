import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { Json, RecordData, StoredRecord } from '../records.js';
import type { Acting, WrittenChange } from '../recordWriter.js';
import { canonicalJson, entryCode } from './chain.js';
import { readHead, writeHead, type LedgerHead } from './ledgerHeads.js';
import { ACTION_LABELS, LEDGER_KINDS, type LedgerKind } from './ledgerKinds.js';

// The school's accountability ledger: one entry per change to a record that matters, numbered
// per school without gaps and chained by code. Entries are written only here, from the record
// writer's one hook, so every path that saves such a record is accounted for.

export const LEDGER_STORE = 'ledger_events';
export const GENESIS_CODE = '';

const ACTOR_MODEL: Record<string, string> = {
  admin: 'School',
  teacher: 'Staff',
  'non-teaching-staff': 'Staff',
};

const ROLE_STORE: Record<string, string> = {
  admin: 'schools',
  teacher: 'teachers',
  'non-teaching-staff': 'non_teaching_staff',
};

const REPORT_LABELS: Record<string, string> = {
  weekly_reports: 'Weekly report',
  mid_term_reports: 'Mid-term report',
  terminal_reports: 'Terminal report',
};

const str = (v: unknown): string => (typeof v === 'string' ? v : '');

/** A reference field holds an id, or an object carrying one. */
export function refOf(v: unknown): string | null {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object' && !Array.isArray(v)) {
    const o = v as Record<string, unknown>;
    const id = o.id ?? o._id;
    if (typeof id === 'string' && id) return id;
  }
  return null;
}

export function personName(data: RecordData | undefined): string {
  if (!data) return '';
  return [str(data.firstName), str(data.lastName)].filter(Boolean).join(' ');
}

export class Ledger {
  constructor(private readonly app: App) {}

  /** Every entry of the school, in ledger order. */
  entries(school: string): RecordData[] {
    return this.app.records
      .list(LEDGER_STORE, { school })
      .map((r) => r.data)
      .sort((a, b) => Number(a.seq) - Number(b.seq));
  }

  /** The newest entry the server wrote for the school; null before the first. */
  head(school: string): LedgerHead | null {
    const kept = readHead(this.app.db, school);
    if (kept) return kept;
    // A data file from before heads were kept: its newest entry becomes the head, once.
    const last = this.entries(school).at(-1);
    if (!last) return null;
    const adopted = { seq: Number(last.seq), code: str(last.code) };
    writeHead(this.app.db, school, adopted);
    return adopted;
  }

  /** Adds an entry after the school's newest one, and moves the head with it. */
  append(school: string, fields: RecordData): StoredRecord {
    return this.app.db.transaction(() => {
      const head = this.head(school);
      const entry: RecordData = {
        at: new Date().toISOString(),
        flags: [],
        changes: [],
        links: [],
        ...fields,
        seq: (head?.seq ?? 0) + 1,
      };
      if (typeof entry.action === 'string' && !entry.actionLabel)
        entry.actionLabel = ACTION_LABELS[entry.action] ?? entry.action;
      entry.prevCode = head?.code ?? GENESIS_CODE;
      entry.code = entryCode(String(entry.prevCode), entry);
      const saved = this.app.writer.create(LEDGER_STORE, school, entry);
      writeHead(this.app.db, school, { seq: Number(entry.seq), code: String(entry.code) });
      return saved;
    })();
  }

  /** The record writer's hook: an entry for each change to a record the ledger follows. */
  recordChange({ before, after, acting }: WrittenChange): void {
    const kind = LEDGER_KINDS[after.store];
    if (!kind || !after.school) return;
    const entry = this.entryFor(kind, before, after, acting);
    if (entry) this.append(after.school, entry);
  }

  private entryFor(
    kind: LedgerKind,
    before: StoredRecord | null,
    after: StoredRecord,
    acting: Acting,
  ): RecordData | null {
    const isNew = !before || before.deleted;
    const removed = after.deleted && !isNew;
    let action = isNew ? kind.created : removed ? kind.removed : kind.changed;
    if (!action) return null;
    const changes = removed ? [] : changesOf(kind, isNew ? null : before.data, after.data);
    if (!removed && !isNew) {
      const watched = kind.onlyWhen ?? Object.keys(kind.fields);
      const moved = changes.some((c) => watched.includes(String((c as RecordData).field)));
      if (!moved && !acting.action) return null;
    }
    if (isNew && changes.length === 0) return null;
    const data = after.data;
    if (acting.action) action = acting.action;
    else if (after.store === 'grade_records' && acting.reason) action = 'SCORE_CORRECTED';
    else if (after.store === 'payments' && data.status === 'REVERSED' && !isNew)
      action = before?.data.status === 'REVERSED' ? action : 'PAYMENT_REVERSED';
    const student = refOf(data.student);
    const term = refOf(data.term);
    const flags: string[] = [];
    if (
      after.store === 'grade_records' &&
      student &&
      term &&
      this.reportPublished(String(after.school), student, term)
    )
      flags.push('AFTER_REPORT_PUBLISHED');
    return {
      at: str(data.updatedAt) || new Date().toISOString(),
      action,
      recordLabel: this.recordLabel(after),
      student,
      studentName: student ? personName(this.app.records.get('students', student)?.data) : null,
      term,
      reason: acting.reason ?? null,
      flags,
      snapshot: removed ? snapshotOf(kind, before.data) : null,
      actor: this.actorOf(acting.claims),
      via: acting.via ? { kind: acting.via, name: null } : null,
      record: { model: kind.model, id: after.id },
      changes,
      links: acting.links ?? [],
    };
  }

  /** Published to the family: reviewed, or acknowledged after that. */
  private reportPublished(school: string, student: string, term: string): boolean {
    const status = this.reportOf(school, student, term)?.data.status;
    return status === 'REVIEWED' || status === 'ACKNOWLEDGED';
  }

  reportOf(school: string, student: string, term: string): StoredRecord | undefined {
    return this.app.records
      .list('terminal_reports', { school })
      .find((r) => refOf(r.data.student) === student && refOf(r.data.term) === term);
  }

  private recordLabel(rec: StoredRecord): string {
    const d = rec.data;
    const nameOf = (store: string, id: string | null) =>
      id ? str(this.app.records.get(store, id)?.data.name) : '';
    switch (rec.store) {
      case 'grade_records': {
        const subject = nameOf('subjects', refOf(d.subject));
        return subject ? `${subject} score` : 'Score';
      }
      case 'disciplinary_records':
        return str(d.offense) ? `Incident: ${str(d.offense)}` : 'Incident';
      case 'payments': {
        const receipt = str(d.receiptNumber) || str(d.reference);
        return receipt ? `Payment ${receipt}` : 'Payment';
      }
      case 'invoices':
        return 'Bill';
      case 'expenses':
        return str(d.description) ? `Expense: ${str(d.description)}` : 'Expense';
      case 'fee_structures':
        return 'Term fees';
      case 'scholarships':
        return str(d.name) ? `Scholarship: ${str(d.name)}` : 'Scholarship';
      case 'attendance':
        return str(d.date) ? `Attendance mark of ${str(d.date).slice(0, 10)}` : 'Attendance mark';
      case 'teachers':
      case 'non_teaching_staff':
        return personName(d) || 'Staff member';
      case 'continuity_incidents':
        return str(d.title) || 'Continuity incident';
      default:
        return REPORT_LABELS[rec.store] ?? rec.store;
    }
  }

  private actorOf(claims: TokenClaims | null): Json {
    if (!claims) return null;
    const rec = this.app.records.get(ROLE_STORE[claims.role] ?? '', claims.sub);
    const name = claims.role === 'admin' ? str(rec?.data.name) : personName(rec?.data);
    return {
      id: claims.sub,
      model: ACTOR_MODEL[claims.role] ?? 'System',
      name: name || null,
      role: claims.role,
    };
  }
}

function changesOf(kind: LedgerKind, before: RecordData | null, after: RecordData): Json[] {
  const out: Json[] = [];
  for (const [field, label] of Object.entries(kind.fields)) {
    const from = before ? (before[field] ?? null) : null;
    const to = after[field] ?? null;
    if (canonicalJson(from) === canonicalJson(to)) continue;
    out.push({ field, label, from, to });
  }
  return out;
}

function snapshotOf(kind: LedgerKind, data: RecordData): Json {
  const out: RecordData = {};
  for (const [field, label] of Object.entries(kind.fields))
    if (data[field] !== undefined && data[field] !== null) out[label] = data[field];
  return out;
}

const ledgers = new WeakMap<App, Ledger>();

/** The application's one ledger. */
export function ledgerOf(app: App): Ledger {
  let ledger = ledgers.get(app);
  if (!ledger) {
    ledger = new Ledger(app);
    ledgers.set(app, ledger);
  }
  return ledger;
}
