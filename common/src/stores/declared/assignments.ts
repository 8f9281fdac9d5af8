import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const assignments: StoreDeclaration = {
  name: 'assignments',
  label: 'Assignments',
  sealedFor: ['teacher'],
  teacherScoped: true,
  fields: `
    _deleted deletedAt id updatedAt school { id } class { id } subject { id } term { id }
    teacher { id } title description instructions allowLateSubmissions allowResponses
    questions {
      id question questionType difficulty options { option image } answer explanation points image
      video section topic
    }
    resources { name url mimeType size } assignmentType status opensAt dueDate totalPoints isGraded
    weekNumber submissionCount gradedCount averageScore isOverdue
    gradeEntries { id student { id } score maxScore percentage gradedAt }
    submissions { id student { id } status isLate submittedAt }
  `,
  admin: { stem: 'Assignment' },
  // The administrator's copy carries each student's grade entry and submission, which the
  // student page's assignments tab shows; the teacher's computer writes its own as it grades.
  teacher: {
    stem: 'TeacherAssignment',
    pick: { omit: ['_deleted', 'deletedAt', 'gradeEntries', 'submissions'] },
  },
  shape: {
    localChecks: { required: ['id', 'classId'] },
    fields: {
      schoolId: f.ref('schools'),
      classId: f.ref('classes'),
      subjectId: f.ref('subjects'),
      teacherId: f.ref('teachers'),
      termId: f.ref('terms'),
      courseId: f.text(),
      title: f.text({ notNull: true }),
      description: f.text(),
      assignmentType: f.text({ default: 'HOMEWORK' }),
      status: f.text({ default: 'DRAFT' }),
      dueDate: f.date(),
      allowLateSubmissions: f.boolean({ default: false }),
      allowResponses: f.boolean({ default: true }),
      totalPoints: f.number({ default: 100 }),
      isGraded: f.boolean({ default: false }),
      isOverdue: f.boolean({ default: false }),
      submissionCount: f.whole({ default: 0 }),
      submissionRate: f.number({ default: 0 }),
      gradedCount: f.whole({ default: 0 }),
      averageScore: f.number(),
      instructions: f.json({ sealed: true }),
      // An assignment's questions, grade entries and submissions are its own content, each with
      // its own id: reduced to ids, the copy kept on this computer would lose them.
      questions: f.json({ sealed: true, whole: true }),
      resources: f.json({ sealed: true }),
      gradeEntries: f.json({ whole: true }),
      submissions: f.json({ whole: true }),
      weekNumber: f.whole(),
      schemeOfWorkWeekId: f.ref('scheme_of_work_weeks'),
      opensAt: f.dateTime(),
    },
  },
};
