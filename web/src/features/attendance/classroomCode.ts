// The code a classroom screen shows. It depends only on the screen's key and the clock, so two
// screens opened with the same link agree, and the server can check a code a phone read.

export const CODE_STEP_SECONDS = 30;
const CODE_SPACE = 36 ** 6;

/** The 30-second step the given moment falls in. */
export function codeStep(unixMs: number): number {
  return Math.floor(unixMs / 1000 / CODE_STEP_SECONDS);
}

/** Seconds until the next step, from 30 (just changed) down to 1. */
export function secondsLeft(unixMs: number): number {
  return CODE_STEP_SECONDS - (Math.floor(unixMs / 1000) % CODE_STEP_SECONDS);
}

/** Six characters of 0-9 and A-Z from the first four bytes of the MAC, big-endian. */
export function codeFromMac(mac: Uint8Array): string {
  if (mac.length < 4) throw new Error('The MAC is too short.');
  const head = new DataView(mac.buffer, mac.byteOffset, 4).getUint32(0, false);
  return (head % CODE_SPACE).toString(36).toUpperCase().padStart(6, '0');
}

export type MacFunction = (key: Uint8Array, message: Uint8Array) => Promise<Uint8Array>;

/** HMAC-SHA-256 through Web Crypto. */
export const hmacSha256: MacFunction = async (key, message) => {
  const subtle = globalThis.crypto.subtle;
  const cryptoKey = await subtle.importKey('raw', key, { name: 'HMAC', hash: 'SHA-256' }, false, [
    'sign',
  ]);
  return new Uint8Array(await subtle.sign('HMAC', cryptoKey, message));
};

const utf8 = new TextEncoder();

export async function classroomCode(
  screenKey: string,
  step: number,
  mac: MacFunction = hmacSha256,
): Promise<string> {
  return codeFromMac(await mac(utf8.encode(screenKey), utf8.encode(String(step))));
}

/** What a classroom screen's QR code carries for the staff app. */
export function classroomQrText(deviceId: string, code: string): string {
  return `SCD1.${deviceId}.${code}`;
}
