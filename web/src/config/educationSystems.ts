// The education systems a school can start from. A system names its terms, the continuous-
// assessment components with their weights (together 100), and its classes grouped in
// categories; a class's level number is its position in `classes`, from 0.

export interface EducationCategory {
  name: string;
  classes: string[];
}

export interface EducationSystem {
  system: string;
  terms: string[];
  cass: string[];
  cassPercentages: number[];
  categories: EducationCategory[];
  classes: string[];
}

const range = (prefix: string, from: number, to: number) =>
  Array.from({ length: to - from + 1 }, (_, i) => `${prefix} ${from + i}`);

const three = ['First Term', 'Second Term', 'Third Term'];

function template(
  system: string,
  terms: string[],
  cass: ReadonlyArray<readonly [string, number]>,
  categories: ReadonlyArray<readonly [string, string[]]>,
): EducationSystem {
  return {
    system,
    terms,
    cass: cass.map(([name]) => name),
    cassPercentages: cass.map(([, share]) => share),
    categories: categories.map(([name, classes]) => ({ name, classes: [...classes] })),
    classes: categories.flatMap(([, classes]) => classes),
  };
}

const NIGERIAN_CASS = [
  ['First CA', 10],
  ['Second CA', 20],
  ['Third CA', 10],
  ['Exam', 60],
] as const;

const SECONDARY_6_3_3 = [
  ['Primary', range('Primary', 1, 6)],
  ['Junior Secondary', range('JSS', 1, 3)],
  ['Senior Secondary', range('SSS', 1, 3)],
] as const;

/** The ten systems in the order they are offered; the first is the default. */
export const EDUCATION_SYSTEM_TEMPLATES: readonly EducationSystem[] = [
  template('Nigerian System', three, NIGERIAN_CASS, [
    // The first class's spelling is the one schools already have on record.
    ['Nursery', ['Pre-Nusery', 'Nursery 1', 'Nursery 2']],
    ...SECONDARY_6_3_3,
  ]),
  template('6-3-3-4', three, NIGERIAN_CASS, [
    ['Nursery', range('Nursery', 1, 3)],
    ...SECONDARY_6_3_3,
  ]),
  template(
    'K-12',
    ['Fall Semester', 'Spring Semester'],
    [
      ['Assignments', 20],
      ['Mid-Term Test', 30],
      ['Final Exam', 50],
    ],
    [
      ['Kindergarten', ['Kindergarten']],
      ['Elementary School', range('Grade', 1, 6)],
      ['Middle School', range('Grade', 7, 8)],
      ['High School', range('Grade', 9, 12)],
    ],
  ),
  template(
    'British System',
    ['Autumn Term', 'Spring Term', 'Summer Term'],
    [
      ['Coursework', 50],
      ['End-of-Term Exam', 50],
    ],
    [
      ['Reception', ['Reception']],
      ['Primary School', range('Year', 1, 6)],
      ['Secondary School', range('Year', 7, 13)],
    ],
  ),
  template(
    '8-4-4',
    three,
    [
      ['Continuous Assessments', 40],
      ['End-of-Term Exam', 60],
    ],
    [
      ['Pre-Primary', range('Pre-Primary', 1, 2)],
      ['Primary', range('Grade', 1, 6)],
      ['Secondary', range('Form', 1, 4)],
    ],
  ),
  template(
    'Competency-Based Curriculum (CBC)',
    three,
    [
      ['Formative Assessments', 70],
      ['Summative Assessments', 30],
    ],
    [
      ['Pre-Primary', range('Pre-Primary', 1, 2)],
      ['Primary', range('Grade', 1, 6)],
      ['Junior Secondary', range('Grade', 7, 9)],
    ],
  ),
  template(
    'Japanese System',
    three,
    [
      ['Classwork', 30],
      ['Homework', 30],
      ['End-of-Term Test', 40],
    ],
    [
      ['Kindergarten', ['Kindergarten']],
      ['Primary School', range('Grade', 1, 6)],
      ['Junior High School', range('Grade', 7, 9)],
      ['High School', range('Grade', 10, 12)],
    ],
  ),
  template(
    '12-Year Basic Education',
    [...three, 'Fourth Term'],
    [
      ['Continuous Assessments', 40],
      ['Exams', 60],
    ],
    [
      ['Pre-Primary', ['Grade R']],
      ['Primary School', range('Grade', 1, 6)],
      ['Secondary School', range('Grade', 7, 12)],
    ],
  ),
  template(
    'Indian System (10+2+3)',
    ['First Term', 'Second Term'],
    [
      ['Formative Assessments', 40],
      ['Summative Assessments', 60],
    ],
    [
      ['Kindergarten', ['Lower Kindergarten (LKG)', 'Upper Kindergarten (UKG)']],
      ['Primary School', range('Class', 1, 5)],
      ['Secondary School', range('Class', 6, 10)],
      ['Higher Secondary', range('Class', 11, 12)],
    ],
  ),
  template(
    'Nordic System',
    ['Autumn Semester', 'Spring Semester'],
    [
      ['Formative Assessments', 70],
      ['Summative Assessments', 30],
    ],
    [
      ['Pre-School', ['Pre-School']],
      ['Primary School', range('Grade', 1, 6)],
      ['Secondary School', range('Grade', 7, 12)],
    ],
  ),
];

export const DEFAULT_EDUCATION_SYSTEM = EDUCATION_SYSTEM_TEMPLATES[0];
