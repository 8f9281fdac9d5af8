import { expect, test } from 'vitest';
import {
  DEFAULT_EDUCATION_SYSTEM,
  EDUCATION_SYSTEM_TEMPLATES,
  type EducationSystem,
} from '../../config/educationSystems';
import { educationSystemOf } from '../../ui/school/educationSystem';
import { assembleSystem, educationSystemProblem, type BuilderForm } from './educationSystemRules';

test('ten templates in order, the Nigerian System first', () => {
  expect(EDUCATION_SYSTEM_TEMPLATES.map((t) => [t.system, t.classes.length])).toEqual([
    ['Nigerian System', 15],
    ['6-3-3-4', 15],
    ['K-12', 13],
    ['British System', 14],
    ['8-4-4', 12],
    ['Competency-Based Curriculum (CBC)', 11],
    ['Japanese System', 13],
    ['12-Year Basic Education', 13],
    ['Indian System (10+2+3)', 14],
    ['Nordic System', 13],
  ]);
  expect(DEFAULT_EDUCATION_SYSTEM).toBe(EDUCATION_SYSTEM_TEMPLATES[0]);
});

test('the Nigerian System as schools know it', () => {
  const nigerian = EDUCATION_SYSTEM_TEMPLATES[0];
  expect(nigerian.terms).toEqual(['First Term', 'Second Term', 'Third Term']);
  expect(nigerian.cass).toEqual(['First CA', 'Second CA', 'Third CA', 'Exam']);
  expect(nigerian.cassPercentages).toEqual([10, 20, 10, 60]);
  expect(nigerian.categories.map((c) => c.name)).toEqual([
    'Nursery',
    'Primary',
    'Junior Secondary',
    'Senior Secondary',
  ]);
  expect(nigerian.classes.slice(0, 4)).toEqual([
    'Pre-Nusery',
    'Nursery 1',
    'Nursery 2',
    'Primary 1',
  ]);
  expect(nigerian.classes.at(-1)).toBe('SSS 3');
  expect(EDUCATION_SYSTEM_TEMPLATES[2].classes.slice(-2)).toEqual(['Grade 11', 'Grade 12']);
  expect(EDUCATION_SYSTEM_TEMPLATES[8].classes[0]).toBe('Lower Kindergarten (LKG)');
});

test.each(EDUCATION_SYSTEM_TEMPLATES.map((t) => [t.system, t] as const))(
  '%s passes the builder’s own checks, its classes being its categories’ in order',
  (_, template) => {
    expect(educationSystemProblem(template)).toBeNull();
    expect(template.classes).toEqual(template.categories.flatMap((c) => c.classes));
  },
);

test('templates share no lists, so editing a copy never changes another template', () => {
  const [nigerian, sixThree] = EDUCATION_SYSTEM_TEMPLATES;
  expect(nigerian.categories[1].classes).not.toBe(sixThree.categories[1].classes);
});

const valid: EducationSystem = {
  system: 'Hill Top',
  terms: ['Term A'],
  cass: ['CA', 'Exam'],
  cassPercentages: [40, 60],
  categories: [{ name: 'Lower', classes: ['L1', 'L2'] }],
  classes: ['L1', 'L2'],
};

test.each<[string, EducationSystem | null, string | null]>([
  ['no system', null, 'An education system is required.'],
  ['a blank name', { ...valid, system: '  ' }, 'The education system must have a name.'],
  ['no terms', { ...valid, terms: [] }, 'At least one term is required.'],
  ['a blank term', { ...valid, terms: ['A', ''] }, 'Every term must have a name.'],
  [
    'no components',
    { ...valid, cass: [], cassPercentages: [] },
    'At least one grading component (e.g. a CA or Exam) is required.',
  ],
  [
    'a blank component',
    { ...valid, cass: ['CA', ' '] },
    'Every grading component must have a name.',
  ],
  [
    'percentages not one per component',
    { ...valid, cassPercentages: [100] },
    'Each grading component needs exactly one percentage.',
  ],
  [
    'a percentage above 100',
    { ...valid, cassPercentages: [-20, 120] },
    'Grading component percentages must be numbers between 0 and 100.',
  ],
  [
    'a sum short of 100',
    { ...valid, cassPercentages: [50, 49.98] },
    `Grading component percentages must sum to 100 (got ${50 + 49.98}).`,
  ],
  [
    '33.33, 33.33 and 33.34',
    { ...valid, cass: ['A', 'B', 'C'], cassPercentages: [33.33, 33.33, 33.34] },
    null,
  ],
  [
    '33.4, 33.3 and 33.3 (a total with floating-point dust)',
    { ...valid, cass: ['A', 'B', 'C'], cassPercentages: [33.4, 33.3, 33.3] },
    null,
  ],
  [
    'no categories',
    { ...valid, categories: [] },
    'At least one class category (e.g. Primary, Secondary) is required.',
  ],
  [
    'a category without a name',
    { ...valid, categories: [{ name: '', classes: ['L1', 'L2'] }] },
    'Every category must have a name.',
  ],
  [
    'a category without classes',
    { ...valid, categories: [...valid.categories, { name: 'Upper', classes: [] }] },
    'Category "Upper" must have at least one class.',
  ],
  [
    'a category with a blank class',
    { ...valid, categories: [{ name: 'Lower', classes: ['L1', ''] }] },
    'Category "Lower" has a class with no name.',
  ],
  ['no classes', { ...valid, classes: [] }, 'At least one class is required.'],
  ['a blank class', { ...valid, classes: ['L1', 'L2', ' '] }, 'Every class must have a name.'],
  [
    'a category class missing from the list',
    { ...valid, classes: ['L1'] },
    'Category "Lower" lists "L2", which isn\'t in the class list.',
  ],
  [
    'classes in no category',
    { ...valid, classes: ['L1', 'L2', 'U1', 'U2'] },
    "These classes aren't assigned to any category: U1, U2.",
  ],
  [
    'one class in two categories',
    {
      ...valid,
      categories: [...valid.categories, { name: 'Upper', classes: ['L2'] }],
    },
    'These classes are assigned to more than one category: L2.',
  ],
])('%s', (_, system, problem) => {
  expect(educationSystemProblem(system)).toBe(problem);
});

const row = (id: string, name: string) => ({ id, name });

test('the form is assembled trimmed, rows without names left out', () => {
  const form: BuilderForm = {
    name: '  Hill Top  ',
    terms: [row('es-1', ' One '), row('es-2', '  ')],
    components: [
      { id: 'es-3', name: ' CA ', percentage: '40' },
      { id: 'es-4', name: '', percentage: '25' },
      { id: 'es-5', name: 'Exam', percentage: 'sixty' },
    ],
    categories: [
      { id: 'es-6', name: ' Lower ', classes: [row('es-7', ' L1 '), row('es-8', '')] },
      { id: 'es-9', name: '', classes: [row('es-10', 'Orphan')] },
      { id: 'es-11', name: 'Empty', classes: [row('es-12', ' ')] },
    ],
  };
  expect(assembleSystem(form)).toEqual({
    system: 'Hill Top',
    terms: ['One'],
    cass: ['CA', 'Exam'],
    cassPercentages: [40, 0],
    categories: [{ name: 'Lower', classes: ['L1'] }],
    classes: ['L1', 'Orphan'],
  });
});

test('the school record’s education system is read with every list present', () => {
  expect(educationSystemOf({ name: 'No system yet' })).toBeNull();
  expect(
    educationSystemOf({
      educationSystem: {
        system: 'Hill Top',
        terms: ['One'],
        cassPercentages: ['40', 60],
        categories: [{ id: 'c1', name: 'Lower', classes: ['L1'] }, null],
        classes: ['L1'],
      },
    }),
  ).toEqual({
    system: 'Hill Top',
    terms: ['One'],
    cass: [],
    cassPercentages: [40, 60],
    categories: [{ name: 'Lower', classes: ['L1'] }],
    classes: ['L1'],
  });
});
