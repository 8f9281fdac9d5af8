import { describe, expect, it } from 'vitest';
import {
  DEFAULT_TEACHER_PREFS,
  readTeacherPrefs,
  TEACHER_PREFS_KEY,
  writeTeacherPrefs,
} from './teacherPrefs';
import { maskedAccount, mergedTeacher, profileForm, profileInput } from './teacherProfile';
import { codeWords, initialsOf } from './teacherLabels';

function storage(value: string | null, refuse = false) {
  const kept = new Map<string, string>();
  if (value !== null) kept.set(TEACHER_PREFS_KEY, value);
  return {
    kept,
    getItem: (key: string) => kept.get(key) ?? null,
    setItem: (key: string, v: string) => {
      if (refuse) throw new Error('QuotaExceededError');
      kept.set(key, v);
    },
  };
}

describe('app preferences', () => {
  it.each([
    ['nothing stored', null, {}],
    ['an unreadable value', '{oops', {}],
    ['a list', '[1,2]', {}],
    ['one stored key', '{"compactView":true}', { compactView: true }],
    ['values of the wrong kind', '{"autoSync":"no","syncIntervalMin":"10"}', {}],
    ['an interval not offered', '{"syncIntervalMin":7}', {}],
    ['a tab not offered', '{"defaultTab":"grades"}', {}],
    [
      'an offered interval and tab',
      '{"syncIntervalMin":15,"defaultTab":"questions"}',
      { syncIntervalMin: 15, defaultTab: 'questions' },
    ],
  ])('%s reads as the defaults with %j', (_name, value, over) => {
    expect(readTeacherPrefs(storage(value))).toEqual({ ...DEFAULT_TEACHER_PREFS, ...over });
  });

  it('writes the whole object, and says when the computer refuses it', () => {
    const s = storage(null);
    const prefs = { ...DEFAULT_TEACHER_PREFS, syncIntervalMin: 15 };
    expect(writeTeacherPrefs(s, prefs)).toBe(true);
    expect(JSON.parse(s.kept.get(TEACHER_PREFS_KEY)!)).toEqual(prefs);
    expect(writeTeacherPrefs(storage(null, true), prefs)).toBe(false);
  });
});

describe('profile', () => {
  const form = profileForm({
    firstName: 'Tess',
    lastName: 'Ade',
    title: '  Dr ',
    phone: '0801',
    dob: '1990-04-02T00:00:00.000Z',
    specialization: '',
    department: 'ARTS',
  });

  it('sends the five fields always and the others only when they hold something', () => {
    expect(form.dob).toBe('1990-04-02');
    expect(profileInput(form)).toEqual({
      title: 'Dr',
      firstName: 'Tess',
      lastName: 'Ade',
      phone: '0801',
      dob: '1990-04-02',
      department: 'ARTS',
    });
  });

  it.each([
    ['2233445566', '•••• •••• 5566'],
    [' 123 ', '•••• •••• 123'],
    ['', ''],
  ])('account number %j reads %j', (number, shown) => {
    expect(maskedAccount(number)).toBe(shown);
  });

  it('a kept record joins the one held, which keeps what the save did not carry', () => {
    const held = {
      id: 't1',
      subjects: ['s1'],
      classSectionId: 'c1',
      permissions: ['attendance'],
      phone: '1',
      updatedAt: '2026-01-01T00:00:00.000Z',
      isDirty: 0,
    };
    const merged = mergedTeacher(held, { id: 't1', phone: '2', __typename: 'Teacher' });
    expect(merged).toEqual({
      id: 't1',
      subjects: ['s1'],
      classSectionId: 'c1',
      permissions: ['attendance'],
      phone: '2',
    });
  });

  it.each([
    ['SOCIAL_STUDIES', 'Social Studies'],
    ['FULL_TIME', 'Full Time'],
    ['mathematics', 'Mathematics'],
    ['', ''],
    [undefined, ''],
  ])('code %j reads %j', (code, words) => {
    expect(codeWords(code)).toBe(words);
  });

  it('initials are the first letters of first and last name in capitals', () => {
    expect(initialsOf({ firstName: 'tess', lastName: 'ade' })).toBe('TA');
    expect(initialsOf({})).toBe('');
  });
});
