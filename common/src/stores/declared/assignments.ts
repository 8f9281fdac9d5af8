import type { StoreDeclaration } from '../storeDeclaration';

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
};
