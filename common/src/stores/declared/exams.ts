import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';
import { EXAM_SETTINGS } from './examSettings';

// What the administrator's pull leaves out; the teacher's leaves out more.
const ADMIN_OMITS: readonly string[] = [
  'session.year',
  'term.name',
  'cass.name',
  'event.startDate',
  'event.endDate',
  'event.startTime',
  'event.endTime',
  'event.title',
  'totalQuestions',
];

export const exams: StoreDeclaration = {
  name: 'exams',
  label: 'Exams',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id updatedAt session { id year } term { id name } cass { id name } name
    acceptResponses instructions isFinalized examCategory targetClass school { id }
    event { id startDate endDate startTime endTime title } types { id }
    ${EXAM_SETTINGS}
    createdAt totalQuestions
  `,
  admin: { stem: 'Exam', fetchByRead: true, pick: { omit: ADMIN_OMITS } },
  teacher: {
    stem: 'TeacherExam',
    pullOnly: true,
    fetchByRead: true,
    pick: { omit: [...ADMIN_OMITS, 'createdAt'] },
  },
  read: {
    operation: 'GetExams',
    field: 'exams',
    inputType: 'ExamQueryInput!',
    pick: {
      omit: [
        'examCategory',
        'targetClass',
        'event.id',
        'settings.access.allowedClasses',
        'settings.access.allowedStudents',
        'settings.access.excludedStudents',
        'settings.grading.resultReleaseDate',
      ],
    },
  },
  shape: {
    localChecks: { required: ['id'] },
    fields: {
      schoolId: f.ref('schools'),
      sessionId: f.ref('sessions', { notNull: true }),
      termId: f.ref('terms', { notNull: true }),
      cassId: f.ref('cass'),
      eventId: f.ref('events'),
      name: f.text({ notNull: true }),
      instructions: f.text(),
      acceptResponses: f.whole({ default: 1 }),
      isFinalized: f.boolean({ default: false }),
      types: f.json({ column: 'type_ids' }),
      settings: f.json(),
      examCategory: f.text({ default: 'INTERNAL' }),
      targetClass: f.whole(),
      totalQuestions: f.whole(),
    },
    unique: [
      {
        fields: ['termId', 'name'],
        normalise: AS_NAMES,
        taken: (r) => `An assessment named "${String(r.name).trim()}" already exists in this term.`,
      },
    ],
  },
};
