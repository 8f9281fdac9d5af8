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

/** The fresh random bytes one seal uses: the data key, the payload's IV and the wrapping IV. */
const SEAL_RANDOM_LENGTH = DEK_LENGTH + 2 * IV_LENGTH;

export async function sealText(
  kek: CryptoKey,
  version: number,
  aadPrefix: string,
  plaintext: string,
): Promise<EnvelopeColumns> {
  const random = randomBytes(SEAL_RANDOM_LENGTH);
  try {
    return await sealWith(kek, version, aadPrefix, plaintext, random);
  } finally {
    random.fill(0);
  }
}

/**
 * Seals many texts at once, each under its own fresh data key and IVs. The random bytes of the
 * whole batch are drawn in one call, and every seal runs side by side.
 */
export async function sealTexts(
  kek: CryptoKey,
  version: number,
  texts: ReadonlyArray<{ aadPrefix: string; plaintext: string }>,
): Promise<EnvelopeColumns[]> {
  const random = new Uint8Array(texts.length * SEAL_RANDOM_LENGTH);
  // getRandomValues fills at most 65,536 bytes per call.
  for (let at = 0; at < random.length; at += 65_536) {
    crypto.getRandomValues(random.subarray(at, Math.min(random.length, at + 65_536)));
  }
  try {
    return await Promise.all(
      texts.map((t, i) =>
        sealWith(
          kek,
          version,
          t.aadPrefix,
          t.plaintext,
          random.subarray(i * SEAL_RANDOM_LENGTH, (i + 1) * SEAL_RANDOM_LENGTH),
        ),
      ),
    );
  } finally {
    random.fill(0);
  }
}

/** One seal from `random` (SEAL_RANDOM_LENGTH fresh bytes, never used for anything else). */
async function sealWith(
  kek: CryptoKey,
  version: number,
  aadPrefix: string,
  plaintext: string,
  random: Uint8Array,
): Promise<EnvelopeColumns> {
  const dekBytes = random.subarray(0, DEK_LENGTH);
  const iv = random.subarray(DEK_LENGTH, DEK_LENGTH + IV_LENGTH);
  const dekIv = random.subarray(DEK_LENGTH + IV_LENGTH, SEAL_RANDOM_LENGTH);
  // The wrapped key is the raw key bytes encrypted under the KEK, so the wrapping needs no
  // imported key and runs beside the import and the payload's encryption: two calls deep,
  // and the data key itself never needs to be extractable.
  const [cipher, wrapped] = await Promise.all([
    importDek(dekBytes, false).then((dek) =>
      crypto.subtle.encrypt(
        { name: 'AES-GCM', iv, additionalData: utf8(`${aadPrefix}:${version}`) },
        dek,
        utf8(plaintext),
      ),
    ),
    wrapDek(kek, dekIv, dekBytes),
  ]);
  return {
    enc_payload: `{"v":${JSON.stringify(version)},"iv":${byteListText(iv)},"cipher":${byteListText(cipher)}}`,
    dek_iv: byteListText(dekIv),
    dek_cipher: byteListText(wrapped),
  };
}

/** Raw DEK bytes as a key. */
function importDek(raw: Uint8Array, extractable: boolean): Promise<CryptoKey> {
  return crypto.subtle.importKey('raw', raw, 'AES-GCM', extractable, ['encrypt', 'decrypt']);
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
