import type { StoreDeclaration } from '../storeDeclaration';

export const examAccessCodes: StoreDeclaration = {
  name: 'exam_access_codes',
  label: 'Exam access codes',
  fields: `
    _deleted deletedAt id updatedAt code exam { id } examType { id } school { id } maxUses usesCount
    isActive expiresAt createdBy { id } redemptions { student { id } redeemedAt }
  `,
  admin: { stem: 'ExamAccessCode' },
};
