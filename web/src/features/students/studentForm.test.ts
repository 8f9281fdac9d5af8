import { describe, expect, test } from 'vitest';
import {
  buildStudentRecord,
  EMPTY_STUDENT,
  firstFailingGroup,
  newLocalStudentId,
  pickStudentRecord,
  splitList,
  valuesFromRecord,
  type StudentFormValues,
} from './studentForm';

const BASIC: StudentFormValues = {
  ...EMPTY_STUDENT,
  firstName: ' Ngozi ',
  lastName: 'Okafor',
  nationality: 'Nigerian',
  soo: 'Enugu',
  religion: 'Christian',
  preferredLanguage: 'English',
  hobbies: 'drama,, football ,',
  dob: '2012-04-01',
  sex: 'FEMALE',
  image: 'https://img.test/p.png',
  studentId: 'OK17',
};

const ENROLLED: StudentFormValues = {
  ...BASIC,
  sectionId: 'sec1',
  classId: 'cl1',
  subjects: ['s1', 's2', 's3', 's4', 's5', 's6'],
  street: '12 Allen Avenue',
  city: 'Ikeja',
  state: 'Lagos',
  bloodType: 'O+',
  genotype: 'AA',
  allergies: 'pollen, ,dust',
  medicalConditions: 'asthma',
  emergencyContact: '08012345678',
  guardians: [
    {
      name: 'Ada Okafor',
      email: '',
      phone: '08012345678',
      address: '1 Road',
      relationship: 'Mother',
    },
  ],
};

describe('registration groups', () => {
  test.each([
    ['all complete', {}, null],
    ['hobbies "go"', { hobbies: 'go' }, 'Complete basic info'],
    ['no passport image', { image: '' }, 'Complete basic info'],
    ['street "12 B"', { street: '12 B' }, 'Complete contact info'],
    ['allergies "nut"', { allergies: 'nut' }, 'Complete health info'],
    ['failing basic and health', { hobbies: 'go', allergies: 'nut' }, 'Complete basic info'],
    ['exactly 5 subjects', { subjects: ['a', 'b', 'c', 'd', 'e'] }, 'Complete academic info'],
    ['no section', { sectionId: '' }, 'Complete academic info'],
    ['student id of 3', { studentId: 'ok1' }, 'Complete academic info'],
    ['emergency contact of 9', { emergencyContact: '080123456' }, 'Complete health info'],
    ['no guardian', { guardians: [] }, 'Add at least one guardian'],
  ])('%s', (_name, patch, message) => {
    expect(firstFailingGroup({ ...ENROLLED, ...patch })).toBe(message);
  });

  test('a candidate needs only the basic group and a 4-character student id', () => {
    const candidate = {
      ...BASIC,
      isExternalCandidate: true,
      studentId: 'ex01',
      externalExamType: 'p1',
    };
    expect(firstFailingGroup(candidate)).toBeNull();
    const record = buildStudentRecord(candidate, 'sch1');
    expect(record).toMatchObject({
      isExternalCandidate: true,
      externalExamType: 'p1',
      studentId: 'ex01',
    });
    expect(record).not.toHaveProperty('address');
    expect(record).not.toHaveProperty('subjects');
    expect(record).not.toHaveProperty('class');
    expect(record).not.toHaveProperty('healthInfo');
  });
});

test('the record is normalised as the school stores it', () => {
  const record = buildStudentRecord(
    { ...ENROLLED, email: ' NGOZI@Mail.TEST ', studentId: ' BAL/011 ' },
    'sch1',
  );
  expect(record.firstName).toBe('ngozi');
  expect(record.studentId).toBe('BAL/011');
  expect(record.email).toBe('ngozi@mail.test');
  expect(record.hobbies).toEqual(['drama', 'football']);
  expect(record.healthInfo).toMatchObject({
    allergies: ['pollen', 'dust'],
    medicalConditions: ['asthma'],
  });
  expect(record.address).toEqual({ street: '12 allen avenue', city: 'ikeja', state: 'lagos' });
  expect(record).toMatchObject({ class: 'sec1', externalExamType: null, school: 'sch1' });
  expect(splitList(' a ,b,, ')).toEqual(['a', 'b']);
});

test('an offline id is a UUID, or the stu_ form without a UUID source', () => {
  expect(newLocalStudentId({ randomUUID: () => 'uuid-1' })).toBe('uuid-1');
  const id = newLocalStudentId({}, () => 1700000000000);
  expect(id).toMatch(/^stu_1700000000000_[0-9a-z]{6}$/);
});

test("the server's answer keeps ids of its references", () => {
  expect(
    pickStudentRecord({
      id: 'abc',
      firstName: 'ngozi',
      class: { id: 'sec1', section: 'A' },
      externalExamType: null,
      subjects: [{ id: 's1' }, { id: 's2' }],
      gpa: 3.1,
    }),
  ).toEqual({
    id: 'abc',
    firstName: 'ngozi',
    class: 'sec1',
    externalExamType: null,
    subjects: ['s1', 's2'],
  });
});

test('the edit form shows names as the pages do and the student id as stored', () => {
  const values = valuesFromRecord(
    { firstName: 'ngozi', lastName: 'van der berg', studentId: 'BAL/011' },
    () => null,
  );
  expect([values.firstName, values.lastName, values.studentId]).toEqual([
    'Ngozi',
    'Van Der Berg',
    'BAL/011',
  ]);
  expect(buildStudentRecord({ ...ENROLLED, ...values }, 'sch1')).toMatchObject({
    firstName: 'ngozi',
    lastName: 'van der berg',
    studentId: 'BAL/011',
  });
});
