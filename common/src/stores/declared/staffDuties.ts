import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const staffDuties: StoreDeclaration = {
  name: 'staff_duties',
  label: 'Staff duties',
  admin: { stem: 'AdminStaffDuty', pullOnly: true, asJson: true },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      staffId: f.ref('staff'),
      staffType: f.text(),
      title: f.text(),
      dutyType: f.text(),
      location: f.text(),
      date: f.date(),
      startTime: f.text(),
      endTime: f.text(),
      status: f.text(),
      late: f.boolean({ default: false }),
      reviewVerdict: f.text(),
      description: f.text(),
      supervisorId: f.text(),
      proof: f.json(),
      report: f.text(),
      submittedAt: f.dateTime(),
      startEvidence: f.json(),
      endEvidence: f.json(),
      evidencePhotos: f.json(),
      review: f.json(),
      assignment: f.text(),
      assignedBy: f.text(),
      version: f.whole(),
    },
  },
};
