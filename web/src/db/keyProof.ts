// A key derived from a newly typed password is not trusted for writing until it has opened an
// envelope stored in this database: a mistyped password would otherwise seal records under a
// key nobody can derive again, and they would read back as undecryptable.
import { encryptedTables, type DbContext } from './context';
import type { Sql } from './connection';
import { opensDek } from './crypto/envelope';
import { badKeyError } from './errors';

// Rows tried per table: one stray row that no key opens must not refuse the right password.
const SAMPLED_ROWS = 3;

/**
 * The key for a write of an encrypted store: fails with the lock error when none is held, and
 * with DB_BAD_KEY when the database holds envelopes and the key opens none of those sampled.
 */
export async function requireProvenKey(ctx: DbContext, sql: Sql): Promise<CryptoKey> {
  const kek = ctx.keys.requireKey();
  if (ctx.keys.isProven()) return kek;
  let sampled = false;
  for (const table of encryptedTables(ctx)) {
    const rows = await sql.select<{ dek_iv: string; dek_cipher: string }>(
      `SELECT dek_iv, dek_cipher FROM ${table} WHERE dek_iv IS NOT NULL AND dek_cipher IS NOT NULL
       ORDER BY updated_at DESC LIMIT ${SAMPLED_ROWS}`,
    );
    for (const row of rows) {
      sampled = true;
      if (await opensDek(kek, row.dek_iv, row.dek_cipher)) {
        ctx.keys.markProven(kek);
        return kek;
      }
    }
  }
  if (sampled) throw badKeyError('The stored records');
  // Nothing stored contradicts the key: the first envelope written under it sets the standard.
  ctx.keys.markProven(kek);
  return kek;
}
