import {
  SCHOOL_RECORD_FIELDS,
  TEACHER_RECORD_FIELDS,
  EXAM_RECORD_FIELDS,
} from './sharedRecordFields';

// The `items` selection of every administrator pull, keyed by operation name. Each names the
// fields of the server record that the local store keeps. null: the server sends each page's
// records as one JSON value and the store keeps them as they come.
export const ADMIN_PULL_SELECTIONS: Readonly<Record<string, string | null>> = {
  GetSchoolChanges: `
    ${SCHOOL_RECORD_FIELDS}
    isActive
    awardCategories
    sessionSettings { spansTwoYears }
    joinCode
    emailVerification { verified verifiedAt }
    profile { description motto website contactEmail establishedYear }
    paystackSubaccount {
      code
      bankCode
      bankName
      accountNumber
      accountName
      feeBearer
      status
      createdAt
    }
    feeTypes { id name isVisible order }
    policies { id title description dateCreated }
    securitySettings {
      passwordMinLength
      requireSpecialChar
      sessionTimeoutMinutes
      maxLoginAttempts
      lockoutDurationMinutes
      twoFactorRequired
      auditLogRetentionDays
    }
    apiAccess { enabled apiKeyHint apiKeyCreatedAt webhookUrl allowedOrigins }
    dataManagementSettings {
      autoBackupEnabled
      backupFrequencyDays
      dataRetentionMonths
      allowDataExport
    }
    mobileAppSettings {
      enabled
      allowParentLogin
      allowStudentLogin
      requirePinLogin
      sessionDurationHours
    }
    feedback { id category subject message status createdAt }
  `,
  GetSubjectChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    name
    type
    school { id }
    subjectAssignments { id }
    category
  `,
  GetSubjectAssignmentChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    subject { id }
    teacher { id }
    classes
    createdAt
  `,
  GetSessionChanges: `
    school { id }
    _deleted
    deletedAt
    id
    updatedAt
    year
    currentTerm
    description
    isActive
    attachments
    terms { id }
  `,
  GetTermChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    name
    start
    end
    cass { id name percentage }
    session { id }
  `,
  GetCassChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    name
    percentage
    dueDate
    term { id }
  `,
  GetStudentChanges: `
    address { city state street }
    attendanceStats { present absent late percentage }
    attendanceRate
    averagePercentage
    averagePercentageDifference
    awards
    behavioralPoints
    class { id }
    _deleted
    deletedAt
    department
    dob
    documents { birthCertificate transcript proofOfResidence }
    email
    extracurriculars { id name }
    externalExamType { id }
    firstName
    gpa
    gradeTrends { termIndex average }
    guardians { name email phone address relationship }
    hasSeenExamGuide
    healthInfo { allergies bloodType emergencyContact genotype medicalConditions }
    hobbies
    house
    id
    image
    infractions
    isExternalCandidate
    lastLogin
    lastName
    nationality
    noOfSubjects
    notes
    phone
    preferredLanguage
    recentGrades { subject percentage name }
    religion
    role
    sex
    soo
    status
    isActive
    graduatedAt
    graduatingSession { id }
    studentId
    subjectGradeTrends { subject trends { termIndex average } }
    subjects { id name }
    school { id }
    transportation { route driver }
    transportationSystem
    updatedAt
    yearAdmitted
  `,
  GetTeacherChanges: `
    ${TEACHER_RECORD_FIELDS}
    subjects { id }
    documents { id name type url fileType issueDate expiryDate uploadedAt }
    availability { id }
    teachingLoadBreakdown { totalHours byDay { MONDAY TUESDAY WEDNESDAY THURSDAY FRIDAY } }
  `,
  GetTeacherAvailabilityChanges: `
    teacher { id }
    basedOn { id }
    _deleted
    deletedAt
    id
    updatedAt
    availability { day availablePeriods }
    timesRestricted
    timesWindows { day start end }
    fixedSchedules {
      scheduledBy
      day
      event
      facility { id }
      note
      period
      subject { id }
      class { id }
      sourceTimetable { id }
      timeEnd
      timeStart
      type
    }
    temporarySchedules { timeStart timeEnd event note schedulingDate validUntil }
  `,
  GetClassChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    name
    category
    status
    classNum
    year
  `,
  GetClassSectionChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    class { id }
    section
    department
    classTeacher { id }
    roomFacility { id }
  `,
  GetEventChanges: `
    facility { id }
    school { id }
    _deleted
    deletedAt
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
    club { id }
    ref
    createdBy
    updatedBy
    createdAt
    updatedAt
  `,
  GetExamChanges: `
    ${EXAM_RECORD_FIELDS}
    createdAt
  `,
  GetExamTypeChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    exam { id }
    event { id }
    type
    isActive
    timeAllowed
    questions { id }
    settings {
      navigation { allowBackNavigation showOneQuestionAtATime }
      randomization { shuffleSubjects shuffleSections shuffleQuestions shuffleOptions }
      submission { autoSubmitOnTimeUp }
    }
    studentOverrides { extraTime attemptLimit allowAccess student { id } }
    invigilators { id firstName lastName }
  `,
  GetQuestionChanges: `
    name
    hasOpenFlags
    createdBy
    school { id }
    _deleted
    deletedAt
    classNum
    comments { comment date }
    createdAt
    exam { id }
    examType { id }
    id
    instructions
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
    subject { id }
    teacher { id }
    totalPoints
    totalQuestions
    updatedAt
  `,
  GetAssignmentChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    class { id }
    subject { id }
    term { id }
    teacher { id }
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
  `,
  GetStudentExamSessionChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    student { id }
    exam { id }
    examType { id }
    status
    startedAt
    submittedAt
    pausedAt
    timeAllowedSecs
    timeUsedSecs
    timeTaken
    extraTimeSecs
    questionsAnswered
    totalQuestions
    violations
    attemptNumber
    responses { subjectId sectionId id answer }
    lastTarget { subject section question }
  `,
  GetExamAccessCodeChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    code
    exam { id }
    examType { id }
    school { id }
    maxUses
    usesCount
    isActive
    expiresAt
    createdBy { id }
    redemptions { student { id } redeemedAt }
  `,
  GetTimetableConstraintChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    category
    version
    constraints {
      day
      periods {
        events { event note facility { id } subject { id } teacher { id } }
        fixed
        locked
        name
        number
        timeEnd
        timeStart
      }
    }
  `,
  GetEquipmentChanges: `
    _deleted
    deletedAt
    createdAt
    description
    id
    images
    isGrouped
    name
    quantity
    type
    updatedAt
  `,
  GetEquipmentUnitChanges: `
    _deleted
    deletedAt
    assignedTo
    condition
    createdAt
    id
    image
    isAvailable
    label
    lastUsed
    location
    manufacturer
    model
    parent { id }
    purchaseDate
    purchasePrice
    school { id }
    serialNumber
    status
    updatedAt
    warrantyExpiry
  `,
  GetFacilityChanges: `
    group
    school { id }
    _deleted
    deletedAt
    facilityAvailability { day availablePeriods }
    lessonRestricted
    lessonWindows { day start end }
    fixedBookings {
      scheduledBy
      day
      event
      note
      period
      class { id class { id name classNum } }
      subject { id }
      timeEnd
      timeStart
      type
    }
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
  GetAwardChanges: `
    _deleted
    deletedAt
    applicableTo
    auto
    category
    createdAt
    criteria { basedOn score subject { name id } }
    description
    id
    isCustom
    isActive
    school { id }
    title
    updatedAt
  `,
  GetAwardAssignmentChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    award { id }
    session { id }
    term { id }
    awardee
  `,
  GetVoteSessionChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    session { id }
    term { id }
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
  `,
  GetWeeklyReportChanges: `
    teacher { id }
    generatedAt
    _deleted
    deletedAt
    id
    class { id }
    term { id }
    school { id }
    student { id }
    weekStart
    weekEnd
    status
    isAutoGenerated
    isSent
    isSentAt
    submittedAt
    reviewedAt
    acknowledgedAt
    createdAt
    updatedAt
    attendancePercentage
    overallPerformance
    reviewedBy
    acknowledgedBy
    academicProgress {
      subject { id }
      subjectName
      averageGrade
      performance
      autoGeneratedComment
      manualComment
      homework { totalAssigned totalSubmitted averageScore completionRate quality }
      assessments { type score percentage date }
    }
    behavioralNotes {
      attendance { daysPresent daysAbsent daysExcused tardiness totalSchoolDays }
      behavioralPoints
      conduct
      notes
    }
    strengths
    areasForImprovement
    teacherComments
    parentComments
  `,
  GetAttendanceChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    student { id }
    class { id }
    term { id }
    date
    status
    late
    markedBy
    source
    reason
    timein
    timeout
  `,
  GetGradeRecordChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    student { id }
    subject { id }
    question { id }
    cass { id }
    term { id }
    terminalReport { id }
    createdBy
    type
    attempts
    percentage
    totalPoints
    totalQuestions
    comment
    aiUsed
    aiOverallFeedback
    aiTotalScore
    aiMaxPossibleScore
    reviewStatus
    reviewedBy { id }
    reviewedAt
    teacherTotalScore
    teacherOverallFeedback
    deletionStatus
    deletionRequestedBy { id }
    deletionRequestedAt
    deletionReason
    deletionReviewedBy
    deletionReviewedAt
    deletionRejectionReason
    regradedAt
    submittedAnswers { answer feedback id score subjectId sectionId }
    modificationLock
    modificationRequestStatus
    modificationRequestedBy { id }
    modificationRequestedAt
    modificationRequestReason
    modificationReviewedBy
    modificationReviewedAt
    modificationRejectionReason
    modificationHistory {
      id
      modifiedBy
      modifiedAt
      reason
      action
      previousPercentage
      newPercentage
    }
    aiAnswers {
      questionId
      aiUsed
      aiCriteria { name score maxScore feedback }
      aiFeedback
      aiTotalScore
      aiMaxPossibleScore
      teacherAdjustedScore
      teacherFeedback
    }
  `,
  GetTransportationChanges: `
    name
    description
    type
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    registrationNumber
    seatingCapacity
    driver { id }
    route
    status
    lastInspectionDate
    odometerReading
  `,
  GetVehicleMovementChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    vehicle { id }
    event
    timestamp
    location { latitude longitude description }
  `,
  GetDisciplinaryRecordChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    student { id }
    reportedBy
    term { id }
    session { id }
    date
    category
    severity
    title
    description
    actionTaken
    resolution
    status
    parentNotified
    witnesses
    attachments
  `,
  GetNotificationChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    title
    message
    type
    isRead
    channel
    recipient
  `,
  GetTerminalReportChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    student { id }
    class { id }
    classTeacher { id }
    session { id }
    term { id }
    classNo
    year
    position
    status
    isAutoGenerated
    generatedAt
    submittedAt
    reviewedAt
    acknowledgedAt
    acknowledgedBy
    overallAverage
    parentFeedback
    academicProgress {
      subject { id }
      subjectName
      cumulativeAverage
      performance
      trend
      comparedToPreviousTerm { previousAverage difference direction }
      classComparison { classAverage rank classSize }
      teacherComment
      grade
    }
    stats {
      classAverage
      highestScoreInClass
      lowestScoreInClass
      passRate
      subjectsAboveClassAverage
      subjectsBelowClassAverage
      overallTrend
    }
    affectiveAreas {
      attentiveness
      attitude
      cooperation
      honesty
      leadershipSkills
      neatness
      politeness
      punctuality
      respect
      verbalFluency
    }
    cognitiveSkills { problemSolving criticalThinking creativity }
    psychomotorSkills {
      craftSkills
      dance
      drama
      drawing
      handwriting
      musicalSkills
      physicalFitness
    }
    extracurricularActivities { artProjects clubInvolvement sportsParticipation }
    attendance { attendance daysAbsent daysPresent totalDays }
    remarks { academicSummary behavioralNote }
  `,
  GetMidTermReportChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    student { id }
    class { id }
    term { id }
    teacher { id }
    midTermPeriod { startDate endDate }
    status
    isAutoGenerated
    generatedAt
    submittedAt
    reviewedAt
    acknowledgedAt
    acknowledgedBy
    overallGPA
    overallPerformance
    attendancePercentage
    teacherComments
    parentComments
    strengths
    areasForImprovement
    recommendations
    academicGoals { id goal achieved progress }
    behavioralNotes {
      behavioralPoints
      conduct
      disciplinaryActions
      notes
      attendance {
        totalDaysPresent
        totalDaysAbsent
        totalDaysExcused
        totalTardiness
        totalSchoolDays
        attendanceRate
      }
    }
    academicProgress {
      id
      subject { id }
      subjectName
      cumulativeAverage
      performance
      trend
      autoGeneratedComment
      manualComment
      classParticipation
      effortLevel
      assessments {
        totalAssignments
        totalQuizzes
        totalTests
        averageAssignmentScore
        averageQuizScore
        averageTestScore
      }
      homework { totalAssigned totalSubmitted averageScore completionRate quality }
      cass { cass { id } name weight score recordCount date }
      classComparison { classAverage rank classSize }
      comparedToPreviousTerm { previousAverage difference direction }
      assessmentDetails { id type score percentage date }
    }
  `,
  GetLibraryChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    title
    author
    isbn
    category
    publisher
    publicationYear
    totalCopies
    image
    status
  `,
  GetBookLoanChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    book { id }
    borrower { id model }
    issuedBy { id model }
    dateBorrowed
    dueDate
    dateReturned
    status
    conditionOnReturn
    notes
  `,
  GetVehicleAssignmentChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    vehicle { id }
    staff { id }
    role
    startDate
    endDate
    status
    notes
  `,
  GetTripSessionChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    vehicle { id }
    driver { id }
    route
    purpose
    startTime
    endTime
    startOdometer
    endOdometer
    fuelUsed
    passengerCount
    status
    issuesReported
    notes
  `,
  GetWardChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    name
    sex
    warden { id }
    assistantWardens { id }
    description
    status
  `,
  GetRoomChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    ward { id }
    roomNumber
    floor
    capacity
    sex
    status
    notes
    images
  `,
  GetRoomAllocationChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    room { id }
    ward { id }
    student { id }
    session { id }
    dateAllocated
    dateVacated
    status
    notes
  `,
  GetDutyRosterChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    ward { id }
    staff { id }
    dutyType
    date
    startTime
    endTime
    status
    report
    submittedAt
  `,
  GetActivityScheduleChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    ward { id }
    title
    type
    description
    date
    startTime
    endTime
    conductedBy { id }
    status
    report
    submittedAt
  `,
  GetNonTeachingStaffChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    staffType
    school { id }
    firstName
    lastName
    email
    phone
    dob
    title
    sex
    image
    status
    employmentType
    employmentDate
    experienceYears
    isActive
    supervisor { id }
    subordinates { id }
    assignedDuties
    validId { id image name }
    documents { id name type url fileType issueDate expiryDate uploadedAt }
    addressCoordinates { lat lng }
    salary
    qualification
    lastLogin
    address { street city state }
    emergencyContact { address name phone relationship email }
    bankDetails { accountName accountNumber bankName }
    certifications
    permissions
    role
    roleCategory
    department
    shift
    assignedEquipment { id name serialNumber assignedDate }
    license { number type expiryDate }
  `,
  GetStaffAttendanceChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    staff { id }
    term { id }
    date
    status
    late
    earlyDeparture
    staffType
    signInTime
    signOutTime
    reason
    notes
    markedBy
    location { latitude longitude }
  `,
  GetStaffMovementChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    staff { id }
    staffType
    attendance { id }
    date
    timestamp
    eventType
    action
    duringSchoolHours
    distance
    excuseReason
    syncStatus
    deviceId
    notes
    location { latitude longitude }
  `,
  GetPaymentChanges: `
    paystackSubaccountCode
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    student { id }
    invoice { id }
    term { id }
    session { id }
    amount
    paymentType
    date
    paymentMethod
    receiptNumber
    status
    description
    paystackReference
    recordedBy
    reversedAt
    reversalReason
    reconciledAt
    reconciliationRef
  `,
  GetInvoiceChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    student { id }
    term { id }
    session { id }
    items { description amount }
    totalAmount
    dueDate
    createdBy
    createdAt
  `,
  GetExpenseChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    category
    amount
    date
    description
    payee
    term { id }
    session { id }
    recordedBy
  `,
  GetEquipmentAssignmentChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    equipmentId { id }
    assignedTo
    quantity
    dateAssigned
    notes
  `,
  GetClubChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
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
    staffInCharge { id }
    leadershipTeam { id role student { id } assignedDate }
    membership {
      id
      student { id }
      status
      requestedDate
      decidedDate
      decidedBy
      duesByTerm { term { id } amountDue amountPaid status paidDate method recordedBy notes }
      currentTermDues {
        term { id }
        amountDue
        amountPaid
        status
        paidDate
        method
        recordedBy
        notes
      }
    }
  `,
  GetScholarshipChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    student { id }
    name
    description
    type
    amount
    eligibilityCriteria
    sponsor
    awardedDate
    expirationDate
    awardedBy
    status
    revokedAt
    revokedReason
  `,
  GetTeachingAidChanges: `
    _deleted
    deletedAt
    id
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
  GetTimetableChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    class { id }
    constraints {
      day
      periods {
        events { event note facility { id } subject { id } teacher { id } }
        fixed
        locked
        name
        number
        timeEnd
        timeStart
      }
    }
    status
    syncStatus
    version
  `,
  GetMaintenanceLogChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    ref
    reportedBy
    issue
    status
    dateReported
    resolutionNote
  `,
  GetDailyReportChanges: `
    _deleted
    deletedAt
    id
    updatedAt
    date
    class { id }
    teacher { id }
    academicProgress
  `,
  GetPolicyChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school
    category
    title
    contentType
    bodyHtml
    pdfUrl
    pdfFileName
    isPublished
    order
    createdBy
  `,
  GetAnnouncementChanges: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    title
    message
    priority
    isActive
    expiresAt
    createdBy
  `,
  GetAdminLessonNoteChanges: null,
  GetAdminLessonSummaryChanges: null,
  GetAdminLessonKeyPointsChanges: null,
  GetAdminSchemeOfWorkWeekChanges: null,
  GetAdminPeriodAttendanceChanges: null,
  GetAdminStaffDutyChanges: null,
  GetContinuityIncidentChanges: null,
};
