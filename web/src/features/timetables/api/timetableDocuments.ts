import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ModifyTimetableConstraintAnswer,
  ModifyTimetableConstraintVariables,
  ModifyTimetableConstraintsAnswer,
  ModifyTimetableConstraintsVariables,
} from '@/sync/answers.generated';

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

export const MODIFY_TIMETABLE_CONSTRAINT = parseWhenUsed<
  ModifyTimetableConstraintAnswer,
  ModifyTimetableConstraintVariables
>(`
  mutation modifyTimetableConstraint($input: TimetableConstraintInput!) {
    modifyTimetableConstraint(input: $input) { ${CONSTRAINT_RECORD} }
  }
`);

export const MODIFY_TIMETABLE_CONSTRAINTS = parseWhenUsed<
  ModifyTimetableConstraintsAnswer,
  ModifyTimetableConstraintsVariables
>(`
  mutation modifyTimetableConstraints($input: TimetableConstraintsInput!) {
    modifyTimetableConstraints(input: $input) { ${CONSTRAINT_RECORD} }
  }
`);
