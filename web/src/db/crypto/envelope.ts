// The record envelope: each write encrypts the whole record under a fresh data key (DEK); the
// DEK is stored wrapped by the key-encryption key (KEK). Rotation therefore re-wraps 48-byte
// keys instead of re-encrypting records. The additional data binds a ciphertext to its table,
// id and key version, so an envelope copied to another row does not open.
import { byteListText, fromByteList, fromUtf8, randomBytes, utf8 } from './bytes';

const IV_LENGTH = 12;
const DEK_LENGTH = 32;

/** The three envelope columns of a row, as stored (JSON texts). */
export interface EnvelopeColumns {
  enc_payload: string;
  dek_iv: string;
  dek_cipher: string;
}

export function additionalData(table: string, id: string, version: number): string {
  return `${table}:${id}:${version}`;
}

/** The key version written in a parsed envelope, or null when it has none. */
function versionOf(parsed: { v?: unknown } | null): number | null {
  return typeof parsed?.v === 'number' && Number.isInteger(parsed.v) ? parsed.v : null;
}

export async function sealText(
  kek: CryptoKey,
  version: number,
  aadPrefix: string,
  plaintext: string,
): Promise<EnvelopeColumns> {
  const dekBytes = randomBytes(DEK_LENGTH);
  try {
    // One import serves the payload and the wrapping; the key never leaves this call. Both
    // depend only on the key, so they run at once.
    const dek = await importDek(dekBytes);
    const iv = randomBytes(IV_LENGTH);
    const [cipher, wrapped] = await Promise.all([
      crypto.subtle.encrypt(
        { name: 'AES-GCM', iv, additionalData: utf8(`${aadPrefix}:${version}`) },
        dek,
        utf8(plaintext),
      ),
      wrapDek(kek, dek),
    ]);
    return {
      enc_payload: `{"v":${JSON.stringify(version)},"iv":${byteListText(iv)},"cipher":${byteListText(cipher)}}`,
      ...wrapped,
    };
  } finally {
    dekBytes.fill(0);
  }
}

/** Raw DEK bytes as a key that can also be wrapped. */
function importDek(raw: Uint8Array): Promise<CryptoKey> {
  return crypto.subtle.importKey('raw', raw, 'AES-GCM', true, ['encrypt', 'decrypt']);
}

/**
 * Opens an envelope. `aadPrefix` is "<table>:<id>" (or the equivalent for other sealed texts);
 * the version comes from the envelope, else `currentVersion`.
 */
export async function openText(
  kek: CryptoKey,
  currentVersion: number,
  aadPrefix: string,
  columns: EnvelopeColumns,
): Promise<{ text: string; version: number }> {
  const parsed = JSON.parse(columns.enc_payload) as { v?: unknown; iv?: unknown; cipher?: unknown };
  const version = versionOf(parsed) ?? currentVersion;
  const dek = await unwrapDek(kek, columns.dek_iv, columns.dek_cipher, false);
  const plain = await crypto.subtle.decrypt(
    {
      name: 'AES-GCM',
      iv: fromByteList(parsed.iv, IV_LENGTH),
      additionalData: utf8(`${aadPrefix}:${version}`),
    },
    dek,
    fromByteList(parsed.cipher),
  );
  return { text: fromUtf8(plain), version };
}

/** Unwraps a stored DEK; fails when `kek` is not the key that wrapped it. */
function unwrapDek(
  kek: CryptoKey,
  dekIvText: string,
  dekCipherText: string,
  extractable: boolean,
): Promise<CryptoKey> {
  return crypto.subtle.unwrapKey(
    'raw',
    fromByteList(dekCipherText),
    kek,
    { name: 'AES-GCM', iv: fromByteList(dekIvText, IV_LENGTH) },
    'AES-GCM',
    extractable,
    extractable ? ['encrypt', 'decrypt'] : ['decrypt'],
  );
}

/** Whether `kek` is the key that wrapped a stored DEK. */
export async function opensDek(
  kek: CryptoKey,
  dekIvText: string,
  dekCipherText: string,
): Promise<boolean> {
  try {
    await unwrapDek(kek, dekIvText, dekCipherText, false);
    return true;
  } catch {
    return false;
  }
}

/** Wraps a DEK under `kek` with a new IV. */
async function wrapDek(
  kek: CryptoKey,
  dek: CryptoKey,
): Promise<{ dek_iv: string; dek_cipher: string }> {
  const dekIv = randomBytes(IV_LENGTH);
  const wrapped = await crypto.subtle.wrapKey('raw', dek, kek, { name: 'AES-GCM', iv: dekIv });
  return { dek_iv: byteListText(dekIv), dek_cipher: byteListText(wrapped) };
}

/**
 * Re-wraps a stored DEK from one KEK to another; null when `oldKek` cannot unwrap it. The raw
 * key bytes are zeroed afterwards.
 */
export async function rewrapDek(
  oldKek: CryptoKey,
  newKek: CryptoKey,
  dekIvText: string,
  dekCipherText: string,
): Promise<{ dek_iv: string; dek_cipher: string } | null> {
  let raw: Uint8Array;
  try {
    const dek = await unwrapDek(oldKek, dekIvText, dekCipherText, true);
    raw = new Uint8Array(await crypto.subtle.exportKey('raw', dek));
  } catch {
    return null;
  }
  try {
    return await wrapDek(newKek, await importDek(raw));
  } finally {
    raw.fill(0);
  }
}
