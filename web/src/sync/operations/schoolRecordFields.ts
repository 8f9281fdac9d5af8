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
  markAttendanceSettings {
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
  }
  staffAttendanceSettings {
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
  }
  systemConfiguration {
    allowParentAccess
    enableGradingOverrides
    enableOnlineExams
    noOfPeriods
    parentCommunication
    privacy
    signupOption
  }
  reportPreferences {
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
  }
`;
