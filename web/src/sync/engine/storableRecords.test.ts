import { describe, expect, it } from 'vitest';
import { requiredColumnsOf, unstorableReason } from './storableRecords';

describe('unstorableReason', () => {
  const studentColumns = ['student_id', 'first_name', 'last_name'];
  it.each([
    ['a complete student', { id: '1', studentId: 'S-1', firstName: 'Ada', lastName: 'Obi' }, null],
    [
      'a student without the admission number',
      { id: '1', firstName: 'Ada', lastName: 'Obi' },
      'missing required fields: studentId',
    ],
    [
      'a student the write rules refuse',
      { id: '1', studentId: 'S-1', firstName: 'Ada', lastName: null },
      'missing required fields: lastName',
    ],
    [
      'a number that is not one',
      { id: '1', studentId: 'S-1', firstName: 'A', lastName: 'O', age: 'ten' },
      'field "age" must be a finite number, got "ten"',
    ],
  ])('%s', (_name, record, reason) => {
    expect(unstorableReason('students', studentColumns, record)).toBe(reason);
  });

  it('counts a reference given as an object as its column', () => {
    expect(unstorableReason('class_sections', ['class_id'], { id: 's', class: { id: 'c' } })).toBe(
      null,
    );
    expect(
      unstorableReason('class_sections', ['class_id'], { id: 's', class: { name: 'x' } }),
    ).toBe('missing required fields: classId');
  });
});

describe('requiredColumnsOf', () => {
  it('keeps NOT NULL columns without a default, leaving out the key', async () => {
    const sql = {
      select: async () => [
        { name: 'id', notnull: 0, dflt_value: null, pk: 1 },
        { name: 'student_id', notnull: 1, dflt_value: null, pk: 0 },
        { name: 'status', notnull: 1, dflt_value: "'ACTIVE'", pk: 0 },
        { name: 'house', notnull: 0, dflt_value: null, pk: 0 },
      ],
    };
    expect(await requiredColumnsOf(sql as never, 'students')).toEqual(['student_id']);
  });
});
