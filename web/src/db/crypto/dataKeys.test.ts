// Data keys drawn ahead of the seals: a seal under a stocked reserve encrypts its payload and
// nothing else, yet every envelope still has a key of its own, wrapped under the key it was
// sealed with.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { nodeKek, nodeOpenRow } from '@test/nodeEnvelope';
import { deriveKek } from './kek';
import { randomBytes, utf8 } from './bytes';
import { sealTexts } from './envelope';
import { DATA_KEY_RESERVE, readyDataKeys } from './dataKeys';

const salt = randomBytes(16);
const saltJson = JSON.stringify(Array.from(salt));

afterEach(() => vi.restoreAllMocks());

const page = (from: number) =>
  Array.from({ length: 50 }, (_, i) => ({ id: `s${from + i}`, firstName: `First${from + i}` }));

function seal(kek: CryptoKey, records: Array<{ id: string }>) {
  return sealTexts(
    kek,
    1,
    records.map((r) => ({ aadPrefix: `students:${r.id}`, plaintext: JSON.stringify(r) })),
  );
}

async function stocked(kek: CryptoKey): Promise<void> {
  await vi.waitFor(() => expect(readyDataKeys(kek)).toBe(DATA_KEY_RESERVE));
}

describe('data keys drawn ahead of the seals', () => {
  it('draws no key in a seal under a stocked reserve', async () => {
    const kek = await deriveKek(utf8('pw'), 'u1', salt, 1);
    const first = await seal(kek, page(0));
    await stocked(kek);

    const imports = vi.spyOn(crypto.subtle, 'importKey');
    const records = page(50);
    const sealing = seal(kek, records);
    // A seal that draws keys starts importing them at once; the refill behind this one waits
    // for a task of its own.
    expect(imports).not.toHaveBeenCalled();
    const second = await sealing;

    const nodeKey = nodeKek('pw', 'u1', saltJson, 1);
    second.forEach((env, i) =>
      expect(nodeOpenRow(nodeKey, 'students', { id: records[i].id, ...env })).toEqual(records[i]),
    );
    // Every envelope of both pages has a key of its own.
    const wrapped = [...first, ...second].map((env) => env.dek_cipher);
    expect(new Set(wrapped).size).toBe(wrapped.length);
  });

  it('never seals under keys drawn for another key-encryption key', async () => {
    const before = await deriveKek(utf8('old'), 'u1', salt, 1);
    const after = await deriveKek(utf8('new'), 'u1', salt, 1);
    await seal(before, page(0));
    await stocked(before);

    const records = page(100);
    const envelopes = await seal(after, records);
    const newKey = nodeKek('new', 'u1', saltJson, 1);
    envelopes.forEach((env, i) =>
      expect(nodeOpenRow(newKey, 'students', { id: records[i].id, ...env })).toEqual(records[i]),
    );
    expect(readyDataKeys(before)).toBe(DATA_KEY_RESERVE);
  });

  it('fails a seal whose keys cannot be drawn, and draws afresh for the next', async () => {
    const kek = await deriveKek(utf8('pw'), 'u1', salt, 1);
    const importKey = crypto.subtle.importKey.bind(crypto.subtle);
    const refused = vi
      .spyOn(crypto.subtle, 'importKey')
      .mockImplementation(() => Promise.reject(new Error('no key for you')));
    await expect(seal(kek, page(0))).rejects.toThrow('no key for you');
    expect(readyDataKeys(kek)).toBe(0);

    refused.mockImplementation(importKey);
    const records = page(0);
    const envelopes = await seal(kek, records);
    const nodeKey = nodeKek('pw', 'u1', saltJson, 1);
    envelopes.forEach((env, i) =>
      expect(nodeOpenRow(nodeKey, 'students', { id: records[i].id, ...env })).toEqual(records[i]),
    );
  });
});
