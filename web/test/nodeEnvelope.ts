// An independent reader of the stored envelope format, written with Node's own crypto module
// and sharing no code with the application: it proves a record can be recovered from the
// database file with nothing but the password, the user id and the format.
import { createDecipheriv, hkdfSync, pbkdf2Sync } from 'node:crypto';

function bytes(json: string | unknown): Buffer {
  const list = typeof json === 'string' ? JSON.parse(json) : json;
  return Buffer.from(list as number[]);
}

function gcmOpen(key: Buffer, iv: Buffer, sealed: Buffer, aad?: Buffer): Buffer {
  const decipher = createDecipheriv('aes-256-gcm', key, iv);
  decipher.setAuthTag(sealed.subarray(sealed.length - 16));
  if (aad) decipher.setAAD(aad);
  return Buffer.concat([decipher.update(sealed.subarray(0, sealed.length - 16)), decipher.final()]);
}

export function nodeKek(
  password: string,
  userId: string,
  saltJson: string,
  version: number,
): Buffer {
  const salt = bytes(saltJson);
  const stretched = pbkdf2Sync(Buffer.from(password, 'utf8'), salt, 310_000, 32, 'sha512');
  const info = Buffer.from(`tarven-kek:v${version}:${userId}`, 'utf8');
  return Buffer.from(hkdfSync('sha256', stretched, salt, info, 32));
}

export function nodeOpenRow(
  kek: Buffer,
  table: string,
  row: { id: string; enc_payload: string; dek_iv: string; dek_cipher: string },
): unknown {
  const dek = gcmOpen(kek, bytes(row.dek_iv), bytes(row.dek_cipher));
  const env = JSON.parse(row.enc_payload) as { v: number; iv: number[]; cipher: number[] };
  const aad = Buffer.from(`${table}:${row.id}:${env.v}`, 'utf8');
  return JSON.parse(gcmOpen(dek, bytes(env.iv), bytes(env.cipher), aad).toString('utf8'));
}
