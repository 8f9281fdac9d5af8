import { describe, expect, it } from 'vitest';
import { classGradesOf, sectionsOf, teachingSubjects } from './teachingOptions';

const maths = { id: 'm', name: 'Mathematics' };
const teacher = {
  subjects: [
    { subject: maths, classes: [8, 7, 7] },
    { subject: { id: 'b', name: 'Basic Science' }, classes: [7] },
    { subject: maths, classes: [9, 14] },
  ],
};
const classes = [
  { id: 'c7', name: 'JSS 1', classNum: 7, status: 'ACTIVE' },
  { id: 'c8', name: 'JSS 2', classNum: 8 },
  { id: 'c9', name: 'JSS 3 (old)', classNum: 9, status: 'RETIRED' },
];
const education = ['Primary 1', '', '', '', '', '', '', 'JSS 1', 'JSS 2', 'JSS 3'];

describe('teaching options', () => {
  it('groups subjects by name with their distinct grades, named from classes or the system', () => {
    const subjects = teachingSubjects(teacher);
    expect(subjects.map((s) => [s.name, s.grades])).toEqual([
      ['Basic Science', [7]],
      ['Mathematics', [7, 8, 9, 14]],
    ]);
    expect(classGradesOf(subjects[1], classes, education)).toEqual([
      { grade: 7, name: 'JSS 1' },
      { grade: 8, name: 'JSS 2' },
      { grade: 9, name: 'JSS 3' },
      { grade: 14, name: 'Class 14' },
    ]);
  });

  it('lists the live sections of the grades, classes by level and sections by letter', () => {
    const sections = [
      { id: 's3', class: 'c8', section: 'A' },
      { id: 's2', class: 'c7', section: 'B' },
      { id: 's1', classId: 'c7', section: 'A' },
      { id: 's4', class: 'c9', section: 'A' },
      { id: 's5', class: 'c7', section: 'C', _deleted: 1 },
    ];
    expect(sectionsOf(teachingSubjects(teacher)[1], classes, sections).map((s) => s.name)).toEqual([
      'JSS 1 A',
      'JSS 1 B',
      'JSS 2 A',
    ]);
  });
});
