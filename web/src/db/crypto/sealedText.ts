// Secrets kept outside record rows (queued payloads, server copies, the session token) are sealed
// in the record envelope format and stored as one JSON text holding the three envelope parts.
import { openText, sealText, type EnvelopeColumns } from './envelope';

interface SealedText {
  enc_payload: unknown;
  dek_iv: unknown;
  dek_cipher: unknown;
}

export function isSealedText(text: string | null | undefined): boolean {
  if (typeof text !== 'string' || !text.startsWith('{"enc_payload"')) return false;
  try {
    const parsed = JSON.parse(text) as Partial<SealedText>;
    return parsed.enc_payload !== undefined && parsed.dek_iv !== undefined && !!parsed.dek_cipher;
  } catch {
    return false;
  }
}

export async function sealToText(
  kek: CryptoKey,
  version: number,
  aadPrefix: string,
  plaintext: string,
): Promise<string> {
  return joinSealed(await sealText(kek, version, aadPrefix, plaintext));
}

export function sealedColumns(text: string): EnvelopeColumns {
  const parsed = JSON.parse(text) as SealedText;
  return {
    enc_payload: JSON.stringify(parsed.enc_payload),
    dek_iv: JSON.stringify(parsed.dek_iv),
    dek_cipher: JSON.stringify(parsed.dek_cipher),
  };
}

export async function openSealedText(
  kek: CryptoKey,
  currentVersion: number,
  aadPrefix: string,
  text: string,
): Promise<string> {
  return (await openText(kek, currentVersion, aadPrefix, sealedColumns(text))).text;
}

export function joinSealed(columns: EnvelopeColumns): string {
  return JSON.stringify({
    enc_payload: JSON.parse(columns.enc_payload),
    dek_iv: JSON.parse(columns.dek_iv),
    dek_cipher: JSON.parse(columns.dek_cipher),
  });
}
