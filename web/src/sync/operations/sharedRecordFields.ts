// Parts of record selections that several operations share, so the copies cannot drift.

// Sections of the school record that the pulls and the settings mutations select alike.
export const MARK_ATTENDANCE = `markAttendanceSettings {
    markLateAfter
    markAbsentAfter
    closeTime
    maxAbsentDays
    gateEnabled
    notifyGateEntry
    notifyGateExit
    smsOnAbsence
    smsOnArrivalAfterAbsence
    consecutiveAbsenceAlertDays
    saturdayAttendance
    sundayAttendance
  }`;
export const STAFF_ATTENDANCE = `staffAttendanceSettings {
    markLateAfter
    markAbsentAfter
    closeTime
    maxAbsentDays
    enabled
    geofencingEnabled
    radiusMeters
    saturdayAttendance
    sundayAttendance
    gateCardScanning
  }`;
export const SYSTEM_CONFIGURATION = `systemConfiguration {
    allowParentAccess
    enableGradingOverrides
    enableOnlineExams
    noOfPeriods
    parentCommunication
    privacy
    signupOption
  }`;
export const REPORT_PREFERENCES = `reportPreferences {
    administrativeDetailsSettings {
      showClassTeacher
      showFinalYearAverage
      showNoOfStudents
      showPosition
      showPrincipalSignature
      showStamp
      showSubjectTeacher
      showTeacherSignature
    }
    affectiveAreasSettings {
      showAttentiveness
      showAttitude
      showCooperation
      showHonesty
      showLeadershipSkills
      showNeatness
      showPoliteness
      showPunctuality
      showRespect
      showVerbalFluency
    }
    attendanceSettings { showDaysPresent showDaysAbsent showAttendance }
    cognitiveSkillsSettings { showProblemSolving showCriticalThinking showCreativity }
    extracurricularActivitiesSettings {
      showSportsParticipation
      showClubInvolvement
      showArtProjects
    }
    grading { showGradingSystem showRatingKey }
    gradeSystem
    psychomotorSkillsSettings {
      showCraftSkills
      showDance
      showDrama
      showDrawing
      showHandwriting
      showMusicalSkills
      showPhysicalFitness
      showSports
    }
    ratingKeys
    remarksSettings {
      defaultAcademicSummary
      defaultBehavioralNote
      showAcademicSummary
      showBehavioralNote
      showGrade
      showParentFeedback
      showRemark
      showSubjectTeacherComment
    }
    reportCardSettings {
      showReportCardTitle
      showReportCardDate
      showWatermark
      reportCardTitle
      style
    }
    analyticsSettings { showToStudents showClassComparison showTrends showStatistics }
    disciplinarySettings { showToStudents showToParents }
    schoolDetailsSettings { showSchoolLogo showStamp }
    studentDetailsSettings { showAdmissionNo showDateOfBirth showGender showPicture }
    weeklyReportTime
    weeklyReportDay
    healthReportSettings { enabled dayOfMonth time includeStaffNames }
    crossSchoolBenchmarking { optedIn optedInAt }
  }`;

// The school record's fields that both the administrator and the teacher pull: identity,
// address, branding and the settings sections every role's screens read.
export const SCHOOL_RECORD_FIELDS = `
  id
  updatedAt
  name
  email
  phone
  role
  hasSignInSystem
  lastLogin
  dateCreated
  session { id }
  address { city street state country zip }
  location { longitude latitude }
  branding { banner logo signature stamp themeColor }
  accountSetup {
    basicSetupCompleted
    systemConfigurationSet
    feesStructureSet
    profileCompleted
    reportPreferencesSet
    sessionSetupCompleted
    attendanceSettingsSet
  }
  educationSystem { system terms cass cassPercentages categories { id name classes } classes }
  feesStructure
  ${MARK_ATTENDANCE}
  ${STAFF_ATTENDANCE}
  ${SYSTEM_CONFIGURATION}
  ${REPORT_PREFERENCES}
`;

// A teacher's person and employment fields, in every teacher pull and read.
export const TEACHER_RECORD_FIELDS = `
  attendanceRate
  classSectionId
  qualifications { degree institution year id }
  teachingLicense { number expiryDate }
  role
  specialization
  classTeacher
  departmentHead
  department
  teachingLoad
  studentRatings
  lessonPlansSubmitted
  id
  firstName
  lastName
  email
  phone
  dob
  title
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
  lastLogin
  createdAt
  updatedAt
  staffType
  _deleted
  deletedAt
`;

// An exam with its settings, as both roles pull it.
export const EXAM_RECORD_FIELDS = `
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
`;
