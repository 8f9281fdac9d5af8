import type { StoreDeclaration } from '../storeDeclaration';

export const schemeOfWorkWeeks: StoreDeclaration = {
  name: 'scheme_of_work_weeks',
  label: 'Scheme of work',
  admin: { stem: 'AdminSchemeOfWorkWeek', pullOnly: true, asJson: true },
  teacher: { stem: 'TeacherSchemeOfWorkWeek', asJson: true },
};
