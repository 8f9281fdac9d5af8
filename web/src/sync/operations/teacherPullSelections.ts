import { ADMIN_PULL_SELECTIONS } from './adminPullSelections';
import { SCHOOL_RECORD_FIELDS } from './schoolRecordFields';

// The `items` selection of every teacher pull, keyed by operation name. The server limits
// these pulls to what a teacher may see; where the record shape is the administrator's, the
// administrator's selection is reused so the two cannot drift apart.
export const TEACHER_PULL_SELECTIONS: Readonly<Record<string, string | null>> = {
  GetTeacherSchoolChanges: SCHOOL_RECORD_FIELDS,
  GetTeacherProfileChanges: `
    attendanceRate
    subjects { id classes subject { id name } }
    classSectionId
    schoolId
    noOfQuestions
    noOfStudents
    noOfSubjects
    questions { id }
    qualifications { degree institution year id }
    teachingLicense { number expiryDate }
    role
    specialization
    classTeacher
    departmentHead
    department
    documents { id name type url fileType issueDate expiryDate uploadedAt }
    availability {
      id
      basedOn { id }
      availability { day availablePeriods }
      fixedSchedules {
        class { id }
        day
        event
        facility { id name }
        note
        period
        subject { id name }
        type
      }
    }
    teachingLoad
    teachingLoadBreakdown { totalHours byDay { MONDAY TUESDAY WEDNESDAY THURSDAY FRIDAY } }
    studentRatings
    lessonPlansSubmitted
    id
    title
    firstName
    lastName
    email
    phone
    dob
    sex
    image
    address { street city state }
    addressCoordinates { lat lng }
    emergencyContact { address name phone relationship email }
    school { id }
    employmentDate
    employmentType
    isActive
    status
    salary
    experienceYears
    bankDetails { accountName accountNumber bankName }
    validId { id image name }
    qualification
    certifications
    assignedDuties
    performanceReviews { review id }
    permissions
    effectivePermissions
    lastLogin
    createdAt
    updatedAt
    staffType
    _deleted
    deletedAt
  `,
  GetTeacherSessionChanges: `
    isActive
    attachments
    id
    updatedAt
    year
    currentTerm
    description
    _deleted
    deletedAt
    school { id }
    terms { id }
  `,
  GetTeacherTermChanges: ADMIN_PULL_SELECTIONS.GetTermChanges,
  GetTeacherCassChanges: `
    id
    updatedAt
    name
    percentage
    dueDate
    term { id }
    _deleted
    deletedAt
  `,
  GetTeacherSubjectChanges: ADMIN_PULL_SELECTIONS.GetSubjectChanges,
  GetTeacherClassChanges: `
    category
    id
    updatedAt
    school { id }
    name
    classNum
    status
    year
    _deleted
    deletedAt
  `,
  GetTeacherClassSectionChanges: ADMIN_PULL_SELECTIONS.GetClassSectionChanges,
  GetTeacherSubjectAssignmentChanges: `
    teacher { id }
    id
    updatedAt
    subject { id }
    school { id }
    classes
    createdAt
    _deleted
    deletedAt
  `,
  GetTeacherTeacherAvailabilityChanges: `
    teacher { id }
    basedOn { id }
    timesRestricted
    timesWindows { day start end }
    _deleted
    deletedAt
    id
    updatedAt
    availability { day availablePeriods }
    fixedSchedules {
      scheduledBy
      day
      event
      facility { id }
      note
      period
      subject { id }
      timeEnd
      timeStart
      type
    }
    temporarySchedules { timeStart timeEnd event note schedulingDate validUntil }
  `,
  GetTeacherQuestionChanges: ADMIN_PULL_SELECTIONS.GetQuestionChanges,
  GetTeacherAssignmentChanges: `
    id
    title
    description
    instructions
    allowLateSubmissions
    allowResponses
    questions {
      id
      question
      questionType
      difficulty
      options { option image }
      answer
      explanation
      points
      image
      video
      section
      topic
    }
    resources { name url mimeType size }
    assignmentType
    status
    opensAt
    dueDate
    totalPoints
    isGraded
    weekNumber
    submissionCount
    gradedCount
    averageScore
    isOverdue
    updatedAt
    school { id }
    class { id }
    subject { id }
    teacher { id }
    term { id }
  `,
  GetTeacherSchemeOfWorkWeekChanges: ADMIN_PULL_SELECTIONS.GetAdminSchemeOfWorkWeekChanges,
  GetTeacherLessonNoteChanges: `
    id
    weekNumber
    content
    attachment { url fileName kind }
    hasOpenFlag
    flags { id comment flaggedBy flaggedAt resolved }
    _deleted
    deletedAt
    updatedAt
    school { id }
    teacher { id }
    classSection { id }
    subject { id }
    term { id }
    schemeOfWorkWeek { id }
  `,
  GetTeacherLessonSummaryChanges: `
    id
    weekNumber
    content
    source
    _deleted
    deletedAt
    updatedAt
    school { id }
    teacher { id }
    classSection { id }
    subject { id }
    term { id }
    schemeOfWorkWeek { id }
  `,
  GetTeacherLessonKeyPointsChanges: `
    id
    weekNumber
    keyPoints { front back order }
    source
    _deleted
    deletedAt
    updatedAt
    school { id }
    teacher { id }
    classSection { id }
    subject { id }
    term { id }
    schemeOfWorkWeek { id }
  `,
  GetTeacherStudentChanges: `
    _deleted
    deletedAt
    averagePercentage
    id
    updatedAt
    school { id }
    class { id }
    subjects { id name }
    studentId
    firstName
    lastName
    email
    phone
    dob
    sex
    image
    role
    status
    isActive
    graduatedAt
    graduatingSession { id }
    isExternalCandidate
    externalExamType { id }
    department
    nationality
    religion
    house
    soo
    preferredLanguage
    gpa
    behavioralPoints
    lastLogin
    yearAdmitted
    transportationSystem
    address { city street state }
    guardians { name relationship phone email address }
    healthInfo { allergies bloodType emergencyContact genotype medicalConditions }
    documents { birthCertificate transcript proofOfResidence }
    transportation { route driver }
    hobbies
    notes
    infractions
    awards
  `,
  GetTeacherEventChanges: `
    facility { id }
    club { id }
    school { id }
    attendees { id model }
    id
    title
    category
    description
    location
    type
    audience
    color
    importance
    image
    startDate
    endDate
    startTime
    endTime
    isRecurring
    isAllDay
    recurrenceRule
    term { id }
    ref
    createdBy
    updatedBy
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetTeacherExamChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    session { id }
    term { id }
    cass { id }
    name
    acceptResponses
    instructions
    isFinalized
    examCategory
    targetClass
    school { id }
    event { id }
    types { id }
    settings {
      timing {
        durationMode
        lateEntryAllowed
        lateEntryGracePeriod
        autoSubmitOnEnd
        minBriefingWaitSecs
      }
      access {
        allowedClasses { id }
        allowedStudents { id }
        excludedStudents { id }
        maxAttempts
        requireApproval
        restrictIfFeesOwed
      }
      behavior {
        shuffleQuestions
        shuffleOptions
        showOneQuestionAtATime
        allowBackNavigation
        randomizePerStudent
      }
      grading {
        releaseMode
        resultReleaseDate
        showScore
        showCorrectAnswers
        showStudentAnswers
        passMark
      }
      security {
        preventTabSwitch
        preventCopyPaste
        fullscreenMode
        trackFocusLoss
        maxViolations
        autoSubmitOnViolation
      }
      monitoring { allowPause allowResume allowForceSubmit allowTimeExtension }
    }
  `,
  GetTeacherExamTypeChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    exam { id }
    event { id }
    type
    isActive
    timeAllowed
    questions { id }
    invigilators { id }
    settings {
      navigation { allowBackNavigation showOneQuestionAtATime }
      randomization { shuffleSubjects shuffleSections shuffleQuestions shuffleOptions }
      submission { autoSubmitOnTimeUp }
    }
    studentOverrides { extraTime attemptLimit allowAccess student { id } }
  `,
  GetTeacherWeeklyReportChanges: ADMIN_PULL_SELECTIONS.GetWeeklyReportChanges,
  GetTeacherAttendanceChanges: ADMIN_PULL_SELECTIONS.GetAttendanceChanges,
  GetTeacherTerminalReportChanges: ADMIN_PULL_SELECTIONS.GetTerminalReportChanges,
  GetTeacherMidTermReportChanges: ADMIN_PULL_SELECTIONS.GetMidTermReportChanges,
  GetTeacherNotificationChanges: ADMIN_PULL_SELECTIONS.GetNotificationChanges,
  GetTeacherDailyReportChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    class { id }
    teacher { id }
    date
    academicProgress
  `,
  GetTeacherGradeRecordChanges: ADMIN_PULL_SELECTIONS.GetGradeRecordChanges,
  GetTeacherTeachingAidChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    subject { id }
    uploadedBy { id }
    title
    description
    type
    gradeLevel
    fileUrl
    dateUploaded
    isPublic
    tags
  `,
  GetTeacherStaffAttendanceChanges: ADMIN_PULL_SELECTIONS.GetStaffAttendanceChanges,
  GetTeacherTimetableChanges: ADMIN_PULL_SELECTIONS.GetTimetableChanges,
  GetTeacherTimetableConstraintChanges: ADMIN_PULL_SELECTIONS.GetTimetableConstraintChanges,
  GetTeacherDisciplinaryRecordChanges: ADMIN_PULL_SELECTIONS.GetDisciplinaryRecordChanges,
};
