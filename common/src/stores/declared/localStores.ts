import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';
import { timetableConstraints } from './timetableConstraints';

// Fields of a teacher's question paper kept here while it is put together.
const PAPER_FIELDS = {
  schoolId: f.ref('schools'),
  examId: f.ref('exams'),
  examTypeId: f.ref('exam_types'),
  subjectId: f.ref('subjects'),
  teacherId: f.ref('teachers'),
  classNum: f.whole(),
  paper: f.text({ default: 'GENERAL_PAPER' }),
  status: f.text({ default: 'PENDING' }),
  instructions: f.text(),
  totalPoints: f.whole(),
  totalQuestions: f.whole(),
  sections: f.json(),
};

// Stores no role pulls or pushes through a sync list: written by their own screens' operations
// or kept only on this computer.
export const LOCAL_STORES: readonly StoreDeclaration[] = [
  {
    name: 'asset_categories',
    shape: {
      fields: {
        schoolId: f.ref('schools'),
        name: f.text({ notNull: true }),
        description: f.text(),
        groupName: f.text(),
        type: f.text({ notNull: true }),
      },
    },
  },
  {
    name: 'assets',
    label: 'Assets',
    shape: {
      fields: {
        type: f.text({ notNull: true }),
        schoolId: f.ref('schools'),
        name: f.text({ notNull: true }),
        description: f.text(),
      },
    },
  },
  {
    name: 'class_timetables',
    shape: {
      fields: { schoolId: f.ref('schools'), classId: f.ref('classes') },
      unique: [{ fields: ['classId'] }],
    },
  },
  {
    name: 'grades',
    shape: {
      localChecks: { required: ['id', 'studentId'], finite: ['score', 'total'] },
      fields: {
        schoolId: f.ref('schools'),
        studentId: f.ref('students'),
        subjectId: f.ref('subjects'),
        classId: f.ref('classes'),
        teacherId: f.ref('teachers'),
        termId: f.ref('terms'),
        sessionId: f.ref('sessions'),
        examId: f.ref('exams'),
        score: f.number(),
        maxScore: f.number({ default: 100 }),
        grade: f.text(),
        remark: f.text(),
        isPublished: f.boolean({ default: false }),
        cassScores: f.json(),
      },
    },
  },
  {
    name: 'id_card_cache',
    sealedFor: ['admin'],
    shape: {
      fields: { kind: f.text({ notNull: true }), url: f.text(), data: f.json({ sealed: true }) },
    },
  },
  {
    name: 'lesson_note_files',
    sealedFor: ['admin', 'teacher'],
    shape: {
      fields: {
        url: f.text(),
        fileName: f.text(),
        mimeType: f.text(),
        size: f.whole(),
        data: f.text({ sealed: true }),
      },
    },
  },
  {
    name: 'library',
    shape: {
      fields: {
        schoolId: f.ref('schools'),
        title: f.text({ notNull: true }),
        author: f.text(),
        isbn: f.text(),
        copiesAvailable: f.whole({ default: 1 }),
      },
    },
  },
  {
    name: 'question_categories',
    shape: { fields: { ...PAPER_FIELDS, reasons: f.json(), gradeIds: f.json() } },
  },
  {
    name: 'question_sets',
    shape: { fields: { ...PAPER_FIELDS, comments: f.json(), gradeIds: f.json() } },
  },
  {
    name: 'risk_weights',
    shape: {
      fields: {
        schoolId: f.ref('schools', { notNull: true }),
        attendanceWeight: f.number({ notNull: true, default: 40 }),
        gradeWeight: f.number({ notNull: true, default: 40 }),
        disciplinaryWeight: f.number({ notNull: true, default: 20 }),
        updatedBy: f.text(),
        engagementWeight: f.number({ notNull: true, default: 0 }),
      },
      unique: [{ fields: ['schoolId'] }],
    },
  },
  {
    name: 'school_health_reports',
    shape: {
      fields: {
        year: f.whole({ notNull: true }),
        month: f.whole({ notNull: true }),
        data: f.json({ notNull: true }),
      },
    },
  },
  {
    name: 'student_engagement',
    shape: { fields: { schoolId: f.ref('schools'), lastActiveDay: f.date() } },
  },
  {
    // This computer's copy of a category's grid, in the synced store's own shape.
    name: 'timetable_constraint_grids',
    shape: timetableConstraints.shape,
  },
  {
    name: 'timetable_constraint_meta',
    shape: {
      fields: {
        schoolId: f.ref('schools'),
        defaultTimetableId: f.ref('timetables'),
        teacherAvailabilityIds: f.json(),
        sharedFacilities: f.json(),
      },
    },
  },
];
