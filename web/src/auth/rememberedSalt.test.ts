import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../test/support/memoryStorage';
import { rememberedSalt, rememberSalt, SALT_MEMORY_KEY } from './rememberedSalt';

const SALT = JSON.stringify(Array.from({ length: 16 }, (_, i) => i * 3));

describe('the salt kept for the next sign-in', () => {
  it('is read back for its role only', () => {
    const local = new MemoryStorage();
    rememberSalt(local, 'teacher', SALT);
    expect([...rememberedSalt(local, 'teacher')!]).toEqual(JSON.parse(SALT));
    expect(rememberedSalt(local, 'admin')).toBeNull();
  });

  it.each([
    ['nothing kept', null],
    ['text that does not parse', '{"role":"teacher","salt":'],
    ['a salt of the wrong length', '{"role":"teacher","salt":[1,2,3]}'],
    ['no byte list', '{"role":"teacher","salt":"abc"}'],
  ])('counts %s as none', (_, kept) => {
    const local = new MemoryStorage();
    if (kept !== null) local.setItem(SALT_MEMORY_KEY, kept);
    expect(rememberedSalt(local, 'teacher')).toBeNull();
  });

  it('forgets what was kept when the database’s salt does not read', () => {
    const local = new MemoryStorage();
    rememberSalt(local, 'teacher', SALT);
    rememberSalt(local, 'teacher', null);
    expect(local.getItem(SALT_MEMORY_KEY)).toBeNull();
  });
});
