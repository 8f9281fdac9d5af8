import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const schemeOfWorkWeeks: StoreDeclaration = {
  name: 'scheme_of_work_weeks',
  label: 'Scheme of work',
  admin: { stem: 'AdminSchemeOfWorkWeek', pullOnly: true, asJson: true },
  teacher: { stem: 'TeacherSchemeOfWorkWeek', asJson: true },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      schemeOfWorkId: f.text({ notNull: true }),
      weekNumber: f.whole(),
      topics: f.json(),
      objective: f.text(),
      activities: f.text(),
      resources: f.json(),
      status: f.text({ default: 'EMPTY' }),
      syncStatus: f.text({ default: 'SYNCED' }),
      lockedBy: f.json(),
      lockedAt: f.dateTime(),
      lastEditedBy: f.json(),
      lastEditedAt: f.dateTime(),
      version: f.whole({ default: 1 }),
    },
  },
};
