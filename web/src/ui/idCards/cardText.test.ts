import { describe, expect, it } from 'vitest';
import {
  cardDocumentTitle,
  cardFileBase,
  cardFileParts,
  cardName,
  nameCase,
  themeColour,
} from './cardText';
import type { IdCard } from './cardTypes';

const student = (over: Partial<IdCard> = {}): IdCard =>
  ({ id: 's', firstName: 'Ada', lastName: 'Obi', ...over }) as IdCard;
const staff = (over: Partial<IdCard> = {}): IdCard =>
  ({ kind: 'staff', id: 't', firstName: 'musa', lastName: 'BELLO', ...over }) as IdCard;

describe('card text', () => {
  it('name-cases after spaces, hyphens and apostrophes', () => {
    expect(nameCase("o'NEIL-ade")).toBe("O'Neil-Ade");
    expect(nameCase('  mary  jane ')).toBe('Mary  Jane');
    expect(cardName(staff({ title: 'Dr' }))).toBe('Dr Musa Bello');
    expect(cardName(student({ firstName: ' CHIOMA ', lastName: 'eze' }))).toBe('Chioma Eze');
  });

  it.each([
    ['#12345', '#0d9488'],
    ['teal', '#0d9488'],
    [undefined, '#0d9488'],
    ['#A1B2C3', '#A1B2C3'],
  ])('theme colour %s → %s', (given, expected) => {
    expect(themeColour(given)).toBe(expected);
  });

  it('names files by student id, else by name, repeats numbered', () => {
    const cards = [
      student({ studentId: 'jss1/004' }),
      student({ studentId: 'x 7' }),
      student({ studentId: 'X?7' }),
      student({ studentId: null }),
    ];
    expect(cardFileParts(cards)).toEqual(['JSS1-004', 'X-7', 'X-7-2', 'Ada-Obi']);
    expect(
      cardFileParts([
        student({ studentId: 'ab/12' }),
        student({ studentId: 'AB/12' }),
        student({ studentId: 'ab 12' }),
      ]),
    ).toEqual(['AB-12', 'AB-12-2', 'AB-12-3']);
    expect(cardFileParts([student({ studentId: '', firstName: '', lastName: '' })])).toEqual([
      'student',
    ]);
    expect(cardFileBase(cards)).toBe('student-id-cards-4');
    expect(cardFileBase([staff({ firstName: 'Musa', lastName: 'Bello' })])).toBe(
      'staff-id-card-Musa-Bello',
    );
    expect(cardFileBase([student({ studentId: 'jss1/004' })])).toBe('id-card-JSS1-004');
    expect(cardFileBase([staff(), staff()])).toBe('staff-id-cards-2');
  });

  it('titles a document by its cards', () => {
    expect(cardDocumentTitle([staff(), staff()])).toBe('Staff ID cards');
    expect(cardDocumentTitle([staff(), student()])).toBe('Student ID cards');
  });
});
