import { parseWhenUsed } from './parseWhenUsed';

// The student register's and the Classes page's documents.

export const STUDENT_FIELDS = `
  id firstName lastName studentId email phone image sex dob nationality soo religion
  preferredLanguage department house extracurriculars hobbies transportationSystem
  isExternalCandidate externalExamType { id } status isActive school { id }
  address { street city state }
  class { id section class { id name } }
  subjects { id }
  guardians { name email phone address relationship }
  healthInfo { allergies bloodType genotype medicalConditions emergencyContact }
`;

export const CREATE_STUDENT = parseWhenUsed(`
  mutation createStudent($input: CreateStudentInput!) {
    createStudent(input: $input) { ${STUDENT_FIELDS} }
  }
`);

export const UPDATE_STUDENT = parseWhenUsed(`
  mutation updateStudent($input: UpdateStudentInput!) {
    updateStudent(input: $input) { ${STUDENT_FIELDS} }
  }
`);

export const CREATE_CLASS_SECTION = parseWhenUsed(`
  mutation createClassSection($input: CreateClassSectionInput!) {
    createClassSection(input: $input) { id section class { id } }
  }
`);

export const UPDATE_CLASS_SECTION = parseWhenUsed(`
  mutation updateClassSection($input: UpdateClassSectionInput!) {
    updateClassSection(input: $input) { id section }
  }
`);

export const DELETE_CLASS_SECTION = parseWhenUsed(`
  mutation deleteClassSection($id: ID!) {
    deleteClassSection(id: $id) { success message id }
  }
`);

export const SET_CLASS_TEACHER = parseWhenUsed(`
  mutation SetClassTeacher($classSection: ID!, $teacher: ID) {
    setClassTeacher(classSection: $classSection, teacher: $teacher) {
      id
      classTeacher { id firstName lastName }
    }
  }
`);

export const GET_SCHOOL_HOUSES = parseWhenUsed(`
  query GetSchoolHouses($schoolId: ID!) {
    schoolHouses(schoolId: $schoolId) { id name color motto points }
    houseStandings(schoolId: $schoolId) { id rank name memberCount memberXp housePoints total }
  }
`);
