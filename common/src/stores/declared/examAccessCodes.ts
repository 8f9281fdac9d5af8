import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const examAccessCodes: StoreDeclaration = {
  name: 'exam_access_codes',
  label: 'Exam access codes',
  fields: `
    _deleted deletedAt id updatedAt code exam { id } examType { id } school { id } maxUses usesCount
    isActive expiresAt createdBy { id } redemptions { student { id } redeemedAt }
  `,
  admin: { stem: 'ExamAccessCode' },
  shape: {
    fields: {
      code: f.text({ notNull: true }),
      examId: f.ref('exams'),
      examTypeId: f.ref('exam_types', { notNull: true }),
      schoolId: f.ref('schools', { notNull: true }),
      maxUses: f.whole({ default: 1 }),
      usesCount: f.whole({ default: 0 }),
      isActive: f.boolean({ default: true }),
      expiresAt: f.dateTime(),
      createdBy: f.text(),
      redemptions: f.json(),
    },
    unique: [{ fields: ['code'], normalise: ['nfkc', 'invisible', 'trim'] }],
  },
};
