import { vi } from 'vitest';

/** How many times the password was stretched (PBKDF2) while `work` ran. */
export async function stretchesDuring(work: () => Promise<unknown>): Promise<number> {
  const deriveBits = vi.spyOn(crypto.subtle, 'deriveBits');
  try {
    await work();
    return deriveBits.mock.calls.filter(
      ([algorithm]) => (algorithm as { name?: string }).name === 'PBKDF2',
    ).length;
  } finally {
    deriveBits.mockRestore();
  }
}
