// The session manager's copy on this computer: the `sessions` and `terms` stores that the sync
// engine also fills and that the side card and the session pickers read. The page writes every
// change the server confirmed into them at once (the engine's pull may come much later), and
// reads them back when the server cannot be reached, so the page and the side card never
// disagree about what sessions exist.
import { keepServerCopies, keepServerCopy } from '@/ui/data/keepServerCopy';
import type { Session, Term } from './sessionModel';
import { sessionOf } from './sessionModel';

type Loose = Record<string, unknown>;

/**
 * What the copy reads and removes of the local database (the page passes `DB`); what the server
 * confirmed is kept as its answer, guarded against a pull already under way.
 */
export interface LocalSessionsDb {
  getAll(store: string, order?: string): Promise<Loose[]>;
  getByField(store: string, column: string, value: unknown): Promise<Loose[]>;
  removeMany(store: string, ids: string[], opts?: { remoteDelete?: boolean }): Promise<void>;
}

const list = (v: unknown): Loose[] =>
  Array.isArray(v) ? v.filter((x): x is Loose => !!x && typeof x === 'object') : [];

/**
 * The stored sessions, newest year first, in the page's shape. The ordered view gives the terms
 * in the session's own order; the plain one adds what only the term rows hold (the holidays and
 * the components this page saved).
 */
export async function readLocalSessions(db: LocalSessionsDb): Promise<Session[]> {
  const [ordered, detailed] = await Promise.all([
    db.getAll('sessions_with_terms_and_cass', 'year DESC'),
    db.getAll('sessions_with_terms'),
  ]);
  const termRows = new Map<string, Loose>();
  for (const session of detailed) {
    for (const term of list(session.terms)) termRows.set(String(term.id), term);
  }
  return ordered.map((raw) =>
    sessionOf({
      ...raw,
      // SQLite keeps the flag as 0 or 1.
      isActive: raw.isActive === true || raw.isActive === 1,
      terms: list(raw.terms).map((term) => {
        const row = termRows.get(String(term.id)) ?? {};
        const ownCass = list(term.cass);
        return {
          ...term,
          cass: ownCass.length > 0 ? ownCass : list(row.cass),
          holidays: list(row.holidayIds),
        };
      }),
    }),
  );
}

function termRecord(schoolId: string, sessionId: string, term: Term): Loose {
  return {
    id: term.id,
    school: schoolId,
    session: sessionId,
    name: term.name,
    start: term.start,
    end: term.end,
    cass: term.cass.map(({ id, name, percentage, dueDate }) => ({ id, name, percentage, dueDate })),
    holidayIds: term.holidays.map(({ id, title, startDate, endDate }) => ({
      id,
      title,
      startDate,
      endDate,
    })),
  };
}

/**
 * Writes a session the server confirmed, with its saved terms, as clean (never queued). Its
 * terms here become exactly those: a term kept from before would also block a new one of the
 * same name.
 */
export async function writeLocalSession(
  db: LocalSessionsDb,
  schoolId: string,
  session: Session,
): Promise<void> {
  const saved = session.terms.filter((t): t is Term & { id: string } => !!t.id);
  const savedIds = new Set(saved.map((t) => t.id));
  const stale = (await db.getByField('terms', 'session_id', session.id))
    .map((t) => String(t.id))
    .filter((id) => !savedIds.has(id));
  await removeLocal(db, 'terms', stale);
  await keepServerCopy('sessions', {
    id: session.id,
    school: schoolId,
    year: session.year,
    description: session.description,
    isActive: session.isActive,
    currentTerm: session.currentTerm,
    noOfTerms: saved.length,
    terms: saved.map((t) => t.id),
  });
  await keepServerCopies(
    'terms',
    saved.map((t) => termRecord(schoolId, session.id, t)),
  );
}

/** Drops what the server deleted (or never had): the sessions or terms by id. */
export async function removeLocal(
  db: LocalSessionsDb,
  store: 'sessions' | 'terms',
  ids: string[],
): Promise<void> {
  if (ids.length > 0) await db.removeMany(store, ids, { remoteDelete: true });
}
