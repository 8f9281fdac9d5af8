// Every local store, each declared once in its own module. The lists the page and the server
// read (tables, sealed stores, sync lists, labels, the export) all derive from this one list.

import type { StoreDeclaration } from '../storeDeclaration';
import { activitySchedules } from './activitySchedules';
import { announcements } from './announcements';
import { assignments } from './assignments';
import { attendance } from './attendance';
import { awardAssignments } from './awardAssignments';
import { awards } from './awards';
import { bookLoans } from './bookLoans';
import { cass } from './cass';
import { classSections } from './classSections';
import { classes } from './classes';
import { clubs } from './clubs';
import { continuityIncidents } from './continuityIncidents';
import { dailyReports } from './dailyReports';
import { disciplinaryRecords } from './disciplinaryRecords';
import { dutyRosters } from './dutyRosters';
import { equipment } from './equipment';
import { equipmentAssignments } from './equipmentAssignments';
import { equipmentUnits } from './equipmentUnits';
import { events } from './events';
import { examAccessCodes } from './examAccessCodes';
import { examTypes } from './examTypes';
import { exams } from './exams';
import { expenses } from './expenses';
import { facilities } from './facilities';
import { gradeRecords } from './gradeRecords';
import { invoices } from './invoices';
import { lessonKeyPoints } from './lessonKeyPoints';
import { lessonNotes } from './lessonNotes';
import { lessonSummaries } from './lessonSummaries';
import { libraryBooks } from './libraryBooks';
import { maintenanceLogs } from './maintenanceLogs';
import { midTermReports } from './midTermReports';
import { nonTeachingStaff } from './nonTeachingStaff';
import { notifications } from './notifications';
import { payments } from './payments';
import { periodAttendance } from './periodAttendance';
import { policies } from './policies';
import { questions } from './questions';
import { roomAllocations } from './roomAllocations';
import { rooms } from './rooms';
import { schemeOfWorkWeeks } from './schemeOfWorkWeeks';
import { scholarships } from './scholarships';
import { schools } from './schools';
import { sessions } from './sessions';
import { staffAttendance } from './staffAttendance';
import { staffDuties } from './staffDuties';
import { staffMovementLogs } from './staffMovementLogs';
import { studentExamSessions } from './studentExamSessions';
import { students } from './students';
import { subjectAssignments } from './subjectAssignments';
import { subjects } from './subjects';
import { teacherAvailability } from './teacherAvailability';
import { teachers } from './teachers';
import { teachingAids } from './teachingAids';
import { terminalReports } from './terminalReports';
import { terms } from './terms';
import { timetableConstraints } from './timetableConstraints';
import { timetables } from './timetables';
import { transportation } from './transportation';
import { tripSessions } from './tripSessions';
import { vehicleAssignments } from './vehicleAssignments';
import { vehicleMovements } from './vehicleMovements';
import { voteSessions } from './voteSessions';
import { wards } from './wards';
import { weeklyReports } from './weeklyReports';
import { LOCAL_STORES } from './localStores';

export const STORE_DECLARATIONS: readonly StoreDeclaration[] = [
  activitySchedules,
  announcements,
  assignments,
  attendance,
  awardAssignments,
  awards,
  bookLoans,
  cass,
  classSections,
  classes,
  clubs,
  continuityIncidents,
  dailyReports,
  disciplinaryRecords,
  dutyRosters,
  equipment,
  equipmentAssignments,
  equipmentUnits,
  events,
  examAccessCodes,
  examTypes,
  exams,
  expenses,
  facilities,
  gradeRecords,
  invoices,
  lessonKeyPoints,
  lessonNotes,
  lessonSummaries,
  libraryBooks,
  maintenanceLogs,
  midTermReports,
  nonTeachingStaff,
  notifications,
  payments,
  periodAttendance,
  policies,
  questions,
  roomAllocations,
  rooms,
  schemeOfWorkWeeks,
  scholarships,
  schools,
  sessions,
  staffAttendance,
  staffDuties,
  staffMovementLogs,
  studentExamSessions,
  students,
  subjectAssignments,
  subjects,
  teacherAvailability,
  teachers,
  teachingAids,
  terminalReports,
  terms,
  timetableConstraints,
  timetables,
  transportation,
  tripSessions,
  vehicleAssignments,
  vehicleMovements,
  voteSessions,
  wards,
  weeklyReports,
  ...LOCAL_STORES,
];
