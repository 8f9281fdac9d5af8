// Fresh data keys, drawn a little ahead of the seals that use them. A data key costs two of a
// seal's three Web Crypto calls (its import, its wrapping under the key-encryption key) and
// depends on nothing the record holds, so a reserve is drawn while the page waits on other
// things (the database answering a write, the server answering a pull) and a seal is left with
// the payload's encryption alone. Every key is still drawn for one seal and handed out once.
import { byteListText, randomBytes } from './bytes';

const IV_LENGTH = 12;
const DEK_LENGTH = 32;
const DRAW_LENGTH = DEK_LENGTH + IV_LENGTH;

/** A data key ready for one seal: the key for its payload, and the key as stored. */
export interface DataKey {
  key: CryptoKey;
  /** JSON texts of the wrapping IV and of the wrapped key, as the envelope stores them. */
  dekIv: string;
  dekCipher: string;
}

/** Keys kept ready per key-encryption key: a pulled page's worth, with room to spare. */
export const DATA_KEY_RESERVE = 64;
/** Keys drawn per refill step: short steps leave the page's thread to input between them. */
const REFILL_STEP = 16;

interface Reserve {
  ready: DataKey[];
  filling: boolean;
}

// Keyed by the key-encryption key itself: a reserve is never used under another key (after a
// rotation or a new sign-in), and goes with its key when the key is dropped.
const reserves = new WeakMap<CryptoKey, Reserve>();

function reserveOf(kek: CryptoKey): Reserve {
  let reserve = reserves.get(kek);
  if (!reserve) {
    reserve = { ready: [], filling: false };
    reserves.set(kek, reserve);
  }
  return reserve;
}

/**
 * Draws `count` data keys under `kek`. The keys are imported first and then all wrapped in one
 * pass: calls started together share the cipher threads' wake-ups, where a call started alone
 * pays its own. The wrapped key is the raw bytes encrypted under the KEK (what `wrapKey('raw')`
 * answers for an AES-GCM key), so the data key itself never needs to be extractable.
 */
export async function drawDataKeys(kek: CryptoKey, count: number): Promise<DataKey[]> {
  const random = randomBytes(count * DRAW_LENGTH);
  try {
    const raws = Array.from({ length: count }, (_, i) =>
      random.subarray(i * DRAW_LENGTH, i * DRAW_LENGTH + DEK_LENGTH),
    );
    const ivs = Array.from({ length: count }, (_, i) =>
      random.subarray(i * DRAW_LENGTH + DEK_LENGTH, (i + 1) * DRAW_LENGTH),
    );
    const keys = await Promise.all(
      raws.map((raw) => crypto.subtle.importKey('raw', raw, 'AES-GCM', false, ['encrypt'])),
    );
    const wrapped = await Promise.all(
      raws.map((raw, i) => crypto.subtle.encrypt({ name: 'AES-GCM', iv: ivs[i] }, kek, raw)),
    );
    return keys.map((key, i) => ({
      key,
      dekIv: byteListText(ivs[i]),
      dekCipher: byteListText(wrapped[i]),
    }));
  } finally {
    // Web Crypto copies its inputs when called; the raw keys need not outlive the draw.
    random.fill(0);
  }
}

/**
 * `count` data keys for seals under `kek`: from the reserve as far as it goes, the rest drawn
 * now. The reserve is topped up afterwards, behind the caller's own work.
 */
export async function takeDataKeys(kek: CryptoKey, count: number): Promise<DataKey[]> {
  const reserve = reserveOf(kek);
  const taken = reserve.ready.splice(0, count);
  const keys =
    taken.length < count ? [...taken, ...(await drawDataKeys(kek, count - taken.length))] : taken;
  scheduleRefill(kek, reserve);
  return keys;
}

function scheduleRefill(kek: CryptoKey, reserve: Reserve): void {
  if (reserve.filling || reserve.ready.length >= DATA_KEY_RESERVE) return;
  reserve.filling = true;
  // In a task of its own: the seal that took the keys starts its encryptions first.
  setTimeout(() => void refill(kek, reserve), 0);
}

async function refill(kek: CryptoKey, reserve: Reserve): Promise<void> {
  try {
    while (reserve.ready.length < DATA_KEY_RESERVE) {
      const step = Math.min(REFILL_STEP, DATA_KEY_RESERVE - reserve.ready.length);
      reserve.ready.push(...(await drawDataKeys(kek, step)));
    }
  } catch {
    // A refill that fails leaves the seals to draw their own keys, which meet the failure.
  } finally {
    reserve.filling = false;
  }
}

/** How many keys stand ready under `kek` (for tests). */
export function readyDataKeys(kek: CryptoKey): number {
  return reserves.get(kek)?.ready.length ?? 0;
}
