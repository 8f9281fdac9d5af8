import { describe, expect, it } from 'vitest';
import { choicesOf, shownChoice, type CoverPlanLesson } from './coverPlanTypes';
import {
  adminItemRoute,
  escalationBadge,
  isSoon,
  relativeTime,
  staffItemRoute,
  statusBadge,
  type OpsItem,
} from './opsItemTypes';

const NOW = Date.parse('2026-03-02T10:00:00.000Z');
const SEC = 1000;
const MIN = 60 * SEC;
const HOUR = 60 * MIN;
const DAY = 24 * HOUR;

describe('an item in words', () => {
  it.each([
    [20 * SEC, 'now', true],
    [10 * MIN, 'in 10 min', true],
    [45 * MIN, 'in 45 min', true],
    [90 * MIN, 'in 2 h', true],
    [150 * MIN, 'in 3 h', false],
    [-3 * HOUR, '3 h ago', false],
    [-25 * HOUR, '25 h ago', false],
    [2 * DAY + HOUR, 'in 2 days', false],
  ])('due %i ms from now reads "%s" (soon: %s)', (offset, text, soon) => {
    const dueAt = new Date(NOW + offset).toISOString();
    expect(relativeTime(dueAt, NOW)).toBe(text);
    expect(isSoon({ dueAt, overdue: offset < 0, status: 'OPEN' }, NOW)).toBe(soon);
  });

  it.each([
    [{ status: 'OPEN', overdue: true }, 'Overdue', 'bad'],
    [{ status: 'IN_PROGRESS', overdue: false }, 'In progress', 'warn'],
    [{ status: 'RESOLVED', overdue: false }, 'Fixed', 'ok'],
    [{ status: 'EXPIRED', overdue: false }, 'Not done in time', 'bad'],
    [{ status: 'DISMISSED', overdue: false }, 'Closed unfixed', 'muted'],
    [{ status: 'OPEN', overdue: false }, 'Not started', 'muted'],
  ] as const)('status %j reads %s in tone %s', (item, label, tone) => {
    expect(statusBadge(item)).toEqual({ label, tone });
  });

  it.each([
    [2, [{ level: 2, label: 'Admin', reached: true }], 'Escalated to you'],
    [1, [{ level: 1, label: 'Head of Year', reached: true }], 'Passed to head of year'],
    [1, [{ level: 1, label: null, reached: true }], 'Passed to the next person'],
    [0, [{ level: 1, label: 'Head of Year', reached: true }], null],
    [1, [{ level: 1, label: 'Head of Year', reached: false }], null],
  ])('escalation level %i with %j reads %s', (escalationLevel, steps, text) => {
    const path = [{ level: 0, label: 'Owner', at: null, reached: true }, ...steps].map((s) => ({
      at: null,
      ...s,
    }));
    expect(escalationBadge({ status: 'OPEN', escalationLevel, escalationPath: path })).toBe(text);
  });

  it('finds the page of an item for the admin and for staff, teacher pages only for teachers', () => {
    const target = (kind: string, id: string | null = null) =>
      ({ target: { kind, id } }) as Pick<OpsItem, 'target'>;
    expect(adminItemRoute(target('CLASS_ATTENDANCE', 's1'))).toBe('/admin/classes/s1/attendance');
    expect(adminItemRoute(target('CLASS_ATTENDANCE'))).toBe('/admin/attendance/students');
    expect(adminItemRoute(target('COVER', 'x'))).toBeNull();
    expect(staffItemRoute(target('CLASS_ATTENDANCE', 's1'), '/teacher')).toBe(
      '/teacher/class/s1/attendance',
    );
    expect(staffItemRoute(target('CLASS_ATTENDANCE', 's1'), '/non-teaching-staff')).toBeNull();
    expect(staffItemRoute(target('DUTIES'), '/non-teaching-staff')).toBe(
      '/non-teaching-staff/duties',
    );
    expect(staffItemRoute(target('QUALITY_ACTION'), '/non-teaching-staff')).toBe(
      '/non-teaching-staff/admin/teaching-quality',
    );
  });
});

describe('cover choices', () => {
  const lesson = (over: Partial<CoverPlanLesson>) =>
    ({ key: 'k', status: 'OPEN', chosenId: 't1', options: [], ...over }) as CoverPlanLesson;

  it('sends "leave without cover" as no cover, an emptied choice as null, and notes as typed', () => {
    expect(
      choicesOf({
        a: { choice: '__none__' },
        b: { choice: '' },
        c: { choice: 't2', note: 'p. 4' },
      }),
    ).toEqual([
      { key: 'a', noCover: true },
      { key: 'b', teacher: null },
      { key: 'c', teacher: 't2', note: 'p. 4' },
    ]);
    expect(choicesOf({ d: { note: 'only a note' } })).toEqual([{ key: 'd', note: 'only a note' }]);
  });

  it('shows the edited choice, else no cover, else the chosen teacher', () => {
    expect(shownChoice(lesson({}), { choice: 't9' })).toBe('t9');
    expect(shownChoice(lesson({ status: 'NO_COVER', chosenId: null }), undefined)).toBe('__none__');
    expect(shownChoice(lesson({}), undefined)).toBe('t1');
    expect(shownChoice(lesson({ chosenId: null }), undefined)).toBe('');
  });
});
