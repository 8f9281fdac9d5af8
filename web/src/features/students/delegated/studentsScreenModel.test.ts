import { describe, expect, it } from 'vitest';
import {
  EMPTY_NEW_STUDENT,
  accessCodesInput,
  canAddStudent,
  codeStatus,
  endOfLocalDay,
  newStudentInput,
  sectionOptions,
  unusedCodes,
  usedText,
  type AccessCode,
} from './studentsScreenModel';

describe('delegated student screen rules', () => {
  it('leaves retired classes out and sorts labels in natural order', () => {
    const options = sectionOptions([
      { id: '1', section: 'A', class: { name: 'SS 12', status: 'ACTIVE' } },
      { id: '2', section: 'B', class: { name: 'SS 3' } },
      { id: '3', section: 'A', class: { name: 'Old', status: 'RETIRED' } },
    ]);
    expect(options).toEqual([
      ['2', 'SS 3 B'],
      ['1', 'SS 12 A'],
    ]);
  });

  it.each([
    ['abc', 1],
    ['0', 1],
    ['12', 12],
    ['900', 500],
  ])('"How many codes" %s makes %i', (count, made) => {
    const input = accessCodesInput({ examTypeId: 'p', count, uses: 'x', validUntil: '' }, 's');
    expect(input).toEqual({
      school: 's',
      examTypeId: 'p',
      count: made,
      maxUsesPerCode: 1,
      expiresAt: null,
    });
  });

  it('sends the end of the chosen day in local time as an instant', () => {
    const iso = endOfLocalDay('2027-01-31')!;
    const back = new Date(iso);
    expect([back.getFullYear(), back.getMonth(), back.getDate()]).toEqual([2027, 0, 31]);
    expect([back.getHours(), back.getMinutes(), back.getSeconds()]).toEqual([23, 59, 59]);
    expect(iso).toMatch(/Z$/);
    expect(endOfLocalDay('')).toBeNull();
  });

  it('copies codes that are on and have uses left, expired ones included', () => {
    const now = new Date('2027-06-01T00:00:00Z');
    const codes: AccessCode[] = [
      { id: '1', code: 'READY1', maxUses: 2, usesCount: 1, isActive: true },
      { id: '2', code: 'READY2', isActive: true, usesCount: 0 },
      { id: '3', code: 'OFF', maxUses: 1, usesCount: 0, isActive: false },
      { id: '4', code: 'USED', maxUses: 1, usesCount: 1, isActive: true },
      {
        id: '5',
        code: 'OLD',
        maxUses: 1,
        usesCount: 0,
        isActive: true,
        expiresAt: '2027-01-01T00:00:00Z',
      },
    ];
    expect(unusedCodes(codes)).toEqual(['READY1', 'READY2', 'OLD']);
    expect(codes.map((c) => codeStatus(c, now))).toEqual([
      'Ready',
      'Ready',
      'Switched off',
      'Used up',
      'Expired',
    ]);
    expect(usedText(codes[1])).toBe('0 of 1');
  });

  it('sends a guardian only with a name, sex and birth date only when set', () => {
    const form = {
      ...EMPTY_NEW_STUDENT,
      studentId: 'N1',
      class: 'sec',
      firstName: 'Ife',
      lastName: 'Ola',
      email: 'ife@x.test',
      guardianPhone: '0803',
    };
    expect(canAddStudent(form)).toBe(true);
    expect(canAddStudent({ ...form, class: '' })).toBe(false);
    expect(newStudentInput(form, 's')).toEqual({
      school: 's',
      studentId: 'N1',
      class: 'sec',
      firstName: 'Ife',
      lastName: 'Ola',
      email: 'ife@x.test',
    });
    expect(
      newStudentInput({ ...form, guardianName: 'Mama', sex: 'FEMALE', dob: '2015-02-03' }, 's'),
    ).toMatchObject({
      sex: 'FEMALE',
      dob: '2015-02-03',
      guardians: [{ name: 'Mama', phone: '0803' }],
    });
  });
});
