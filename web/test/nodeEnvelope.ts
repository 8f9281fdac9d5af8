// An independent reader and writer of the stored envelope format, written with Node's own crypto
// module and sharing no code with the application: it proves a record can be recovered from the
// database file with nothing but the password, the user id and the format, and writes rows as
// files of any earlier release hold them (a data key of its own per record).
import { createCipheriv, createDecipheriv, hkdfSync, pbkdf2Sync, randomBytes } from 'node:crypto';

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

function gcmSeal(key: Buffer, iv: Buffer, plain: Buffer, aad?: Buffer): Buffer {
  const cipher = createCipheriv('aes-256-gcm', key, iv);
  if (aad) cipher.setAAD(aad);
  return Buffer.concat([cipher.update(plain), cipher.final(), cipher.getAuthTag()]);
}

const list = (b: Buffer) => JSON.stringify([...b]);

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

/** The envelope columns of a record sealed under a data key drawn for it alone. */
export function nodeSealRow(
  kek: Buffer,
  table: string,
  record: { id: string } & Record<string, unknown>,
  version: number,
): { enc_payload: string; dek_iv: string; dek_cipher: string } {
  const dek = randomBytes(32);
  const iv = randomBytes(12);
  const aad = Buffer.from(`${table}:${record.id}:${version}`, 'utf8');
  const cipher = gcmSeal(dek, iv, Buffer.from(JSON.stringify(record), 'utf8'), aad);
  const dekIv = randomBytes(12);
  return {
    enc_payload: `{"v":${version},"iv":${list(iv)},"cipher":${list(cipher)}}`,
    dek_iv: list(dekIv),
    dek_cipher: list(gcmSeal(kek, dekIv, dek)),
  };
}
