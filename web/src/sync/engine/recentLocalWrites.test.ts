import { describe, expect, it } from 'vitest';
import { RecentLocalWrites } from './recentLocalWrites';

describe('RecentLocalWrites', () => {
  it('guards a saved record for 8,000 ms against copies that are not newer', () => {
    let now = 1_000_000;
    const guard = new RecentLocalWrites({ now: () => now });
    guard.record('exams', 'e1', '2026-03-01T10:00:00.000Z');
    expect(guard.isRecent('exams', 'e1', '2026-03-01T09:00:00.000Z')).toBe(true);
    expect(guard.isRecent('exams', 'e1', '2026-03-01T10:00:00.000Z')).toBe(true);
    expect(guard.isRecent('exams', 'e1', '2026-03-01T10:00:01.000Z')).toBe(false);
    expect(guard.isRecent('exams', 'other', '2026-03-01T09:00:00.000Z')).toBe(false);
    now += 8_000;
    expect(guard.isRecent('exams', 'e1', '2026-03-01T09:00:00.000Z')).toBe(true);
    now += 1;
    expect(guard.isRecent('exams', 'e1', '2026-03-01T09:00:00.000Z')).toBe(false);
  });

  it('ignores saves without a store or id', () => {
    const guard = new RecentLocalWrites({ now: () => 0 });
    guard.record('', 'x');
    guard.record('exams', '');
    expect(guard.isRecent('', 'x')).toBe(false);
    expect(guard.isRecent('exams', '')).toBe(false);
  });
});
