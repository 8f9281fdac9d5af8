import { STORE_DECLARATIONS } from '@tvh/common/stores/declared/index';
import { enumTypeDef } from '../../graphql/enumType.js';
import { storeInputFields } from '../../graphql/storeTypes.js';
import { OWN_TEACHER_FIELDS } from './ownTeacherRecord.js';
import { DUTY_REVIEW_VERDICTS } from './staffDuties.js';
import { NON_TEACHING_FIELDS, TEACHER_FIELDS } from './staffRecords.js';

/** The fields of a staff record an input may set, as its resolver picks them. */
const recordFields = (store: string, names: readonly string[]) =>
  storeInputFields(STORE_DECLARATIONS, store, [...new Set(names)]);

// The staff domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const staffTypeDefs = /* GraphQL */ `
  extend type Teacher {
    address: Address
    emergencyContact: ContactPerson
    teachingLoadBreakdown: TeacherTeachingLoadBreakdown
    subjects: [TeacherSubjects]
    teachingAids: [TeacherTeachingAids]
    questions: [TeacherQuestions]
    attendanceRecords: [StaffAttendanceDay]
    class: TeacherClass
    qualifications: [TeacherQualifications]
    teachingLicense: TeacherTeachingLicense
    documents: [StaffDocument]
    bankDetails: BankDetails
    validId: TeacherValidId
    addressCoordinates: [TeacherAddressCoordinates]
    performanceReviews: [TeacherPerformanceReviews]
    pushSubscriptions: [TeacherPushSubscriptions]
    signature: JSON
  }

  extend type NonTeachingStaff {
    supervisor: Staff
    subordinates: [Staff]
    assignedEquipment: [NonTeachingStaffAssignedEquipment]
    license: NonTeachingStaffLicense
    address: Address
    emergencyContact: ContactPerson
    documents: [StaffDocument]
    bankDetails: [BankDetails]
    validId: TeacherValidId
    addressCoordinates: [TeacherAddressCoordinates]
    attendanceRecords: [StaffAttendanceDay]
    performanceReviews: [TeacherPerformanceReviews]
    pushSubscriptions: [TeacherPushSubscriptions]
  }

  extend type PeriodAttendance {
    cover: PeriodAttendanceCover
    evidence: PeriodAttendanceEvidence
    repConfirmation: PeriodAttendanceRepConfirmation
    excuse: PeriodAttendanceExcuse
    checkInAttempts: [PeriodAttendanceCheckInAttempts]
  }

  type SchoolWorkloadSummary {
    term: NamedRef
    teachers: [SchoolWorkloadSummaryTeachers]
  }

  type SchoolWorkloadSummaryTeachers {
    totalPeriods: Float
    totalHours: Float
    teacher: PersonName
    byDay: [TeacherWorkloadByDay]
  }

  type TeacherSchedule {
    totalPeriods: Float!
    teacher: PersonName
    days: [TeacherScheduleDays!]!
    term: NamedRef
  }

  type TeacherScheduleDays {
    day: String!
    periods: [TeacherScheduleDaysPeriods!]!
  }

  type TeacherScheduleDaysPeriods {
    period: Float
    className: String
    timeStart: String
    timeEnd: String
    event: String
    subject: NamedRef
    facility: NamedRef
    timetable: String
    day: String
    durationHours: Float
    classSection: ClasseSections
    currentWeekTopic: TeacherScheduleDaysPeriodsCurrentWeekTopic
  }

  extend type TeacherAvailability {
    syncStatus: String
    conflictSlots: [TeacherAvailabilityConflictSlots]
    basedOn: RecordRef
    availability: TeacherAvailabilityAvailability
    fixedSchedules: [TeacherAvailabilityFixedSchedules]
    timesWindows: [TimeWindow]
    temporarySchedules: [TeacherAvailabilityTemporarySchedules]
  }

  type TeacherScheduleDaysPeriodsCurrentWeekTopic {
    id: JSON
    weekNumber: JSON
    objective: String
    topic: CurriculumTopic
  }

  type TeacherWorkload {
    totalPeriods: Float!
    totalHours: Float!
    byDay: [TeacherWorkloadByDay!]!
    byClass: [TeacherWorkloadByClass!]!
    bySubject: [TeacherWorkloadBySubject!]!
  }

  type TeacherWorkloadByDay {
    day: String!
    hours: Float!
  }

  type TeacherWorkloadByClass {
    periods: Float!
    classSection: ClasseSections
  }

  type TeacherWorkloadBySubject {
    periods: Float!
    subject: NamedRef
  }

  type TeacherAttendanceRate {
    present: Float
    absent: Float
    excused: Float
    cancelled: Float
    scheduled: Float
    rate: Float
  }

  type SchoolDay {
    date: String
    day: String
    isSchoolDay: Boolean
    reason: String
    label: String
  }

  type PeriodCheckIn {
    id: ID
    status: String
    late: Boolean
    checkInAt: String
  }

  type UpcomingSchoolItem {
    id: ID!
    kind: String!
    title: String!
    start: String
    end: String
    allDay: Boolean!
    location: String
    importance: String
    eventType: String
    examId: ID
    examName: String
    subjects: [String!]!
    classes: [String!]!
  }

  type TeacherTeachingAids {
    id: JSON
    title: JSON
    type: JSON
    fileUrl: JSON
    url: JSON
    isPublic: JSON
    dateUploaded: JSON
  }

  "A day of a staff member's attendance as their record keeps it."
  type StaffAttendanceDay {
    id: ID
    date: String
    status: String
    late: JSON
    earlyDeparture: JSON
    signInTime: JSON
  }

  type TeacherClass {
    id: ID
    section: String
    department: JSON
    class: Classe
  }

  type TeacherPushSubscriptions {
    endpoint: JSON
  }

  type StaffEmailStatus {
    staffId: ID
    email: String
    verified: Boolean
    verifiedAt: String
    lastSentAt: String
  }

  type StaffDutyPage {
    total: Int
    items: [StaffDuty!]
  }

  extend type StaffDuty {
    assignment: RecordRef
    proof: StaffDutyProof
    startEvidence: StaffDutyEndEvidence
    endEvidence: StaffDutyEndEvidence
    evidencePhotos: [StaffDutyEvidencePhotos]
    review: StaffDutyReview
    supervisor: PersonName
    staff: Staff
    assignedBy: PersonName
  }

  type StaffDutyProof {
    location: Boolean
    postCode: Boolean
    photo: Boolean
    supervisorSignOff: Boolean
  }

  type StaffDutyEndEvidence {
    at: JSON
    methods: JSON
    distanceM: JSON
  }

  type StaffDutyEvidencePhotos {
    url: JSON
    receivedAt: JSON
  }

  type StaffDutyReview {
    verdict: String
    at: String
    note: JSON
  }

  type DutyAssignment {
    id: ID
    title: String
    description: JSON
    dutyType: String
    location: JSON
    weekdays: [String]
    startDate: String
    endDate: String
    startTime: String
    endTime: String
    isActive: Boolean
    permissions: [String]
    proof: StaffDutyProof
    staff: PersonName
    supervisor: PersonName
  }

  type DutyPostCode {
    ownerId: ID
    title: String
    location: String
    token: String
  }

  type TeacherAvailabilityRule {
    teacher: String
    restricted: Boolean
    windows: [TimeWindow]
    lessonsOutside: [TeacherAvailabilityRuleLessonsOutside]
  }

  type TeacherAvailabilityRuleLessonsOutside {
    timetable: String
    classLabel: String
    subjectName: String
    day: String
    period: Float
    start: Float
    end: Float
  }

  input CheckInToPeriodInput {
    periodAttendance: String
  }

  input CreateTeacherInput {
    ${recordFields('teachers', TEACHER_FIELDS)}
    email: String
    subjects: [JSON]
    school: String
  }

  # An administrator sets the teacher's record and class; a teacher their own record.
  input UpdateTeacherInput {
    id: ID
    ${recordFields('teachers', [...TEACHER_FIELDS, ...OWN_TEACHER_FIELDS])}
    email: String
    class: String
  }

  input CreateSubjectAssignmentInput {
    subject: String
    teacher: String
    school: String
    classes: [Float]
  }

  input UpdateSubjectAssignmentInput {
    id: ID
    classes: [Float]
  }

  input CreateNonTeachingStaffInput {
    ${recordFields('non_teaching_staff', NON_TEACHING_FIELDS)}
    email: String
    school: String
    supervisor: String
  }

  input UpdateNonTeachingStaffInput {
    id: ID
    ${recordFields('non_teaching_staff', NON_TEACHING_FIELDS)}
    email: String
    supervisor: String
    subordinates: [String]
  }

  input StaffDutyQueryInput {
    limit: PageSize
    page: Int
    sortOrder: String
    school: String
  }

  input CreateStaffDutyInput {
    staff: String
    title: String
    dutyType: String
    location: String
    school: String
    date: String
    startTime: String
    endTime: String
    supervisor: String
    proof: JSON
    description: String
  }

  input SubmitStaffDutyReportInput {
    id: ID
    report: String
    status: String
  }

  input DutyAssignmentInput {
    staff: String
    title: String
    startTime: String
    endTime: String
    startDate: String
    endDate: String
    proof: JSON
    weekdays: [String]
    permissions: [String]
    dutyType: String
    supervisor: String
    description: String
    location: String
  }

  input UpdateDutyAssignmentInput {
    id: ID
    isActive: Boolean
    permissions: [String]
  }

  ${enumTypeDef(
    'DutyReviewVerdict',
    DUTY_REVIEW_VERDICTS,
    'What the review of a finished duty by its supervisor finds.',
  )}

  input SetTeacherAvailabilityInput {
    teacher: String
    restricted: Boolean
    windows: [JSON]
    school: String
  }

  input SetFacilityAvailabilityInput {
    id: ID
    restricted: Boolean
    windows: [JSON]
  }

  extend type Query {
    teacher(id: ID): Teacher
    nonTeachingStaff(id: ID): NonTeachingStaff
    staffEmailStatus(staffId: ID): StaffEmailStatus
    staffDuties(input: StaffDutyQueryInput): StaffDutyPage
    dutyAssignments: [DutyAssignment]
    dutyPostCode(owner: ID): DutyPostCode
    dutiesToReview: [StaffDuty!]
    schoolDayToday: SchoolDay
    teacherWorkload(teacherId: ID, term: ID): TeacherWorkload!
    teacherAttendanceRate(teacherId: ID, term: ID): TeacherAttendanceRate
    upcomingSchoolItems(school: ID, days: Int): [UpcomingSchoolItem!]!
    schoolWorkloadSummary(term: ID): SchoolWorkloadSummary
    teacherSchedule(teacherId: ID, term: ID): TeacherSchedule!
  }

  extend type Mutation {
    setTeacherAvailability(input: SetTeacherAvailabilityInput): TeacherAvailabilityRule
    setFacilityAvailability(input: SetFacilityAvailabilityInput): Facility
    createTeacher(input: CreateTeacherInput): Teacher
    updateTeacher(input: UpdateTeacherInput): Teacher
    teacherPasswordUpdate(input: PasswordUpdate): ActionResult
    createSubjectAssignment(input: CreateSubjectAssignmentInput): SubjectAssignment
    updateSubjectAssignment(input: UpdateSubjectAssignmentInput): SubjectAssignment
    deleteSubjectAssignment(id: ID): DeleteResult
    createNonTeachingStaff(input: CreateNonTeachingStaffInput): NonTeachingStaff
    updateNonTeachingStaff(input: UpdateNonTeachingStaffInput): NonTeachingStaff
    sendStaffVerificationEmail(staffId: ID): StaffEmailStatus
    removeStaffMember(id: ID): DeleteResult
    createStaffDuty(input: CreateStaffDutyInput): StaffDuty
    cancelStaffDuty(id: ID): StaffDuty
    submitStaffDutyReport(input: SubmitStaffDutyReportInput): StaffDuty
    createDutyAssignment(input: DutyAssignmentInput): DutyAssignment
    updateDutyAssignment(input: UpdateDutyAssignmentInput): DutyAssignment
    reviewStaffDuty(id: ID, verdict: DutyReviewVerdict, note: String): StaffDuty
    checkInToPeriod(input: CheckInToPeriodInput): PeriodCheckIn
  }

  extend type Subscription {
    periodAttendanceUpdated(teacherId: ID): PeriodAttendance
  }
`;
