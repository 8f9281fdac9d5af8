import { parseWhenUsed } from './parseWhenUsed';

// The school's periods per category, and when teachers and facilities may be given lessons.

const CONSTRAINT_RECORD = `
  id
  category
  version
  constraints {
    day
    periods {
      events { event facility { id } note subject { id } teacher { id } }
      fixed
      locked
      name
      number
      timeStart
      timeEnd
    }
  }
  createdAt
  updatedAt
`;

export const MODIFY_TIMETABLE_CONSTRAINT = parseWhenUsed(`
  mutation modifyTimetableConstraint($input: TimetableConstraintInput!) {
    modifyTimetableConstraint(input: $input) { ${CONSTRAINT_RECORD} }
  }
`);

export const MODIFY_TIMETABLE_CONSTRAINTS = parseWhenUsed(`
  mutation modifyTimetableConstraints($input: TimetableConstraintsInput!) {
    modifyTimetableConstraints(input: $input) { ${CONSTRAINT_RECORD} }
  }
`);

export const SET_TEACHER_AVAILABILITY = parseWhenUsed(`
  fragment TeacherAvailabilityFields on TeacherAvailabilityRule {
    teacher
    restricted
    windows { day start end }
    lessonsOutside { timetable classLabel subjectName day period start end }
  }
  mutation SetTeacherAvailability($input: SetTeacherAvailabilityInput!) {
    setTeacherAvailability(input: $input) { ...TeacherAvailabilityFields }
  }
`);

export const SET_FACILITY_AVAILABILITY = parseWhenUsed(`
  fragment FacilityAvailabilityFields on Facility {
    id
    name
    location
    capacity
    status
    restricted
    windows { day start end }
  }
  mutation SetFacilityAvailability($input: SetFacilityAvailabilityInput!) {
    setFacilityAvailability(input: $input) { ...FacilityAvailabilityFields }
  }
`);
