import { assignmentWriteRule } from '../../ops/assignments.js';
import { availabilityWriteRule } from '../../ops/availability.js';
import { gradeRecordWriteRule } from '../../ops/cassGrades.js';
import { accessCodeWriteRule } from '../../ops/delegatedStudents.js';
import { sittingWriteRule } from '../../ops/examSessions.js';
import { examPaperWriteRule, examWriteRule } from '../../ops/exams.js';
import { questionWriteRule } from '../../ops/questionSets.js';
import { cassComponentWriteRule, sessionWriteRule, termWriteRule } from '../../ops/sessions.js';
import { subjectAssignmentWriteRule, subjectWriteRule } from '../../ops/subjects.js';
import { periodsWriteRule } from '../../ops/timetableConstraints.js';
import { timetableWriteRule } from '../../ops/timetableReview.js';
import type { PushRuleTable } from '../writeRule.js';

export const TEACHING_RULES: PushRuleTable = {
  grade_records: gradeRecordWriteRule,
  assignments: assignmentWriteRule,
  questions: questionWriteRule,
  exams: examWriteRule,
  exam_types: examPaperWriteRule,
  student_exam_sessions: sittingWriteRule,
  exam_access_codes: accessCodeWriteRule,
  cass: cassComponentWriteRule,
  subjects: subjectWriteRule,
  subject_assignments: subjectAssignmentWriteRule,
  sessions: sessionWriteRule,
  terms: termWriteRule,
  timetables: timetableWriteRule,
  timetable_constraints: periodsWriteRule,
  teacher_availability: availabilityWriteRule,
};
