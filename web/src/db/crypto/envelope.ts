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
  return (await sealTexts(kek, version, [{ aadPrefix, plaintext }]))[0];
}

/** The fresh bytes of one seal inside a batch's random draw; never used for anything else. */
interface SealBytes {
  dek: Uint8Array;
  iv: Uint8Array;
  dekIv: Uint8Array;
}

function sealBytesAt(random: Uint8Array, index: number): SealBytes {
  const at = index * SEAL_RANDOM_LENGTH;
  return {
    dek: random.subarray(at, at + DEK_LENGTH),
    iv: random.subarray(at + DEK_LENGTH, at + DEK_LENGTH + IV_LENGTH),
    dekIv: random.subarray(at + DEK_LENGTH + IV_LENGTH, at + SEAL_RANDOM_LENGTH),
  };
}

/** The random bytes of `count` seals, drawn together (getRandomValues fills 65,536 at most). */
function drawSealRandom(count: number): Uint8Array {
  const random = new Uint8Array(count * SEAL_RANDOM_LENGTH);
  for (let at = 0; at < random.length; at += 65_536) {
    crypto.getRandomValues(random.subarray(at, Math.min(random.length, at + 65_536)));
  }
  return random;
}

/**
 * Seals many texts at once, each under its own fresh data key and IVs. The data keys are
 * imported first, and then every encryption of the batch (payloads and wrapped keys) is started
 * in one pass and awaited once: a call costs far more in dispatch than in cipher work on a
 * record this small, and calls started together share the cipher threads' wake-ups, where a
 * call started alone after an await pays its own. The wrapped key is the raw key bytes
 * encrypted under the KEK: the wrapping needs no imported key, and the data key itself never
 * needs to be extractable.
 */
export async function sealTexts(
  kek: CryptoKey,
  version: number,
  texts: ReadonlyArray<{ aadPrefix: string; plaintext: string }>,
): Promise<EnvelopeColumns[]> {
  const random = drawSealRandom(texts.length);
  try {
    const bytes = texts.map((_, i) => sealBytesAt(random, i));
    const deks = await Promise.all(bytes.map((b) => importSealKey(b.dek)));
    const wraps: Promise<ArrayBuffer>[] = [];
    const payloads: Promise<ArrayBuffer>[] = [];
    texts.forEach((t, i) => {
      wraps.push(wrapDek(kek, bytes[i].dekIv, bytes[i].dek));
      payloads.push(
        crypto.subtle.encrypt(
          { name: 'AES-GCM', iv: bytes[i].iv, additionalData: utf8(`${t.aadPrefix}:${version}`) },
          deks[i],
          utf8(t.plaintext),
        ),
      );
    });
    const [ciphers, wrapped] = await Promise.all([Promise.all(payloads), Promise.all(wraps)]);
    return bytes.map((b, i) => ({
      enc_payload: `{"v":${JSON.stringify(version)},"iv":${byteListText(b.iv)},"cipher":${byteListText(ciphers[i])}}`,
      dek_iv: byteListText(b.dekIv),
      dek_cipher: byteListText(wrapped[i]),
    }));
  } finally {
    // Web Crypto copies its inputs when called; the raw keys need not outlive the batch.
    random.fill(0);
  }
}

/** Raw DEK bytes as a key for sealing: it only ever encrypts the one record it was drawn for. */
function importSealKey(raw: Uint8Array): Promise<CryptoKey> {
  return crypto.subtle.importKey('raw', raw, 'AES-GCM', false, ['encrypt']);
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
