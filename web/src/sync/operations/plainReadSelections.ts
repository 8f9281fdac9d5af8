import { TEACHER_RECORD_FIELDS } from './sharedRecordFields';
import { WEEKLY_REPORT_SELECTION } from './weeklyReportDocuments';

// The `items` selection of every plain read that `fetch` sends for a store, keyed by
// operation name.
export const PLAIN_READ_SELECTIONS: Readonly<Record<string, string>> = {
  GetAttendance: `
    id
    status
    late
    markedBy
    source
    reason
    timein
    timeout
    arrivalTime
    departureTime
    date
    createdAt
    updatedAt
    _deleted
    deletedAt
    school { id }
    class { id section }
    student { id }
    term { id name }
  `,
  GetAwardAssignments: `
    id
    award { id }
    awardee
    school { id }
    session { id }
    term { id }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetAwards: `
    applicableTo
    auto
    category
    createdAt
    criteria { basedOn score subject { name id } }
    description
    id
    isCustom
    isActive
    title
    school { id }
    updatedAt
    _deleted
    deletedAt
  `,
  GetCasses: `
    id
    name
    percentage
    term { id name }
    school { id }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetClassSections: `
    id
    section
    department
    noOfStudents
    class { id name }
    classTeacher { id firstName lastName }
    school { id }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetClasses: `
    id
    name
    category
    classNum
    year
    sections { id section }
    school { id }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetClubs: `
    id
    name
    description
    category
    isActive
    maxMembers
    duesAmount
    duesFrequency
    members { id }
    activities
    leader { id }
    staffInCharge { id firstName lastName }
    leadershipTeam { id role student { id firstName lastName } assignedDate }
    membership {
      id
      student { id firstName lastName }
      status
      requestedDate
      decidedDate
      decidedBy
      duesByTerm {
        term { id name }
        amountDue
        amountPaid
        status
        paidDate
        method
        recordedBy
        notes
      }
      currentTermDues {
        term { id name }
        amountDue
        amountPaid
        status
        paidDate
        method
        recordedBy
        notes
      }
    }
    school { id }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetDisciplinaryRecords: `
    id
    student { id firstName lastName studentId }
    school { id }
    term { id name session { year } }
    date
    title
    category
    severity
    description
    actionTaken
    resolution
    witnesses
    attachments
    reportedBy
    status
    parentNotified
    parentNotifiedAt
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetEquipmentUnits: `
    id
    label
    condition
    status
    isAvailable
    location
    assignedTo
    serialNumber
    manufacturer
    model
    purchaseDate
    purchasePrice
    warrantyExpiry
    lastUsed
    parent { id name }
    school { id }
    maintenanceLogs { id issue status dateReported resolutionNote }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetEvents: `
    id
    title
    description
    location
    type
    category
    audience
    attendees { id model }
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
    facility { id name }
    term { id name }
    school { id }
    ref
    createdBy
    updatedBy
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetExamTypes: `
    createdAt
    exam { id }
    event { startDate endDate startTime endTime }
    id
    invigilators { id firstName lastName }
    isActive
    questions { id subject { id name } }
    school { id }
    settings {
      navigation { allowBackNavigation showOneQuestionAtATime }
      randomization { shuffleSubjects shuffleSections shuffleQuestions shuffleOptions }
      submission { autoSubmitOnTimeUp }
    }
    studentOverrides { id extraTime attemptLimit allowAccess }
    timeAllowed
    type
    updatedAt
    _deleted
    deletedAt
  `,
  GetExams: `
    acceptResponses
    cass { name id }
    event { startDate endDate startTime endTime title }
    id
    instructions
    isFinalized
    settings {
      timing {
        durationMode
        lateEntryAllowed
        lateEntryGracePeriod
        autoSubmitOnEnd
        minBriefingWaitSecs
      }
      access { maxAttempts requireApproval restrictIfFeesOwed }
      behavior {
        shuffleQuestions
        shuffleOptions
        showOneQuestionAtATime
        allowBackNavigation
        randomizePerStudent
      }
      grading { releaseMode showScore showCorrectAnswers showStudentAnswers passMark }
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
    name
    totalQuestions
    term { id name }
    session { id year }
    school { id }
    types { id }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  facilities: `
    _deleted
    deletedAt
    facilityAvailability { day availablePeriods }
    fixedBookings { scheduledBy day event note period subject { id } timeEnd timeStart type }
    capacity
    createdAt
    description
    features
    id
    images
    isAvailable
    location
    name
    shared
    status
    type
    updatedAt
  `,
  GetQuestions: `
    classNum
    createdAt
    comments { comment date }
    exam { id }
    examType { id }
    id
    instructions
    name
    noOfGrades
    paper
    sections {
      id
      instructions
      name
      passage
      passageImage
      type
      electiveAnswerCount
      questions {
        answer
        compulsory
        difficulty
        explanation
        id
        image
        options
        points
        question
        questionType
        rubric
        section
        topic
        video
        hasOpenFlag
        flags { id resolved flaggedAt context comment }
      }
    }
    stats
    status
    subject { id name }
    teacher { id firstName lastName }
    totalPoints
    totalQuestions
    updatedAt
    _deleted
    deletedAt
  `,
  GetSessions: `
    currentTerm
    description
    id
    isActive
    noOfTerms
    terms {
      id
      name
      start
      end
      holidays { endDate id startDate title }
      cass { id name percentage }
    }
    year
    schoolId
  `,
  GetStudents: `
    averagePercentage
    classId
    id
    firstName
    lastName
    sex
    studentId
    department
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetSubjects: `
    name
    id
    type
    category
    school { id }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetTeacherAvailabilities: `
    id
    teacherId
    teacher { id firstName lastName }
    school { id }
    basedOn { id }
    availability { id day availablePeriods }
    fixedSchedules {
      id
      day
      event
      note
      period
      timeStart
      timeEnd
      type
      class { id }
      facility { id }
      subject { id }
    }
    temporarySchedules { id timeStart timeEnd event note schedulingDate validUntil }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetTeachers: `
    ${TEACHER_RECORD_FIELDS}
    subjects { id }
    availability { id }
    noOfQuestions
    noOfSubjects
  `,
  GetTerms: `
    id
    name
    start
    end
    session { id year }
    school { id }
    cass { id name percentage }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetVoteSessions: `
    id
    title
    description
    status
    decidedBy
    initiatedBy
    remarks
    applicableTo
    duration { start end }
    voteSessionModel
    nominees {
      id
      nominee
      isSelected
      isDisqualified
      disqualifiedReason
      disqualifiedOn
      disqualifiedBy
      voteCount
    }
    result { id result }
    voteRecords { id voter nominee votedOn comment isPending isRejected }
    school { id }
    session { id }
    term { id }
    createdAt
    updatedAt
    _deleted
    deletedAt
  `,
  GetWeeklyReports: WEEKLY_REPORT_SELECTION,
};
