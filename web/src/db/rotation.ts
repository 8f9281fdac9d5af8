// Key rotation after a password change: every stored data key — record rows, sealed queue
// payloads and server copies, the sealed token — is re-wrapped under the new key in one
// transaction. The new key is installed before the exclusive lock is let go, so no write that
// waited for the rotation seals under the old key. A data key the current key cannot unwrap is
// left as it is and counted; any other failure rolls everything back.
import { encryptedTables, type DbContext } from './context';
import type { Sql } from './connection';
import { deriveKek } from './crypto/kek';
import { rewrapDek } from './crypto/envelope';
import { isSealedText, joinSealed, sealedColumns } from './crypto/sealedText';
import { utf8 } from './crypto/bytes';
import { loadSalt } from './salt';
import { requireProvenKey } from './keyProof';

export interface RotationResult {
  rewrapped: number;
  /** Data keys the key in use could not unwrap: left untouched. */
  unreadable: number;
}

async function rewrapSealed(
  oldKek: CryptoKey,
  newKek: CryptoKey,
  text: string,
): Promise<string | null> {
  const cols = sealedColumns(text);
  const next = await rewrapDek(oldKek, newKek, cols.dek_iv, cols.dek_cipher);
  return next ? joinSealed({ enc_payload: cols.enc_payload, ...next }) : null;
}

export async function rotateKeys(
  ctx: DbContext,
  newPassword: string | Uint8Array,
  userId: string,
): Promise<RotationResult> {
  const password =
    typeof newPassword === 'string' ? utf8(newPassword) : Uint8Array.from(newPassword ?? []);
  if (!password.length) throw new Error('New password required');
  if (!userId) throw new Error('UserId required');
  ctx.keys.requireKey();
  const salt = await loadSalt(ctx.sql());
  const nextVersion = ctx.keys.version + 1;
  // Derived before the lock is taken: the stretching is slow and needs no database.
  const newKek = await deriveKek(password, userId, salt, nextVersion);
  const result: RotationResult = { rewrapped: 0, unreadable: 0 };

  await ctx.transaction(
    async (tx) => {
      // Re-wrapping under a key that opens nothing would leave every record unreadable.
      const oldKek = await requireProvenKey(ctx, tx);
      for (const table of encryptedTables(ctx)) {
        const rows = await tx.select<{ id: string; dek_iv: string; dek_cipher: string }>(
          `SELECT id, dek_iv, dek_cipher FROM ${table} WHERE dek_iv IS NOT NULL`,
        );
        for (const row of rows) {
          const next = await rewrapDek(oldKek, newKek, row.dek_iv, row.dek_cipher);
          if (!next) {
            result.unreadable++;
            ctx.log(
              `[DB] DEK rotation failed for ${table}/${row.id}: not readable with the current key`,
            );
            continue;
          }
          await tx.execute(`UPDATE ${table} SET dek_iv = ?, dek_cipher = ? WHERE id = ?`, [
            next.dek_iv,
            next.dek_cipher,
            row.id,
          ]);
          result.rewrapped++;
        }
      }
      await rewrapQueue(tx, oldKek, newKek, result);
      await rewrapToken(tx, oldKek, newKek, result);
      await tx.execute("INSERT OR REPLACE INTO _meta (key, value) VALUES ('kek_version', ?)", [
        String(nextVersion),
      ]);
    },
    () => ctx.keys.install(newKek, nextVersion, password, userId),
  );
  if (result.unreadable > 0) {
    ctx.log(
      `[DB] rotateKeys: ${result.unreadable} row(s) failed to re-wrap and remain encrypted under the previous key.`,
    );
  }
  return result;
}

async function rewrapQueue(tx: Sql, oldKek: CryptoKey, newKek: CryptoKey, result: RotationResult) {
  const rows = await tx.select<{ id: string; payload: string | null; server_copy: string | null }>(
    `SELECT id, payload, server_copy FROM sync_log
     WHERE payload LIKE '{"enc_payload"%' OR server_copy LIKE '{"enc_payload"%'`,
  );
  for (const row of rows) {
    for (const col of ['payload', 'server_copy'] as const) {
      const text = row[col];
      if (!isSealedText(text)) continue;
      const next = await rewrapSealed(oldKek, newKek, text!);
      if (!next) {
        result.unreadable++;
        continue;
      }
      await tx.execute(`UPDATE sync_log SET ${col} = ? WHERE id = ?`, [next, row.id]);
      result.rewrapped++;
    }
  }
}

async function rewrapToken(tx: Sql, oldKek: CryptoKey, newKek: CryptoKey, result: RotationResult) {
  const [row] = await tx.select<{ value: string }>(
    "SELECT value FROM _meta WHERE key = 'currentToken'",
  );
  if (!row || !isSealedText(row.value)) return;
  const next = await rewrapSealed(oldKek, newKek, row.value);
  if (!next) {
    result.unreadable++;
    return;
  }
  await tx.execute("UPDATE _meta SET value = ? WHERE key = 'currentToken'", [next]);
  result.rewrapped++;
}
