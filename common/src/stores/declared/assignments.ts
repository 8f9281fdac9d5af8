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
  `,
  admin: { stem: 'Assignment' },
  teacher: { stem: 'TeacherAssignment', pick: { omit: ['_deleted', 'deletedAt'] } },
};
