import { classSectionWriteRule } from '../../ops/classSections.js';
import { disciplinaryWriteRule } from '../../ops/discipline.js';
import { expenseWriteRule, invoiceWriteRule, paymentWriteRule } from '../../ops/finance.js';
import { classWriteRule } from '../../ops/gradeLevels.js';
import { scholarshipWriteRule } from '../../ops/scholarships.js';
import { schoolWriteRule } from '../../ops/schoolSettings.js';
import { weeklyDutyWriteRule } from '../../ops/staffDuties.js';
import { movementWriteRule } from '../../ops/staffMovement.js';
import { staffWriteRule } from '../../ops/staffRecords.js';
import { studentWriteRule } from '../../ops/students.js';
import type { PushRuleTable } from '../writeRule.js';

export const PEOPLE_RULES: PushRuleTable = {
  schools: schoolWriteRule,
  students: studentWriteRule,
  teachers: staffWriteRule,
  non_teaching_staff: staffWriteRule,
  classes: classWriteRule,
  class_sections: classSectionWriteRule,
  payments: paymentWriteRule,
  invoices: invoiceWriteRule,
  expenses: expenseWriteRule,
  scholarships: scholarshipWriteRule,
  disciplinary_records: disciplinaryWriteRule,
  staff_movement_logs: movementWriteRule,
  duty_rosters: weeklyDutyWriteRule,
  activity_schedules: {
    none: "A hostel activity schedule is the administrator's own plan, made and changed only on this side; no operation checks it, and any date, time or status its form sets is valid.",
  },
};
