import { describe, expect, test } from 'vitest';
import { classLabel } from './classLabel';
import { fullName, nameText } from './personName';
import { codeLabel, withDetail } from './textCase';

describe('fullName', () => {
  test.each([
    ['lower case as stored', { firstName: 'chidi', lastName: 'okafor' }, 'Chidi Okafor'],
    ['capitals as stored', { firstName: 'CHIDI', lastName: 'OKAFOR' }, 'Chidi Okafor'],
    ['as entered', { firstName: 'Chidi', lastName: 'Okafor' }, 'Chidi Okafor'],
    ['spaces around', { firstName: ' ada ', lastName: ' obi ' }, 'Ada Obi'],
    ['first name only', { firstName: 'ada', lastName: null }, 'Ada'],
    ['no names', { firstName: '', lastName: undefined }, 'Unknown'],
    ['no person', null, 'Unknown'],
  ])('%s', (_case, person, expected) => {
    expect(fullName(person, 'Unknown')).toBe(expected);
  });

  test('gives "" when no fallback is asked for', () => {
    expect(fullName({})).toBe('');
  });
});

describe('nameText', () => {
  test.each([
    ['stored in lower case', 'chidi okafor', 'Chidi Okafor'],
    ['as entered', 'Chidi McKay', 'Chidi McKay'],
    ['spaces around', '  ada obi ', 'Ada Obi'],
    ['nothing', null, ''],
    ['not a text', 5, ''],
  ])('%s', (_case, name, expected) => {
    expect(nameText(name)).toBe(expected);
  });
});

describe('classLabel', () => {
  test.each([
    ['name and section', 'JSS 1', 'A', 'JSS 1 A'],
    ['a section written out', 'JSS 1', 'Section A', 'JSS 1 A'],
    ['a section after a dash', 'JSS 1', '- Section A', 'JSS 1 A'],
    ['a title-cased abbreviation', 'Jss 1', 'A', 'JSS 1 A'],
    ['all lower case', 'jss 1', 'a', 'JSS 1 A'],
    ['a lower-case long name', 'primary 4', 'b', 'Primary 4 B'],
    ['a name as entered', 'Pre-Nursery', 'Gold', 'Pre-Nursery Gold'],
    ['empty section', 'JSS 1', '', 'JSS 1'],
    ['missing section', 'SSS 2', null, 'SSS 2'],
    ['the section alone', '', 'A', 'A'],
    ['nothing', undefined, undefined, ''],
  ])('%s', (_case, name, section, expected) => {
    expect(classLabel(name, section)).toBe(expected);
  });

  test.each([
    ['name and section', 'jss 1', 'Section a', 'JSS 1 Section A'],
    ['no section', 'JSS 1', ' ', 'JSS 1'],
    ['the section alone', null, 'B', 'Section B'],
  ])('spelled out for a heading: %s', (_case, name, section, expected) => {
    expect(classLabel(name, section, { spelled: true })).toBe(expected);
  });
});

describe('codeLabel', () => {
  const STATUSES = { PARTIALLY_PAID: 'Part paid', PAID: 'Paid' };
  test.each([
    ['a code in the table', 'PARTIALLY_PAID', 'Part paid'],
    ['an unknown code reads as words', 'AUTO_GENERATED', 'Auto generated'],
    ['an unknown single word', 'LIBRARIAN', 'Librarian'],
    ['nothing', null, ''],
    ['an empty code', '', ''],
  ])('%s', (_case, value, expected) => {
    expect(codeLabel(STATUSES, value)).toBe(expected);
  });
});

describe('withDetail', () => {
  test.each([
    ['a detail', 'JS1/001', 'Chidi Okafor (JS1/001)'],
    ['no detail', '', 'Chidi Okafor'],
    ['a blank detail', '  ', 'Chidi Okafor'],
    ['a missing detail', undefined, 'Chidi Okafor'],
  ])('%s', (_case, detail, expected) => {
    expect(withDetail('Chidi Okafor', detail)).toBe(expected);
  });
});
