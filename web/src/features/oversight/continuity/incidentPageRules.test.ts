import { describe, expect, test } from 'vitest';
import { linkButton, localDate, memoryBody } from './incidentPageRules';

describe('checklist link buttons', () => {
  test.each([
    ['SYNC_CENTRE', '/admin/continuity', '/admin/sync', 'Open the Sync Centre'],
    ['BACKUP_RESTORE', '/admin/continuity', '/admin/settings', 'Settings: Backup & Restore'],
    ['GATE_LOG', '/admin/continuity', '/admin/attendance/reports', 'Open attendance reports'],
    ['SYNC_CENTRE', '/teacher/admin/continuity', '/teacher/sync', 'Open the Sync Centre'],
    [
      'SYNC_CENTRE',
      '/non-teaching-staff/admin/continuity',
      '/non-teaching-staff/sync',
      'Open the Sync Centre',
    ],
  ])('%s from %s goes to %s', (link, base, to, label) => {
    expect(linkButton(link, base)).toEqual({ to, label });
  });

  test.each([
    ['ATTENDANCE', '/teacher/admin/continuity'],
    ['CONTROL_ROOM', '/non-teaching-staff/admin/continuity'],
    [null, '/admin/continuity'],
    ['NOWHERE', '/admin/continuity'],
  ])('%s from %s gives no button', (link, base) => {
    expect(linkButton(link, base)).toBeNull();
  });
});

test("today's date is the computer's own calendar day, padded", () => {
  expect(localDate(new Date(2026, 0, 5, 23, 59))).toBe('2026-01-05');
  expect(localDate(new Date(2026, 10, 30, 0, 1))).toBe('2026-11-30');
});

test('the memory body is one paragraph without markup characters, empty without a summary', () => {
  expect(memoryBody('Keep <b>paper</b> & pens')).toBe('<p>Keep bpaper/b  pens</p>');
  expect(memoryBody(null)).toBe('');
  expect(memoryBody('')).toBe('');
});
