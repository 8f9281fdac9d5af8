import { expect, test } from 'vitest';
import {
  arrangeClasses,
  classTeacherOptions,
  editToast,
  ledSections,
  sectionEdit,
  studentsPerSection,
} from './classSections';

const section = {
  id: 's',
  classId: 'c',
  section: 'b',
  studentCount: 0,
  classTeacherId: 't1',
  classTeacherName: 'Mr Obi',
};

test.each([
  ['"b" to "B" is no rename', 'B', 't1', { nameChanged: false, teacherChanged: false }],
  ['a blank name is no rename', '  ', 't1', { nameChanged: false, teacherChanged: false }],
  [
    'a new name and no teacher',
    ' d ',
    null,
    { nameChanged: true, teacherChanged: true, newName: 'd' },
  ],
])('%s', (_n, name, teacher, expected) => {
  expect(sectionEdit(section, name, teacher)).toMatchObject(expected);
});

test('one toast names every part of a save', () => {
  expect(editToast('B', { renamedTo: 'D', teacherRemoved: true })).toBe(
    'Section B: renamed to D, class teacher removed',
  );
  expect(editToast('B', { teacherName: 'Mrs Ada Obi' })).toBe(
    'Section B: class teacher is now Mrs Ada Obi',
  );
});

test('classes: active first, then by level; sections by name, counted from the students', () => {
  const arranged = arrangeClasses(
    [
      { id: 'old', name: 'ss3', classNum: 5, status: 'RETIRED' },
      { id: 'c2', name: 'jss2', classNum: 1 },
      { id: 'c1', name: 'jss1', classNum: 0, status: 'ACTIVE' },
    ],
    [
      { id: 'x2', classId: 'c1', section: 'B' },
      {
        id: 'x1',
        classId: 'c1',
        section: 'A',
        classTeacher: { id: 't1', firstName: 'ada', lastName: 'obi', sex: 'FEMALE' },
      },
    ],
    studentsPerSection([
      { classId: 'x1' },
      { classId: 'x1' },
      { classId: 'x2' },
      { classId: null },
    ]),
  );
  expect(arranged.map((c) => [c.name, c.retired])).toEqual([
    ['JSS1', false],
    ['JSS2', false],
    ['SS3', true],
  ]);
  expect(arranged[0].sections.map((s) => [s.section, s.studentCount])).toEqual([
    ['A', 2],
    ['B', 1],
  ]);
  expect(ledSections(arranged).get('t1')).toBe('JSS1 A');
});

test('class teachers offered: not deleted, not disapproved, not inactive; by name', () => {
  const options = classTeacherOptions([
    { id: '1', firstName: 'zara', lastName: 'u', sex: 'FEMALE' },
    { id: '2', firstName: 'ben', lastName: 'a', sex: 'MALE', status: 'DISAPPROVED' },
    { id: '3', firstName: 'amy', lastName: 'b', sex: 'FEMALE', isActive: 0 },
    { id: '4', firstName: 'abe', lastName: 'c', sex: 'MALE' },
    { id: '5', firstName: 'del', lastName: 'd', _deleted: true },
  ]);
  expect(options.map((o) => o.id)).toEqual(['4', '1']);
});
