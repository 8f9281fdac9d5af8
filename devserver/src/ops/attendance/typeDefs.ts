import { enumTypeDef } from '../../graphql/enumType.js';
import { MOVEMENT_REQUEST_STATUSES } from './staffMovement.js';
// The attendance domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const attendanceTypeDefs = /* GraphQL */ `
  type PeriodAttendanceList {
    total: Int!
    page: Int!
    limit: Int!
    hasMore: Boolean!
    items: [PeriodAttendance!]!
  }

  type MaterializedDay {
    date: String
    created: Float
    existing: Float
    skippedWeekend: Boolean
    outsideTerm: Boolean
  }

  type StudentAttendanceReport {
    attendance: [StudentAttendanceReportAttendance!]!
    stat: [StudentAttendanceReportStat!]!
    lateStat: [StudentAttendanceReportStat!]!
    autoSuspension: StudentAttendanceReportAutoSuspension!
  }

  type StudentAttendanceReportAttendance {
    id: ID!
    date: String
    status: String
    late: Boolean
    markedBy: String
    source: String
    reason: String
    timein: String
    timeout: JSON
  }

  type StudentAttendanceReportStat {
    name: String!
    value: Float!
  }

  type StudentAttendanceReportAutoSuspension {
    currentConsecutive: Float!
    maxAllowed: Float!
    exceeded: Boolean!
  }

  type ClassroomQrCode {
    token: String
    classSection: ClassSection
  }

  type SchoolDevice {
    id: ID!
    key: String
    label: String
    type: String
    isActive: Boolean
    lastSeenAt: String
    classSection: RecordRef
  }

  type ClassroomDeviceInfo {
    deviceId: ID
    classLabel: String
    schoolName: String
    windowSeconds: Float
  }

  type AttendanceStats {
    classId: JSON
    date: JSON
    total: JSON
    present: JSON
    absent: JSON
    late: JSON
    excused: JSON
    presentPercentage: JSON
  }

  type AttendanceDailySummary {
    date: String!
    students: Float!
    present: Float!
    late: Float!
    absent: Float!
    excused: Float!
    notMarked: Float!
    inSchoolNow: Float!
    scans: Float!
    bySource: [AttendanceDailySummaryBySource!]!
    classes: [AttendanceDailySummaryClasses!]!
  }

  type AttendanceDailySummaryBySource {
    source: String!
    count: Int!
  }

  type AttendanceDailySummaryClasses {
    classSection: String!
    classLabel: String!
    students: Float!
    present: Float!
    late: Float!
    absent: Float!
    excused: Float!
    notMarked: Float!
  }

  type AttendanceRegisterRow {
    student: GateStudent!
    present: Float!
    late: Float!
    absent: Float!
    excused: Float!
    total: Int!
    percentage: Float
    absenceRun: Float!
  }

  type GateStudent {
    id: ID!
    studentId: ID
    firstName: String!
    lastName: String!
    image: JSON
    classSection: String
    classLabel: String!
  }

  type AbsenceFlag {
    student: GateStudent!
    absenceRun: Float!
    lastPresent: String
    lastAbsent: String
  }

  type GateScan {
    id: ID
    direction: String
    scannedAt: String
    receivedAt: String
    source: String
    late: Boolean
    student: GateStudent
  }

  type SmsUsage {
    month: String!
    used: Float!
    messages: Float!
    recent: [SmsUsageRecent!]!
  }

  type SmsUsageRecent {
    id: ID
    kind: String
    status: String
    to: String
    units: Float
    studentName: String
    createdAt: String
    error: String
  }

  type StaffDeviceRequest {
    registeredAt: String
    pendingAt: String!
    staff: PersonName!
  }

  type StaffAccountabilityToday {
    date: String!
    day: String
    nowMinutes: Float!
    summary: StaffAccountabilityTodaySummary!
    lessons: [PeriodAttendance!]!
    pendingExcuses: [PeriodAttendance!]!
    duties: [StaffAccountabilityTodayDuties!]!
  }

  type StaffAccountabilityTodaySummary {
    lessons: Float!
    present: Float!
    late: Float!
    missed: Float!
    disputed: Float!
    excused: Float!
    upcoming: Float!
    unconfirmed: Float!
    duties: Float!
    dutiesDone: Float!
    dutiesMissed: Float!
    dutiesInProgress: Float!
  }

  type PeriodAttendanceEvidence {
    methods: [String]
    distanceM: Float
    accuracyM: JSON
    mocked: JSON
  }

  type PeriodAttendanceRepConfirmation {
    answer: String
    at: JSON
  }

  type PeriodAttendanceExcuse {
    reason: String
    status: String
    requestedAt: String
  }

  type PeriodAttendanceCheckInAttempts {
    at: String
    failed: Boolean
    distanceM: Float
  }

  type StaffAccountabilityTodayDuties {
    id: ID
    title: String
    location: String
    startTime: String
    endTime: String
    status: String
    late: JSON
    staff: PersonName
    proof: StaffDutyProof
    startEvidence: StaffDutyEndEvidence
    endEvidence: StaffAccountabilityTodayDutiesEndEvidence
    evidencePhotos: [StaffAccountabilityTodayDutiesEvidencePhotos]
    review: StaffAccountabilityTodayDutiesReview
  }

  type StaffAccountabilityTodayDutiesEndEvidence {
    at: JSON
    methods: JSON
  }

  type StaffAccountabilityTodayDutiesEvidencePhotos {
    url: JSON
  }

  type StaffAccountabilityTodayDutiesReview {
    verdict: JSON
    note: JSON
  }

  type StaffAccountabilityReport {
    from: String
    to: String
    rows: [StaffAccountabilityReportRows]
  }

  type StaffAccountabilityReportRows {
    staff: PersonName
    lessons: Float
    present: Float
    late: Float
    missed: Float
    excused: Float
    disputed: Float
    attendanceRate: Float
    duties: Float
    dutiesDone: Float
    dutiesVerified: Float
    dutiesMissed: Float
    flags: [StaffAccountabilityReportRowsFlags]
  }

  type StaffAccountabilityReportRowsFlags {
    code: String
    message: String
  }

  type StaffMovementLogPage {
    items: [StaffMovementLog!]!
    total: Int!
  }

  extend type StaffMovementLog {
    location: GeoPoint
    reasonAddedAt: String
    approvalRequest: MovementRequest
    staff: Staff
  }

  type MovementRequest {
    id: ID!
    kind: String
    status: String
    reviewNote: String
    reviewedByName: String
    reason: String
    leaveAt: String
    returnBy: String
    staffId: ID
    staffName: String
    staffType: String
    movementLogId: ID
    movementEvent: String
    movementAt: String
    reviewedAt: String
    createdAt: String
    canReview: Boolean
  }

  type MovementRequestPage {
    items: [MovementRequest!]!
    total: Int!
    hasMore: Boolean!
  }

  extend type StaffAttendance {
    hoursWorked: Float
    formattedSignIn: String
    formattedSignOut: String
    staff: Staff
    location: GeoPoint
  }

  type StaffAttendancePage {
    total: Int!
    items: [StaffAttendance!]!
  }

  type StaffAttendanceStats {
    totalStaff: Float!
    present: Float!
    absent: Float!
    excused: Float!
    onLeave: Float!
    notMarked: Float!
    presentPercentage: Float!
    lateCount: Int!
    earlyDepartureCount: Int!
  }

  input PeriodAttendanceQueryInput {
    dateFrom: String
    dateTo: String
    limit: PageSize
    school: String
    status: String
    teacher: String
    term: ID
  }

  input MarkPeriodAttendanceInput {
    teacher: String
    classSection: String
    day: String
    period: Float
    date: String
    status: String
    checkInByModel: String
    note: String
  }

  input CreateAttendanceInput {
    student: String
    term: String
    date: String
    status: String
    timein: String
    timeout: String
    reason: String
    markedBy: String
    late: Boolean
    school: String
  }

  input BulkMarkAttendanceInput {
    entries: [JSON]
  }

  input UpdateAttendanceInput {
    id: ID
    status: String
  }

  input CreateDeviceInput {
    school: String
    label: String
    type: String
    classSection: String
  }

  input StaffMovementLogQueryInput {
    school: String
    limit: PageSize
    page: Int
    sortOrder: String
  }

  ${enumTypeDef(
    'MovementRequest_Status_Enum',
    MOVEMENT_REQUEST_STATUSES,
    'Where a request to leave the school grounds stands.',
  )}

  input RequestMovementPermissionInput {
    leaveAt: String
    returnBy: String
    reason: String
  }

  input SignInInput {
    staffId: ID
    schoolId: ID
    location: JSON
  }

  input SignOutInput {
    attendanceId: ID
  }

  input MarkAttendanceInput {
    staffId: ID
    date: String
    status: String
    reason: String
    schoolId: ID
  }

  input UpdateStaffAttendanceInput {
    id: ID
    status: String
  }

  input StaffAttendanceQueryInput {
    limit: PageSize
    page: Int
    sortOrder: String
    term: String
    session: String
    dateFrom: String
    dateTo: String
  }

  extend type Query {
    studentAttendanceReport(studentId: ID, start: String, end: String): StudentAttendanceReport
    attendanceDailySummary(date: DateTime): AttendanceDailySummary!
    attendanceRegisterReport(
      classSection: ID
      from: DateTime
      to: DateTime
    ): [AttendanceRegisterRow!]!
    absenceFlags: [AbsenceFlag!]!
    gateScans(date: DateTime, studentId: ID): [GateScan!]!
    smsUsage: SmsUsage!
    school(id: ID): School
    classReps(classSection: ID): [Student!]
    classroomQrCodes(classSections: [ID!]): [ClassroomQrCode]
    schoolDevices(school: ID): [SchoolDevice!]!
    classroomDeviceInfo(deviceKey: String): ClassroomDeviceInfo
    periodAttendances(input: PeriodAttendanceQueryInput): PeriodAttendanceList!
    staffAccountabilityToday: StaffAccountabilityToday!
    staffAccountabilityReport(from: DateTime, to: DateTime): StaffAccountabilityReport
    staffDeviceRequests: [StaffDeviceRequest!]!
    myAttendanceHistory(input: StaffAttendanceQueryInput): StaffAttendancePage!
    adminStaffAttendanceStats(
      schoolId: ID
      startDate: String
      endDate: String
    ): StaffAttendanceStats!
    getStaffMovementLogs(input: StaffMovementLogQueryInput): StaffMovementLogPage!
    getSchoolMovementLogs(input: StaffMovementLogQueryInput): StaffMovementLogPage!
    myMovementRequests(status: MovementRequest_Status_Enum, limit: Int): [MovementRequest!]!
    schoolMovementRequests(
      status: MovementRequest_Status_Enum
      page: Int
      limit: Int
    ): MovementRequestPage!
  }

  extend type Mutation {
    markAttendance(input: CreateAttendanceInput): Attendance
    bulkMarkAttendance(input: BulkMarkAttendanceInput): [Attendance!]
    updateAttendance(input: UpdateAttendanceInput): Attendance
    setClassReps(classSection: ID, students: [ID!]): ClassSection
    rotateClassroomQrCodes: Boolean
    createDevice(input: CreateDeviceInput): SchoolDevice
    materializeDayAttendance(date: DateTime, school: ID): MaterializedDay
    markPeriodAttendance(input: MarkPeriodAttendanceInput): PeriodAttendance
    reviewPeriodExcuse(periodAttendance: ID, approve: Boolean, note: String): PeriodAttendance
    approveStaffDeviceChange(staff: ID): Boolean
    resetStaffDevice(staff: ID): Boolean
    staffSignIn(input: SignInInput): StaffAttendance!
    staffSignOut(input: SignOutInput): StaffAttendance!
    markStaffAttendance(input: MarkAttendanceInput): StaffAttendance!
    updateStaffAttendance(input: UpdateStaffAttendanceInput): StaffAttendance
    setMovementReason(logId: ID, reason: String, requestApproval: Boolean): StaffMovementLog
    requestMovementPermission(input: RequestMovementPermissionInput): MovementRequest
    cancelMovementRequest(id: ID): MovementRequest
    reviewMovementRequest(id: ID, approve: Boolean, note: String): MovementRequest
  }

  extend type Subscription {
    classAttendanceUpdate(id: ID): Attendance
    classAttendanceStatsUpdate(id: ID): AttendanceStats
  }
`;
