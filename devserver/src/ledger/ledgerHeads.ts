import type { Db } from '../db.js';

// The newest entry of each school's ledger, as the server wrote it, kept apart from the entries
// and moved in the same transaction as each append. Entries taken off the end leave the chain
// whole, so without it the check could not tell a shortened ledger from a complete one.

export interface LedgerHead {
  seq: number;
  code: string;
}

export function readHead(db: Db, school: string): LedgerHead | null {
  const row = db.prepare('SELECT seq, code FROM ledger_heads WHERE school = ?').get(school) as
    | LedgerHead
    | undefined;
  return row ?? null;
}

export function writeHead(db: Db, school: string, head: LedgerHead): void {
  db.prepare(
    `INSERT INTO ledger_heads (school, seq, code) VALUES (?, ?, ?)
     ON CONFLICT(school) DO UPDATE SET seq = excluded.seq, code = excluded.code`,
  ).run(school, head.seq, head.code);
}
