/** The departments a teacher belongs to, as the records store them. */
export const TEACHER_DEPARTMENTS = [
  'MATHEMATICS',
  'SCIENCES',
  'LANGUAGES',
  'SOCIAL_STUDIES',
  'ARTS',
  'PHYSICAL_EDUCATION',
  'TECHNOLOGY',
  'VOCATIONAL',
] as const;
