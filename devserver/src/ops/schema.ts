import type { RequestCtx } from '../appTypes.js';
import type { RootFields, Schema } from '../graphql/execute.js';
import { topics } from '../pubsub.js';
import { accountFields } from './accounts.js';
import { availabilityFields } from './availability.js';
import { timetableConstraintFields } from './timetableConstraints.js';
import { classTimetableFields } from './classTimetables.js';
import { timetableReviewFields } from './timetableReview.js';
import { attendanceFields } from './attendance.js';
import { attendanceRegisterFields } from './attendanceRegister.js';
import { classSectionFields } from './classSections.js';
import { delegatedStudentFields } from './delegatedStudents.js';
import { idCardFields } from './idCards.js';
import { requireAuth, requireOwnSchool } from './guard.js';
import { lessonCheckInFields } from './lessonCheckIn.js';
import { notificationFields } from './notifications.js';
import { peopleFields } from './people.js';
import { schoolSettingsFields } from './schoolSettings.js';
import { sessionFields } from './sessions.js';
import { setupFields } from './setup.js';
import { signatureFields } from './signature.js';
import { staffAttendanceFields } from './staffAttendance.js';
import { staffDutyFields } from './staffDuties.js';
import { staffFields } from './staff.js';
import { socialFields } from './social.js';
import { subjectOperations } from './subjects.js';
import { questionSetFields } from './questionSets.js';
import { questionAssistFields } from './questionAssist.js';
import { assessmentCheckFields } from './assessmentChecks.js';
import { studentFields } from './students.js';
import { syncFields } from './sync.js';
import { writingAssistFields } from './writingAssist.js';
import { disciplineFields } from './discipline.js';
import { weeklyReportFields } from './weeklyReports.js';
import { weeklyReportGeneratorFields } from './weeklyReportGenerators.js';
import { parentFields } from './parents.js';
import { studentPageFields } from './studentPage.js';
import { studentPointsFields } from './studentPoints.js';
import { teacherDayFields } from './teacherDay.js';
import { periodAttendanceFields } from './periodAttendance.js';
import { workloadFields } from './workload.js';
import { teacherActivityFields } from './teacherActivity.js';
import { attendanceReportFields } from './attendanceReports.js';
import { staffAccountabilityFields } from './staffAccountability.js';
import { staffMovementFields } from './staffMovement.js';
import { ledgerFields } from './ledger.js';
import { controlRoomFields } from './controlRoom.js';
import { cassGradeFields } from './cassGrades.js';
import { questionGeneratorFields } from './questionGenerator.js';
import { opsItemFields } from './opsItems.js';
import { lessonCoverFields } from './lessonCover.js';
import { coverRuleFields } from './coverRules.js';
import { opsRoomSettingFields } from './opsRoomSettings.js';
import { schoolMemoryFields } from './schoolMemory.js';
import { continuityFields } from './continuity.js';
import { paymentCorrectionFields } from './paymentCorrections.js';
import { gradeReviewFields } from './gradeReviews.js';
import { questionReviewFields } from './questionReview.js';
import { curriculumTopicFields } from './curriculumTopics.js';
import { schemeOfWorkFields } from './schemesOfWork.js';
import { schemeWeekFields } from './schemeWeeks.js';
import { examFieldsOps } from './exams.js';
import { examPublishingFields } from './examPublishing.js';
import { examSessionFields } from './examSessions.js';
import { midTermReportFields } from './midTermReports.js';
import { assignmentFields } from './assignments.js';
import { terminalReportFields } from './terminalReports.js';
import { lessonNoteFields } from './lessonNotes.js';
import { lessonNoteReviewFields } from './lessonNoteReview.js';
import { lessonNoteImportFields } from './lessonNoteImport.js';
import { schemeFillFields } from './schemeFill.js';
import { lessonAidFields } from './lessonAids.js';
import { messagingFields } from './messaging.js';
import { schoolAlertSettingFields } from './schoolAlertSettings.js';
import { riskWeightFields } from './riskWeights.js';
import { healthReportSettingFields } from './healthReportSettings.js';
import { learningContentFields } from './learningContent.js';
import { qualityActionFields } from './qualityActions.js';
import { lessonObservationFields } from './lessonObservations.js';
import { teachingCoverageFields } from './teachingCoverage.js';
import { topicEvidenceFields } from './topicEvidence.js';
// School programme and money settings
import { gradeLevelFields } from './gradeLevels.js';
import { feeTypeFields } from './feeTypes.js';
import { feePaymentFields } from './feePayments.js';
import { terminalRatingFields } from './terminalRatings.js';
import { parentSignalFields } from './parentSignals.js';
import { feeStructureFields } from './feeStructures.js';
import { financeFields } from './finance.js';
import { scholarshipOperationFields } from './scholarships.js';
// School calendar, notices and clubs
import { schoolEventFields } from './schoolEvents.js';
import { announcementFields } from './announcements.js';
import { policyFieldsOps } from './policies.js';
import { clubFieldsOps } from './clubs.js';
import { healthReportFields } from './healthReports.js';
import { healthReportActionFields } from './healthReportActions.js';
// The school's places and things, and the support staff's jobs
import { facilityFields } from './facilities.js';
import { equipmentFields, LABORATORY } from './equipment.js';
import { maintenanceLogFields } from './maintenanceLogs.js';
import { supportRequestFields } from './supportRequests.js';
import { widened } from './delegatedStudents.js';
// Awards and vote sessions
import { awardFieldsOps } from './awards.js';
import { voteSessionFields } from './voteSessions.js';
import { engagementFields } from './engagement.js';
// Interhouse sports meets
import { sportsFields } from './sports.js';
// The library: catalogue, lending and returns
import { libraryFields } from './library.js';
// The school website: the editor, its inbox and result-checker PINs
import { websiteFields } from './website.js';
import { websiteInboxFields } from './websiteInbox.js';
import { resultPinFields } from './resultPins.js';
// Analytics the server works out
import { schoolAnalyticsFields } from './schoolAnalytics.js';
// Hostel wards and rooms; vehicles and their staff
import { hostelFields } from './hostel.js';
import { transportFields } from './transport.js';
// Early-warning alerts and the sick bay
import { schoolAlertFields } from './schoolAlerts.js';
import { healthVisitFields } from './healthVisits.js';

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
