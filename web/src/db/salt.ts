// The database's key-derivation salt: 16 random bytes kept in `_meta` as a JSON byte list,
// created on first need and never changed (rotation keeps it).
import type { Sql } from './connection';
import { fromByteList, randomBytes, toByteList } from './crypto/bytes';
import { SALT_LENGTH } from './crypto/kek';

/** `proposed` becomes the salt of a database that has none yet; a random one otherwise. */
export async function loadSalt(sql: Sql, proposed?: Uint8Array): Promise<Uint8Array> {
  const [row] = await sql.select<{ value: string }>("SELECT value FROM _meta WHERE key = 'salt'");
  if (row) return fromByteList(row.value, SALT_LENGTH);
  const salt = proposed?.length === SALT_LENGTH ? proposed : randomBytes(SALT_LENGTH);
  // Two derivations at once must end with one salt: the first insert wins, both read it back.
  await sql.execute("INSERT OR IGNORE INTO _meta (key, value) VALUES ('salt', ?)", [
    JSON.stringify(toByteList(salt)),
  ]);
  const [stored] = await sql.select<{ value: string }>(
    "SELECT value FROM _meta WHERE key = 'salt'",
  );
  return fromByteList(stored.value, SALT_LENGTH);
}
