// The staff domain as the server composes it, and what the rest of the server reads of it. Its
// operation files import one another directly, never through this file, so that no import runs
// in a circle.
import { controlText, domainModule } from '../platform/serverModule.js';
import { availabilityFields, availabilityWriteRule } from './availability.js';
import { staffFields } from './staff.js';
import { confirmStaffEmail } from './staffAccounts.js';
import { staffDutyFields } from './staffDuties.js';
import { nonTeachingStaffStoreWrite, teacherStoreWrite } from './staffStoreWrites.js';
import { teacherDayFields } from './teacherDay.js';
import { staffTypeDefs } from './typeDefs.js';
import { workloadFields } from './workload.js';

export { confirmStaffEmailToken } from './staffAccounts.js';
export { bringTeacherSubjectsInStep, followSubjectAssignments } from './teacherSubjects.js';

export const staffModule = domainModule('staff', {
  fields: [availabilityFields, staffFields, staffDutyFields, teacherDayFields, workloadFields],
  storeWrites: {
    teachers: teacherStoreWrite,
    non_teaching_staff: nonTeachingStaffStoreWrite,
    teacher_availability: availabilityWriteRule,
  },
  controlRoutes: [
    {
      'POST /staff-email/confirm': (app, body) => {
        if (!confirmStaffEmail(app, controlText(body.staffId, 'staffId')))
          throw new Error('No staff member with that id.');
        return { ok: true };
      },
    },
  ],
  typeDefs: staffTypeDefs,
});
