import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

// What the administrator's pull leaves out; the teacher's leaves out more.
const ADMIN_OMITS: readonly string[] = [
  'event.startDate',
  'event.endDate',
  'event.startTime',
  'event.endTime',
  'questions.subject',
  'studentOverrides.id',
];

export const examTypes: StoreDeclaration = {
  name: 'exam_types',
  label: 'Exam papers',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } exam { id }
    event { id startDate endDate startTime endTime } type isActive timeAllowed
    questions { id subject { id name } }
    settings {
      navigation { allowBackNavigation showOneQuestionAtATime }
      randomization { shuffleSubjects shuffleSections shuffleQuestions shuffleOptions }
      submission { autoSubmitOnTimeUp }
    }
    studentOverrides { extraTime attemptLimit allowAccess student { id } id }
    invigilators { id firstName lastName }
  `,
  admin: { stem: 'ExamType', fetchByRead: true, pick: { omit: ADMIN_OMITS } },
  teacher: {
    stem: 'TeacherExamType',
    pullOnly: true,
    fetchByRead: true,
    pick: {
      omit: [...ADMIN_OMITS, 'createdAt', 'invigilators.firstName', 'invigilators.lastName'],
    },
  },
  read: {
    operation: 'GetExamTypes',
    field: 'examTypes',
    inputType: 'ExamTypeQueryInput',
    pick: { omit: ['event.id', 'studentOverrides.student'] },
  },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      examId: f.ref('exams', { notNull: true }),
      eventId: f.ref('events'),
      type: f.text({ notNull: true }),
      isActive: f.boolean({ default: false }),
      timeAllowed: f.whole(),
      questions: f.json({ column: 'question_ids' }),
      invigilators: f.json({ column: 'invigilator_ids' }),
      settings: f.json(),
      studentOverrides: f.json(),
    },
    unique: [
      { fields: ['examId', 'type'], normalise: AS_NAMES, taken: () => 'Type name already exists.' },
    ],
  },
};
