import type { StoreDeclaration } from '../storeDeclaration';

export const dailyReports: StoreDeclaration = {
  name: 'daily_reports',
  label: 'Daily reports',
  teacherScoped: true,
  fields: `
    _deleted deletedAt id updatedAt date class { id } teacher { id } academicProgress createdAt
  `,
  admin: { stem: 'DailyReport', pick: { omit: ['createdAt'] } },
  teacher: { stem: 'TeacherDailyReport' },
};
