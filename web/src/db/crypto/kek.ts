// Key-encryption key derivation: PBKDF2-HMAC-SHA-512 stretches the password, HKDF-SHA-256 binds
// the result to the user and the key version, so a rotation yields an unrelated key.
import { utf8 } from './bytes';

const PBKDF2_ITERATIONS = 310_000;
export const SALT_LENGTH = 16;

function kekInfo(version: number, userId: string): string {
  return `tarven-kek:v${version}:${userId}`;
}

export async function deriveKek(
  password: Uint8Array,
  userId: string,
  salt: Uint8Array,
  version: number,
): Promise<CryptoKey> {
  return kekFromStretched(await stretchPassword(password, salt), userId, salt, version);
}

/**
 * The slow half of a KEK: the password stretched under the salt. It needs neither the user nor
 * the version, so a sign-in can start it before the server has said who signed in.
 */
export async function stretchPassword(password: Uint8Array, salt: Uint8Array): Promise<Uint8Array> {
  const material = await crypto.subtle.importKey('raw', password, 'PBKDF2', false, ['deriveBits']);
  return new Uint8Array(
    await crypto.subtle.deriveBits(
      { name: 'PBKDF2', hash: 'SHA-512', salt, iterations: PBKDF2_ITERATIONS },
      material,
      256,
    ),
  );
}

/** The fast half: binds a stretched password to the user and the key version. Zeroes `stretched`. */
export async function kekFromStretched(
  stretched: Uint8Array,
  userId: string,
  salt: Uint8Array,
  version: number,
): Promise<CryptoKey> {
  try {
    const hkdfKey = await crypto.subtle.importKey('raw', stretched, 'HKDF', false, ['deriveKey']);
    return await crypto.subtle.deriveKey(
      { name: 'HKDF', hash: 'SHA-256', salt, info: utf8(kekInfo(version, userId)) },
      hkdfKey,
      { name: 'AES-GCM', length: 256 },
      false,
      // Wrapping a fresh data key encrypts its raw bytes directly (see the envelope).
      ['wrapKey', 'unwrapKey', 'encrypt'],
    );
  } finally {
    stretched.fill(0);
  }
}
