import { assignmentStoreWrite } from '../../ops/assignments/assignments.js';
import { availabilityWriteRule } from '../../ops/staff/availability.js';
import { gradeRecordWriteRule } from '../../ops/grading/cassGrades.js';
import { accessCodeWriteRule } from '../../ops/students/delegatedStudents.js';
import { examPaperStoreWrite, examStoreWrite } from '../../ops/exams/exams.js';
import { sittingWriteRule } from '../../ops/exams/examSessions.js';
import { questionWriteRule } from '../../ops/questions/questionSets.js';
import { cassComponentWriteRule, subjectAssignmentWriteRule } from '../../ops/setup/index.js';
import { sessionStoreWrite, termStoreWrite } from '../../ops/setup/sessions.js';
import { subjectStoreWrite } from '../../ops/setup/subjects.js';
import { periodsWriteRule } from '../../ops/timetables/index.js';
import { timetableStoreWrite } from '../../ops/timetables/timetableStoreWrite.js';
import type { PushRuleTable } from '../storeWrite.js';

export const TEACHING_RULES: PushRuleTable = {
  grade_records: gradeRecordWriteRule,
  assignments: assignmentStoreWrite,
  questions: questionWriteRule,
  exams: examStoreWrite,
  exam_types: examPaperStoreWrite,
  student_exam_sessions: sittingWriteRule,
  exam_access_codes: accessCodeWriteRule,
  cass: cassComponentWriteRule,
  subjects: subjectStoreWrite,
  subject_assignments: subjectAssignmentWriteRule,
  sessions: sessionStoreWrite,
  terms: termStoreWrite,
  timetables: timetableStoreWrite,
  timetable_constraints: periodsWriteRule,
  teacher_availability: availabilityWriteRule,
};
