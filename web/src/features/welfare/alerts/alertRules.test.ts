import { describe, expect, it } from 'vitest';
import { actionPath, canSeeAlerts, dismissNote, severityOf, tabOfStatus } from './alertRules';

describe('alert rules', () => {
  it('labels and tones each severity, an unknown one by its code, muted', () => {
    expect(['HIGH', 'MEDIUM', 'LOW', 'URGENT'].map((code) => [code, severityOf(code)])).toEqual([
      ['HIGH', { label: 'Serious', tone: 'bad' }],
      ['MEDIUM', { label: 'Worth a look', tone: 'warn' }],
      ['LOW', { label: 'For information', tone: 'muted' }],
      ['URGENT', { label: 'URGENT', tone: 'muted' }],
    ]);
  });

  it.each([
    ['OPEN', 'open'],
    ['ACKNOWLEDGED', 'open'],
    ['DISMISSED', 'dismissed'],
    ['RESOLVED', 'resolved'],
    ['SNOOZED', 'open'],
  ])('lists a %s alert under %s', (status, tab) => {
    expect(tabOfStatus(status)).toBe(tab);
  });

  it.each([
    [{ kind: 'CLASS_SECTION', id: 'a1' }, '/admin/classes/a1'],
    [{ kind: 'CLASS_SECTION', id: null }, null],
    [{ kind: 'STUDENT', id: 's1' }, '/admin/students/s1'],
    [{ kind: 'STUDENT', id: null }, null],
    [{ kind: 'FINANCE', id: null }, '/admin/finance'],
    [{ kind: 'TEACHER', id: 't1' }, null],
    [null, null],
  ])('a step aimed at %j leads to %s', (target, path) => {
    expect(actionPath(target)).toBe(path);
  });

  it('sees alerts with any one of the three areas', () => {
    const none = { canSeeAcademic: false, canSeeStaffing: false, canSeeFinance: false };
    expect(canSeeAlerts(null)).toBe(false);
    expect(canSeeAlerts({ ...none, canManage: true })).toBe(false);
    expect(canSeeAlerts({ ...none, canSeeFinance: true, canManage: false })).toBe(true);
    expect(canSeeAlerts({ ...none, canSeeStaffing: true, canManage: false })).toBe(true);
  });

  it('sends a dismissal note trimmed, or none', () => {
    expect(dismissNote('  known  ')).toBe('known');
    expect(dismissNote('   ')).toBeUndefined();
  });
});
