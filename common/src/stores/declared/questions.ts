import type { FieldPick, StoreDeclaration } from '../storeDeclaration';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = { omit: ['subject.name', 'teacher.firstName', 'teacher.lastName'] };

export const questions: StoreDeclaration = {
  name: 'questions',
  label: 'Questions',
  sealedFor: ['admin', 'teacher'],
  fields: `
    name hasOpenFlags createdBy school { id } _deleted deletedAt classNum comments { comment date }
    createdAt exam { id } examType { id } id instructions noOfGrades paper
    sections {
      id instructions name passage passageImage type electiveAnswerCount
      questions {
        answer compulsory difficulty explanation id image options points question questionType
        rubric section topic video hasOpenFlag flags { id resolved flaggedAt context comment }
      }
    }
    stats status subject { id name } teacher { id firstName lastName } totalPoints totalQuestions
    updatedAt
  `,
  admin: { stem: 'Question', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherQuestion', fetchByRead: true, pick: PULLED },
  read: {
    operation: 'GetQuestions',
    field: 'questions',
    inputType: 'QuestionQueryInput!',
    pick: { omit: ['hasOpenFlags', 'createdBy', 'school'] },
  },
};
