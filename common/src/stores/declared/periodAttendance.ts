import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const periodAttendance: StoreDeclaration = {
  name: 'period_attendance',
  label: 'Lesson check-ins',
  admin: { stem: 'AdminPeriodAttendance', pullOnly: true, asJson: true },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      teacherId: f.ref('teachers'),
      termId: f.ref('terms'),
      classSectionId: f.ref('class_sections'),
      subjectId: f.ref('subjects'),
      date: f.date(),
      day: f.text(),
      period: f.whole(),
      timeStart: f.text(),
      timeEnd: f.text(),
      status: f.text(),
      late: f.boolean({ default: false }),
      checkInAt: f.dateTime(),
      repAnswer: f.text(),
      excuseStatus: f.text(),
      facilityId: f.ref('facilities'),
      event: f.text(),
      checkInBy: f.text(),
      note: f.text(),
      version: f.whole(),
    },
  },
};
