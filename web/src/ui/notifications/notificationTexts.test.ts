import { describe, expect, it } from 'vitest';
import { badgeText } from './NotificationsBell';
import { notificationAge } from './notificationAge';
import { notificationRoute } from './notificationRoutes';

const NOW = Date.parse('2026-03-10T12:00:00Z');
const ago = (ms: number) => new Date(NOW - ms).toISOString();
const SEC = 1000;
const MIN = 60 * SEC;
const HOUR = 60 * MIN;
const DAY = 24 * HOUR;

describe('the age of a notification', () => {
  it.each([
    [59 * SEC, 'just now'],
    [90 * SEC, '2m ago'],
    [45 * MIN, '45m ago'],
    [59 * MIN, '59m ago'],
    [3 * HOUR, '3h ago'],
    [23.5 * HOUR, '1d ago'],
    [6 * DAY, '6d ago'],
    [8 * DAY, '02 Mar 2026'],
  ])('%i ms old reads "%s"', (age, text) => {
    expect(notificationAge(ago(age), NOW)).toBe(text);
  });

  it("is measured on the server's clock", () => {
    expect(notificationAge(ago(30 * SEC), NOW, 10 * MIN)).toBe('11m ago');
  });

  it('is empty without a date, or with one that does not read', () => {
    expect(notificationAge(null, NOW)).toBe('');
    expect(notificationAge('not a date', NOW)).toBe('');
  });
});

describe('where a notification leads', () => {
  it.each([
    ['Question', 'q1', '/admin/x', '/admin/questions/q1'],
    ['Question', 'q1', '/teacher/notifications', '/teacher/questions/q1'],
    ['Timetable', 't', '/admin', '/admin/timetables'],
    ['Timetable', 't', '/teacher', '/teacher/schedule'],
    ['SchemeOfWork', 's', '/admin', '/admin/curriculum/scheme-of-work-review'],
    ['SchemeOfWorkWeek', 's', '/teacher', '/teacher/lessonNotes/schemeOfWork'],
    ['LessonNote', 'l', '/admin', '/admin/curriculum/lesson-notes'],
    ['LessonNote', 'l', '/teacher', '/teacher/lessonNotes'],
  ])('%s %s from %s opens %s', (model, id, path, route) => {
    expect(notificationRoute({ model, id }, path)).toBe(route);
  });

  it.each([['Invoice'], ['toString'], ['constructor'], ['']])(
    'a record of kind "%s" opens nothing',
    (model) => {
      expect(notificationRoute({ model, id: 'x' }, '/admin')).toBeNull();
    },
  );

  it('opens nothing without a record', () => {
    expect(notificationRoute(null, '/admin')).toBeNull();
  });
});

describe('the bell badge', () => {
  it.each([
    [1, '1'],
    [99, '99'],
    [100, '99+'],
    [150, '99+'],
  ])('%i unread reads "%s"', (count, text) => {
    expect(badgeText(count)).toBe(text);
  });
});
