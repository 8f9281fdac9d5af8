import { describe, expect, test } from 'vitest';
import { titleCase, sentenceCase, enumLabel } from './textCase';
import { displayName, personTitle, staffDisplayName } from './personName';
import { classNameOf } from './classNameOf';
import { ageInYears } from './ageInYears';
import { STAFF_TITLES } from './staffTitles';

const ada = { firstName: 'ADA', lastName: 'obi', sex: 'female' };
const classes = ['JSS 1', 'JSS 2', 'JSS 3', 'SS 1', 'SS 2', 'SS 3'];

describe('naming helpers', () => {
  test.each([
    ['staff by type and sex', () => displayName({ ...ada, staffType: 'TEACHING' }), 'Mrs Ada Obi'],
    ['male staff', () => displayName({ ...ada, sex: 'MALE', __typename: 'Teacher' }), 'Mr Ada Obi'],
    ['a student never gets a title', () => displayName({ ...ada, studentId: 'S-1' }), 'Ada Obi'],
    [
      'student marker beats a stored title',
      () => displayName({ ...ada, title: 'Dr', role: 'Student' }),
      'Ada Obi',
    ],
    [
      'stored title wins over sex',
      () => displayName({ ...ada, staffType: 'X', title: ' Dr ' }),
      'Dr Ada Obi',
    ],
    ['unknown kind keeps only a stored title', () => displayName(ada), 'Ada Obi'],
    ['no person', () => displayName(null), 'Null'],
    ['missing names', () => displayName({ lastName: 'obi' }), 'Obi'],
    ['staffDisplayName of nothing', () => staffDisplayName(undefined), ''],
    [
      'staffDisplayName treats the record as staff',
      () => staffDisplayName({ ...ada, studentId: 'x' }),
      'Mrs Ada Obi',
    ],
    ['personTitle of a student', () => personTitle({ __typename: 'Student', sex: 'male' }), ''],
    ['personTitle of any other role', () => personTitle({ role: 'Bursar', sex: 'male' }), 'Mr'],
    ['classNameOf empty level', () => classNameOf('', classes), 'Unknown class'],
    ['classNameOf missing level', () => classNameOf(undefined, classes), 'Unknown class'],
    ['classNameOf level 0', () => classNameOf(0, classes), 'JSS 1'],
    ['classNameOf level past the list', () => classNameOf(6, classes), 'Out gone student'],
    ['classNameOf negative level', () => classNameOf(-1, classes), 'Out gone student'],
    ['sentenceCase keeps the trailing full stop', () => sentenceCase('good work. '), 'Good work. '],
    [
      'sentenceCase of two sentences',
      () => sentenceCase('WELL DONE. KEEP IT UP'),
      'Well done. Keep it up',
    ],
    ['sentenceCase of an empty text', () => sentenceCase(''), 'Nill'],
    ['sentenceCase of a blank text', () => sentenceCase('   '), 'Nill'],
    ['sentenceCase of a number', () => sentenceCase(5), 'Nill'],
    ['titleCase acronym', () => titleCase('jss1', true), 'JSS1'],
    ['titleCase long text with the flag', () => titleCase('primary', true), 'Primary'],
    ['titleCase keeps underscores', () => titleCase('FURTHER maths_club'), 'Further Maths_club'],
    ['titleCase of undefined', () => titleCase(undefined), 'Null'],
    ['titleCase of null', () => titleCase(null), ''],
    ['titleCase "Null" with the flag', () => titleCase('Null', true), 'Null'],
    ['enumLabel', () => enumLabel('PARTIALLY_PAID'), 'Partially paid'],
    ['enumLabel of nothing', () => enumLabel(null), ''],
    ['enumLabel keeps an initialism whole', () => enumLabel('IT'), 'IT'],
    [
      'enumLabel of an initialism inside',
      () => enumLabel('WHATSAPP_THEN_SMS'),
      'Whatsapp then SMS',
    ],
    ['enumLabel of a word that is no initialism', () => enumLabel('EVENT_SETUP'), 'Event setup'],
    ['enumLabel of an initialism first', () => enumLabel('CA_SCORE'), 'CA score'],
  ])('%s', (_name, run, expected) => {
    expect(run()).toBe(expected);
  });

  test('ageInYears counts by UTC year and month', () => {
    const now = new Date(Date.UTC(2025, 4, 15));
    expect(ageInYears('2010-05-30', now)).toBe(15);
    expect(ageInYears('2010-06-01', now)).toBe(14);
    expect(ageInYears('', now)).toBeNull();
    expect(ageInYears('not a date', now)).toBeNull();
  });

  test.each(STAFF_TITLES)('an offered title, %s, stands before a staff name as chosen', (title) => {
    expect(displayName({ ...ada, staffType: 'TEACHING', title })).toBe(`${title} Ada Obi`);
  });

  test('the titles given by sex are among those offered, each offered once', () => {
    const bySex = ['male', 'female'].map((sex) => personTitle({ sex, role: 'Teacher' }));
    expect(STAFF_TITLES).toEqual(expect.arrayContaining(bySex));
    expect(new Set(STAFF_TITLES).size).toBe(STAFF_TITLES.length);
  });
});
