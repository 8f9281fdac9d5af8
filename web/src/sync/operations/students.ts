import { parseWhenUsed } from './parseWhenUsed';
import type {
  GetSchoolHousesAnswer,
  GetSchoolHousesVariables,
  UpdateStudentAnswer,
  UpdateStudentVariables,
} from '@/sync/answers.generated';

// The student register's and the Classes page's documents.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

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

export const UPDATE_STUDENT = parseWhenUsed<UpdateStudentAnswer, UpdateStudentVariables>(`
  mutation updateStudent($input: UpdateStudentInput!) {
    updateStudent(input: $input) { ${STUDENT_FIELDS} }
  }
`);

export const GET_SCHOOL_HOUSES = parseWhenUsed<GetSchoolHousesAnswer, GetSchoolHousesVariables>(`
  query GetSchoolHouses($schoolId: ID!) {
    schoolHouses(schoolId: $schoolId) { id name color motto points }
    houseStandings(schoolId: $schoolId) { id rank name memberCount memberXp housePoints total }
  }
`);
