import { describe, expect, it } from 'vitest';
import { FailedRequestTracker } from './failedRequestTracker';
import { countsAsSaving, isBackgroundOperation } from './operationKinds';
import { SavingTracker } from './savingTracker';
import { ServerClock } from './serverClock';

describe('operation kinds', () => {
  it.each([
    ['GetStudentChanges', true],
    ['SyncStudent', true],
    ['MarkNotificationRead', true],
    ['TeacherRefreshToken', true],
    ['MyStaffPermissions', true],
    ['TeacherLogin', true],
    [undefined, true],
    ['GetStudents', false],
    ['Synchronise', false],
    ['teacherLogin', false],
  ])('%s is background: %s', (name, background) => {
    expect(isBackgroundOperation(name)).toBe(background);
  });

  it.each([
    ['createStudent', true],
    ['MarkNotificationRead', false],
    ['SyncStudent', false],
    ['teacherLogin', false],
    ['RefreshToken', false],
    ['NoopSignup', false],
    ['verifySignupEmail', false],
    ['AcquireWeekLock', false],
    ['AdminMaterializeDay', false],
  ])('%s counts as saving: %s', (name, saving) => {
    expect(countsAsSaving(name)).toBe(saving);
  });
});

describe('saving tracker', () => {
  it('counts each save down once and never below zero', () => {
    const tracker = new SavingTracker();
    const seen: number[] = [];
    tracker.subscribe((n) => seen.push(n));
    const a = tracker.begin('createStudent');
    const b = tracker.begin('updateStudent');
    const ignored = tracker.begin('MarkNotificationRead');
    a();
    a();
    ignored();
    b();
    expect(seen).toEqual([1, 2, 1, 0]);
    expect(tracker.count).toBe(0);
  });
});

describe('failed request tracker', () => {
  it('marks the page of a lost foreground request and tells listeners only on change', () => {
    let path = '/admin/students';
    const tracker = new FailedRequestTracker(() => path);
    const seen: Array<string | null> = [];
    tracker.subscribe((r) => seen.push(r));
    tracker.mark('GetStudentChanges');
    tracker.mark('SyncStudent');
    expect(tracker.route).toBeNull();
    tracker.mark('GetStudents');
    tracker.mark('GetClasses');
    path = '/admin/staff';
    tracker.mark('GetTeachers');
    tracker.clear();
    tracker.clear();
    expect(seen).toEqual(['/admin/students', '/admin/staff', null]);
  });
});

describe('server clock', () => {
  const local = Date.parse('2026-03-02T10:00:00Z');
  it.each([
    [90_000, 0],
    [-90_000, 0],
    [180_000, 180_000],
    [-300_000, -300_000],
  ])('server ahead by %i ms gives a skew of %i', (ahead, skew) => {
    const clock = new ServerClock();
    clock.update(new Date(local + ahead).toUTCString(), local);
    expect(clock.skewMs).toBe(skew);
  });

  it('keeps the skew when the header is missing or unreadable', () => {
    const clock = new ServerClock();
    clock.update(new Date(local + 600_000).toUTCString(), local);
    clock.update('not a date', local);
    clock.update(null, local);
    expect(clock.skewMs).toBe(600_000);
  });
});
