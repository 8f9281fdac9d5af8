import { parseWhenUsed } from './parseWhenUsed';

// The school's periods per category, and when teachers and facilities may be given lessons.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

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
