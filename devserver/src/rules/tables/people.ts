import { classSectionStoreWrite } from '../../ops/setup/classSections.js';
import { disciplinaryWriteRule } from '../../ops/welfare/discipline.js';
import {
  expenseWriteRule,
  invoiceWriteRule,
  paymentStoreWrite,
} from '../../ops/finance/finance.js';
import { scholarshipWriteRule } from '../../ops/finance/scholarships.js';
import { classWriteRule } from '../../ops/grading/gradeLevels.js';
import { schoolStoreWrite } from '../../ops/settings/schoolSettings.js';
import { nonTeachingStaffStoreWrite, teacherStoreWrite } from '../../ops/staff/staffStoreWrites.js';
import { movementWriteRule } from '../../ops/attendance/staffMovement.js';
import { studentStoreWrite } from '../../ops/students/students.js';
import type { PushRuleTable } from '../storeWrite.js';

export const PEOPLE_RULES: PushRuleTable = {
  schools: schoolStoreWrite,
  students: studentStoreWrite,
  teachers: teacherStoreWrite,
  non_teaching_staff: nonTeachingStaffStoreWrite,
  classes: classWriteRule,
  class_sections: classSectionStoreWrite,
  payments: paymentStoreWrite,
  invoices: invoiceWriteRule,
  expenses: expenseWriteRule,
  scholarships: scholarshipWriteRule,
  disciplinary_records: disciplinaryWriteRule,
  staff_movement_logs: movementWriteRule,
  duty_rosters: {
    none: "A hostel duty roster is the administrator's own plan of a ward's days, made and changed only on this side; no operation checks it.",
  },
  activity_schedules: {
    none: "A hostel activity schedule is the administrator's own plan, made and changed only on this side; no operation checks it, and any date, time or status its form sets is valid.",
  },
};
