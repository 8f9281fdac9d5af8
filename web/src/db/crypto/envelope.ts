// The record envelope: each write encrypts the whole record under a fresh data key (DEK); the
// DEK is stored wrapped by the key-encryption key (KEK). Rotation therefore re-wraps 48-byte
// keys instead of re-encrypting records. The additional data binds a ciphertext to its table,
// id and key version, so an envelope copied to another row does not open.
import { byteListText, fromByteList, fromUtf8, randomBytes, utf8 } from './bytes';
import { takeDataKeys } from './dataKeys';

const IV_LENGTH = 12;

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
  return (await sealTexts(kek, version, [{ aadPrefix, plaintext }]))[0];
}

/**
 * Seals many texts at once, each under its own fresh data key and IV. The data keys come ready
 * (see `dataKeys`), and every payload's encryption is started in one pass and awaited once: a
 * call costs far more in dispatch than in cipher work on a record this small, and calls started
 * together share the cipher threads' wake-ups, where a call started alone after an await pays
 * its own.
 */
export async function sealTexts(
  kek: CryptoKey,
  version: number,
  texts: ReadonlyArray<{ aadPrefix: string; plaintext: string }>,
): Promise<EnvelopeColumns[]> {
  const keys = await takeDataKeys(kek, texts.length);
  const ivs = randomBytes(texts.length * IV_LENGTH);
  const ivOf = (i: number) => ivs.subarray(i * IV_LENGTH, (i + 1) * IV_LENGTH);
  const ciphers = await Promise.all(
    texts.map((t, i) =>
      crypto.subtle.encrypt(
        { name: 'AES-GCM', iv: ivOf(i), additionalData: utf8(`${t.aadPrefix}:${version}`) },
        keys[i].key,
        utf8(t.plaintext),
      ),
    ),
  );
  return keys.map((k, i) => ({
    enc_payload: `{"v":${JSON.stringify(version)},"iv":${byteListText(ivOf(i))},"cipher":${byteListText(ciphers[i])}}`,
    dek_iv: k.dekIv,
    dek_cipher: k.dekCipher,
  }));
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

/**
 * Wraps raw DEK bytes under `kek`: the same bytes `wrapKey('raw', …)` answers for an AES-GCM
 * key, which `unwrapKey` opens.
 */
async function wrapDek(kek: CryptoKey, dekIv: Uint8Array, raw: Uint8Array): Promise<ArrayBuffer> {
  return crypto.subtle.encrypt({ name: 'AES-GCM', iv: dekIv }, kek, raw);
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
    const dekIv = randomBytes(IV_LENGTH);
    const wrapped = await wrapDek(newKek, dekIv, raw);
    return { dek_iv: byteListText(dekIv), dek_cipher: byteListText(wrapped) };
  } finally {
    raw.fill(0);
  }
}
