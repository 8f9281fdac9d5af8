import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const dailyReports: StoreDeclaration = {
  name: 'daily_reports',
  label: 'Daily reports',
  teacherScoped: true,
  fields: `
    _deleted deletedAt id updatedAt date class { id } teacher { id } academicProgress createdAt
  `,
  admin: { stem: 'DailyReport', pick: { omit: ['createdAt'] } },
  teacher: { stem: 'TeacherDailyReport' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      date: f.json({ notNull: true }),
      class: f.json({ column: 'class_ids' }),
      teacher: f.json({ column: 'teacher_ids' }),
      academicProgress: f.json(),
    },
  },
};
