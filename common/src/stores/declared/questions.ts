import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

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
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      examId: f.ref('exams'),
      examTypeId: f.ref('exam_types'),
      subjectId: f.ref('subjects'),
      teacherId: f.ref('teachers'),
      name: f.text(),
      classNum: f.whole(),
      paper: f.text({ default: 'GENERAL_PAPER' }),
      status: f.text({ default: 'PENDING' }),
      instructions: f.text(),
      totalPoints: f.number(),
      totalQuestions: f.whole(),
      // A set's sections are its questions, not references to other records.
      sections: f.json({ whole: true }),
      stats: f.json(),
      comments: f.json(),
      tags: f.json(),
      options: f.json(),
      grades: f.json({ column: 'grade_ids' }),
      noOfGrades: f.whole(),
      createdBy: f.json(),
      hasOpenFlags: f.boolean({ default: false }),
    },
  },
};
