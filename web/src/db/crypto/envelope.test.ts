import { describe, expect, it } from 'vitest';
import { deriveKek } from './kek';
import { additionalData, openText, rewrapDek, sealText } from './envelope';
import { randomBytes, utf8 } from './bytes';
import { nodeKek, nodeOpenRow } from '@test/nodeEnvelope';

const salt = randomBytes(16);
const saltJson = JSON.stringify(Array.from(salt));

describe('record envelope', () => {
  it('opens with an independent reader built on the format alone', async () => {
    const kek = await deriveKek(utf8('correct horse'), 'u1', salt, 3);
    const record = { id: 's1', firstName: 'Ama', guardians: [{ name: 'Kofi' }] };
    const env = await sealText(kek, 3, 'students:s1', JSON.stringify(record));
    expect(JSON.parse(env.dek_cipher)).toHaveLength(48);
    expect(JSON.parse(env.dek_iv)).toHaveLength(12);
    expect(Object.keys(JSON.parse(env.enc_payload))).toEqual(['v', 'iv', 'cipher']);
    const nodeKey = nodeKek('correct horse', 'u1', saltJson, 3);
    expect(nodeOpenRow(nodeKey, 'students', { id: 's1', ...env })).toEqual(record);
  });

  it('uses a fresh data key and IVs for every seal', async () => {
    const kek = await deriveKek(utf8('pw'), 'u1', salt, 1);
    const a = await sealText(kek, 1, 'students:s1', '{"id":"s1"}');
    const b = await sealText(kek, 1, 'students:s1', '{"id":"s1"}');
    expect(a.dek_cipher).not.toBe(b.dek_cipher);
    expect(a.dek_iv).not.toBe(b.dek_iv);
    expect(JSON.parse(a.enc_payload).iv).not.toEqual(JSON.parse(b.enc_payload).iv);
    expect((await openText(kek, 1, 'students:s1', b)).text).toBe('{"id":"s1"}');
  });

  it.each([
    ['another table', 'teachers:s1'],
    ['another id', 'students:s2'],
  ])('does not open under %s', async (_label, prefix) => {
    const kek = await deriveKek(utf8('pw'), 'u1', salt, 1);
    const env = await sealText(kek, 1, 'students:s1', '{}');
    await expect(openText(kek, 1, prefix, env)).rejects.toThrow();
  });

  it('binds the version written in the envelope', async () => {
    const kek = await deriveKek(utf8('pw'), 'u1', salt, 1);
    const env = await sealText(kek, 1, 'students:s1', '{}');
    const tampered = { ...env, enc_payload: env.enc_payload.replace('"v":1', '"v":2') };
    await expect(openText(kek, 1, 'students:s1', tampered)).rejects.toThrow();
    expect(additionalData('students', 's1', 2)).toBe('students:s1:2');
  });

  it('does not open with a key of another password, user or version', async () => {
    const kek = await deriveKek(utf8('pw'), 'u1', salt, 1);
    const env = await sealText(kek, 1, 'students:s1', '{}');
    for (const other of [
      await deriveKek(utf8('pw2'), 'u1', salt, 1),
      await deriveKek(utf8('pw'), 'u2', salt, 1),
      await deriveKek(utf8('pw'), 'u1', salt, 2),
    ]) {
      await expect(openText(other, 1, 'students:s1', env)).rejects.toThrow();
    }
  });

  it('re-wraps a data key so only the new key opens the record', async () => {
    const oldKek = await deriveKek(utf8('old'), 'u1', salt, 1);
    const newKek = await deriveKek(utf8('new'), 'u1', salt, 2);
    const env = await sealText(oldKek, 1, 'students:s1', '{"a":1}');
    const rewrapped = { ...env, ...(await rewrapDek(oldKek, newKek, env.dek_iv, env.dek_cipher)) };
    expect((await openText(newKek, 2, 'students:s1', rewrapped)).text).toBe('{"a":1}');
    await expect(openText(oldKek, 2, 'students:s1', rewrapped)).rejects.toThrow();
    expect(await rewrapDek(newKek, oldKek, env.dek_iv, env.dek_cipher)).toBeNull();
  });
});
