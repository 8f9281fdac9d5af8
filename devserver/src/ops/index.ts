import type { RequestCtx } from '../appTypes.js';
import type { RootFields, Schema } from '../graphql/execute.js';
import { topics } from '../pubsub.js';
import {
  healthReportActionFields,
  healthReportFields,
  healthReportSettingFields,
  riskWeightFields,
  schoolAnalyticsFields,
} from './analytics/index.js';
import { assignmentFields, gradeReviewFields } from './assignments/index.js';
import {
  attendanceFields,
  attendanceRegisterFields,
  attendanceReportFields,
  lessonCheckInFields,
  periodAttendanceFields,
  staffAccountabilityFields,
  staffAttendanceFields,
  staffMovementFields,
} from './attendance/index.js';
import {
  announcementFields,
  awardFieldsOps,
  clubFieldsOps,
  engagementFields,
  messagingFields,
  parentFields,
  parentSignalFields,
  schoolEventFields,
  socialFields,
  sportsFields,
  studentPointsFields,
  voteSessionFields,
} from './community/index.js';
import {
  examFieldsOps,
  examPublishingFields,
  examSessionFields,
  resultPinFields,
} from './exams/index.js';
import {
  equipmentFields,
  facilityFields,
  hostelFields,
  LABORATORY,
  libraryFields,
  maintenanceLogFields,
  supportRequestFields,
  transportFields,
} from './facilities/index.js';
import {
  feePaymentFields,
  feeStructureFields,
  feeTypeFields,
  financeFields,
  paymentCorrectionFields,
  scholarshipOperationFields,
} from './finance/index.js';
import { cassGradeFields, gradeLevelFields } from './grading/index.js';
import {
  coverRuleFields,
  curriculumTopicFields,
  learningContentFields,
  lessonAidFields,
  lessonCoverFields,
  lessonNoteFields,
  lessonNoteImportFields,
  lessonNoteReviewFields,
  lessonObservationFields,
  qualityActionFields,
  schemeFillFields,
  schemeOfWorkFields,
  schemeWeekFields,
  teachingCoverageFields,
  topicEvidenceFields,
  writingAssistFields,
} from './lessons/index.js';
import {
  continuityFields,
  controlRoomFields,
  ledgerFields,
  opsItemFields,
  opsRoomSettingFields,
  schoolMemoryFields,
  teacherActivityFields,
} from './oversight/index.js';
import {
  accountFields,
  notificationFields,
  peopleFields,
  requireAuth,
  requireOwnSchool,
  signatureFields,
  syncFields,
} from './platform/index.js';
import {
  assessmentCheckFields,
  questionAssistFields,
  questionGeneratorFields,
  questionReviewFields,
  questionSetFields,
} from './questions/index.js';
import {
  midTermReportFields,
  terminalRatingFields,
  terminalReportFields,
  weeklyReportFields,
  weeklyReportGeneratorFields,
} from './reports/index.js';
import { policyFieldsOps, schoolSettingsFields } from './settings/index.js';
import {
  classSectionFields,
  sessionFields,
  setupFields,
  subjectOperations,
} from './setup/index.js';
import {
  availabilityFields,
  staffDutyFields,
  staffFields,
  teacherDayFields,
  workloadFields,
} from './staff/index.js';
import {
  delegatedStudentFields,
  idCardFields,
  studentFields,
  studentPageFields,
  widened,
} from './students/index.js';
import {
  classTimetableFields,
  timetableConstraintFields,
  timetableReviewFields,
} from './timetables/index.js';
import { websiteFields, websiteInboxFields } from './website/index.js';
import {
  disciplineFields,
  healthVisitFields,
  schoolAlertFields,
  schoolAlertSettingFields,
} from './welfare/index.js';

/**
 * The operation modules' root fields as one map. Two modules answering the same field would
 * silently shadow one another in a spread, so a repeated name stops the server at start.
 */
function uniqueFields(kind: string, parts: RootFields<RequestCtx>[]): RootFields<RequestCtx> {
  const joined: RootFields<RequestCtx> = {};
  for (const part of parts) {
    for (const [name, field] of Object.entries(part)) {
      if (name in joined) throw new Error(`two operation modules answer the ${kind} "${name}"`);
      joined[name] = field;
    }
  }
  return joined;
}

/** Every operation the server answers, by root field. */
export function buildSchema(): Schema<RequestCtx> {
  const sync = syncFields();
  const delegated = delegatedStudentFields(sync.query);
  // Reads of the sync module that others answer their own way replace it, not add to it:
  // staff holding the students permission read students and sections as the administrator
  // does, and disciplinary records filtered by class follow each student's current section.
  const { students, classSections, ...delegatedQuery } = delegated.query;
  const { disciplinaryRecords, ...disciplineQuery } = disciplineFields.query;
  const { weeklyReports, ...weeklyReportQuery } = weeklyReportFields.query;
  // Staff looking after the equipment read its units as the administrator does.
  const equipmentUnits = widened(sync.query.equipmentUnits, 'EquipmentUnitPage', LABORATORY);
  const syncQuery = {
    ...sync.query,
    ...{ students, classSections, disciplinaryRecords, weeklyReports, equipmentUnits },
  };
  return {
    query: uniqueFields('query', [
      accountFields.query,
      notificationFields.query,
      syncQuery,
      peopleFields.query,
      socialFields.query,
      subjectOperations.query,
      signatureFields.query,
      staffFields.query,
      studentFields.query,
      idCardFields.query,
      delegatedQuery,
      lessonCheckInFields.query,
      disciplineQuery,
      weeklyReportQuery,
      parentFields.query,
      studentPageFields.query,
      studentPointsFields.query,
      staffAttendanceFields.query,
      staffDutyFields.query,
      attendanceFields.query,
      classTimetableFields.query,
      timetableReviewFields.query,
      periodAttendanceFields.query,
      workloadFields.query,
      teacherActivityFields.query,
      attendanceReportFields,
      staffAccountabilityFields.query,
      staffMovementFields.query,
      teacherDayFields.query,
      ledgerFields.query,
      controlRoomFields.query,
      questionSetFields.query,
      assessmentCheckFields.query,
      cassGradeFields.query,
      questionGeneratorFields.query,
      opsItemFields.query,
      lessonCoverFields.query,
      coverRuleFields.query,
      opsRoomSettingFields.query,
      schoolMemoryFields.query,
      gradeReviewFields.query,
      curriculumTopicFields.query,
      schemeOfWorkFields.query,
      schemeWeekFields.query,
      examPublishingFields.query,
      examSessionFields.query,
      midTermReportFields.query,
      assignmentFields.query,
      terminalReportFields.query,
      lessonNoteFields.query,
      lessonNoteReviewFields.query,
      lessonNoteImportFields.query,
      schemeFillFields.query,
      lessonAidFields.query,
      messagingFields.query,
      schoolAlertSettingFields.query,
      riskWeightFields.query,
      learningContentFields.query,
      qualityActionFields.query,
      lessonObservationFields.query,
      teachingCoverageFields.query,
      topicEvidenceFields.query,
      continuityFields.query,
      gradeLevelFields.query,
      feeTypeFields.query,
      feePaymentFields.query,
      parentSignalFields.query,
      feeStructureFields.query,
      financeFields.query,
      policyFieldsOps.query,
      healthReportFields.query,
      healthReportActionFields.query,
      facilityFields.query,
      equipmentFields.query,
      supportRequestFields.query,
      engagementFields.query,
      sportsFields.query,
      // The library
      libraryFields.query,
      websiteFields.query,
      websiteInboxFields.query,
      resultPinFields.query,
      schoolAnalyticsFields.query,
      // Hostel and transport
      hostelFields.query,
      transportFields.query,
      // Early-warning alerts and the sick bay
      schoolAlertFields.query,
      healthVisitFields.query,
    ]),
    mutation: uniqueFields('mutation', [
      accountFields.mutation,
      notificationFields.mutation,
      setupFields,
      schoolSettingsFields,
      sessionFields,
      subjectOperations.mutation,
      sync.mutation,
      writingAssistFields,
      signatureFields.mutation,
      staffFields.mutation,
      studentFields.mutation,
      classSectionFields,
      idCardFields.mutation,
      delegated.mutation,
      lessonCheckInFields.mutation,
      disciplineFields.mutation,
      weeklyReportFields.mutation,
      weeklyReportGeneratorFields,
      parentFields.mutation,
      studentPageFields.mutation,
      studentPointsFields.mutation,
      timetableConstraintFields,
      availabilityFields,
      staffAttendanceFields.mutation,
      staffDutyFields.mutation,
      attendanceFields.mutation,
      classTimetableFields.mutation,
      timetableReviewFields.mutation,
      periodAttendanceFields.mutation,
      staffAccountabilityFields.mutation,
      staffMovementFields.mutation,
      attendanceRegisterFields.mutation,
      teacherDayFields.mutation,
      ledgerFields.mutation,
      questionSetFields.mutation,
      questionAssistFields,
      assessmentCheckFields.mutation,
      cassGradeFields.mutation,
      questionGeneratorFields.mutation,
      opsItemFields.mutation,
      lessonCoverFields.mutation,
      coverRuleFields.mutation,
      opsRoomSettingFields.mutation,
      schoolMemoryFields.mutation,
      paymentCorrectionFields,
      gradeReviewFields.mutation,
      questionReviewFields,
      curriculumTopicFields.mutation,
      schemeOfWorkFields.mutation,
      schemeWeekFields.mutation,
      examFieldsOps.mutation,
      examPublishingFields.mutation,
      examSessionFields.mutation,
      midTermReportFields.mutation,
      assignmentFields.mutation,
      terminalReportFields.mutation,
      lessonNoteFields.mutation,
      lessonNoteReviewFields.mutation,
      lessonNoteImportFields.mutation,
      schemeFillFields.mutation,
      lessonAidFields.mutation,
      messagingFields.mutation,
      schoolAlertSettingFields.mutation,
      riskWeightFields.mutation,
      healthReportSettingFields.mutation,
      learningContentFields.mutation,
      qualityActionFields.mutation,
      lessonObservationFields.mutation,
      teachingCoverageFields.mutation,
      topicEvidenceFields.mutation,
      continuityFields.mutation,
      gradeLevelFields.mutation,
      feeTypeFields.mutation,
      feePaymentFields.mutation,
      terminalRatingFields.mutation,
      parentSignalFields.mutation,
      feeStructureFields.mutation,
      financeFields.mutation,
      scholarshipOperationFields,
      schoolEventFields,
      announcementFields,
      policyFieldsOps.mutation,
      clubFieldsOps,
      healthReportFields.mutation,
      healthReportActionFields.mutation,
      facilityFields.mutation,
      equipmentFields.mutation,
      maintenanceLogFields.mutation,
      supportRequestFields.mutation,
      awardFieldsOps,
      voteSessionFields.mutation,
      engagementFields.mutation,
      // Social posts
      socialFields.mutation,
      sportsFields.mutation,
      // The library
      libraryFields.mutation,
      websiteFields.mutation,
      websiteInboxFields.mutation,
      resultPinFields.mutation,
      // Hostel and transport
      hostelFields.mutation,
      transportFields.mutation,
      // Early-warning alerts and the sick bay
      schoolAlertFields.mutation,
      healthVisitFields.mutation,
    ]),
    subscription: {
      ...notificationFields.subscription,
      ...attendanceRegisterFields.subscription,
      ...teacherDayFields.subscription,
      ...schemeOfWorkFields.subscription,
      ...voteSessionFields.subscription,
      ...sportsFields.subscription,
      storesChanged: {
        type: 'StoresChanged',
        resolve: (args, ctx) => {
          const claims = requireAuth(ctx);
          const school = String(args.school ?? claims.school);
          requireOwnSchool(claims, school);
          return topics.storesChanged(school);
        },
      },
    },
  };
}
